#include "platform/core/recovery/recovery_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/core/files/file_access.h"
#include "platform/core/ini/settings_location.h"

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

// Whether `path` still names the file open as `fd`: a lock taken on a file
// that another process unlinked meanwhile guards nothing.
bool NamesOpenFile(const std::string& path, int fd) {
  struct stat named {
  }, held{};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// The names of the slots that have a copy or a lock in the folder.
std::vector<std::string> SlotNames(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* listing = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(listing)) {
      const std::string_view file = entry->d_name;
      for (const std::string_view suffix : {kCopySuffix, kLockSuffix}) {
        if (file.size() > suffix.size() && !file.starts_with('.') && file.ends_with(suffix))
          names.emplace(file.substr(0, file.size() - suffix.size()));
      }
    }
    ::closedir(listing);
  }
  return {names.begin(), names.end()};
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
  std::vector<ClaimedCopy> claimed;
  for (const std::string& name : SlotNames(folder)) {
    const std::string lockPath = PathIn(folder, name, kLockSuffix);
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.valid() || !TryLock(lock.get())) continue;  // its window lives
    if (!NamesOpenFile(lockPath, lock.get())) continue;   // claimed by another start meanwhile
    const std::string copyPath = PathIn(folder, name, kCopySuffix);
    // A copy's write killed before its rename: the copy as it was stays.
    ::unlink((folder + "/" + TemporaryNameFor(name + std::string(kCopySuffix))).c_str());
    const FileReadResult read = ReadWholeFile(copyPath, kMaxCopyBytes);
    if (read.status == FileReadStatus::Missing ||
        (read.status == FileReadStatus::Ok && read.bytes.empty())) {
      // Removed by its window meanwhile, or never filled: a window that
      // ended before its first copy was complete.
      ::unlink(copyPath.c_str());
      ::unlink(lockPath.c_str());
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
  // The folder and the missing ones above it are the user's alone, as the
  // settings file's folder is.
  MakeSettingsFolder(folder_ + "/");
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
    // Locked before the copy's name appears, and still the file of that
    // name once locked (a start removes a lock file it finds without a
    // copy): no start can take a living window's copy for an ended one's.
    if (!TryLock(lock.get()) || !NamesOpenFile(lockPath, lock.get())) continue;
    // The copy is made empty and owner-only first, so that the safe write,
    // which keeps a file's permissions, keeps these.
    const std::string copyPath = PathIn(folder_, name, kCopySuffix);
    const FileDescriptor copy(
        ::open(copyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!copy.valid()) {
      const int copyError = errno;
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
