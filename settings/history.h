#pragma once
// The recent-files history: the paths of the files opened last, newest
// first, each with the position record (caret offset "," first visible line)
// of where the user left it, and the section "FileHistory" of the settings
// file that keeps them between runs. No menus here: the window rebuilds both
// history menus from Entries() after each change. Paths are the file
// system's bytes, told apart byte for byte; records are local text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TIniFile;
class TIniSectionValues;
struct IniKeyValue;

// Where to put the editor when a file comes back from the history, in the
// order of its position record: "caretOffset,firstVisibleLine".
struct HistoryPosition {
  std::int32_t caretOffset = 0;
  std::int32_t firstVisibleLine = 0;

  bool operator==(const HistoryPosition&) const = default;
};

// The local text in which the section holds the path, before " :: " and the
// record: the path itself in the local code page when it holds the path
// exactly and the entry gives it back unchanged (not empty, no character of
// code 0 to 32 at either end, no "::", no line break); otherwise ":: " and the
// path escaped (EscapedLocalPath), which no such path can be. Nothing for a
// path too long for an entry, or a relative path the code page cannot hold:
// those stay in the history for this run but are never written to the file.
std::optional<std::string> StoredHistoryPath(std::string_view path);

// An entry of the history, as the section holds it.
struct HistoryEntry {
  std::string path;    // the file system's bytes
  std::string record;  // the position record, trimmed

  bool operator==(const HistoryEntry&) const = default;
};

// The entry a value of the section stands for: the path is the first field
// of the value split at "::" (trimmed), or, when that is empty, the escaped
// path of the second field; the record is the field after the path. Nothing
// when the value holds no path.
std::optional<HistoryEntry> ParseHistoryEntry(std::string_view value);

class FileHistory {
 public:
  static constexpr std::int32_t kDefaultMax = 8;
  // Entry keys are "001" to "999"; entries past these are neither written
  // nor read.
  static constexpr std::size_t kMaxStoredEntries = 999;

  // The largest number of entries kept, 0 for no limit.
  std::int32_t HistoryMax() const { return max_; }
  // Newest first.
  const std::vector<HistoryEntry>& Entries() const { return entries_; }

  // The first entry whose path equals `path` byte for byte, or -1.
  int IndexOf(std::string_view path) const;

  // Moves the path's entry to the front, keeping its record; or inserts the
  // path at the front with "0,0" and drops the oldest entries beyond
  // HistoryMax.
  void AddHistory(const std::string& path);

  // Records the position of the current file when it is in the history;
  // does nothing otherwise.
  void StoreHistoryPosition(std::string_view fileName, HistoryPosition position);

  // The remembered position of the path, or nothing when it is not in the
  // history. Fields of the record that are missing or not integers give 0.
  // The window scrolls down by firstVisibleLine, then puts the caret at
  // caretOffset.
  std::optional<HistoryPosition> PositionToRestore(std::string_view path) const;

  // Makes a path listed more than once in the file one entry, where the
  // first of them stood, with the record read with that first one. Run
  // once, before the window first lists the history.
  void MergeRepeatedPaths();

  // The clear command: empties the history, then erases the section from
  // the settings file at once, under its lock. Entries other windows add
  // to the file after that stay: the close does not clear again. When the
  // erase fails (AppError), the close removes the entries cleared here
  // instead. HistoryMax stays.
  void ClearHistory(const std::string& iniPath);

  // Reads Max (default 8, a negative value giving 0) and the first Count
  // entries (at most HistoryMax when it is above 0, and at most 999); an
  // entry without a path adds nothing. Never raises.
  void LoadHistory(const TIniFile& ini);
  // The close's write: this window's own changes since it read the file (the
  // files it opened, in their order, the positions it recorded, the entries
  // of a clear the file did not take) applied to the history as the file
  // holds it when the update reaches it, under the file's lock, so that
  // windows closing together keep each other's files. Then Max, Count and
  // one key per entry, newest first, leaving out paths that are not
  // storable and entries past the 999th.
  void SaveHistory(TIniFile& ini) const;

 private:
  // One change this window made to the history.
  struct Change {
    enum class Kind { Open, Position, Remove } kind;
    std::string path;
    std::string record;
  };

  // AddHistory without recording the change.
  void Add(const std::string& path);
  void Apply(const Change& change);
  void ReadSection(const TIniSectionValues& section);
  std::vector<IniKeyValue> SectionValues() const;

  std::int32_t max_ = kDefaultMax;
  std::vector<HistoryEntry> entries_;
  std::vector<Change> changes_;
};
