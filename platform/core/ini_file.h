#pragma once
// The settings file: INI text in the local code page, reached by its path.
// The file is never held open: each call reads it (and, for a change,
// replaces it safely) and closes it before returning. Reading never creates
// the file. A file that cannot be read, is not a regular file or is larger
// than kMaxFileBytes reads as empty, so every key gives its default; a change
// to a file larger than that replaces it with the new keys alone, as such a
// file is not a settings file the program could have written. See
// IniDocument for how sections, keys and values are found.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ini_document.h"

// The keys of one section as a single read of the file found them, for a
// caller that reads many keys at once.
class TIniSectionValues {
 public:
  explicit TIniSectionValues(const std::vector<IniKeyValue>& values);

  std::string ReadString(std::string_view key, std::string_view defaultValue) const;
  // The lenient integer: a missing key, and a text that is not an accepted
  // integer (ParseIniInteger), give the default.
  std::int32_t ReadInteger(std::string_view key, std::int32_t defaultValue) const;

 private:
  std::unordered_map<std::string, std::string> valuesByFoldedKey_;
};

class TIniFile {
 public:
  // Far above the largest file the program writes (999 history entries of
  // the longest value come to about 2 MiB).
  static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

  // `localPath` is local text, the file's full path.
  explicit TIniFile(std::string localPath) : path_(std::move(localPath)) {}

  const std::string& FileName() const { return path_; }

  // The key's value (at most 2047 bytes), or the default when the file, the
  // section or the key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // The lenient integer read (see TIniSectionValues::ReadInteger).
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  TIniSectionValues ReadSectionValues(std::string_view section) const;

  // Each change is in the file when the call returns. A file that exists but
  // cannot be read, or that the file system refuses to replace, raises
  // AppError "<path> に書き込めません".
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  // Several keys of one section in one replacement of the file.
  void WriteStrings(std::string_view section, const std::vector<IniKeyValue>& values);
  // Removes the section with all its keys; the file is left alone when it
  // holds no such section.
  void EraseSection(std::string_view section);

 private:
  std::string path_;
};
