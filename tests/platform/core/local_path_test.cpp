// Paths as local text: the caption's file name, the dialogs' folder, the
// settings file's path and the cut of a dropped path, double-byte safe.
#include "platform/core/local_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/local_text.h"

namespace {

// 表 in code page 932 is 0x95 0x5C: its second byte is a "\" byte.
const std::string kHyou = "\x95\x5C";

TEST(LocalPath, FileNameAndFolderSplitAtTheLastSeparatorOutsideACharacter) {
  struct Case {
    std::string path, name, folder;
  };
  const Case cases[] = {
      {"/home/u/a.dtd", "a.dtd", "/home/u/"},
      {"C:\\Tools\\Edit.exe", "Edit.exe", "C:\\Tools\\"},
      {"C:a.txt", "a.txt", "C:"},
      {"plain.txt", "plain.txt", ""},
      {"", "", ""},
      {"/dir/", "", "/dir/"},
      {"/" + kHyou + ".txt", kHyou + ".txt", "/"},
      {"/" + kHyou + "/x", "x", "/" + kHyou + "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
  }
}

TEST(LocalPath, TrimRemovesBlanksAndControlCharactersAtBothEnds) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(Trim("\x01\x20"), "");
  EXPECT_EQ(Trim(kHyou), kHyou);
}

TEST(LocalPath, SettingsFileReplacesTheExtensionOfTheFileNameOnly) {
  EXPECT_EQ(SettingsPathFor("C:\\Tools\\Edit.exe"), "C:\\Tools\\Edit.INI");
  EXPECT_EQ(SettingsPathFor("/opt/q/build/quillmere"), "/opt/q/build/quillmere.INI");
  EXPECT_EQ(SettingsPathFor("/opt/q.d/quillmere"), "/opt/q.d/quillmere.INI");
  EXPECT_EQ(SettingsPathFor("/a/b.c.d"), "/a/b.c.INI");
}

TEST(LocalPath, CutNeverEndsInsideACharacter) {
  EXPECT_EQ(CutToBytes("abcdef", 4), "abcd");
  EXPECT_EQ(CutToBytes("abc", 10), "abc");
  EXPECT_EQ(CutToBytes("a" + kHyou + "b", 2), "a");
  EXPECT_EQ(CutToBytes("a" + kHyou + "b", 3), "a" + kHyou);
  EXPECT_EQ(CutToBytes("ab", 0), "");
}

}  // namespace
