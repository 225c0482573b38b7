/*
 * Keeps the recent-files list in memory and reads and writes it as the "FileHistory" section, one
 * "<path> :: <record>" value per numbered key. A path is stored either as local text or, when that
 * text would not read back unchanged, as ":: " followed by the escaped path. Each mutating command
 * changes entries_ and also logs a Change. SaveHistory replays that log onto the section as the
 * file holds it at write time, so the log is what other windows' saves are merged with.
 * LoadHistory empties the log, so it has to run before this window records anything.
 */
#include "settings/history.h"

#include <algorithm>
#include <utility>

#include "platform/core/app_error.h"
#include "platform/core/codepage/local_text.h"
#include "platform/core/ini/ini_document.h"
#include "platform/core/ini/ini_file.h"
#include "platform/core/ini/ini_integer.h"
#include "platform/core/paths/path_text.h"
#include "settings/func1.h"

namespace {

constexpr std::string_view kSection = "FileHistory";
constexpr std::string_view kPathSeparator = "::";
constexpr std::string_view kWrittenSeparator = " :: ";
constexpr std::string_view kNewRecord = "0,0";
// The longest record the program writes: "-2147483648,-2147483648".
constexpr std::size_t kMaxRecordBytes = 23;
constexpr std::size_t kMaxStoredPathBytes =
    IniDocument::kMaxValueBytes - kWrittenSeparator.size() - kMaxRecordBytes;
// An entry whose path field is empty holds the path escaped in its second
// field: no code-page path is empty or holds "::".
constexpr std::string_view kEscapedMark = ":: ";

// Linear search. Only the first match counts; -1 when there is none.
int FirstIndex(const std::vector<HistoryEntry>& entries, std::string_view path) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [path](const HistoryEntry& entry) { return entry.path == path; });
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

std::string PositionRecord(HistoryPosition position) {
  return std::to_string(position.caretOffset) + "," + std::to_string(position.firstVisibleLine);
}

// Fields are numbered from 1. A missing or non-integer field gives 0, so the record "12" gives 12
// and 0.
std::int32_t RecordField(std::string_view record, std::int32_t field) {
  return ParseIniInteger(GetToken(record, ",", field)).value_or(0);
}

}  // namespace

std::optional<std::string> StoredHistoryPath(std::string_view path) {
  std::optional<std::string> local = SystemPathToLocal(path);
  // Plain text is taken only when it round-trips: it is not empty, it fits, Trim leaves it
  // unchanged, it has no line break, and it has no "::" (the first token is the whole string).
  if (local && !local->empty() && local->size() <= kMaxStoredPathBytes && Trim(*local) == *local &&
      local->find_first_of("\r\n") == std::string::npos &&
      GetToken(*local, kPathSeparator, 1) == *local) {
    return local;
  }
  // The escaped form is only used for absolute paths, because ParseHistoryEntry rejects an escaped
  // field that does not start with '/'.
  if (!path.starts_with('/')) return std::nullopt;
  std::string escaped = std::string(kEscapedMark) + EscapedLocalPath(path);
  if (escaped.size() > kMaxStoredPathBytes) return std::nullopt;
  return escaped;
}

// For example, "a.txt :: 5,2" gives the path from "a.txt" with the record "5,2". An empty or blank
// value has an empty second field and gives nothing.
std::optional<HistoryEntry> ParseHistoryEntry(std::string_view value) {
  const std::string entry = Trim(value);
  const std::string plain = Trim(GetToken(entry, kPathSeparator, 1));
  if (!plain.empty())
    return HistoryEntry{LocalPathToSystem(plain), Trim(GetToken(entry, kPathSeparator, 2))};
  const std::string escaped = Trim(GetToken(entry, kPathSeparator, 2));
  if (!escaped.starts_with('/')) return std::nullopt;
  std::optional<std::string> path = PathFromEscapedLocal(escaped);
  if (!path) return std::nullopt;
  return HistoryEntry{std::move(*path), Trim(GetToken(entry, kPathSeparator, 3))};
}

int FileHistory::IndexOf(std::string_view path) const {
  return FirstIndex(entries_, path);
}

void FileHistory::AddHistory(const std::string& path) {
  changes_.push_back({Change::Kind::Open, path, {}});
  Add(path);
}

void FileHistory::Add(const std::string& path) {
  if (const int index = IndexOf(path); index >= 0) {
    // Rotating moves the found entry to the front with its record and shifts the ones before it
    // back by one: [a,b,c] plus c gives [c,a,b]. The length is unchanged, so no truncation is
    // needed.
    std::rotate(entries_.begin(), entries_.begin() + index, entries_.begin() + index + 1);
    return;
  }
  entries_.insert(entries_.begin(), {path, std::string(kNewRecord)});
  // Only a new entry can push the list past max_. A max_ of 0 keeps everything.
  if (max_ > 0 && entries_.size() > static_cast<std::size_t>(max_))
    entries_.resize(static_cast<std::size_t>(max_));
}

void FileHistory::StoreHistoryPosition(std::string_view fileName, HistoryPosition position) {
  const int index = IndexOf(fileName);
  // A position for a file that is not in the history is neither applied nor logged.
  if (index < 0) return;
  std::string record = PositionRecord(position);
  changes_.push_back({Change::Kind::Position, std::string(fileName), record});
  entries_[static_cast<std::size_t>(index)].record = std::move(record);
}

// When this runs during a save, Position and Remove on a path the file no longer lists do nothing.
// Open re-inserts the path with "0,0".
void FileHistory::Apply(const Change& change) {
  const int index = IndexOf(change.path);
  switch (change.kind) {
    case Change::Kind::Open:
      Add(change.path);
      break;
    case Change::Kind::Position:
      if (index >= 0) entries_[static_cast<std::size_t>(index)].record = change.record;
      break;
    case Change::Kind::Remove:
      if (index >= 0) entries_.erase(entries_.begin() + index);
      break;
  }
}

std::optional<HistoryPosition> FileHistory::PositionToRestore(std::string_view path) const {
  const int index = IndexOf(path);
  if (index < 0) return std::nullopt;
  const std::string& record = entries_[static_cast<std::size_t>(index)].record;
  return HistoryPosition{RecordField(record, 1), RecordField(record, 2)};
}

void FileHistory::MergeRepeatedPaths() {
  std::vector<HistoryEntry> merged;
  for (HistoryEntry& entry : entries_)
    if (FirstIndex(merged, entry.path) < 0) merged.push_back(std::move(entry));
  entries_ = std::move(merged);
}

void FileHistory::ClearHistory(const std::string& iniPath) {
  // entries_ stays empty even when the erase fails. The old entries are kept only to queue their
  // removal.
  const std::vector<HistoryEntry> cleared = std::exchange(entries_, {});
  // Dropping the log stops the close from replaying opens made before the clear.
  changes_.clear();
  TIniFile ini(iniPath);
  ini.EraseSection(kSection);
  try {
    ini.UpdateFile();
  } catch (const AppError&) {
    // Remove changes make the next SaveHistory delete these entries from whatever the file holds
    // then.
    for (const HistoryEntry& entry : cleared)
      changes_.push_back({Change::Kind::Remove, entry.path, {}});
    throw;
  }
}

void FileHistory::LoadHistory(const TIniFile& ini) {
  ReadSection(ini.ReadSectionValues(kSection));
  // What was just read is the baseline, so the log restarts empty.
  changes_.clear();
}

void FileHistory::ReadSection(const TIniSectionValues& section) {
  max_ = std::max(section.ReadInteger("Max", kDefaultMax), 0);
  entries_.clear();
  std::int32_t count = section.ReadInteger("Count", 0);
  // This caps by the file's own Max. SaveHistory overrides max_ only after reading.
  if (max_ > 0 && count > max_) count = max_;
  count = std::min(count, static_cast<std::int32_t>(kMaxStoredEntries));
  for (std::int32_t i = 1; i <= count; ++i) {
    std::optional<HistoryEntry> entry = ParseHistoryEntry(section.ReadString(ZeroPad(i, 3), ""));
    // Values without a path are skipped, so entries_ can be shorter than Count.
    if (entry) entries_.push_back(std::move(*entry));
  }
}

void FileHistory::SaveHistory(TIniFile& ini) const {
  // The callback gets the section as it is now in the file and returns its replacement. max_ and
  // changes_ are captured by value, and a fresh FileHistory does the merge, so this window's
  // entries_ are never written directly.
  ini.ChangeSection(kSection, [max = max_, changes = changes_](const TIniSectionValues& present) {
    FileHistory merged;
    merged.ReadSection(present);
    merged.max_ = max;
    for (const Change& change : changes) merged.Apply(change);
    return merged.SectionValues();
  });
}

std::vector<IniKeyValue> FileHistory::SectionValues() const {
  std::vector<IniKeyValue> entries;
  for (const HistoryEntry& entry : entries_) {
    if (entries.size() == kMaxStoredEntries) break;
    const std::optional<std::string> stored = StoredHistoryPath(entry.path);
    if (!stored) continue;
    // Keys count written entries, so a skipped unstorable path leaves no gap. For [x unstorable,
    // y], y gets "001" and Count is 1.
    const auto key = ZeroPad(static_cast<std::int32_t>(entries.size() + 1), 3);
    entries.push_back({key, *stored + std::string(kWrittenSeparator) + entry.record});
  }
  std::vector<IniKeyValue> values{
      {"Max", std::to_string(max_)},
      {"Count", std::to_string(entries.size())},
  };
  values.insert(values.end(), entries.begin(), entries.end());
  return values;
}
