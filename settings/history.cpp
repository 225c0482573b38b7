#include "settings/history.h"

#include <algorithm>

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

int FirstIndex(const std::vector<std::string>& list, std::string_view path) {
  const auto found = std::find(list.begin(), list.end(), path);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void MoveToFront(std::vector<std::string>& list, int index) {
  std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
}

std::int32_t RecordField(std::string_view record, std::int32_t field) {
  return ParseIniInteger(GetToken(record, ",", field)).value_or(0);
}

}  // namespace

std::optional<std::string> StoredHistoryPath(std::string_view path) {
  std::optional<std::string> local = SystemPathToLocal(path);
  if (local && !local->empty() && local->size() <= kMaxStoredPathBytes && Trim(*local) == *local &&
      local->find_first_of("\r\n") == std::string::npos &&
      GetToken(*local, kPathSeparator, 1) == *local) {
    return local;
  }
  if (!path.starts_with('/')) return std::nullopt;
  std::string escaped = std::string(kEscapedMark) + EscapedLocalPath(path);
  if (escaped.size() > kMaxStoredPathBytes) return std::nullopt;
  return escaped;
}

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
  return FirstIndex(files_, path);
}

void FileHistory::AddHistory(const std::string& path) {
  changes_.push_back({Change::Kind::Open, path, {}});
  Add(path);
}

void FileHistory::Add(const std::string& path) {
  if (const int index = IndexOf(path); index >= 0) {
    MoveToFront(files_, index);
    MoveToFront(positions_, index);
    return;
  }
  files_.insert(files_.begin(), path);
  positions_.insert(positions_.begin(), std::string(kNewRecord));
  if (max_ <= 0) return;
  while (files_.size() > static_cast<std::size_t>(max_)) {
    positions_.pop_back();
    files_.pop_back();
  }
}

void FileHistory::StoreHistoryPosition(std::string_view fileName, std::int32_t firstVisibleLine,
                                       std::int32_t selStart) {
  const int index = IndexOf(fileName);
  if (index < 0) return;
  std::string record = std::to_string(selStart) + "," + std::to_string(firstVisibleLine);
  changes_.push_back({Change::Kind::Position, std::string(fileName), record});
  positions_[static_cast<std::size_t>(index)] = std::move(record);
}

void FileHistory::Apply(const Change& change) {
  switch (change.kind) {
    case Change::Kind::Open:
      Add(change.path);
      break;
    case Change::Kind::Position:
      if (const int index = IndexOf(change.path); index >= 0)
        positions_[static_cast<std::size_t>(index)] = change.record;
      break;
    case Change::Kind::Clear:
      files_.clear();
      positions_.clear();
      break;
  }
}

std::optional<HistoryPosition> FileHistory::PositionToRestore(std::string_view path) const {
  const int index = IndexOf(path);
  if (index < 0) return std::nullopt;
  const std::string& record = positions_[static_cast<std::size_t>(index)];
  return HistoryPosition{RecordField(record, 1), RecordField(record, 2)};
}

void FileHistory::BuildMenus() {
  const std::vector<std::string> readFiles = files_;
  const std::vector<std::string> readPositions = positions_;
  files_.clear();
  positions_.clear();
  for (auto path = readFiles.rbegin(); path != readFiles.rend(); ++path) Add(*path);
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const int readIndex = FirstIndex(readFiles, files_[i]);
    positions_[i] = readPositions[static_cast<std::size_t>(readIndex)];
  }
}

void FileHistory::ClearHistory(const std::string& iniPath) {
  changes_.clear();
  changes_.push_back({Change::Kind::Clear, {}, {}});
  Apply(changes_.back());
  TIniFile ini(iniPath);
  ini.EraseSection(kSection);
  ini.UpdateFile();
}

void FileHistory::LoadHistory(const TIniFile& ini) {
  ReadSection(ini.ReadSectionValues(kSection));
  changes_.clear();
}

void FileHistory::ReadSection(const TIniSectionValues& section) {
  max_ = std::max(section.ReadInteger("Max", kDefaultMax), 0);
  files_.clear();
  positions_.clear();
  std::int32_t count = section.ReadInteger("Count", 0);
  if (max_ > 0 && count > max_) count = max_;
  count = std::min(count, static_cast<std::int32_t>(kMaxStoredEntries));
  for (std::int32_t i = 1; i <= count; ++i) {
    std::optional<HistoryEntry> entry = ParseHistoryEntry(section.ReadString(ZeroPad(i, 3), ""));
    if (!entry) continue;
    files_.push_back(std::move(entry->path));
    positions_.push_back(std::move(entry->record));
  }
}

void FileHistory::SaveHistory(TIniFile& ini) const {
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
  for (std::size_t i = 0; i < files_.size() && entries.size() < kMaxStoredEntries; ++i) {
    const std::optional<std::string> stored = StoredHistoryPath(files_[i]);
    if (!stored) continue;
    const auto key = ZeroPad(static_cast<std::int32_t>(entries.size() + 1), 3);
    entries.push_back({key, *stored + std::string(kWrittenSeparator) + positions_[i]});
  }
  std::vector<IniKeyValue> values{
      {"Max", std::to_string(max_)},
      {"Count", std::to_string(entries.size())},
  };
  values.insert(values.end(), entries.begin(), entries.end());
  return values;
}
