#include "platform/core/ini/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/app_error.h"
#include "support/core/ini_test_folder.h"
#include "support/core/other_user.h"

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  IniTestFolder folder_;
  std::string path_ = folder_.PathOf("quillmere.INI");
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreated) {
  const TIniFile ini(path_);
  EXPECT_EQ(ini.ReadString("Screen", "State", "Normal"), "Normal");
  EXPECT_EQ(ini.ReadInteger("Screen", "Top", 1), 1);
  EXPECT_EQ(ini.ReadSectionValues("FileHistory").ReadString("001", ""), "");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(IniFileTest, EveryValueReadsBackUnchanged) {
  const std::string values[] = {
      "",
      "plain",
      "  blanks at both ends\t",
      "\"quoted\"",
      "\"\"",
      "\"",
      "a=b=c",
      ";not a comment",
      "[not a section]",
      "/home/user/a.dtd :: 120,3",
      "\x95\x5C\x8E\xA6",  // double-byte characters, one ending in "\"
      std::string(IniDocument::kMaxValueBytes, 'v'),
      // Quoted on disk for its leading space, the longest value.
      std::string(1, ' ').append(IniDocument::kMaxValueBytes - 1, 'w'),
  };
  TIniFile ini(path_);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    ini.WriteString("Values", "Key" + std::to_string(i), values[i]);
  }
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(ini.ReadString("Values", "Key" + std::to_string(i), "default"), values[i])
        << "value " << i;
  }
  ini.WriteInteger("Values", "Negative", -20);
  EXPECT_EQ(ini.ReadString("Values", "Negative", ""), "-20");
  EXPECT_EQ(ini.ReadInteger("Values", "Negative", 0), -20);
}

TEST_F(IniFileTest, LongValuesComeBackCutNeverInsideACharacter) {
  constexpr std::size_t kMax = IniDocument::kMaxValueBytes;
  static_assert(kMax % 2 == 1);
  TIniFile ini(path_);
  ini.WriteString("S", "Single", std::string(kMax + 1000, 'a'));
  EXPECT_EQ(ini.ReadString("S", "Single", ""), std::string(kMax, 'a'));

  // The last two-byte character that fits ends one byte short of the limit.
  std::string doubleBytes;
  for (std::size_t i = 0; i < kMax; ++i) doubleBytes += "\x82\xA0";
  ini.WriteString("S", "Double", doubleBytes);
  EXPECT_EQ(ini.ReadString("S", "Double", ""), doubleBytes.substr(0, kMax - 1));
}

TEST_F(IniFileTest, ALineBreakInAValueCannotSplitTheLine) {
  TIniFile ini(path_);
  ini.WriteString("S", "Key", "first\r\n[Other]\r\nKey=second");
  EXPECT_EQ(ini.ReadString("S", "Key", ""), "first");
  EXPECT_EQ(ini.ReadString("Other", "Key", "none"), "none");
}

TEST_F(IniFileTest, HandEditedFileReadsLikeThePrivateProfileRoutines) {
  IniTestFolder::WriteBytes(path_,
                            "\xEF\xBB\xBF; settings\n"
                            "orphan=before any section\n"
                            "  [ screen ]  \n"
                            "  TOP  =  -20  \n"
                            "top=99\n"
                            "State=\"Maximized\"\n"
                            "no equals sign here\n"
                            "; Width=5\n"
                            "[Font]\r"
                            "Name=\r\n"
                            "[SCREEN]\n"
                            "Width=640\n"
                            "Top=77\n");
  const TIniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("Screen", "Top", 1), -20);  // first of repeated keys
  EXPECT_EQ(ini.ReadString("Screen", "State", ""), "Maximized");
  EXPECT_EQ(ini.ReadInteger("Screen", "Width", 320), 640);   // the repeated section
  EXPECT_EQ(ini.ReadString("Font", "Name", "default"), "");  // present but empty
  EXPECT_EQ(ini.ReadString("Screen", "orphan", "none"), "none");
  EXPECT_EQ(ini.ReadString("", "orphan", "none"), "none");
  EXPECT_EQ(ini.ReadString("Screen", "no equals sign here", "none"), "none");
}

TEST_F(IniFileTest, RewritingKeepsForeignLinesAndPlacesNewKeys) {
  IniTestFolder::WriteBytes(path_,
                            "; written by hand\n"
                            "[screen]\n"
                            "top=5\n"
                            "junk line\n"
                            "\n"
                            "[Other]\n"
                            "x = 1\n");
  TIniFile ini(path_);
  ini.WriteString("Screen", "Top", "10");      // replaced in place, named as the program names it
  ini.WriteString("SCREEN", "Left", "3");      // end of its section, before the blank line
  ini.WriteString("FileHistory", "Max", "8");  // a new section at the end
  ini.UpdateFile();
  EXPECT_EQ(IniTestFolder::ReadBytes(path_),
            "; written by hand\r\n"
            "[screen]\r\n"
            "Top=10\r\n"
            "junk line\r\n"
            "Left=3\r\n"
            "\r\n"
            "[Other]\r\n"
            "x = 1\r\n"
            "[FileHistory]\r\n"
            "Max=8\r\n");
}

TEST_F(IniFileTest, WriteStringsSetsSeveralKeysInOrder) {
  TIniFile ini(path_);
  ini.WriteString("S", "B", "old");
  ini.WriteStrings("S", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"a", "4"}});
  ini.UpdateFile();
  EXPECT_EQ(IniTestFolder::ReadBytes(path_), "[S]\r\nB=2\r\na=4\r\nC=3\r\n");
}

TEST_F(IniFileTest, EraseSectionRemovesEverySectionOfThatName) {
  IniTestFolder::WriteBytes(path_,
                            "[FileHistory]\nMax=8\n001=a :: 0,0\n"
                            "[Screen]\nTop=1\n"
                            "[filehistory]\nCount=1\n");
  TIniFile ini(path_);
  ini.EraseSection("FileHistory");
  ini.UpdateFile();
  EXPECT_EQ(IniTestFolder::ReadBytes(path_), "[Screen]\r\nTop=1\r\n");
  EXPECT_EQ(ini.ReadString("FileHistory", "Count", "none"), "none");
}

TEST_F(IniFileTest, EraseOfAnAbsentSectionLeavesTheFileAlone) {
  const auto erase = [&] {
    TIniFile ini(path_);
    ini.EraseSection("FileHistory");
    ini.UpdateFile();
  };
  erase();
  EXPECT_FALSE(std::filesystem::exists(path_));

  IniTestFolder::WriteBytes(path_, "[Screen]\nTop=1\n");
  erase();
  EXPECT_EQ(IniTestFolder::ReadBytes(path_), "[Screen]\nTop=1\n");
}

// A refused write names the settings file by its full path.
void ExpectCannotWrite(const std::function<void()>& change, const std::string& path) {
  try {
    change();
    ADD_FAILURE() << "no error for " << path;
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()), path + " に書き込めません");
  }
}

TEST_F(IniFileTest, RefusedWritesRaiseTheWriteErrorAndChangeNothing) {
  const std::string missingFolder = folder_.PathOf("missing/quillmere.INI");
  TIniFile inMissingFolder(missingFolder);
  inMissingFolder.WriteString("S", "K", "v");
  ExpectCannotWrite([&] { inMissingFolder.UpdateFile(); }, missingFolder);

  const std::string original = "[FileHistory]\r\nMax=8\r\n";
  IniTestFolder::WriteBytes(path_, original);
  ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);  // read-only whoever runs the tests
  TIniFile readOnly(path_);
  EXPECT_EQ(readOnly.ReadInteger("FileHistory", "Max", 0), 8);
  readOnly.WriteInteger("FileHistory", "Count", 0);
  ExpectCannotWrite([&] { readOnly.UpdateFile(); }, path_);
  readOnly.EraseSection("FileHistory");
  ExpectCannotWrite([&] { readOnly.UpdateFile(); }, path_);
  EXPECT_EQ(IniTestFolder::ReadBytes(path_), original);
}

// A settings file that is a link another user owns (planted in a folder
// that user may write) is never written through; the user's own link is.
TEST_F(IniFileTest, OnlyTheUsersOwnLinksAreWrittenThrough) {
  const std::string target = folder_.PathOf("a file of the user's");
  for (const bool othersLink : {false, true}) {
    SCOPED_TRACE(othersLink ? "another user's link" : "the user's own link");
    IniTestFolder::WriteBytes(target, "");
    std::filesystem::remove(path_);
    std::filesystem::create_symlink(target, path_);
    if (othersLink && ::lchown(path_.c_str(), kNobody, kNobody) != 0)
      GTEST_SKIP() << "needs root to give the link to another user";
    TIniFile ini(path_);
    ini.WriteString("S", "K", "v");
    if (othersLink) {
      ExpectCannotWrite([&] { ini.UpdateFile(); }, path_);
      EXPECT_EQ(IniTestFolder::ReadBytes(target), "");
    } else {
      ini.UpdateFile();
      EXPECT_EQ(IniTestFolder::ReadBytes(target), "[S]\r\nK=v\r\n");
    }
  }
}

TEST_F(IniFileTest, AFolderInThePlaceOfTheFileReadsAsEmptyAndCannotBeWritten) {
  std::filesystem::create_directory(path_);
  TIniFile ini(path_);
  EXPECT_EQ(ini.ReadString("S", "K", "default"), "default");
  EXPECT_FALSE(ini.ReadFailed());
  ini.WriteString("S", "K", "v");
  ExpectCannotWrite([&] { ini.UpdateFile(); }, path_);
}

TEST_F(IniFileTest, ANamedPipeInThePlaceOfTheFileNeverBlocks) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  EXPECT_EQ(TIniFile(path_).ReadInteger("S", "K", 7), 7);
}

TEST_F(IniFileTest, FilesThatAreNotIniTextGiveDefaults) {
  std::string binary;
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) % 256);
  const std::string cases[] = {
      binary,
      std::string(1 << 20, '\0'),
      "[S]\nK=" + std::string(3 << 20, 'x'),  // one very long line
      std::string(200000, '['),
      std::string(200000, '='),
      "[S" + std::string(100000, '\x81'),  // lead bytes with nothing after them
  };
  for (const std::string& bytes : cases) {
    IniTestFolder::WriteBytes(path_, bytes);
    const TIniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("S", "Top", 1), 1);
    EXPECT_EQ(ini.ReadString("Screen", "State", "Normal"), "Normal");
  }
}

// Sections the program does not know may make a file large; it is never
// replaced by what little of it the program knows.
TEST_F(IniFileTest, AFileAboveTheSizeCapReadsAsEmptyAndIsLeftAlone) {
  const std::string bytes = "[S]\r\nK=kept\r\n" + std::string(TIniFile::kMaxFileBytes, ';');
  IniTestFolder::WriteBytes(path_, bytes);
  TIniFile ini(path_);
  EXPECT_EQ(ini.ReadString("S", "K", "default"), "default");
  EXPECT_TRUE(ini.ReadFailed());
  ini.WriteString("S", "Other", "v");
  EXPECT_THROW(ini.UpdateFile(), AppError);
  EXPECT_TRUE(IniTestFolder::ReadBytes(path_) == bytes);
}

// The file is read once, at the first read: later reads do not see what
// another process wrote, and changes reach the file only at UpdateFile.
TEST_F(IniFileTest, ReadsTheFileOnceAndWritesOnlyAtUpdate) {
  IniTestFolder::WriteBytes(path_, "[Screen]\r\nTop=5\r\n");
  TIniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("Screen", "Top", 1), 5);
  IniTestFolder::WriteBytes(path_, "[Screen]\r\nTop=6\r\n");
  EXPECT_EQ(ini.ReadInteger("Screen", "Top", 1), 5);

  ini.WriteInteger("Screen", "Left", 3);
  EXPECT_EQ(ini.ReadInteger("Screen", "Left", 1), 3);
  EXPECT_EQ(IniTestFolder::ReadBytes(path_), "[Screen]\r\nTop=6\r\n");
  ini.UpdateFile();
  EXPECT_EQ(IniTestFolder::ReadBytes(path_), "[Screen]\r\nTop=6\r\nLeft=3\r\n");
  ini.UpdateFile();  // nothing more to write
  EXPECT_EQ(IniTestFolder::ReadBytes(path_), "[Screen]\r\nTop=6\r\nLeft=3\r\n");
}

// Two instances that read the file at their start and close one after the
// other: the later keeps the earlier's sections and keys it does not change.
TEST_F(IniFileTest, AnUpdateKeepsWhatAnotherInstanceWroteMeanwhile) {
  IniTestFolder::WriteBytes(path_, "[Screen]\r\nTop=1\r\n[FileHistory]\r\n001=a\r\n");
  TIniFile first(path_);
  TIniFile second(path_);
  EXPECT_EQ(first.ReadInteger("Screen", "Top", 0), 1);
  EXPECT_EQ(second.ReadInteger("Screen", "Top", 0), 1);

  first.WriteStrings("Font", {{"Name", "first"}});
  first.WriteStrings("Screen", {{"Top", "10"}});
  first.UpdateFile();
  second.WriteStrings("Screen", {{"Left", "20"}});
  second.EraseSection("FileHistory");
  second.UpdateFile();
  EXPECT_EQ(IniTestFolder::ReadBytes(path_),
            "[Screen]\r\nTop=10\r\nLeft=20\r\n[Font]\r\nName=first\r\n");
}

// A file that is there but cannot be read says so, so that the program does
// not write defaults over it. (Root reads any file, so the test uses a
// folder closed to everyone and an ordinary user.)
TEST_F(IniFileTest, AFileThatCannotBeReadIsToldApartFromAMissingOne) {
  IniTestFolder::WriteBytes(path_, "[Screen]\r\nTop=5\r\n");
  ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(folder_.PathOf("").c_str(), 0755), 0);
  const std::optional<bool> told = RunAsNobody([&] {
    const TIniFile unreadable(path_);
    const TIniFile missing(path_ + ".missing");
    return unreadable.ReadFailed() && unreadable.ReadInteger("Screen", "Top", 1) == 1 &&
           !missing.ReadFailed();
  });
  if (!told) GTEST_SKIP() << "cannot run as nobody here";
  EXPECT_TRUE(*told);
}

}  // namespace
