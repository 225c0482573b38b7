#pragma once
// The settings file: INI text in the local code page, reached by its path
// (file system bytes).
// A TIniFile reads and parses the file once, at its first read, and serves
// every read from that copy; its changes go to the copy and are remembered
// until UpdateFile puts them all in the file in one safe replacement. The
// file is never held open between calls, and reading never creates it. A
// file that cannot be read, is not a regular file or is larger than
// kMaxFileBytes reads as empty, so every key gives its default, and is never
// replaced: what it holds is not what was read. See IniDocument for how
// sections, keys and values are found.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ini/ini_document.h"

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
  // the longest value come to about 16 MiB).
  static constexpr std::size_t kMaxFileBytes = 32 * 1024 * 1024;

  // `path` is the file's full path, as the file system names it.
  explicit TIniFile(std::string path) : path_(std::move(path)) {}

  const std::string& FileName() const { return path_; }

  // The key's value (at most kMaxValueBytes), or the default when the file, the
  // section or the key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // The lenient integer read (see TIniSectionValues::ReadInteger).
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  TIniSectionValues ReadSectionValues(std::string_view section) const;
  // True when the file is there but could not be read (no rights, an I/O
  // error, larger than kMaxFileBytes): its keys read as their defaults,
  // which are not what it holds.
  bool ReadFailed() const;

  // Changes to the copy, kept for UpdateFile.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  // Several keys of one section.
  void WriteStrings(std::string_view section, const std::vector<IniKeyValue>& values);
  // Sets the keys of one section to what `values` makes of the section as
  // the file holds it when the change is made (at UpdateFile, under the
  // file's lock).
  void ChangeSection(std::string_view section,
                     std::function<std::vector<IniKeyValue>(const TIniSectionValues&)> values);
  // Removes the section with all its keys.
  void EraseSection(std::string_view section);

  // Makes the changes since the last update to the file as it stands now,
  // read afresh under its lock, in one replacement; the lock of another
  // instance is awaited for up to two seconds. What another process wrote
  // meanwhile and these changes do not touch is kept. A file left as it was
  // by the changes (the erase of an absent section) is not written. A file
  // that exists but cannot be read, or that the file system refuses to
  // replace, raises AppError "<path> に書き込めません" and the changes stay
  // pending; so does one larger than kMaxFileBytes, which is left as it is,
  // and one reached through a link that another user owns, which is never
  // written through (ReachedThroughAnotherUsersLink).
  void UpdateFile();

 private:
  // One change, true when it changed the document.
  using Change = std::function<bool(IniDocument&)>;

  const IniDocument& Copy() const;
  void Record(Change change);

  std::string path_;
  mutable std::optional<IniDocument> copy_;
  mutable bool readFailed_ = false;
  std::vector<Change> changes_;
};
