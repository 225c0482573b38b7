// The recovery folder: a living window's copy is never claimed, an ended
// one's is claimed once, and a window's slot leaves nothing once removed.
#include "platform/core/recovery/recovery_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "platform/core/files/file_access.h"
#include "support/core/ini_test_folder.h"
#include "support/core/lock_holder.h"

namespace {

namespace fs = std::filesystem;

RecoveryCopy Unsaved(const std::string& text, std::int64_t writtenAt = 100) {
  return {RecoveryCopy::Kind::Unsaved, writtenAt, "/doc.txt", text, 0, 0, {}};
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RecoveryFolderTest : public ::testing::Test {
 protected:
  IniTestFolder scratch;
  std::string folder = RecoveryFolderFor(scratch.PathOf("quillmere.INI"));
};

TEST_F(RecoveryFolderTest, LiesBesideTheSettingsFileAndItsCopiesAreTheOwnersAlone) {
  EXPECT_EQ(folder, scratch.PathOf("quillmere.recovery"));
  RecoverySlot slot(folder);
  ASSERT_TRUE(slot.Write(Unsaved("one")));
  ASSERT_TRUE(slot.Write(Unsaved("two")));
  struct stat status {};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(slot.CopyPath().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(DecodeRecoveryCopy(IniTestFolder::ReadBytes(slot.CopyPath()))->text, "two");
  EXPECT_EQ(Entries(folder).size(), 2u);  // the copy and its lock

  slot.Remove();
  EXPECT_TRUE(Entries(folder).empty());
}

TEST_F(RecoveryFolderTest, OnlyTheCopiesOfEndedWindowsAreClaimedAndEachOnlyOnce) {
  RecoverySlot living(folder);
  ASSERT_TRUE(living.Write(Unsaved("living")));
  {
    RecoverySlot ended(folder);
    ASSERT_TRUE(ended.Write(Unsaved("ended", 50)));
    RecoverySlot older(folder);
    ASSERT_TRUE(older.Write(Unsaved("older", 10)));
  }  // these windows end without removing their copies

  std::vector<ClaimedCopy> claimed = ClaimOrphanedCopies(folder);
  ASSERT_EQ(claimed.size(), 2u);
  EXPECT_EQ(claimed[0].Copy().text, "older");
  EXPECT_EQ(claimed[1].Copy().text, "ended");
  // Another start at the same moment finds them all taken.
  EXPECT_TRUE(ClaimOrphanedCopies(folder).empty());

  claimed[0].Discard();
  claimed.clear();  // "ended" is let go for the next start
  const std::vector<ClaimedCopy> next = ClaimOrphanedCopies(folder);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].Copy().text, "ended");
}

TEST_F(RecoveryFolderTest, AnAdoptedCopyBecomesTheSlotsOwn) {
  {
    RecoverySlot ended(folder);
    ASSERT_TRUE(ended.Write(Unsaved("ended")));
  }
  std::vector<ClaimedCopy> claimed = ClaimOrphanedCopies(folder);
  ASSERT_EQ(claimed.size(), 1u);
  RecoverySlot slot(folder);
  ASSERT_TRUE(slot.Write(Unsaved("mine")));
  slot.Adopt(std::move(claimed[0]));
  // Still held: not offered while the window that adopted it lives.
  EXPECT_TRUE(ClaimOrphanedCopies(folder).empty());
  ASSERT_TRUE(slot.Write(Unsaved("restored and edited")));
  EXPECT_EQ(Entries(folder).size(), 2u);
  slot.Remove();
  EXPECT_TRUE(Entries(folder).empty());
}

// What a killed window can leave of a slot with no copy in it: its copy
// still empty, its lock alone (killed before the copy was made, or between
// removing the copy and the lock), or a copy's replacement that was never
// renamed over it. A living window's files stay, whatever they are.
TEST_F(RecoveryFolderTest, DamagedCopiesAreNotOfferedAndEmptySlotsAreCleared) {
  fs::create_directories(folder);
  IniTestFolder::WriteBytes(folder + "/1-1.copy", "Quillmere recovery copy 1\nkind unsa");
  IniTestFolder::WriteBytes(folder + "/1-2.copy", "");
  IniTestFolder::WriteBytes(folder + "/1-3.lock", "");
  IniTestFolder::WriteBytes(folder + "/1-4.copy", "");
  IniTestFolder::WriteBytes(folder + "/1-4.lock", "");
  IniTestFolder::WriteBytes(folder + "/" + TemporaryNameFor("1-4.copy"),
                            EncodeRecoveryCopy(Unsaved("never renamed")));
  IniTestFolder::WriteBytes(folder + "/2-1.lock", "");
  const LockHolder living(folder + "/2-1.lock", LOCK_EX);
  {
    RecoverySlot ended(folder);
    ASSERT_TRUE(ended.Write(Unsaved("whole")));
  }
  std::vector<ClaimedCopy> claimed = ClaimOrphanedCopies(folder);
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_EQ(claimed[0].Copy().text, "whole");
  claimed[0].Discard();
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"1-1.copy", "1-1.lock", "2-1.lock"}));
}

TEST_F(RecoveryFolderTest, AFolderThatCannotBeMadeFailsTheWriteAndNothingElse) {
  IniTestFolder::WriteBytes(folder, "a file where the folder would be");
  RecoverySlot slot(folder);
  EXPECT_FALSE(slot.Write(Unsaved("text")));
  EXPECT_TRUE(slot.CopyPath().empty());
  EXPECT_TRUE(ClaimOrphanedCopies(folder).empty());
}

}  // namespace
