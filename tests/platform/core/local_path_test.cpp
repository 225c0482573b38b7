// Paths as the file system's bytes: the caption's file name, the dialogs'
// folder, the settings file's path and a path given relative.
#include "platform/core/local_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/core/local_text.h"

namespace {

// The name is everything after the last slash and the folder everything up to it, slash included;
// colons and backslashes are ordinary bytes, no slash gives an empty folder, and a trailing slash
// gives an empty name.
TEST(LocalPath, FileNameAndFolderSplitAtTheLastSlashOnly) {
  struct Case {
    std::string path, name, folder;
  };
  const Case cases[] = {
      {"/home/u/a.dtd", "a.dtd", "/home/u/"},
      {"/home/u/10:30 memo.txt", "10:30 memo.txt", "/home/u/"},
      {"/home/u/a\\b.txt", "a\\b.txt", "/home/u/"},
      {"/tmp/\xE8\xA1\xA8/\xE8\xA1\xA8.txt", "\xE8\xA1\xA8.txt", "/tmp/\xE8\xA1\xA8/"},
      {"/tmp/caf\xE9/x\xFF", "x\xFF", "/tmp/caf\xE9/"},
      {"plain.txt", "plain.txt", ""},
      {"", "", ""},
      {"/dir/", "", "/dir/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
  }
}

TEST(LocalPath, TrimRemovesBlanksAndControlCharactersAtBothEnds) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(Trim("\x01\x20"), "");
  // The double-byte character stays whole: its trail byte 0x5C is neither a blank nor a control
  // character.
  EXPECT_EQ(Trim("\x95\x5C"), "\x95\x5C");
}

// Only a dot in the last component counts: "/opt/q.d/quillmere" gains ".INI", and "/a/b.c.d" loses
// just ".d".
TEST(LocalPath, SettingsFileReplacesTheExtensionOfTheFileNameOnly) {
  EXPECT_EQ(SettingsPathFor("/opt/q/build/quillmere"), "/opt/q/build/quillmere.INI");
  EXPECT_EQ(SettingsPathFor("/opt/q.d/quillmere"), "/opt/q.d/quillmere.INI");
  EXPECT_EQ(SettingsPathFor("/a/b.c.d"), "/a/b.c.INI");
  EXPECT_EQ(SettingsPathFor("/opt/caf\xC3\xA9/quillmere"), "/opt/caf\xC3\xA9/quillmere.INI");
  EXPECT_EQ(SettingsPathFor("/opt/caf\xE9/x:y\\quillmere"), "/opt/caf\xE9/x:y\\quillmere.INI");
}

// A relative path is joined to the current folder with a slash; an absolute or empty one comes
// back unchanged.
TEST(LocalPath, RelativePathsAreTakenAgainstTheCurrentFolder) {
  char folder[4096];
  ASSERT_NE(::getcwd(folder, sizeof folder), nullptr);
  EXPECT_EQ(AbsolutePath("a\xFF.txt"), std::string(folder) + "/a\xFF.txt");
  EXPECT_EQ(AbsolutePath("/x/y"), "/x/y");
  EXPECT_EQ(AbsolutePath(""), "");
}

TEST(LocalPath, CutNeverEndsInsideACharacter) {
  const std::string hyou = "\x95\x5C";  // 表 in code page 932
  EXPECT_EQ(CutToBytes("abcdef", 4), "abcd");
  EXPECT_EQ(CutToBytes("abc", 10), "abc");
  // A cut at 2 bytes would end after the lead byte 0x95, so it falls back to 1 byte, "a"; at 3
  // bytes the whole character fits.
  EXPECT_EQ(CutToBytes("a" + hyou + "b", 2), "a");
  EXPECT_EQ(CutToBytes("a" + hyou + "b", 3), "a" + hyou);
  EXPECT_EQ(CutToBytes("ab", 0), "");
}

}  // namespace
