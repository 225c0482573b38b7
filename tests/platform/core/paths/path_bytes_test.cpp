// Paths as the file system's bytes: the caption's file name, the dialogs'
// folder and a path given relative.
#include "platform/core/paths/path_bytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

// Each path's bytes are kept as they are, including invalid UTF-8; the split falls after the last
// slash, so "/dir/" has an empty name and "plain.txt" an empty folder.
TEST(PathBytes, FileNameAndFolderSplitAtTheLastSlashOnly) {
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

// The current folder comes from getcwd, so "a\xFF.txt" must come back as that folder, a slash and
// the same bytes.
TEST(PathBytes, RelativePathsAreTakenAgainstTheCurrentFolder) {
  char folder[4096];
  ASSERT_NE(::getcwd(folder, sizeof folder), nullptr);
  EXPECT_EQ(AbsolutePath("a\xFF.txt"), std::string(folder) + "/a\xFF.txt");
  EXPECT_EQ(AbsolutePath("/x/y"), "/x/y");
  EXPECT_EQ(AbsolutePath(""), "");
}

}  // namespace
