/*
 * Chooses where recovery copies go and keeps one window's slot there. Candidate folders are tried
 * in order and the first that opens is used. RecoveryStore opens one lazily on the first Write,
 * and when a write fails as kCannotWrite it reopens the folders and moves to a new slot only if
 * the folder found is a different one.
 */
#include "platform/core/recovery/recovery_store.h"

#include <sys/stat.h>

namespace {

bool SameFolder(const RecoveryFolder& a, const RecoveryFolder& b) {
  struct stat first {
  }, second{};
  // Same device and inode means the same folder, even if reached under different paths.
  return ::fstat(a.Descriptor(), &first) == 0 && ::fstat(b.Descriptor(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

std::vector<std::string> RecoveryFolderPaths(const std::string& settingsPath,
                                             const SettingsEnvironment& environment) {
  std::vector<std::string> paths{RecoveryFolderFor(settingsPath)};
  const std::string userSettings = UserSettingsPath(environment);
  // Added only when it differs by path from the first.
  if (!userSettings.empty() && RecoveryFolderFor(userSettings) != paths.front())
    paths.push_back(RecoveryFolderFor(userSettings));
  return paths;
}

RecoveryFolderOpening OpenFirstRecoveryFolder(const std::vector<std::string>& paths,
                                              RecoveryFolder::IfMissing ifMissing) {
  // With no paths this kCannotWrite is returned; otherwise the last path's failure.
  RecoveryFolderOpening opening{nullptr, RecoveryTrouble::kCannotWrite, {}};
  for (const std::string& path : paths) {
    opening = RecoveryFolder::Open(path, ifMissing);
    if (opening.folder) break;
  }
  return opening;
}

RecoveryStore::RecoveryStore(std::vector<std::string> folderPaths)
    : paths_(std::move(folderPaths)), folderPath_(paths_.empty() ? std::string() : paths_[0]) {}

RecoveryTrouble RecoveryStore::Write(const RecoveryCopy& copy) {
  if (!slot_) {
    RecoveryFolderOpening opening =
        OpenFirstRecoveryFolder(paths_, RecoveryFolder::IfMissing::kMake);
    folderPath_ = opening.path;
    if (!opening.folder) return opening.trouble;
    slot_.emplace(std::move(opening.folder));
  }
  const int error = slot_->Write(copy);
  if (error == 0) return RecoveryTrouble::kNone;
  const RecoveryTrouble trouble = TroubleOfError(error);
  if (trouble != RecoveryTrouble::kCannotWrite) return trouble;
  // The folder may have been removed, or replaced: a folder opened again
  // that is another one gets a new slot, the old one going with its folder.
  RecoveryFolderOpening opening = OpenFirstRecoveryFolder(paths_, RecoveryFolder::IfMissing::kMake);
  if (!opening.folder) {
    folderPath_ = opening.path;
    return opening.trouble;
  }
  // Still the same folder, so a new slot there would not help; the error stands.
  if (SameFolder(*opening.folder, *slot_->Folder())) return trouble;
  folderPath_ = opening.path;
  slot_.emplace(std::move(opening.folder));
  return TroubleOfError(slot_->Write(copy));
}

void RecoveryStore::Remove() {
  if (slot_) slot_->Remove();
}

void RecoveryStore::Adopt(ClaimedCopy&& claimed) {
  // A slot made with no folder: its Remove returns at once while it has no name, so Adopt never
  // touches the null folder before taking the claimed copy's.
  if (!slot_) slot_.emplace(nullptr);
  slot_->Adopt(std::move(claimed));
  folderPath_ = slot_->Folder()->Path();
}

RecoveryFolderOpening RecoveryStore::ExistingFolder() const {
  return OpenFirstRecoveryFolder(paths_, RecoveryFolder::IfMissing::kLeave);
}

RecoveryFolderOpening RecoveryStore::FolderForSave() const {
  return OpenFirstRecoveryFolder(paths_, RecoveryFolder::IfMissing::kMake);
}
