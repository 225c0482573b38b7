/*
 * Checks FileHistory against a real INI file in a temporary folder. LoadHistory reads the
 * [FileHistory] section, and MergeRepeatedPaths folds duplicates as building the menus does.
 * AddHistory and StoreHistoryPosition change the newest-first list, SaveHistory with UpdateFile
 * writes it back, and ClearHistory empties both the list and the section. Each entry holds a path
 * and its position text. The cases cover Max, the 999 cap, the escaped ":: " form for paths
 * outside the code page, and how saves and clears from two windows combine in the same file.
 */
#include "settings/history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/app_error.h"
#include "platform/core/ini/ini_file.h"
#include "support/core/ini_test_folder.h"

namespace {

using Paths = std::vector<std::string>;
using Entries = std::vector<HistoryEntry>;

Paths PathsOf(const FileHistory& history) {
  Paths paths;
  for (const HistoryEntry& entry : history.Entries()) paths.push_back(entry.path);
  return paths;
}

// The close's write of the section: the routine, then the file's update.
void SaveTo(const std::string& iniPath, const FileHistory& history) {
  TIniFile ini(iniPath);
  history.SaveHistory(ini);
  ini.UpdateFile();
}

class HistoryTest : public ::testing::Test {
 protected:
  // Each test gets its own folder, so settings never carry over between tests.
  IniTestFolder folder_;
  std::string iniPath_ = folder_.PathOf("quillmere.INI");

  // The history as the window has it once shown: read, then the menus built.
  FileHistory LoadAndBuild(const std::string& sectionLines) {
    // Writes the section header and the given lines with "\n" endings, replacing any earlier file.
    IniTestFolder::WriteBytes(iniPath_, "[FileHistory]\n" + sectionLines);
    FileHistory history;
    history.LoadHistory(TIniFile(iniPath_));
    history.MergeRepeatedPaths();
    return history;
  }

  // "<missing>" tells an absent key from one stored empty.
  std::string Stored(const std::string& key) const {
    return TIniFile(iniPath_).ReadString("FileHistory", key, "<missing>");
  }
};

Paths Numbered(int from, int to) {
  Paths paths;
  for (int i = from; i <= to; ++i) paths.push_back("/docs/f" + std::to_string(i) + ".txt");
  return paths;
}

TEST_F(HistoryTest, NoSettingsFileGivesAnEmptyHistoryOfEight) {
  FileHistory history;
  history.LoadHistory(TIniFile(iniPath_));
  history.MergeRepeatedPaths();
  EXPECT_EQ(history.HistoryMax(), 8);
  EXPECT_TRUE(history.Entries().empty());
}

TEST_F(HistoryTest, OpeningNineFilesKeepsTheEightNewest) {
  FileHistory history;
  // New paths go to the front with position "0,0"; the ninth add pushes out f1, the oldest.
  for (const std::string& path : Numbered(1, 9)) history.AddHistory(path);
  Entries newestFirst;
  for (const std::string& path : Numbered(2, 9))
    newestFirst.insert(newestFirst.begin(), {path, "0,0"});
  EXPECT_EQ(history.Entries(), newestFirst);
}

// Linux names are case-sensitive: Foo.txt and foo.txt are two files.
TEST_F(HistoryTest, EntriesAreToldApartByTheirExactPath) {
  // An added path differing only in case is a new entry at the front.
  FileHistory history = LoadAndBuild("Count=2\n001=/tmp/b.txt :: 5,1\n002=/tmp/Foo.txt :: 120,3\n");
  history.AddHistory("/tmp/foo.txt");
  EXPECT_EQ(history.Entries(),
            (Entries{{"/tmp/foo.txt", "0,0"}, {"/tmp/b.txt", "5,1"}, {"/tmp/Foo.txt", "120,3"}}));
  EXPECT_EQ(history.PositionToRestore("/tmp/foo.txt"), (HistoryPosition{0, 0}));
  EXPECT_EQ(history.PositionToRestore("/tmp/Foo.txt"), (HistoryPosition{120, 3}));
  // IndexOf matches exactly, is 0-based, and gives -1 when absent.
  EXPECT_EQ(history.IndexOf("/TMP/B.TXT"), -1);
  EXPECT_EQ(history.IndexOf("/tmp/b.txt"), 1);

  // Re-adding a path already listed moves it to the front with its stored position.
  history.AddHistory("/tmp/Foo.txt");
  EXPECT_EQ(history.Entries(),
            (Entries{{"/tmp/Foo.txt", "120,3"}, {"/tmp/foo.txt", "0,0"}, {"/tmp/b.txt", "5,1"}}));
}

TEST_F(HistoryTest, StoreHistoryPositionRecordsOnlyFilesInTheHistory) {
  FileHistory history;
  history.AddHistory("/tmp/a.txt");
  history.AddHistory("/tmp/b.txt");
  // Only an exact path already in the list takes a position; other case, unknown or empty paths
  // change nothing, and storing never reorders.
  history.StoreHistoryPosition("/tmp/a.txt", {120, 3});
  history.StoreHistoryPosition("/TMP/A.txt", {9, 9});
  history.StoreHistoryPosition("/tmp/saved-as.txt", {9, 9});
  history.StoreHistoryPosition("", {9, 9});
  EXPECT_EQ(history.Entries(), (Entries{{"/tmp/b.txt", "0,0"}, {"/tmp/a.txt", "120,3"}}));
  EXPECT_EQ(history.PositionToRestore("/tmp/a.txt"), (HistoryPosition{120, 3}));
  EXPECT_EQ(history.PositionToRestore("/tmp/saved-as.txt"), std::nullopt);

  // Reopening the open file: its position is stored, then found again.
  history.StoreHistoryPosition("/tmp/b.txt", {2000, 40});
  history.AddHistory("/tmp/b.txt");
  EXPECT_EQ(history.PositionToRestore("/tmp/b.txt"), (HistoryPosition{2000, 40}));
}

TEST_F(HistoryTest, RecordsRestoreTheirIntegerFieldsAndZeroForTheRest) {
  // The position text is read as two comma-separated integers. A missing or non-numeric field
  // gives 0, blanks around the path and numbers are trimmed, text after a second "::" is ignored,
  // and "$10" reads as hexadecimal 16.
  FileHistory history = LoadAndBuild(
      "Count=7\n"
      "001=/r/empty :: \n"
      "002=/r/caret-only :: 120\n"
      "003=/r/letters :: x,y\n"
      "004=/r/no-separator\n"
      "005=  /r/spaced   ::   7,8   \n"
      "006=/r/extra :: 1,2 :: junk\n"
      "007=/r/hex :: $10,-3\n");
  const struct {
    const char* path;
    HistoryPosition expected;
  } cases[] = {
      {"/r/empty", {0, 0}},        {"/r/caret-only", {120, 0}}, {"/r/letters", {0, 0}},
      {"/r/no-separator", {0, 0}}, {"/r/spaced", {7, 8}},       {"/r/extra", {1, 2}},
      {"/r/hex", {16, -3}},
  };
  // All seven lines stay as entries, whatever their positions hold.
  ASSERT_EQ(history.Entries().size(), std::size(cases));
  for (const auto& c : cases) {
    EXPECT_EQ(history.PositionToRestore(c.path), c.expected) << c.path;
  }
}

TEST_F(HistoryTest, EntriesWithoutAPathAddNothing) {
  // Empty paths give no entry, and the absent keys 004 and 006 do not stop the read of 005. A line
  // without " :: " keeps an empty position text.
  FileHistory history = LoadAndBuild("Count=6\n001=/a\n002=\n003= :: 5,5\n005=/e :: 1,1\n");
  EXPECT_EQ(history.Entries(), (Entries{{"/a", ""}, {"/e", "1,1"}}));
}

TEST_F(HistoryTest, MaxLimitsTheEntriesReadAndUnreadKeysStay) {
  // Max=3 reads only the first three. The save writes Count=3 but leaves 004 and 005 in the file.
  FileHistory history =
      LoadAndBuild("Max=3\nCount=5\n001=/1\n002=/2\n003=/3\n004=/4 :: 4,4\n005=/5 :: 5,5\n");
  EXPECT_EQ(PathsOf(history), (Paths{"/1", "/2", "/3"}));
  SaveTo(iniPath_, history);
  EXPECT_EQ(Stored("Count"), "3");
  EXPECT_EQ(Stored("004"), "/4 :: 4,4");
  EXPECT_EQ(Stored("005"), "/5 :: 5,5");
}

TEST_F(HistoryTest, MaxZeroOrNegativeMeansNoLimit) {
  const struct {
    const char* maxLine;
    std::int32_t max;
    const char* written;
  } cases[] = {{"Max=0\n", 0, "0"}, {"Max=-1\n", 0, "0"}, {"", 8, "8"}, {"Max=abc\n", 8, "8"}};
  for (const auto& c : cases) {
    FileHistory history = LoadAndBuild(c.maxLine);
    EXPECT_EQ(history.HistoryMax(), c.max) << c.maxLine;
    for (const std::string& path : Numbered(1, 12)) history.AddHistory(path);
    EXPECT_EQ(history.Entries().size(), c.max == 0 ? 12u : 8u) << c.maxLine;
    SaveTo(iniPath_, history);
    EXPECT_EQ(Stored("Max"), c.written) << c.maxLine;
  }
}

TEST_F(HistoryTest, SavedHistoryReadsBackInOrderWithItsPositions) {
  FileHistory history;
  history.AddHistory("/old.txt");
  history.AddHistory("/home/表/a.dtd");  // 表 is 0x95 0x5C in the code page
  history.AddHistory("/new & improved.txt");
  history.StoreHistoryPosition("/old.txt", {120, 3});
  SaveTo(iniPath_, history);
  // Keys are three digits from 001, newest first, each "path :: position".
  EXPECT_EQ(Stored("001"), "/new & improved.txt :: 0,0");
  EXPECT_EQ(Stored("002"), "/home/\x95\x5C/a.dtd :: 0,0");
  EXPECT_EQ(Stored("003"), "/old.txt :: 120,3");

  FileHistory reread;
  reread.LoadHistory(TIniFile(iniPath_));
  reread.MergeRepeatedPaths();
  EXPECT_EQ(reread.Entries(), history.Entries());
  EXPECT_EQ(reread.HistoryMax(), 8);
}

TEST_F(HistoryTest, BuildingTheMenusMergesDuplicatesKeepingEachEntrysPosition) {
  FileHistory history = LoadAndBuild(
      "Max=0\nCount=6\n"
      "001=/x/Readme :: 10,1\n"
      "002=/x/b :: 20,2\n"
      "003=/x/Readme :: 30,3\n"
      "004=/x/c :: 40,4\n"
      "005=/x/b :: 50,5\n"
      "006=/x/B :: 60,6\n");
  // Each merged entry stands where the first of its paths stood, with the
  // first one's position; paths that differ in case stay apart.
  EXPECT_EQ(history.Entries(),
            (Entries{{"/x/Readme", "10,1"}, {"/x/b", "20,2"}, {"/x/c", "40,4"}, {"/x/B", "60,6"}}));
}

TEST_F(HistoryTest, ClearingEmptiesTheListsAndTheSection) {
  // Adds a second section after the history to show the clear removes only [FileHistory].
  FileHistory history = LoadAndBuild("Max=5\nCount=2\n001=/a\n002=/b\n");
  IniTestFolder::WriteBytes(iniPath_, IniTestFolder::ReadBytes(iniPath_) + "[Screen]\nTop=4\n");
  // ClearHistory takes the file path and writes the file itself at once.
  history.ClearHistory(iniPath_);
  EXPECT_TRUE(history.Entries().empty());
  EXPECT_EQ(Stored("Max"), "<missing>");
  EXPECT_EQ(TIniFile(iniPath_).ReadString("Screen", "Top", ""), "4");

  SaveTo(iniPath_, history);  // the close after it
  // The later save writes a new section at the end with the Max read at load and Count=0, with
  // "\r\n" line ends.
  EXPECT_EQ(IniTestFolder::ReadBytes(iniPath_),
            "[Screen]\r\nTop=4\r\n[FileHistory]\r\nMax=5\r\nCount=0\r\n");
}

TEST_F(HistoryTest, ARefusedEraseComesAfterTheListsAreEmpty) {
  FileHistory history = LoadAndBuild("Count=1\n001=/a\n");
  // A read-only file makes the clear's write fail.
  ASSERT_EQ(::chmod(iniPath_.c_str(), 0444), 0);
  EXPECT_THROW(history.ClearHistory(iniPath_), AppError);
  // The list is already empty when the error comes, and the save fails as well, so 001 stays in
  // the file.
  EXPECT_TRUE(history.Entries().empty());
  EXPECT_THROW(SaveTo(iniPath_, history), AppError);
  EXPECT_EQ(Stored("001"), "/a");
}

TEST_F(HistoryTest, NoMoreThan999EntriesAreWrittenOrRead) {
  FileHistory history = LoadAndBuild("Max=0\n");
  // With no limit, 1005 entries are listed, but only the newest 999 are saved: f1005 under 001
  // down to f7 under 999.
  for (const std::string& path : Numbered(1, 1005)) history.AddHistory(path);
  SaveTo(iniPath_, history);
  EXPECT_EQ(Stored("Count"), "999");
  EXPECT_EQ(Stored("001"), "/docs/f1005.txt :: 0,0");
  EXPECT_EQ(Stored("999"), "/docs/f7.txt :: 0,0");
  EXPECT_EQ(Stored("000"), "<missing>");

  // A larger Count never wraps round to the keys of the first entries.
  TIniFile ini(iniPath_);
  // A Count above 999 is not followed past 999.
  ini.WriteString("FileHistory", "Count", "1500");
  ini.UpdateFile();
  FileHistory reread;
  reread.LoadHistory(TIniFile(iniPath_));
  EXPECT_EQ(reread.Entries().size(), 999u);
  EXPECT_EQ(reread.Entries().back().path, "/docs/f7.txt");
}

// Two windows read the same history at start and close one after the other:
// each applies its own opens and positions to the history the file holds then.
TEST_F(HistoryTest, EachCloseAppliesItsOwnChangesToTheHistoryInTheFile) {
  const std::string start = "Count=3\n001=/s1 :: 1,1\n002=/s2 :: 2,2\n003=/s3 :: 3,3\n";
  FileHistory first = LoadAndBuild(start);
  FileHistory second = LoadAndBuild(start);
  first.AddHistory("/a");
  first.AddHistory("/s3");
  first.StoreHistoryPosition("/s3", {90, 9});
  second.AddHistory("/b");
  second.StoreHistoryPosition("/s1", {50, 5});
  SaveTo(iniPath_, first);
  SaveTo(iniPath_, second);

  FileHistory reread;
  reread.LoadHistory(TIniFile(iniPath_));
  // The first save leaves /s3 (90,9), /a, /s1, /s2. The second save then puts /b in front and sets
  // /s1 to 50,5 where it stands.
  EXPECT_EQ(
      reread.Entries(),
      (Entries{{"/b", "0,0"}, {"/s3", "90,9"}, {"/a", "0,0"}, {"/s1", "50,5"}, {"/s2", "2,2"}}));
}

// A clear removes what the history held when it was made, in the file too,
// and nothing that reaches the file after it: a window that closes after
// another's clear keeps its files, whenever it opened them.
TEST_F(HistoryTest, AClearRemovesOnlyTheEntriesTheHistoryHeldWhenItCleared) {
  const std::string start = "Max=4\nCount=1\n001=/s1 :: 1,1\n";
  // Reads the file without merging and returns the paths with Max.
  const auto reread = [this] {
    FileHistory history;
    history.LoadHistory(TIniFile(iniPath_));
    return std::pair{PathsOf(history), history.HistoryMax()};
  };

  // The other window closes after the clear.
  FileHistory clearing = LoadAndBuild(start);
  FileHistory other = LoadAndBuild(start);
  other.AddHistory("/opened-before-the-clear");
  clearing.AddHistory("/before");
  clearing.ClearHistory(iniPath_);
  EXPECT_EQ(Stored("Count"), "<missing>");
  other.AddHistory("/b");
  clearing.AddHistory("/after");
  SaveTo(iniPath_, other);
  SaveTo(iniPath_, clearing);
  // The clear removed /s1 and /before. The other window's later save still adds its own two files,
  // and Max=4 survives.
  EXPECT_EQ(reread(), std::pair(Paths{"/after", "/b", "/opened-before-the-clear"}, 4));

  // The other window closes before the clear: its file was in the history.
  clearing = LoadAndBuild(start);
  other = LoadAndBuild(start);
  other.AddHistory("/b");
  SaveTo(iniPath_, other);
  // Here the file already held /b when the clear ran, so the clear removes it too.
  clearing.ClearHistory(iniPath_);
  clearing.AddHistory("/after");
  SaveTo(iniPath_, clearing);
  EXPECT_EQ(reread(), std::pair(Paths{"/after"}, 4));
}

// A clear the file refused is made at the close instead, on the entries it
// cleared: files other windows added meanwhile stay.
TEST_F(HistoryTest, AClearTheFileRefusedRemovesItsEntriesAtTheClose) {
  FileHistory clearing = LoadAndBuild("Count=2\n001=/s1\n002=/s2\n");
  FileHistory other = LoadAndBuild("Count=2\n001=/s1\n002=/s2\n");
  clearing.AddHistory("/mine");
  ASSERT_EQ(::chmod(iniPath_.c_str(), 0444), 0);
  // The refused clear is remembered, and the later save removes /s1, /s2 and /mine but keeps the
  // /b the other window added.
  EXPECT_THROW(clearing.ClearHistory(iniPath_), AppError);
  ASSERT_EQ(::chmod(iniPath_.c_str(), 0644), 0);
  other.AddHistory("/b");
  SaveTo(iniPath_, other);
  SaveTo(iniPath_, clearing);
  FileHistory reread;
  reread.LoadHistory(TIniFile(iniPath_));
  EXPECT_EQ(PathsOf(reread), (Paths{"/b"}));
}

TEST(StoredHistoryPath, CodePageWhereItHoldsThePathExactlyEscapedElsewhere) {
  const struct {
    const char* what;
    std::string path;
    std::optional<std::string> stored;
  } cases[] = {
      {"plain", "/home/user/a.dtd", "/home/user/a.dtd"},
      {"code page", "/home/表/a b.txt", "/home/\x95\x5C/a b.txt"},
      {"colon", "/a:b/c", "/a:b/c"},
      {"long plain", "/" + std::string(16000, 'p'), "/" + std::string(16000, 'p')},
      {"wave dash", "/m/〜波.txt", ":: /m/%E3%80%9C\x94\x67.txt"},
      {"decomposed kana", "/カ\xE3\x82\x99", ":: /\x83\x4A%E3%82%99"},
      {"Latin-1 byte", "/caf\xE9", ":: /caf%E9"},
      {"yen sign", "/\xC2\xA5", ":: /%C2%A5"},
      {"double colon", "/a::b", ":: /a%3A%3Ab"},
      {"percent", "/100%\xC3\xA9", ":: /100%25%C3%A9"},
      {"line break", "/a\nb", ":: /a%0Ab"},
      {"blank at the end", "/trail ", ":: /trail%20"},
      {"tab", "/tab\t", ":: /tab%09"},
      {"empty", "", std::nullopt},
      {"relative, not in the code page", "caf\xE9", std::nullopt},
      {"too long escaped", "/" + std::string(5500, '\xE9'), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredHistoryPath(c.path), c.stored) << c.what;
}

// Every path Linux takes comes back from the section byte for byte.
TEST_F(HistoryTest, EveryPathComesBackFromTheFileByteForByte) {
  // Covers code page, escaped, control-character, colon, percent, blank-edged and long paths.
  const Paths paths = {
      "/home/u/表\\x.txt",
      "/home/u/〜波ダッシュ.txt",
      "/home/u/\xE3\x82\xAB\xE3\x82\x99.txt",
      "/home/u/\xE2\x88\x92minus.txt",
      "/home/u/caf\xC3\xA9.txt",
      "/home/u/\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4.txt",
      "/home/u/\xF0\x9F\x98\x80.txt",
      "/home/u/latin\xE9\xFF.txt",
      "/home/u/a\nb\r.txt",
      "/home/u/10:30 memo.txt",
      "/home/u/a::b :: c",
      "/home/u/%41%.txt",
      "/home/u/ lead and trail ",
      "/" + std::string(255, 'n') + "/" + std::string(255, '\xE9'),
      "/" + std::string(4094, 'x'),
  };
  FileHistory history = LoadAndBuild("Max=0\n");
  // Added oldest-last, so the list comes out in the order of paths, and paths[1] lands under key
  // 002.
  for (auto path = paths.rbegin(); path != paths.rend(); ++path) history.AddHistory(*path);
  history.StoreHistoryPosition(paths[1], {120, 7});
  SaveTo(iniPath_, history);
  // The escaped path is followed by the usual " :: position".
  EXPECT_EQ(Stored("002"),
            ":: /home/u/%E3%80%9C\x94\x67\x83\x5F\x83\x62\x83\x56\x83\x85.txt :: 120,7");

  FileHistory reread;
  reread.LoadHistory(TIniFile(iniPath_));
  reread.MergeRepeatedPaths();
  EXPECT_EQ(PathsOf(reread), paths);
  EXPECT_EQ(reread.PositionToRestore(paths[1]), (HistoryPosition{120, 7}));
}

TEST_F(HistoryTest, EntriesWithAnEmptyPathFieldAreReadOnlyWhenEscaped) {
  // A value starting with "::" is an escaped path, and no blank is needed after the marker. An
  // incomplete escape such as "%2" stays as literal text, and entries 001, 003 and 004 give
  // nothing.
  FileHistory history = LoadAndBuild(
      "Count=5\n"
      "001=:: 5,5\n"
      "002=::/x%E9 :: 1,2\n"
      "003= :: /bad%00nul :: 3,3\n"
      "004=::\n"
      "005=:: /a%2 :: 4,4\n");
  EXPECT_EQ(history.Entries(), (Entries{{"/x\xE9", "1,2"}, {"/a%2", "4,4"}}));
}

}  // namespace
