#include "platform/core/recovery_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/core/file_access.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCopySuffix = ".copy";
constexpr std::string_view kLockSuffix = ".lock";
// A copy holds at most the editor's text or one file's old bytes; anything
// larger in the folder is not one of ours.
constexpr std::size_t kMaxCopyBytes = 256 * 1024 * 1024;

std::string PathIn(const std::string& folder, const std::string& name, std::string_view suffix) {
  return folder + "/" + name + std::string(suffix);
}

// Takes the lock without waiting; false when a living window holds it.
bool TryLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

std::string RecoveryFolderFor(const std::string& settingsSystemPath) {
  const fs::path settings(settingsSystemPath);
  return (settings.parent_path() / settings.stem()).string() + ".recovery";
}

ClaimedCopy::ClaimedCopy(std::string folder, std::string name, FileDescriptor lock,
                         RecoveryCopy copy)
    : folder_(std::move(folder)),
      name_(std::move(name)),
      lock_(std::move(lock)),
      copy_(std::move(copy)) {}

void ClaimedCopy::Discard() {
  if (!lock_.valid()) return;
  ::unlink(PathIn(folder_, name_, kCopySuffix).c_str());
  ::unlink(PathIn(folder_, name_, kLockSuffix).c_str());
  lock_.Close();
}

std::vector<ClaimedCopy> ClaimOrphanedCopies(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* listing = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(listing)) {
      const std::string_view file = entry->d_name;
      if (file.size() > kCopySuffix.size() && file.ends_with(kCopySuffix))
        names.emplace_back(file.substr(0, file.size() - kCopySuffix.size()));
    }
    ::closedir(listing);
  }
  std::vector<ClaimedCopy> claimed;
  for (const std::string& name : names) {
    const std::string lockPath = PathIn(folder, name, kLockSuffix);
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.valid() || !TryLock(lock.get())) continue;  // its window lives
    const std::string copyPath = PathIn(folder, name, kCopySuffix);
    const FileReadResult read = ReadWholeFile(copyPath, kMaxCopyBytes);
    if (read.status == FileReadStatus::Ok && read.bytes.empty()) {
      ::unlink(copyPath.c_str());  // a window ended before its first copy was complete
    }
    if (read.status == FileReadStatus::Missing ||
        (read.status == FileReadStatus::Ok && read.bytes.empty())) {
      ::unlink(lockPath.c_str());  // removed by its window meanwhile, or never filled
      continue;
    }
    if (read.status != FileReadStatus::Ok) continue;
    std::optional<RecoveryCopy> copy = DecodeRecoveryCopy(read.bytes);
    if (!copy) continue;
    claimed.emplace_back(folder, name, std::move(lock), std::move(*copy));
  }
  std::stable_sort(claimed.begin(), claimed.end(), [](const ClaimedCopy& a, const ClaimedCopy& b) {
    return a.Copy().writtenAt < b.Copy().writtenAt;
  });
  return claimed;
}

RecoverySlot::RecoverySlot(std::string folder) : folder_(std::move(folder)) {}

bool RecoverySlot::Take() {
  std::error_code error;
  if (fs::create_directories(folder_, error)) ::chmod(folder_.c_str(), 0700);
  // Names unique among this process's slots; a name left by an ended process
  // of the same number is passed over.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string name = std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const std::string lockPath = PathIn(folder_, name, kLockSuffix);
    FileDescriptor lock(
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.valid()) {
      if (errno == EEXIST) continue;
      return false;
    }
    // The copy is made empty and owner-only first, so that the safe write,
    // which keeps a file's permissions, keeps these.
    const std::string copyPath = PathIn(folder_, name, kCopySuffix);
    const FileDescriptor copy(
        ::open(copyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    const int copyError = copy.valid() ? 0 : errno;
    if (!copy.valid() || !TryLock(lock.get())) {
      if (copy.valid()) ::unlink(copyPath.c_str());
      ::unlink(lockPath.c_str());
      if (copyError == EEXIST) continue;  // left by an ended process of the same number
      return false;
    }
    name_ = name;
    lock_ = std::move(lock);
    return true;
  }
  return false;
}

bool RecoverySlot::Write(const RecoveryCopy& copy) {
  if (name_.empty() && !Take()) return false;
  return WriteFileSafely(CopyPath(), EncodeRecoveryCopy(copy)).status == FileWriteStatus::Ok;
}

void RecoverySlot::Remove() {
  if (name_.empty()) return;
  ::unlink(CopyPath().c_str());
  ::unlink(PathIn(folder_, name_, kLockSuffix).c_str());
  lock_.Close();
  name_.clear();
}

void RecoverySlot::Adopt(ClaimedCopy&& claimed) {
  Remove();
  folder_ = claimed.folder_;
  name_ = claimed.name_;
  lock_ = std::move(claimed.lock_);
}

std::string RecoverySlot::CopyPath() const {
  return name_.empty() ? std::string() : PathIn(folder_, name_, kCopySuffix);
}
