#include "platform/core/recovery/orphaned_copies.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <set>
#include <tuple>

#include "platform/core/files/file_access.h"
#include "platform/core/files/file_lock.h"
#include "platform/core/files/open_file_read.h"
#include "platform/core/recovery/recovery_slot.h"

namespace {

constexpr std::string_view kCopySuffix = ".copy";
constexpr std::string_view kLockSuffix = ".lock";
// A copy holds at most the editor's text or one file's old bytes; anything
// larger in the folder is not one of ours.
constexpr std::size_t kMaxCopyBytes = 256 * 1024 * 1024;

// The slots that have a copy or a lock in the folder, the oldest copy first
// (by the time it was last written), lone locks last.
std::vector<std::string> SlotsOldestFirst(const RecoveryFolder& folder) {
  std::set<std::string> slots;
  for (const std::string& file : folder.Names()) {
    for (const std::string_view suffix : {kCopySuffix, kLockSuffix}) {
      if (file.size() > suffix.size() && !file.starts_with('.') && file.ends_with(suffix))
        slots.insert(file.substr(0, file.size() - suffix.size()));
    }
  }
  std::vector<std::tuple<bool, std::int64_t, std::int64_t, std::string>> order;
  order.reserve(slots.size());
  for (const std::string& slot : slots) {
    const std::optional<struct stat> copy = folder.StatusOf(CopyFileName(slot));
    order.emplace_back(!copy, copy ? copy->st_mtim.tv_sec : 0, copy ? copy->st_mtim.tv_nsec : 0,
                       slot);
  }
  std::sort(order.begin(), order.end());
  std::vector<std::string> sorted;
  sorted.reserve(order.size());
  for (auto& entry : order) sorted.push_back(std::move(std::get<3>(entry)));
  return sorted;
}

// The slot's copy, read once its lock is held. Nothing when there is no
// copy to offer; a slot with nothing in it to keep is removed.
std::optional<RecoveryCopy> ReadClaimedCopy(const RecoveryFolder& folder, const std::string& slot) {
  const std::string copyName = CopyFileName(slot);
  // A copy's write killed before its rename: the copy as it was stays.
  folder.Remove(TemporaryNameFor(copyName));
  FileDescriptor file = folder.OpenFile(copyName, O_RDONLY | O_NONBLOCK);
  if (!file.valid()) {
    // Removed by its window meanwhile: a lone lock.
    if (errno == ENOENT) folder.Remove(LockFileName(slot));
    return std::nullopt;
  }
  const FileReadResult read = ReadOpenFile(file.get(), kMaxCopyBytes);
  if (read.status != FileReadStatus::Ok) return std::nullopt;
  if (read.bytes.empty()) {
    // Never filled: a window that ended before its first copy was complete.
    folder.Remove(copyName);
    folder.Remove(LockFileName(slot));
    return std::nullopt;
  }
  return DecodeRecoveryCopy(read.bytes);
}

// The slot's lock file, opened and locked; invalid when it is not one of
// the user's or a living window holds it.
FileDescriptor TakeLock(const RecoveryFolder& folder, const std::string& slot) {
  const std::string lockName = LockFileName(slot);
  FileDescriptor lock = folder.OpenFile(lockName, O_RDWR | O_NONBLOCK);
  // A copy whose lock file is gone gets a new one, which claims it.
  if (!lock.valid() && errno == ENOENT)
    lock = folder.OpenFile(lockName, O_RDWR | O_NONBLOCK | O_CREAT | O_EXCL);
  if (!lock.valid() || !LockWithin(lock.get(), LOCK_EX, std::chrono::milliseconds(0)) ||
      !folder.StillNames(lockName, lock.get())) {  // claimed by another start meanwhile
    return FileDescriptor();
  }
  return lock;
}

}  // namespace

ClaimedCopy::ClaimedCopy(SharedRecoveryFolder folder, std::string slot, FileDescriptor lock,
                         RecoveryCopy copy)
    : folder_(std::move(folder)),
      slot_(std::move(slot)),
      lock_(std::move(lock)),
      copy_(std::move(copy)) {}

void ClaimedCopy::Discard() {
  if (!lock_.valid()) return;
  folder_->Remove(CopyFileName(slot_));
  folder_->Remove(LockFileName(slot_));
  lock_.Close();
}

FileDescriptor ClaimedCopy::HandOver() {
  return std::move(lock_);
}

OrphanedCopies::OrphanedCopies(SharedRecoveryFolder folder)
    : folder_(std::move(folder)), slots_(SlotsOldestFirst(*folder_)) {}

std::optional<ClaimedCopy> OrphanedCopies::Next() {
  while (next_ < slots_.size()) {
    const std::string& slot = slots_[next_++];
    FileDescriptor lock = TakeLock(*folder_, slot);
    if (!lock.valid()) continue;
    std::optional<RecoveryCopy> copy = ReadClaimedCopy(*folder_, slot);
    if (copy) return ClaimedCopy(folder_, slot, std::move(lock), std::move(*copy));
  }
  return std::nullopt;
}

std::optional<ClaimedCopy> ClaimHandedOverCopy(SharedRecoveryFolder folder, const std::string& slot,
                                               FileDescriptor lock) {
  // The same open file as the slot's lock file, whose lock the process that
  // handed it over took: taking it again through it succeeds at once.
  if (!lock.valid() || slot.empty() || slot.find('/') != std::string::npos ||
      !folder->StillNames(LockFileName(slot), lock.get()) ||
      !LockWithin(lock.get(), LOCK_EX, std::chrono::milliseconds(0))) {
    return std::nullopt;
  }
  const std::optional<struct stat> status = folder->StatusOf(LockFileName(slot));
  if (!status || !TrustedFile(*status)) return std::nullopt;
  std::optional<RecoveryCopy> copy = ReadClaimedCopy(*folder, slot);
  if (!copy) return std::nullopt;
  return ClaimedCopy(std::move(folder), slot, std::move(lock), std::move(*copy));
}
