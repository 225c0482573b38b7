// The recovery folder: a living window's copy is never claimed, an ended
// one's is claimed once, a window's slot leaves nothing once removed, and
// nothing in the folder that is not the user's own is read, offered or
// written through.
#include "platform/core/recovery/recovery_folder.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/core/files/file_access.h"
#include "platform/core/recovery/orphaned_copies.h"
#include "platform/core/recovery/recovery_store.h"
#include "support/core/ini_test_folder.h"
#include "support/core/lock_holder.h"
#include "support/core/other_user.h"

namespace {

namespace fs = std::filesystem;

RecoveryCopy Unsaved(const std::string& text) {
  return {RecoveryCopy::Kind::Unsaved, 100, "/doc.txt", text, 0, 0, {}};
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// A file of the user's, readable by no one else, as the program writes them.
void WritePrivate(const std::string& path, std::string_view bytes) {
  IniTestFolder::WriteBytes(path, bytes);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0) << path;
}

// The copies a start would offer now, claimed and let go again.
std::vector<std::string> Offered(const std::string& folder) {
  std::vector<std::string> texts;
  const RecoveryFolderOpening opening =
      RecoveryFolder::Open(folder, RecoveryFolder::IfMissing::kLeave);
  if (!opening.folder) return texts;
  OrphanedCopies orphans(opening.folder);
  while (const std::optional<ClaimedCopy> claimed = orphans.Next())
    texts.push_back(claimed->Copy().text);
  return texts;
}

class RecoveryFolderTest : public ::testing::Test {
 protected:
  // The copy of a window that wrote `text` and ended without its close:
  // the name of its slot.
  std::string LeaveCopy(const std::string& text) {
    const std::vector<std::string> before = Entries(folder);
    {
      RecoveryStore ended({folder});
      EXPECT_EQ(ended.Write(Unsaved(text)), RecoveryTrouble::kNone);
    }
    for (const std::string& name : Entries(folder)) {
      if (name.ends_with(".copy") && std::find(before.begin(), before.end(), name) == before.end())
        return name.substr(0, name.size() - 5);
    }
    ADD_FAILURE() << "no new copy";
    return {};
  }
  std::string PathOf(const std::string& name) const { return folder + "/" + name; }
  // Makes the copy of `slot` look written `secondsAgo` seconds ago.
  void Age(const std::string& slot, int secondsAgo) const {
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - secondsAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, PathOf(slot + ".copy").c_str(), times, 0), 0);
  }

  IniTestFolder scratch;
  std::string folder = RecoveryFolderFor(scratch.PathOf("quillmere.INI"));
};

TEST_F(RecoveryFolderTest, LiesBesideTheSettingsFileAndItsCopiesAreTheOwnersAlone) {
  EXPECT_EQ(folder, scratch.PathOf("quillmere.recovery"));
  RecoveryStore store({folder});
  ASSERT_EQ(store.Write(Unsaved("one")), RecoveryTrouble::kNone);
  ASSERT_EQ(store.Write(Unsaved("two")), RecoveryTrouble::kNone);
  EXPECT_EQ(ModeOf(folder), 0700u);
  const std::vector<std::string> entries = Entries(folder);
  ASSERT_EQ(entries.size(), 2u);  // the copy and its lock
  for (const std::string& name : entries) EXPECT_EQ(ModeOf(PathOf(name)), 0600u) << name;
  EXPECT_EQ(DecodeRecoveryCopy(IniTestFolder::ReadBytes(PathOf(entries[0])))->text, "two");

  store.Remove();
  EXPECT_TRUE(Entries(folder).empty());
}

TEST_F(RecoveryFolderTest, OnlyTheCopiesOfEndedWindowsAreClaimedAndEachOnlyOnce) {
  RecoveryStore living({folder});
  ASSERT_EQ(living.Write(Unsaved("living")), RecoveryTrouble::kNone);
  Age(LeaveCopy("ended"), 50);
  Age(LeaveCopy("older"), 90);

  const RecoveryFolderOpening opening =
      RecoveryFolder::Open(folder, RecoveryFolder::IfMissing::kLeave);
  ASSERT_TRUE(opening.folder);
  OrphanedCopies orphans(opening.folder);
  std::optional<ClaimedCopy> first = orphans.Next();
  std::optional<ClaimedCopy> second = orphans.Next();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Copy().text, "older");
  EXPECT_EQ(second->Copy().text, "ended");
  EXPECT_FALSE(orphans.Next());
  // Another start at the same moment finds them all taken.
  EXPECT_TRUE(Offered(folder).empty());

  first->Discard();
  second.reset();  // "ended" is let go for the next start
  EXPECT_EQ(Offered(folder), std::vector<std::string>{"ended"});
}

TEST_F(RecoveryFolderTest, AnAdoptedCopyBecomesTheWindowsOwn) {
  LeaveCopy("ended");
  const RecoveryFolderOpening opening =
      RecoveryFolder::Open(folder, RecoveryFolder::IfMissing::kLeave);
  OrphanedCopies orphans(opening.folder);
  std::optional<ClaimedCopy> claimed = orphans.Next();
  ASSERT_TRUE(claimed);
  RecoveryStore store({folder});
  ASSERT_EQ(store.Write(Unsaved("mine")), RecoveryTrouble::kNone);
  store.Adopt(std::move(*claimed));
  // Still held: not offered while the window that adopted it lives.
  EXPECT_TRUE(Offered(folder).empty());
  ASSERT_EQ(store.Write(Unsaved("restored and edited")), RecoveryTrouble::kNone);
  EXPECT_EQ(Entries(folder).size(), 2u);
  store.Remove();
  EXPECT_TRUE(Entries(folder).empty());
}

// What a killed window can leave of a slot with no copy in it: its copy
// still empty, its lock alone (killed between removing the copy and the
// lock), or a copy's replacement that was never renamed over it. A living
// window's files stay, whatever they are.
TEST_F(RecoveryFolderTest, DamagedCopiesAreNotOfferedAndEmptySlotsAreCleared) {
  fs::create_directories(folder);
  WritePrivate(PathOf("1-1.copy"), "Quillmere recovery copy 1\nkind unsa");
  WritePrivate(PathOf("1-2.copy"), "");
  WritePrivate(PathOf("1-3.lock"), "");
  WritePrivate(PathOf("1-4.copy"), "");
  WritePrivate(PathOf("1-4.lock"), "");
  WritePrivate(PathOf(TemporaryNameFor("1-4.copy")), EncodeRecoveryCopy(Unsaved("never renamed")));
  WritePrivate(PathOf("2-1.lock"), "");
  const LockHolder living(PathOf("2-1.lock"), LOCK_EX);
  LeaveCopy("whole");

  EXPECT_EQ(Offered(folder), std::vector<std::string>{"whole"});
  std::vector<std::string> left = Entries(folder);
  std::erase_if(left, [](const std::string& name) {
    return !name.starts_with("1-") && !name.starts_with("2-");
  });
  EXPECT_EQ(left, (std::vector<std::string>{"1-1.copy", "1-1.lock", "2-1.lock"}));
}

// A file in the folder that the user did not write as the program writes
// its files is never read as a copy: the program could be made to offer
// another's text, or a file of the user's reached through a link.
TEST_F(RecoveryFolderTest, OnlyRegularFilesOfTheUsersOwnAreOffered) {
  const std::string elsewhere = scratch.PathOf("elsewhere.copy");
  WritePrivate(elsewhere, EncodeRecoveryCopy(Unsaved("reached through a link")));
  const struct {
    const char* name;
    std::function<void(const std::string& copy)> spoil;
    bool needsRoot;
  } cases[] = {
      {"readable by others", [](const std::string& copy) { ::chmod(copy.c_str(), 0644); }, false},
      {"a second name",
       [&](const std::string& copy) { ::link(copy.c_str(), scratch.PathOf("second").c_str()); },
       false},
      {"a link to a copy",
       [&](const std::string& copy) {
         fs::remove(copy);
         fs::create_symlink(elsewhere, copy);
       },
       false},
      {"another user's", [](const std::string& copy) { ::chown(copy.c_str(), kNobody, kNobody); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0) continue;
    const std::string slot = LeaveCopy("forged");
    c.spoil(PathOf(slot + ".copy"));
    EXPECT_TRUE(Offered(folder).empty());
    fs::remove(PathOf(slot + ".copy"));
    fs::remove(PathOf(slot + ".lock"));
    fs::remove(scratch.PathOf("second"));
  }
  EXPECT_EQ(IniTestFolder::ReadBytes(elsewhere),
            EncodeRecoveryCopy(Unsaved("reached through a link")));
}

// A copy or lock that is a link is left as it is, and what it points to is
// never even opened (inotify would see the open).
TEST_F(RecoveryFolderTest, AClaimNeverOpensWhatALinkPointsTo) {
  const std::string target = scratch.PathOf("target");
  for (const char* part : {".copy", ".lock"}) {
    SCOPED_TRACE(part);
    const std::string slot = LeaveCopy("whole");
    const std::string linked = PathOf(slot + part);
    WritePrivate(target, IniTestFolder::ReadBytes(linked));
    fs::remove(linked);
    fs::create_symlink(target, linked);
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(::inotify_add_watch(watcher, target.c_str(), IN_OPEN), 0);

    EXPECT_TRUE(Offered(folder).empty());
    char events[4096];
    EXPECT_LT(::read(watcher, events, sizeof events), 0) << "the link was followed";
    ::close(watcher);
    EXPECT_TRUE(fs::is_symlink(linked));
    fs::remove(PathOf(slot + ".copy"));
    fs::remove(PathOf(slot + ".lock"));
  }
}

TEST_F(RecoveryFolderTest, OnlyAFolderOfTheUsersOwnIsUsed) {
  const std::string other = scratch.PathOf("other");
  fs::create_directory(other);
  const struct {
    const char* name;
    std::function<void()> plant;
    RecoveryTrouble trouble;
    bool needsRoot;
  } cases[] = {
      {"a link to a folder", [&] { fs::create_directory_symlink(other, folder); },
       RecoveryTrouble::kNotOwnFolder, false},
      {"a file", [&] { WritePrivate(folder, ""); }, RecoveryTrouble::kNotOwnFolder, false},
      {"another user's folder",
       [&] {
         fs::create_directory(folder);
         ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
       },
       RecoveryTrouble::kNotOwnFolder, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0) continue;
    c.plant();
    RecoveryStore store({folder});
    EXPECT_EQ(store.Write(Unsaved("secret")), c.trouble);
    EXPECT_TRUE(Entries(other).empty());
    fs::remove_all(folder);
  }

  // The user's own folder with wider rights is narrowed.
  fs::create_directory(folder);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  RecoveryStore store({folder});
  EXPECT_EQ(store.Write(Unsaved("text")), RecoveryTrouble::kNone);
  EXPECT_EQ(ModeOf(folder), 0700u);
}

// A folder that cannot be used gives way to the next; one removed while the
// window runs is made again, with the copy in it.
TEST_F(RecoveryFolderTest, CopiesGoWhereTheyCanAndTheFolderIsMadeAgain) {
  const std::string fallback = scratch.PathOf("config/quillmere/quillmere.recovery");
  fs::create_directory_symlink(scratch.PathOf(""), folder);
  RecoveryStore store({folder, fallback});
  EXPECT_EQ(store.Write(Unsaved("one")), RecoveryTrouble::kNone);
  EXPECT_EQ(store.FolderPath(), fallback);
  EXPECT_EQ(ModeOf(scratch.PathOf("config")), 0700u);
  EXPECT_EQ(Offered(fallback), std::vector<std::string>{});  // still this window's

  fs::remove_all(fallback);
  EXPECT_EQ(store.Write(Unsaved("two")), RecoveryTrouble::kNone);
  ASSERT_EQ(Entries(fallback).size(), 2u);

  // Nowhere to go: the last folder's trouble.
  fs::remove_all(scratch.PathOf("config"));
  WritePrivate(scratch.PathOf("config"), "a file where a folder would be");
  EXPECT_EQ(store.Write(Unsaved("three")), RecoveryTrouble::kCannotWrite);
  EXPECT_EQ(store.FolderPath(), fallback);
}

}  // namespace
