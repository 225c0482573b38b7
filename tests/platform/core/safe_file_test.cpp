/*
 * Checks WriteFileSafely end to end: a write creates or replaces the file and leaves no other
 * entry beside it, keeps the target's permission bits and writes through chains of symbolic links.
 * It refuses a read-only target even when root runs it, a directory, a missing parent folder, an
 * empty path and a target held under a shared or exclusive lock. On a full disk it fails and
 * leaves the previous content in place. Each fixture test works in its own IniTestFolder, and
 * EntryCount checks that no extra entry is left in it.
 */
#include "platform/core/safe_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/core/ini_test_folder.h"
#include "platform/core/lock_holder.h"
#include "platform/core/small_file_system.h"

namespace fs = std::filesystem;

namespace {

class SafeFileTest : public testing::Test {
 protected:
  // Counts the entries directly in the test folder, not in its subfolders, so a leftover copy
  // beside the target shows up as a second entry.
  std::size_t EntryCount() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(folder_.PathOf(""))))
      ++count;
    return count;
  }

  IniTestFolder folder_;
};

TEST_F(SafeFileTest, CreatesAndReplacesFilesLeavingNothingElse) {
  const std::string path = folder_.PathOf("doc.txt");
  EXPECT_EQ(WriteFileSafely(path, "first"), SafeWriteStatus::Ok);
  EXPECT_EQ(IniTestFolder::ReadBytes(path), "first");
  EXPECT_EQ(WriteFileSafely(path, ""), SafeWriteStatus::Ok);
  EXPECT_EQ(IniTestFolder::ReadBytes(path), "");
  // A 100000-byte content checks that the whole string reaches the file, not just a first part of
  // it.
  EXPECT_EQ(WriteFileSafely(path, std::string(100000, 'x')), SafeWriteStatus::Ok);
  EXPECT_EQ(fs::file_size(path), 100000u);
  // After three replacements only doc.txt remains, so no copy made along the way survives.
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, KeepsThePermissionBitsOfTheTarget) {
  const std::string path = folder_.PathOf("script.sh");
  IniTestFolder::WriteBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0751), 0);
  EXPECT_EQ(WriteFileSafely(path, "new"), SafeWriteStatus::Ok);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type
  // bits of st_mode.
  EXPECT_EQ(status.st_mode & 07777, 0751u);
}

TEST_F(SafeFileTest, WritesThroughSymbolicLinks) {
  const std::string target = folder_.PathOf("target.txt");
  const std::string link = folder_.PathOf("link.txt");
  const std::string linkToLink = folder_.PathOf("link2.txt");
  IniTestFolder::WriteBytes(target, "old");
  // A relative link target resolves against the link's own folder. The next link points at this
  // link, making a chain of two.
  fs::create_symlink("target.txt", link);
  fs::create_symlink(link, linkToLink);
  EXPECT_EQ(WriteFileSafely(linkToLink, "new"), SafeWriteStatus::Ok);
  // The write must replace the content at the end of the chain and leave both links as links, not
  // turn them into regular files.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(linkToLink));
  EXPECT_EQ(IniTestFolder::ReadBytes(target), "new");

  // A link to a file that does not exist yet creates that file.
  fs::create_symlink("later.txt", folder_.PathOf("dangling.txt"));
  EXPECT_EQ(WriteFileSafely(folder_.PathOf("dangling.txt"), "made"), SafeWriteStatus::Ok);
  EXPECT_EQ(IniTestFolder::ReadBytes(folder_.PathOf("later.txt")), "made");
}

// Root may write a file without write bits; the program still refuses.
TEST_F(SafeFileTest, RefusesAReadOnlyTargetWhoeverRuns) {
  const std::string path = folder_.PathOf("readonly.txt");
  IniTestFolder::WriteBytes(path, "keep");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // The test expects a refusal even when the process could write a 0444 file anyway, and the old
  // content and entry count stay unchanged.
  EXPECT_EQ(WriteFileSafely(path, "lost"), SafeWriteStatus::CannotCreate);
  EXPECT_EQ(IniTestFolder::ReadBytes(path), "keep");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, RefusesWhatCannotBeAFile) {
  fs::create_directory(folder_.PathOf("folder"));
  EXPECT_EQ(WriteFileSafely(folder_.PathOf("folder"), "x"), SafeWriteStatus::CannotCreate);
  EXPECT_EQ(WriteFileSafely(folder_.PathOf("missing/doc.txt"), "x"), SafeWriteStatus::CannotCreate);
  EXPECT_EQ(WriteFileSafely("", "x"), SafeWriteStatus::CannotCreate);
}

TEST_F(SafeFileTest, RefusesATargetLockedByAnotherProcess) {
  const std::string path = folder_.PathOf("busy.txt");
  IniTestFolder::WriteBytes(path, "keep");
  // Each iteration holds one kind of lock only while its holder lives. Once the loop ends no lock
  // is held, so the final write succeeds.
  for (int operation : {LOCK_SH, LOCK_EX}) {
    LockHolder holder(path, operation);
    EXPECT_EQ(WriteFileSafely(path, "lost"), SafeWriteStatus::CannotCreate);
    EXPECT_EQ(IniTestFolder::ReadBytes(path), "keep");
  }
  EXPECT_EQ(WriteFileSafely(path, "free"), SafeWriteStatus::Ok);
}

TEST(SafeFileFullDisk, KeepsThePreviousContentWhenTheDiskIsFull) {
  SmallFileSystem disk;
  // The test needs a mounted small tmpfs and is skipped rather than failed where it cannot mount
  // one.
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  const std::string path = disk.PathOf("doc.txt");
  const std::string previous(20000, 'p');
  ASSERT_EQ(WriteFileSafely(path, previous), SafeWriteStatus::Ok);
  // A content as large as the whole file system cannot fit while the 20000-byte previous content
  // still occupies it.
  EXPECT_EQ(WriteFileSafely(path, std::string(SmallFileSystem::kCapacity, 'n')),
            SafeWriteStatus::WriteFailed);
  EXPECT_EQ(IniTestFolder::ReadBytes(path), previous);
  EXPECT_EQ(CountEntries(disk.Path()), 1u);  // the unfinished copy is gone
}

}  // namespace
