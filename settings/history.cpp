#include "settings/history.h"

#include <algorithm>

#include "platform/core/ini_document.h"
#include "platform/core/ini_file.h"
#include "platform/core/ini_integer.h"
#include "platform/core/local_text.h"
#include "platform/core/system_path.h"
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
  if (!local || local->empty() || local->size() > kMaxStoredPathBytes || Trim(*local) != *local ||
      local->find_first_of("\r\n") != std::string::npos ||
      GetToken(*local, kPathSeparator, 1) != *local) {
    return std::nullopt;
  }
  return local;
}

int FileHistory::IndexOf(std::string_view path) const {
  return FirstIndex(files_, path);
}

void FileHistory::AddHistory(const std::string& path) {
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
  positions_[static_cast<std::size_t>(index)] =
      std::to_string(selStart) + "," + std::to_string(firstVisibleLine);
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
  for (auto path = readFiles.rbegin(); path != readFiles.rend(); ++path) AddHistory(*path);
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const int readIndex = FirstIndex(readFiles, files_[i]);
    positions_[i] = readPositions[static_cast<std::size_t>(readIndex)];
  }
}

void FileHistory::ClearHistory(const std::string& iniPath) {
  files_.clear();
  positions_.clear();
  TIniFile ini(iniPath);
  ini.EraseSection(kSection);
  ini.UpdateFile();
}

void FileHistory::LoadHistory(const TIniFile& ini) {
  const TIniSectionValues section = ini.ReadSectionValues(kSection);
  max_ = std::max(section.ReadInteger("Max", kDefaultMax), 0);
  files_.clear();
  positions_.clear();
  std::int32_t count = section.ReadInteger("Count", 0);
  if (max_ > 0 && count > max_) count = max_;
  count = std::min(count, static_cast<std::int32_t>(kMaxStoredEntries));
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::string entry = Trim(section.ReadString(ZeroPad(i, 3), ""));
    const std::string path = Trim(GetToken(entry, kPathSeparator, 1));
    if (path.empty()) continue;
    files_.push_back(LocalPathToSystem(path));
    positions_.push_back(Trim(GetToken(entry, kPathSeparator, 2)));
  }
}

void FileHistory::SaveHistory(TIniFile& ini) const {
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
  ini.WriteStrings(kSection, values);
}
