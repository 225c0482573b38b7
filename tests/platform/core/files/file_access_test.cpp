#include "platform/core/files/file_access.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <climits>
#include <filesystem>

#include "support/core/bind_mount.h"
#include "support/core/ini_test_folder.h"
#include "support/core/lock_holder.h"
#include "support/core/other_user.h"
#include "support/core/small_file_system.h"

namespace fs = std::filesystem;

namespace {

ino_t InodeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The path of a file "doc.txt" exactly `length` bytes long, in folders made
// for it under `base`.
std::string DocumentPathOfLength(const std::string& base, std::size_t length) {
  const std::string name = "doc.txt";
  std::string path = base;
  fs::create_directory(path);
  while (length - path.size() > 1 + 255 + 1 + name.size()) {
    path += "/" + std::string(200, 'd');
    fs::create_directory(path);
  }
  path += "/" + std::string(length - path.size() - 2 - name.size(), 'e');
  fs::create_directory(path);
  return path + "/" + name;
}

// A backup that records what a write in place asks of it, with what the
// file held at that moment.
class RecordingBackup : public InPlaceBackup {
 public:
  explicit RecordingBackup(bool keeps) : keeps_(keeps) {}
  bool Keep(const std::string& systemPath, std::string_view oldBytes,
            const FileIdentity& identity) override {
    path_ = systemPath;
    before = identity;
    events.push_back("keep \"" + std::string(oldBytes) + "\" of " + systemPath +
                     ", which holds \"" + IniTestFolder::ReadBytes(systemPath) + "\"");
    return keeps_;
  }
  void Remove() override {
    events.push_back("remove, the file holding \"" + IniTestFolder::ReadBytes(path_) + "\"");
  }

  std::vector<std::string> events;
  std::optional<FileIdentity> before;

 private:
  bool keeps_;
  std::string path_;
};

class SafeFileTest : public testing::Test {
 protected:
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
  EXPECT_EQ(WriteFileSafely(path, "first").status, FileWriteStatus::Ok);
  EXPECT_EQ(IniTestFolder::ReadBytes(path), "first");
  EXPECT_EQ(WriteFileSafely(path, "").status, FileWriteStatus::Ok);
  EXPECT_EQ(IniTestFolder::ReadBytes(path), "");
  EXPECT_EQ(WriteFileSafely(path, std::string(100000, 'x')).status, FileWriteStatus::Ok);
  EXPECT_EQ(fs::file_size(path), 100000u);
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, KeepsThePermissionBitsOfTheTarget) {
  const std::string path = folder_.PathOf("script.sh");
  IniTestFolder::WriteBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0751), 0);
  EXPECT_EQ(WriteFileSafely(path, "new").status, FileWriteStatus::Ok);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0751u);
}

TEST_F(SafeFileTest, WritesThroughSymbolicLinks) {
  const std::string target = folder_.PathOf("target.txt");
  const std::string link = folder_.PathOf("link.txt");
  const std::string linkToLink = folder_.PathOf("link2.txt");
  IniTestFolder::WriteBytes(target, "old");
  fs::create_symlink("target.txt", link);
  fs::create_symlink(link, linkToLink);
  EXPECT_EQ(WriteFileSafely(linkToLink, "new").status, FileWriteStatus::Ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(linkToLink));
  EXPECT_EQ(IniTestFolder::ReadBytes(target), "new");

  // A link to a file that does not exist yet creates that file.
  fs::create_symlink("later.txt", folder_.PathOf("dangling.txt"));
  EXPECT_EQ(WriteFileSafely(folder_.PathOf("dangling.txt"), "made").status, FileWriteStatus::Ok);
  EXPECT_EQ(IniTestFolder::ReadBytes(folder_.PathOf("later.txt")), "made");
}

// Root may write a file without write bits; the program still refuses.
TEST_F(SafeFileTest, RefusesAReadOnlyTargetWhoeverRuns) {
  const std::string path = folder_.PathOf("readonly.txt");
  IniTestFolder::WriteBytes(path, "keep");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(WriteFileSafely(path, "lost").status, FileWriteStatus::CannotCreate);
  EXPECT_EQ(IniTestFolder::ReadBytes(path), "keep");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, RefusesWhatCannotBeAFile) {
  fs::create_directory(folder_.PathOf("folder"));
  EXPECT_EQ(WriteFileSafely(folder_.PathOf("folder"), "x").status, FileWriteStatus::CannotCreate);
  EXPECT_EQ(WriteFileSafely(folder_.PathOf("missing/doc.txt"), "x").status,
            FileWriteStatus::CannotCreate);
  EXPECT_EQ(WriteFileSafely("", "x").status, FileWriteStatus::CannotCreate);
}

TEST_F(SafeFileTest, RefusesATargetLockedByAnotherProcess) {
  const std::string path = folder_.PathOf("busy.txt");
  IniTestFolder::WriteBytes(path, "keep");
  for (int operation : {LOCK_SH, LOCK_EX}) {
    LockHolder holder(path, operation);
    EXPECT_EQ(WriteFileSafely(path, "lost").status, FileWriteStatus::CannotCreate);
    EXPECT_EQ(IniTestFolder::ReadBytes(path), "keep");
  }
  EXPECT_EQ(WriteFileSafely(path, "free").status, FileWriteStatus::Ok);
}

TEST(SafeFileFullDisk, KeepsThePreviousContentWhenTheDiskIsFull) {
  SmallFileSystem disk;
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  const std::string path = disk.PathOf("doc.txt");
  const std::string previous(20000, 'p');
  ASSERT_EQ(WriteFileSafely(path, previous).status, FileWriteStatus::Ok);
  EXPECT_EQ(WriteFileSafely(path, std::string(SmallFileSystem::kCapacity, 'n')).status,
            FileWriteStatus::WriteFailed);
  EXPECT_EQ(IniTestFolder::ReadBytes(path), previous);
  EXPECT_EQ(CountEntries(disk.Path()), 1u);  // the unfinished copy is gone
}

TEST_F(SafeFileTest, ReadsTheWholeFileOrSaysWhyNot) {
  const std::string path = folder_.PathOf("doc.txt");
  IniTestFolder::WriteBytes(path, "12345");
  fs::create_directory(folder_.PathOf("folder"));
  const struct {
    const char* name;
    std::string path;
    std::size_t maxBytes;
    FileReadStatus status;
  } rows[] = {
      {"whole", path, 5, FileReadStatus::Ok},
      {"one byte over the limit", path, 4, FileReadStatus::TooLarge},
      {"missing", folder_.PathOf("missing.txt"), 5, FileReadStatus::Missing},
      {"under a missing folder", folder_.PathOf("missing/doc.txt"), 5, FileReadStatus::Missing},
      {"folder", folder_.PathOf("folder"), 5, FileReadStatus::NotAFile},
      {"device", "/dev/null", 5, FileReadStatus::NotAFile},
  };
  for (const auto& row : rows) {
    const FileReadResult read = ReadWholeFile(row.path, row.maxBytes);
    EXPECT_EQ(read.status, row.status) << row.name;
    EXPECT_EQ(read.bytes, row.status == FileReadStatus::Ok ? "12345" : "") << row.name;
  }
  EXPECT_EQ(ReadWholeFile(path, 5).identity, FileIdentityAt(path));
}

// Another name of the file sees the new contents: the file is written in
// place rather than replaced.
TEST_F(SafeFileTest, KeepsHardLinks) {
  const std::string path = folder_.PathOf("doc.txt");
  const std::string other = folder_.PathOf("other-name.txt");
  IniTestFolder::WriteBytes(path, "old and longer");
  fs::create_hard_link(path, other);
  const ino_t inode = InodeOf(path);

  for (const std::string contents : {"new", "newer and longer still"}) {
    const FileWriteResult written = WriteFileSafely(path, contents);
    EXPECT_EQ(written.status, FileWriteStatus::Ok);
    EXPECT_EQ(IniTestFolder::ReadBytes(other), contents);
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(FileIdentityAt(path), written.identity);
  }
  EXPECT_EQ(EntryCount(), 2u);
}

// The old bytes are in the backup before the file changes, and taken back
// once it is whole; where the backup cannot keep them, the file is not
// touched. A replacement leaves the old file whole and needs no backup.
TEST_F(SafeFileTest, AWriteInPlaceKeepsTheOldBytesInItsBackupUntilTheFileIsWhole) {
  const std::string path = folder_.PathOf("doc.txt");
  const std::string other = folder_.PathOf("other-name.txt");
  IniTestFolder::WriteBytes(path, "old and longer");
  fs::create_hard_link(path, other);
  const std::optional<FileIdentity> found = FileIdentityAt(path);

  RecordingBackup backup(true);
  EXPECT_EQ(WriteFileSafely(path, "new", &backup).status, FileWriteStatus::Ok);
  EXPECT_EQ(backup.events, (std::vector<std::string>{"keep \"old and longer\" of " + path +
                                                         ", which holds \"old and longer\"",
                                                     "remove, the file holding \"new\""}));
  EXPECT_EQ(backup.before, found);

  RecordingBackup full(false);
  EXPECT_EQ(WriteFileSafely(path, "newer", &full).status, FileWriteStatus::OldBytesNotKept);
  EXPECT_EQ(full.events.size(), 1u);
  EXPECT_EQ(IniTestFolder::ReadBytes(other), "new");

  fs::remove(other);
  RecordingBackup unused(false);
  EXPECT_EQ(WriteFileSafely(path, "replaced", &unused).status, FileWriteStatus::Ok);
  EXPECT_TRUE(unused.events.empty());
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileTest, KeepsUserAttributes) {
  const std::string path = folder_.PathOf("doc.txt");
  IniTestFolder::WriteBytes(path, "old");
  if (::setxattr(path.c_str(), "user.origin", "scanner", 7, 0) != 0)
    GTEST_SKIP() << "no user attributes on this file system";
  ASSERT_EQ(WriteFileSafely(path, "new").status, FileWriteStatus::Ok);
  char value[16] = {};
  EXPECT_EQ(::getxattr(path.c_str(), "user.origin", value, sizeof value), 7);
  EXPECT_STREQ(value, "scanner");
  EXPECT_EQ(IniTestFolder::ReadBytes(path), "new");
}

// The temporary name never exceeds the file system's 255 bytes, and one left
// by a save that was killed is removed by the next save of the file.
TEST_F(SafeFileTest, SavesFilesWithTheLongestNamesAndClearsLeftovers) {
  for (const std::size_t length : {240u, 250u, 255u}) {
    const std::string path = folder_.PathOf(std::string(length, 'n'));
    EXPECT_EQ(WriteFileSafely(path, "first").status, FileWriteStatus::Ok) << length;
    EXPECT_EQ(WriteFileSafely(path, "second").status, FileWriteStatus::Ok) << length;
    EXPECT_EQ(IniTestFolder::ReadBytes(path), "second");
    fs::remove(path);
  }
  const std::string path = folder_.PathOf("doc.txt");
  IniTestFolder::WriteBytes(path, "old");
  IniTestFolder::WriteBytes(folder_.PathOf(".doc.txt.qmsave"), "left by a killed save");
  EXPECT_EQ(WriteFileSafely(path, "new").status, FileWriteStatus::Ok);
  EXPECT_EQ(IniTestFolder::ReadBytes(path), "new");
  EXPECT_EQ(EntryCount(), 1u);
}

// An ordinary user saving a file they may write, where replacing it is not
// possible or would give it away: written in place, owner and name kept.
TEST_F(SafeFileTest, WritesInPlaceWhereReplacingWouldFailOrChangeTheOwner) {
  const std::string closedFolder = folder_.PathOf("closed");
  fs::create_directory(closedFolder);
  const std::string ownFile = closedFolder + "/own.txt";
  IniTestFolder::WriteBytes(ownFile, "old");
  ASSERT_EQ(::chown(ownFile.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(closedFolder.c_str(), 0755), 0);  // root's, closed to others

  const std::string openFolder = folder_.PathOf("open");
  fs::create_directory(openFolder);
  const std::string rootsFile = openFolder + "/roots.txt";
  IniTestFolder::WriteBytes(rootsFile, "old");
  ASSERT_EQ(::chmod(rootsFile.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(openFolder.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(folder_.PathOf("").c_str(), 0755), 0);

  for (const std::string& path : {ownFile, rootsFile}) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::optional<bool> saved =
        RunAsNobody([&] { return WriteFileSafely(path, "new").status == FileWriteStatus::Ok; });
    if (!saved) GTEST_SKIP() << "cannot run as nobody here";
    EXPECT_TRUE(*saved) << path;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(IniTestFolder::ReadBytes(path), "new");
    EXPECT_EQ(after.st_ino, before.st_ino) << path;
    EXPECT_EQ(after.st_uid, before.st_uid) << path;
    EXPECT_EQ(after.st_mode, before.st_mode) << path;
  }
  EXPECT_EQ(CountEntries(openFolder), 1u);
}

// A failed in-place write puts the old bytes back, and says which file it
// found and what the file is after the restore, so that the restore is not
// taken for another program's change.
TEST(SafeFileFullDisk, AFailedInPlaceWriteRestoresTheOldContents) {
  SmallFileSystem disk;
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  const std::string path = disk.PathOf("doc.txt");
  const std::string previous(20000, 'p');
  const FileWriteResult first = WriteFileSafely(path, previous);
  ASSERT_EQ(first.status, FileWriteStatus::Ok);
  fs::create_hard_link(path, disk.PathOf("other.txt"));
  const std::optional<FileIdentity> found = FileIdentityAt(path);
  RecordingBackup backup(true);
  const FileWriteResult failed =
      WriteFileSafely(path, std::string(2 * SmallFileSystem::kCapacity, 'n'), &backup);
  EXPECT_EQ(failed.status, FileWriteStatus::WriteFailed);
  // Put back, the old bytes need keeping no longer.
  ASSERT_EQ(backup.events.size(), 2u);
  EXPECT_EQ(backup.events[1], "remove, the file holding \"" + previous + "\"");
  EXPECT_EQ(IniTestFolder::ReadBytes(path), previous);
  EXPECT_EQ(IniTestFolder::ReadBytes(disk.PathOf("other.txt")), previous);
  EXPECT_EQ(failed.restoredFrom, found);
  EXPECT_EQ(FileIdentityAt(path), failed.identity);

  // A replacement that fails leaves the file untouched: nothing was restored.
  fs::remove(disk.PathOf("other.txt"));
  const FileWriteResult untouched =
      WriteFileSafely(path, std::string(2 * SmallFileSystem::kCapacity, 'n'));
  EXPECT_EQ(untouched.status, FileWriteStatus::WriteFailed);
  EXPECT_FALSE(untouched.restoredFrom);
}

// A file mounted over another's name, as containers mount /etc/hosts, cannot
// be renamed over (EBUSY); it is written in place and stays mounted, in a
// writable folder and in a read-only one alike.
TEST(SafeFileMounts, WritesAFileMountedOverAnotherInPlace) {
  SmallFileSystem disk;
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount here (needs root with mount rights)";
  IniTestFolder outside;
  const std::string source = outside.PathOf("real-hosts");
  IniTestFolder::WriteBytes(source, "127.0.0.1 old\n");
  const std::string hosts = disk.PathOf("hosts");
  IniTestFolder::WriteBytes(hosts, "under the mount\n");
  const BindMount mount(source, hosts);
  ASSERT_TRUE(mount.Mounted());

  const std::string contents[] = {"127.0.0.1 new\n", "::1 newer and longer\n"};
  for (const std::string& bytes : contents) {
    const FileWriteResult written = WriteFileSafely(hosts, bytes);
    EXPECT_EQ(written.status, FileWriteStatus::Ok);
    EXPECT_EQ(IniTestFolder::ReadBytes(hosts), bytes);
    EXPECT_EQ(IniTestFolder::ReadBytes(source), bytes);
    EXPECT_EQ(InodeOf(hosts), InodeOf(source));
    EXPECT_EQ(FileIdentityAt(hosts), written.identity);
    EXPECT_EQ(CountEntries(disk.Path()), 1u);
    ASSERT_TRUE(disk.MakeReadOnly());  // the second round: no new file can be made beside it
  }
}

// A path of the longest length the system takes leaves no room for a longer
// temporary name beside it; names resolved from the folder need none.
TEST_F(SafeFileTest, SavesAndReadsAPathAsLongAsTheSystemTakes) {
  const std::string path = DocumentPathOfLength(folder_.PathOf("deep"), PATH_MAX - 1);
  ASSERT_EQ(path.size(), std::size_t{PATH_MAX - 1});
  EXPECT_EQ(WriteFileSafely(path, "first").status, FileWriteStatus::Ok);
  const FileWriteResult replaced = WriteFileSafely(path, "second");
  EXPECT_EQ(replaced.status, FileWriteStatus::Ok);
  const FileReadResult read = ReadWholeFile(path, 100);
  EXPECT_EQ(read.status, FileReadStatus::Ok);
  EXPECT_EQ(read.bytes, "second");
  EXPECT_EQ(read.identity, replaced.identity);
  EXPECT_EQ(CountEntries(fs::path(path).parent_path()), 1u);
}

// The kernel's files are not documents: /proc and /sys files are neither
// read nor written, whatever size they claim.
TEST_F(SafeFileTest, RefusesTheKernelsPseudoFiles) {
  const std::string name = IniTestFolder::ReadBytes("/proc/self/comm");
  EXPECT_EQ(WriteFileSafely("/proc/self/comm", "renamed").status, FileWriteStatus::CannotCreate);
  EXPECT_EQ(IniTestFolder::ReadBytes("/proc/self/comm"), name);
  EXPECT_EQ(ReadWholeFile("/proc/self/status", 1 << 20).status, FileReadStatus::Unreadable);

  // sysfs files claim a page (4096 bytes) and give a few.
  const char* sysfsFiles[] = {"/sys/devices/system/cpu/online", "/sys/kernel/uevent_seqnum"};
  int seen = 0;
  for (const char* path : sysfsFiles) {
    if (!fs::exists(path)) continue;
    ++seen;
    EXPECT_EQ(ReadWholeFile(path, 1 << 20).status, FileReadStatus::Unreadable) << path;
  }
  if (seen == 0) GTEST_SKIP() << "no sysfs mounted at /sys here";
}

// Two processes each adding to a counter in one file, many times over: the
// lock is awaited and each change starts from the other's, so none is lost.
TEST_F(SafeFileTest, ChangesByTwoProcessesAtOnceAreAllKept) {
  const std::string path = folder_.PathOf("counter");
  constexpr int kChanges = 25;
  const auto increment = [&](const FileReadResult& present) -> std::optional<std::string> {
    const int count = present.status == FileReadStatus::Ok ? std::stoi(present.bytes) : 0;
    return std::to_string(count + 1);
  };
  pid_t children[2];
  for (pid_t& child : children) {
    child = ::fork();
    if (child == 0) {
      for (int i = 0; i < kChanges; ++i) {
        if (ChangeFileSafely(path, 100, std::chrono::seconds(5), increment).status !=
            FileWriteStatus::Ok)
          ::_exit(1);
      }
      ::_exit(0);
    }
  }
  for (const pid_t child : children) {
    int status = 1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(IniTestFolder::ReadBytes(path), std::to_string(2 * kChanges));
  EXPECT_EQ(EntryCount(), 1u);
}

// A change that makes nothing new leaves the file alone.
TEST_F(SafeFileTest, AChangeThatMakesNothingNewLeavesTheFile) {
  const std::string path = folder_.PathOf("doc.txt");
  IniTestFolder::WriteBytes(path, "kept");
  const ino_t inode = InodeOf(path);
  std::string seen;
  const auto leave = [&](const FileReadResult& present) -> std::optional<std::string> {
    seen = present.bytes;
    return std::nullopt;
  };
  EXPECT_EQ(ChangeFileSafely(path, 100, std::chrono::milliseconds(0), leave).status,
            FileWriteStatus::Ok);
  EXPECT_EQ(seen, "kept");
  EXPECT_EQ(InodeOf(path), inode);
  EXPECT_FALSE(fs::exists(folder_.PathOf("missing")));
  EXPECT_EQ(
      ChangeFileSafely(folder_.PathOf("missing"), 100, std::chrono::milliseconds(0), leave).status,
      FileWriteStatus::Ok);
  EXPECT_FALSE(fs::exists(folder_.PathOf("missing")));
}

}  // namespace
