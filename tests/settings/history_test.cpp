#include "settings/history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/app_error.h"
#include "platform/core/ini_file.h"
#include "support/core/ini_test_folder.h"

namespace {

using Paths = std::vector<std::string>;

// The close's write of the section: the routine, then the file's update.
void SaveTo(const std::string& iniPath, const FileHistory& history) {
  TIniFile ini(iniPath);
  history.SaveHistory(ini);
  ini.UpdateFile();
}

class HistoryTest : public ::testing::Test {
 protected:
  IniTestFolder folder_;
  std::string iniPath_ = folder_.PathOf("quillmere.INI");

  // The history as the window has it once shown: read, then the menus built.
  FileHistory LoadAndBuild(const std::string& sectionLines) {
    IniTestFolder::WriteBytes(iniPath_, "[FileHistory]\n" + sectionLines);
    FileHistory history;
    history.LoadHistory(TIniFile(iniPath_));
    history.BuildMenus();
    return history;
  }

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
  history.BuildMenus();
  EXPECT_EQ(history.HistoryMax(), 8);
  EXPECT_TRUE(history.HistoryFiles().empty());
  EXPECT_TRUE(history.HistoryPositions().empty());
}

TEST_F(HistoryTest, OpeningNineFilesKeepsTheEightNewest) {
  FileHistory history;
  for (const std::string& path : Numbered(1, 9)) history.AddHistory(path);
  Paths newestFirst = Numbered(2, 9);
  std::reverse(newestFirst.begin(), newestFirst.end());
  EXPECT_EQ(history.HistoryFiles(), newestFirst);
  EXPECT_EQ(history.HistoryPositions(), Paths(8, "0,0"));
}

// Linux names are case-sensitive: Foo.txt and foo.txt are two files.
TEST_F(HistoryTest, EntriesAreToldApartByTheirExactPath) {
  FileHistory history = LoadAndBuild("Count=2\n001=/tmp/b.txt :: 5,1\n002=/tmp/Foo.txt :: 120,3\n");
  history.AddHistory("/tmp/foo.txt");
  EXPECT_EQ(history.HistoryFiles(), (Paths{"/tmp/foo.txt", "/tmp/b.txt", "/tmp/Foo.txt"}));
  EXPECT_EQ(history.HistoryPositions(), (Paths{"0,0", "5,1", "120,3"}));
  EXPECT_EQ(history.PositionToRestore("/tmp/foo.txt"), (HistoryPosition{0, 0}));
  EXPECT_EQ(history.PositionToRestore("/tmp/Foo.txt"), (HistoryPosition{120, 3}));
  EXPECT_EQ(history.IndexOf("/TMP/B.TXT"), -1);
  EXPECT_EQ(history.IndexOf("/tmp/b.txt"), 1);

  history.AddHistory("/tmp/Foo.txt");
  EXPECT_EQ(history.HistoryFiles(), (Paths{"/tmp/Foo.txt", "/tmp/foo.txt", "/tmp/b.txt"}));
  EXPECT_EQ(history.HistoryPositions(), (Paths{"120,3", "0,0", "5,1"}));
}

TEST_F(HistoryTest, StoreHistoryPositionRecordsOnlyFilesInTheHistory) {
  FileHistory history;
  history.AddHistory("/tmp/a.txt");
  history.AddHistory("/tmp/b.txt");
  history.StoreHistoryPosition("/tmp/a.txt", 3, 120);
  history.StoreHistoryPosition("/TMP/A.txt", 9, 9);
  history.StoreHistoryPosition("/tmp/saved-as.txt", 9, 9);
  history.StoreHistoryPosition("", 9, 9);
  EXPECT_EQ(history.HistoryPositions(), (Paths{"0,0", "120,3"}));
  EXPECT_EQ(history.PositionToRestore("/tmp/a.txt"), (HistoryPosition{120, 3}));
  EXPECT_EQ(history.PositionToRestore("/tmp/saved-as.txt"), std::nullopt);

  // Reopening the open file: its position is stored, then found again.
  history.StoreHistoryPosition("/tmp/b.txt", 40, 2000);
  history.AddHistory("/tmp/b.txt");
  EXPECT_EQ(history.PositionToRestore("/tmp/b.txt"), (HistoryPosition{2000, 40}));
}

TEST_F(HistoryTest, RecordsRestoreTheirIntegerFieldsAndZeroForTheRest) {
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
  ASSERT_EQ(history.HistoryFiles().size(), std::size(cases));
  for (const auto& c : cases) {
    EXPECT_EQ(history.PositionToRestore(c.path), c.expected) << c.path;
  }
}

TEST_F(HistoryTest, EntriesWithoutAPathAddNothing) {
  FileHistory history = LoadAndBuild("Count=6\n001=/a\n002=\n003= :: 5,5\n005=/e :: 1,1\n");
  EXPECT_EQ(history.HistoryFiles(), (Paths{"/a", "/e"}));
  EXPECT_EQ(history.HistoryPositions(), (Paths{"", "1,1"}));
}

TEST_F(HistoryTest, MaxLimitsTheEntriesReadAndUnreadKeysStay) {
  FileHistory history =
      LoadAndBuild("Max=3\nCount=5\n001=/1\n002=/2\n003=/3\n004=/4 :: 4,4\n005=/5 :: 5,5\n");
  EXPECT_EQ(history.HistoryFiles(), (Paths{"/1", "/2", "/3"}));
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
    EXPECT_EQ(history.HistoryFiles().size(), c.max == 0 ? 12u : 8u) << c.maxLine;
    SaveTo(iniPath_, history);
    EXPECT_EQ(Stored("Max"), c.written) << c.maxLine;
  }
}

TEST_F(HistoryTest, SavedHistoryReadsBackInOrderWithItsPositions) {
  FileHistory history;
  history.AddHistory("/old.txt");
  history.AddHistory("/home/表/a.dtd");  // 表 is 0x95 0x5C in the code page
  history.AddHistory("/new & improved.txt");
  history.StoreHistoryPosition("/old.txt", 3, 120);
  SaveTo(iniPath_, history);
  EXPECT_EQ(Stored("001"), "/new & improved.txt :: 0,0");
  EXPECT_EQ(Stored("002"), "/home/\x95\x5C/a.dtd :: 0,0");
  EXPECT_EQ(Stored("003"), "/old.txt :: 120,3");

  FileHistory reread;
  reread.LoadHistory(TIniFile(iniPath_));
  reread.BuildMenus();
  EXPECT_EQ(reread.HistoryFiles(), history.HistoryFiles());
  EXPECT_EQ(reread.HistoryPositions(), history.HistoryPositions());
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
  EXPECT_EQ(history.HistoryFiles(), (Paths{"/x/Readme", "/x/b", "/x/c", "/x/B"}));
  EXPECT_EQ(history.HistoryPositions(), (Paths{"10,1", "20,2", "40,4", "60,6"}));
}

TEST_F(HistoryTest, ClearingEmptiesTheListsAndTheSection) {
  FileHistory history = LoadAndBuild("Max=5\nCount=2\n001=/a\n002=/b\n");
  IniTestFolder::WriteBytes(iniPath_, IniTestFolder::ReadBytes(iniPath_) + "[Screen]\nTop=4\n");
  history.ClearHistory(iniPath_);
  EXPECT_TRUE(history.HistoryFiles().empty());
  EXPECT_TRUE(history.HistoryPositions().empty());
  EXPECT_EQ(Stored("Max"), "<missing>");
  EXPECT_EQ(TIniFile(iniPath_).ReadString("Screen", "Top", ""), "4");

  SaveTo(iniPath_, history);  // the close after it
  EXPECT_EQ(IniTestFolder::ReadBytes(iniPath_),
            "[Screen]\r\nTop=4\r\n[FileHistory]\r\nMax=5\r\nCount=0\r\n");
}

TEST_F(HistoryTest, ARefusedEraseComesAfterTheListsAreEmpty) {
  FileHistory history = LoadAndBuild("Count=1\n001=/a\n");
  ASSERT_EQ(::chmod(iniPath_.c_str(), 0444), 0);
  EXPECT_THROW(history.ClearHistory(iniPath_), AppError);
  EXPECT_TRUE(history.HistoryFiles().empty());
  EXPECT_THROW(SaveTo(iniPath_, history), AppError);
  EXPECT_EQ(Stored("001"), "/a");
}

TEST_F(HistoryTest, NoMoreThan999EntriesAreWrittenOrRead) {
  FileHistory history = LoadAndBuild("Max=0\n");
  for (const std::string& path : Numbered(1, 1005)) history.AddHistory(path);
  SaveTo(iniPath_, history);
  EXPECT_EQ(Stored("Count"), "999");
  EXPECT_EQ(Stored("001"), "/docs/f1005.txt :: 0,0");
  EXPECT_EQ(Stored("999"), "/docs/f7.txt :: 0,0");
  EXPECT_EQ(Stored("000"), "<missing>");

  // A larger Count never wraps round to the keys of the first entries.
  TIniFile ini(iniPath_);
  ini.WriteString("FileHistory", "Count", "1500");
  ini.UpdateFile();
  FileHistory reread;
  reread.LoadHistory(TIniFile(iniPath_));
  EXPECT_EQ(reread.HistoryFiles().size(), 999u);
  EXPECT_EQ(reread.HistoryFiles().back(), "/docs/f7.txt");
}

TEST(StoredHistoryPath, TellsPathsTheSectionGivesBackUnchanged) {
  const struct {
    std::string path;
    bool storable;
  } cases[] = {
      {"/home/user/a.dtd", true},
      {"/home/表/a b.txt", true},
      {"/a:b/c", true},
      {std::string(2020, 'p'), true},
      {"", false},
      {"/a::b", false},
      {"/a\nb", false},
      {"/a\rb", false},
      {" /lead", false},
      {"/trail ", false},
      {"/tab\t", false},
      {std::string(2021, 'p'), false},
      {"/caf\xC3\xA9", false},  // é is not in the code page
      {"/caf\xE9", false},      // not UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredHistoryPath(c.path).has_value(), c.storable) << c.path.substr(0, 40);
  }
}

TEST_F(HistoryTest, PathsTheFormatCannotHoldStayInMemoryButAreNotWritten) {
  FileHistory history;
  history.AddHistory("/first");
  history.AddHistory("/a::b");
  history.AddHistory("/line\nbreak");
  history.AddHistory("/last");
  history.StoreHistoryPosition("/a::b", 2, 30);
  EXPECT_EQ(history.PositionToRestore("/a::b"), (HistoryPosition{30, 2}));
  SaveTo(iniPath_, history);
  EXPECT_EQ(Stored("Count"), "2");
  EXPECT_EQ(Stored("001"), "/last :: 0,0");
  EXPECT_EQ(Stored("002"), "/first :: 0,0");
  EXPECT_EQ(Stored("003"), "<missing>");
}

}  // namespace
