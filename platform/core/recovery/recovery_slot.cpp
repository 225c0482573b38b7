#include "platform/core/recovery/recovery_slot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

#include "platform/core/files/file_access.h"
#include "platform/core/files/file_lock.h"
#include "platform/core/files/write_at.h"
#include "platform/core/recovery/orphaned_copies.h"

std::string CopyFileName(const std::string& slot) {
  return slot + ".copy";
}

std::string LockFileName(const std::string& slot) {
  return slot + ".lock";
}

RecoverySlot::RecoverySlot(SharedRecoveryFolder folder) : folder_(std::move(folder)) {}

int RecoverySlot::Take() {
  // Names unique among this process's slots; a name left by an ended process
  // of the same number is passed over.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string name = std::to_string(::getpid()) + "-" + std::to_string(++counter);
    FileDescriptor lock = folder_->OpenFile(LockFileName(name), O_RDWR | O_CREAT | O_EXCL);
    if (!lock.valid()) {
      if (errno == EEXIST) continue;
      return errno;
    }
    // Locked before the copy's name appears, and still the file of that
    // name once locked (a start removes a lock file it finds without a
    // copy): no start can take a living window's copy for an ended one's.
    if (!LockWithin(lock.get(), LOCK_EX, std::chrono::milliseconds(0)) ||
        !folder_->StillNames(LockFileName(name), lock.get())) {
      continue;
    }
    if (folder_->StatusOf(CopyFileName(name))) {
      // Left by an ended process of the same number.
      folder_->Remove(LockFileName(name));
      continue;
    }
    name_ = name;
    lock_ = std::move(lock);
    copyOnDisk_ = false;
    return 0;
  }
  return EEXIST;
}

int RecoverySlot::Write(const RecoveryCopy& copy) {
  if (name_.empty()) {
    if (const int error = Take()) return error;
  }
  const std::string copyName = CopyFileName(name_);
  const std::string temporary = TemporaryNameFor(copyName);
  folder_->Remove(temporary);  // left by a write of this name that was killed
  FileDescriptor file = folder_->OpenFile(temporary, O_WRONLY | O_CREAT | O_EXCL);
  int error = file.valid() ? 0 : errno;
  if (error == 0 && (!WriteAt(file.get(), EncodeRecoveryCopy(copy), 0) || ::fsync(file.get()) != 0))
    error = errno;
  if (file.valid() && !file.Close() && error == 0) error = errno;
  if (error == 0) error = folder_->Rename(temporary, copyName);
  if (error != 0) {
    folder_->Remove(temporary);
    return error;
  }
  // A rename over the slot's earlier copy leaves one whole copy or the
  // other on disk whatever happens; the first name needs the folder flushed.
  if (!copyOnDisk_) {
    error = folder_->Flush();
    copyOnDisk_ = error == 0;
  }
  return error;
}

void RecoverySlot::Remove() {
  if (name_.empty()) return;
  folder_->Remove(CopyFileName(name_));
  folder_->Remove(LockFileName(name_));
  lock_.Close();
  name_.clear();
}

void RecoverySlot::Adopt(ClaimedCopy&& claimed) {
  Remove();
  folder_ = claimed.folder_;
  name_ = claimed.slot_;
  lock_ = std::move(claimed.lock_);
  copyOnDisk_ = true;
}

std::string RecoverySlot::CopyName() const {
  return name_.empty() ? std::string() : CopyFileName(name_);
}
