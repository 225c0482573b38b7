#include "platform/core/ini_file.h"

#include <chrono>
#include <functional>
#include <optional>

#include "platform/core/app_error.h"
#include "platform/core/code_page.h"
#include "platform/core/file_access.h"
#include "platform/core/ini_integer.h"
#include "platform/core/system_path.h"

namespace {

// How long a change waits for another instance to finish with the file.
constexpr std::chrono::milliseconds kLockWait{2000};

// The file's bytes for reading keys: a file that is missing, cannot be read,
// is not a regular file or is oversized reads as empty.
std::string ReadSettingsBytes(const std::string& localPath) {
  FileReadResult file = ReadWholeFile(LocalPathToSystem(localPath), TIniFile::kMaxFileBytes);
  return file.status == FileReadStatus::Ok ? std::move(file.bytes) : std::string();
}

[[noreturn]] void ThrowCannotWrite(const std::string& localPath) {
  throw AppError(FormatMessageWithLocal("%s に書き込めません", localPath));
}

// Applies an edit to the document the file holds, read afresh under the
// file's lock, and stores the result when the edit reports a change. A
// missing or oversized file starts from nothing; a file that exists but
// cannot be read is not overwritten.
void Change(const std::string& localPath, const std::function<bool(IniDocument&)>& edit) {
  const auto change = [&](const FileReadResult& present) -> std::optional<std::string> {
    switch (present.status) {
      case FileReadStatus::Ok:
      case FileReadStatus::Missing:
      case FileReadStatus::TooLarge:
        break;
      case FileReadStatus::NotAFile:
      case FileReadStatus::Unreadable:
        ThrowCannotWrite(localPath);
    }
    IniDocument document =
        IniDocument::Parse(present.status == FileReadStatus::Ok ? present.bytes : std::string());
    if (!edit(document)) return std::nullopt;
    return document.Serialize();
  };
  const FileWriteResult written =
      ChangeFileSafely(LocalPathToSystem(localPath), TIniFile::kMaxFileBytes, kLockWait, change);
  if (written.status != FileWriteStatus::Ok) ThrowCannotWrite(localPath);
}

}  // namespace

TIniSectionValues::TIniSectionValues(const std::vector<IniKeyValue>& values) {
  for (const IniKeyValue& entry : values) {
    valuesByFoldedKey_.try_emplace(LocalCodePage().UpperCase(entry.key), entry.value);
  }
}

std::string TIniSectionValues::ReadString(std::string_view key,
                                          std::string_view defaultValue) const {
  const auto found = valuesByFoldedKey_.find(LocalCodePage().UpperCase(key));
  return found != valuesByFoldedKey_.end() ? found->second : std::string(defaultValue);
}

std::int32_t TIniSectionValues::ReadInteger(std::string_view key, std::int32_t defaultValue) const {
  return ParseIniInteger(ReadString(key, "")).value_or(defaultValue);
}

TIniSectionValues TIniFile::ReadSectionValues(std::string_view section) const {
  return TIniSectionValues(IniDocument::Parse(ReadSettingsBytes(path_)).SectionValues(section));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  return ReadSectionValues(section).ReadString(key, defaultValue);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t defaultValue) const {
  return ReadSectionValues(section).ReadInteger(key, defaultValue);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  WriteStrings(section, {{std::string(key), std::string(value)}});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteStrings(std::string_view section, const std::vector<IniKeyValue>& values) {
  Change(path_, [&](IniDocument& document) {
    document.SetValues(section, values);
    return true;
  });
}

void TIniFile::EraseSection(std::string_view section) {
  Change(path_, [&](IniDocument& document) { return document.EraseSection(section); });
}
