#include "platform/core/files/file_identity.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "support/core/ini_test_folder.h"

namespace {

// Each part of the identity alone tells two versions of a file apart; a read
// (the access time) does not make another version.
TEST(FileIdentityTest, EachPartAloneTellsVersionsApart) {
  struct stat base {};
  base.st_dev = 1;
  base.st_ino = 2;
  base.st_size = 3;
  base.st_mtim = {4, 5};
  base.st_ctim = {6, 7};
  base.st_atim = {8, 9};
  const struct {
    const char* name;
    std::function<void(struct stat&)> change;
    bool anotherVersion;
  } rows[] = {
      {"device", [](struct stat& s) { ++s.st_dev; }, true},
      {"inode", [](struct stat& s) { ++s.st_ino; }, true},
      {"size", [](struct stat& s) { ++s.st_size; }, true},
      {"modification seconds", [](struct stat& s) { ++s.st_mtim.tv_sec; }, true},
      {"modification nanoseconds", [](struct stat& s) { ++s.st_mtim.tv_nsec; }, true},
      {"change seconds", [](struct stat& s) { ++s.st_ctim.tv_sec; }, true},
      {"change nanoseconds", [](struct stat& s) { ++s.st_ctim.tv_nsec; }, true},
      {"access time", [](struct stat& s) { ++s.st_atim.tv_sec; }, false},
  };
  for (const auto& row : rows) {
    struct stat changed = base;
    row.change(changed);
    EXPECT_EQ(IdentityOf(changed) != IdentityOf(base), row.anotherVersion) << row.name;
  }
}

// A rewrite to the same size whose modification time was put back (touch -r,
// cp -p) is still another version: its change time moved.
TEST(FileIdentityTest, ARewriteWithItsTimePutBackIsAnotherVersion) {
  const IniTestFolder folder;
  const std::string path = folder.PathOf("doc.txt");
  IniTestFolder::WriteBytes(path, "mine\n");
  const std::optional<FileIdentity> before = FileIdentityAt(path);
  ASSERT_TRUE(before);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // Past the tick of the file system's clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  IniTestFolder::WriteBytes(path, "them\n");
  const struct timespec times[2] = {status.st_atim, status.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  const std::optional<FileIdentity> after = FileIdentityAt(path);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->inode, before->inode);
  EXPECT_EQ(after->size, before->size);
  EXPECT_EQ(after->modifiedSeconds, before->modifiedSeconds);
  EXPECT_EQ(after->modifiedNanoseconds, before->modifiedNanoseconds);
  EXPECT_NE(after, before);
  EXPECT_FALSE(FileIdentityAt(folder.PathOf("missing.txt")));
}

}  // namespace
