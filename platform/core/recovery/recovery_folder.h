#pragma once
// The folder of recovery copies, beside the settings file. Each running
// window owns one slot in it: a copy file ("NAME.copy") and a lock file
// ("NAME.lock") on which the window holds an exclusive lock (flock) for as
// long as it lives. A copy whose lock can be taken belongs to a window that
// has ended; a start claims such copies under their locks, so that two
// starts never offer the same copy.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/files/file_descriptor.h"
#include "platform/core/recovery/recovery_copy.h"

// The recovery folder for the settings file at `settingsSystemPath`: beside
// it, named after it ("quillmere.INI" gives "quillmere.recovery").
std::string RecoveryFolderFor(const std::string& settingsSystemPath);

// A copy left by a window that has ended, held under its lock until it is
// discarded, adopted by a window (RecoverySlot::Adopt) or let go for the
// next start (dropped).
class ClaimedCopy {
 public:
  ClaimedCopy(std::string folder, std::string name, FileDescriptor lock, RecoveryCopy copy);
  ClaimedCopy(ClaimedCopy&&) = default;
  ClaimedCopy& operator=(ClaimedCopy&&) = default;

  const RecoveryCopy& Copy() const { return copy_; }
  // Removes the copy and its lock file.
  void Discard();

 private:
  friend class RecoverySlot;
  std::string folder_;
  std::string name_;
  FileDescriptor lock_;
  RecoveryCopy copy_;
};

// The copies in `folder` whose windows have ended, claimed, oldest first. A
// damaged copy is left where it is and not offered; what an ended window
// left of a slot with no copy in it (an empty copy, a lone lock, a copy's
// replacement killed before its rename) is removed.
std::vector<ClaimedCopy> ClaimOrphanedCopies(const std::string& folder);

// A window's slot. It takes its name and lock with the first copy written.
// Dropping the slot lets go of the lock and leaves the copy for the next
// start: a window that ends normally removes it first.
class RecoverySlot {
 public:
  explicit RecoverySlot(std::string folder);
  RecoverySlot(const RecoverySlot&) = delete;
  RecoverySlot& operator=(const RecoverySlot&) = delete;

  // Writes the copy with the safe write (owner-only, never a partial file),
  // over the slot's previous one. False when it could not be written: the
  // previous copy, if any, stays as it was.
  bool Write(const RecoveryCopy& copy);
  // Removes the copy and lets the slot go; the next Write takes a new one.
  void Remove();
  // Takes over a claimed copy as the slot's own, removing the slot's
  // present one: the next Write replaces it.
  void Adopt(ClaimedCopy&& claimed);
  // The path of the slot's copy, empty while it has none.
  std::string CopyPath() const;

 private:
  bool Take();

  std::string folder_;
  std::string name_;  // empty while the slot holds no lock
  FileDescriptor lock_;
};
