/*
 * TIniFile keeps a copy of the settings file, loaded on the first read, plus a list of recorded
 * changes, each a function that edits an IniDocument and says whether it changed anything. A write
 * only records its change; an already loaded copy takes it at once, and a later load replays every
 * change. UpdateFile rereads the file through ChangeFileSafely and replays all changes on what is
 * there now, so edits saved meanwhile by another instance are kept. It then adopts the result as
 * the copy. TIniSectionValues looks keys up by their upper-cased form.
 */
#include "platform/core/ini/ini_file.h"

#include <chrono>
#include <functional>
#include <optional>

#include "platform/core/app_error.h"
#include "platform/core/codepage/code_page.h"
#include "platform/core/files/file_access.h"
#include "platform/core/files/foreign_link.h"
#include "platform/core/ini/ini_integer.h"

namespace {

// How long a read or change waits for another instance to finish with the
// file.
constexpr std::chrono::milliseconds kLockWait{2000};

[[noreturn]] void ThrowCannotWrite(const std::string& path) {
  throw AppError(FormatMessageWithPath("%s に書き込めません", path));
}

// The document a file's read gives: empty for a file that is missing, cannot
// be read, is not a regular file or is oversized.
IniDocument DocumentOf(const FileReadResult& file) {
  return IniDocument::Parse(file.status == FileReadStatus::Ok ? file.bytes : std::string());
}

}  // namespace

TIniSectionValues::TIniSectionValues(const std::vector<IniKeyValue>& values) {
  for (const IniKeyValue& entry : values) {
    valuesByFoldedKey_.try_emplace(LocalCodePage().UpperCase(entry.key), entry.value);
  }
}

std::string TIniSectionValues::ReadString(std::string_view key,
                                          std::string_view defaultValue) const {
  // Keys fold as in IniDocument, so a lookup ignores letter case.
  const auto found = valuesByFoldedKey_.find(LocalCodePage().UpperCase(key));
  return found != valuesByFoldedKey_.end() ? found->second : std::string(defaultValue);
}

std::int32_t TIniSectionValues::ReadInteger(std::string_view key, std::int32_t defaultValue) const {
  // A missing key is passed to ParseIniInteger as empty text; whenever it gives no number, the
  // default comes back.
  return ParseIniInteger(ReadString(key, "")).value_or(defaultValue);
}

const IniDocument& TIniFile::Copy() const {
  if (!copy_) {
    const FileReadResult file = ReadWholeFile(path_, kMaxFileBytes, kLockWait);
    // Only an unreadable or oversized file counts as failed; other statuses, such as a missing
    // file, read as an empty document.
    readFailed_ =
        file.status == FileReadStatus::Unreadable || file.status == FileReadStatus::TooLarge;
    copy_ = DocumentOf(file);
    // Changes recorded before the first read are replayed, so reads see unsaved writes.
    for (const Change& change : changes_) change(*copy_);
  }
  return *copy_;
}

void TIniFile::Record(Change change) {
  if (copy_) change(*copy_);
  changes_.push_back(std::move(change));
}

bool TIniFile::ReadFailed() const {
  Copy();
  return readFailed_;
}

TIniSectionValues TIniFile::ReadSectionValues(std::string_view section) const {
  return TIniSectionValues(Copy().SectionValues(section));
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
  // The section is copied into the capture because the view may not outlive this call.
  Record([section = std::string(section), values](IniDocument& document) {
    document.SetValues(section, values);
    // Setting counts as a change even when the values are already the same.
    return true;
  });
}

void TIniFile::ChangeSection(
    std::string_view section,
    std::function<std::vector<IniKeyValue>(const TIniSectionValues&)> values) {
  Record([section = std::string(section), values = std::move(values)](IniDocument& document) {
    document.SetValues(section, values(TIniSectionValues(document.SectionValues(section))));
    return true;
  });
}

void TIniFile::EraseSection(std::string_view section) {
  Record([section = std::string(section)](IniDocument& document) {
    return document.EraseSection(section);
  });
}

void TIniFile::UpdateFile() {
  if (changes_.empty()) return;
  if (ReachedThroughAnotherUsersLink(path_)) ThrowCannotWrite(path_);
  std::optional<IniDocument> written;
  const auto change = [&](const FileReadResult& present) -> std::optional<std::string> {
    if (present.status == FileReadStatus::NotAFile ||
        present.status == FileReadStatus::Unreadable || present.status == FileReadStatus::TooLarge)
      ThrowCannotWrite(path_);
    IniDocument document = DocumentOf(present);
    bool changed = false;
    // The change runs before the ||, so a change that returns false cannot stop later ones from
    // running.
    for (const Change& each : changes_) changed = each(document) || changed;
    written = document;
    // With nothing changed, no bytes go back to ChangeFileSafely.
    if (!changed) return std::nullopt;
    return document.Serialize();
  };
  if (ChangeFileSafely(path_, kMaxFileBytes, kLockWait, change).status != FileWriteStatus::Ok) {
    ThrowCannotWrite(path_);
  }
  // The document just written, including other instances' saved edits, replaces the copy, and the
  // recorded changes are dropped.
  copy_ = std::move(written);
  readFailed_ = false;
  changes_.clear();
}
