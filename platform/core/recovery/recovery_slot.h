#pragma once
// A window's slot in the recovery folder: a copy file ("NAME.copy") and a
// lock file ("NAME.lock") on which the window holds an exclusive lock
// (flock) for as long as it lives. A copy whose lock can be taken belongs to
// a window that has ended (OrphanedCopies).

#include <string>

#include "platform/core/files/file_descriptor.h"
#include "platform/core/recovery/recovery_copy.h"
#include "platform/core/recovery/recovery_folder.h"

class ClaimedCopy;

// The file names of a slot's parts.
std::string CopyFileName(const std::string& slot);
std::string LockFileName(const std::string& slot);

// The slot takes its name and lock with the first copy written. Dropping it
// lets go of the lock and leaves the copy for the next start: a window that
// ends normally removes it first.
class RecoverySlot {
 public:
  explicit RecoverySlot(SharedRecoveryFolder folder);
  RecoverySlot(const RecoverySlot&) = delete;
  RecoverySlot& operator=(const RecoverySlot&) = delete;

  // Writes the copy, complete and flushed, under a name of its own in the
  // folder and renames it over the slot's previous copy, so that the copy
  // on disk is always a whole one. The folder itself is flushed when the
  // copy's name first appears in it. Returns 0, or the error number of the
  // step that failed: the previous copy, if any, then stays as it was.
  int Write(const RecoveryCopy& copy);
  // Removes the copy and lets the slot go; the next Write takes a new one.
  void Remove();
  // Takes over a claimed copy of the same folder as the slot's own,
  // removing the slot's present one: the next Write replaces it.
  void Adopt(ClaimedCopy&& claimed);

  const SharedRecoveryFolder& Folder() const { return folder_; }
  // The name of the slot's copy file, empty while it has none.
  std::string CopyName() const;

 private:
  int Take();

  SharedRecoveryFolder folder_;
  std::string name_;  // empty while the slot holds no lock
  FileDescriptor lock_;
  bool copyOnDisk_ = false;  // the copy's name is flushed to disk
};
