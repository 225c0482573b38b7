#pragma once
// Where one window keeps its recovery copy: in the first of its folders that
// can be used (the one beside the settings file, then a private one in the
// user's configuration folder), made when missing and made again when it
// disappears while the window runs. Not safe to share between threads
// without a lock of the caller's.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ini/settings_location.h"
#include "platform/core/recovery/orphaned_copies.h"
#include "platform/core/recovery/recovery_folder.h"
#include "platform/core/recovery/recovery_slot.h"

// The folders, in order of preference, for the settings file at
// `settingsPath`: the recovery folder beside it and, when that is another,
// the one beside the user's own settings file.
std::vector<std::string> RecoveryFolderPaths(const std::string& settingsPath,
                                             const SettingsEnvironment& environment);

// The first of the folders that can be used; when none can, the last one's
// trouble.
RecoveryFolderOpening OpenFirstRecoveryFolder(const std::vector<std::string>& paths,
                                              RecoveryFolder::IfMissing ifMissing);

class RecoveryStore {
 public:
  explicit RecoveryStore(std::vector<std::string> folderPaths);

  // Writes the copy over the window's last one (RecoverySlot::Write). When
  // the folder has gone or can no longer be used, the copy goes into the
  // folder made again, or the next one. kNone when the copy is on disk,
  // otherwise why not: the last copy written, if any, stays as it was.
  RecoveryTrouble Write(const RecoveryCopy& copy);
  // Removes the window's copy.
  void Remove();
  // Takes over a claimed copy as the window's own, in the folder it was
  // found in, removing the window's present one.
  void Adopt(ClaimedCopy&& claimed);

  // The folder that holds copies now, opened without making it: where the
  // copies of ended windows are looked for.
  RecoveryFolderOpening ExistingFolder() const;
  // The folder for a save in place to keep old bytes in: the first that can
  // be used, made when missing, where the next start looks.
  RecoveryFolderOpening FolderForSave() const;
  // The folder the last Write used or tried.
  const std::string& FolderPath() const { return folderPath_; }

 private:
  std::vector<std::string> paths_;
  std::optional<RecoverySlot> slot_;
  std::string folderPath_;
};
