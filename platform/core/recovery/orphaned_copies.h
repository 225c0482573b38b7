#pragma once
// The copies of windows that ended without their close, found at start and
// claimed one at a time: each under its lock, so that two starts never offer
// the same copy, and never more than one lock held for them at once, however
// many the folder holds.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/files/file_descriptor.h"
#include "platform/core/recovery/recovery_copy.h"
#include "platform/core/recovery/recovery_folder.h"

// A copy left by a window that has ended, held under its lock until it is
// discarded, adopted by a window's slot (RecoverySlot::Adopt), handed to
// another process (HandOver), or let go for the next start (dropped).
class ClaimedCopy {
 public:
  ClaimedCopy(SharedRecoveryFolder folder, std::string slot, FileDescriptor lock,
              RecoveryCopy copy);
  ClaimedCopy(ClaimedCopy&&) = default;
  ClaimedCopy& operator=(ClaimedCopy&&) = default;

  const RecoveryCopy& Copy() const { return copy_; }
  const std::string& Slot() const { return slot_; }
  // Removes the copy and its lock file.
  void Discard();
  // The lock's descriptor, for a process that is to take the copy over
  // (ClaimHandedOverCopy); this claim lets go of it.
  FileDescriptor HandOver();

 private:
  friend class RecoverySlot;
  SharedRecoveryFolder folder_;
  std::string slot_;
  FileDescriptor lock_;
  RecoveryCopy copy_;
};

class OrphanedCopies {
 public:
  // The slots the folder holds now, the oldest copy first.
  explicit OrphanedCopies(SharedRecoveryFolder folder);

  // Claims the next copy whose window has ended; nothing when none is left.
  // A copy or lock that is not a file of the user's (TrustedFile), or a copy
  // that is damaged, is left where it is and never read as a copy; what an
  // ended window left of a slot with no copy in it (a lone lock, a copy's
  // replacement killed before its rename) is removed.
  std::optional<ClaimedCopy> Next();

 private:
  SharedRecoveryFolder folder_;
  std::vector<std::string> slots_;
  std::size_t next_ = 0;
};

// The copy of slot `slot` whose lock another process of the program handed
// over (ClaimedCopy::HandOver) as the descriptor `lock`: claimed when the
// descriptor is that slot's lock file in `folder` and the copy is whole and
// trusted; otherwise nothing, and the descriptor is let go.
std::optional<ClaimedCopy> ClaimHandedOverCopy(SharedRecoveryFolder folder, const std::string& slot,
                                               FileDescriptor lock);
