#include "platform/core/safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace {

// An open descriptor, closed when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and tells whether the close succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The path that writing to `path` would reach: symbolic links followed, a
// dangling one included, to the file they end at.
std::filesystem::path FinalTarget(std::filesystem::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) break;
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new, empty file beside the target, with a name no other file has.
FileDescriptor CreateTemporaryBeside(const std::filesystem::path& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(1, '.');
    name.append(target.filename().string())
        .append(".save-")
        .append(std::to_string(::getpid()))
        .append("-")
        .append(std::to_string(counter++));
    tempPath = (target.parent_path() / name).string();
    FileDescriptor fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.valid() || errno != EEXIST) return fd;
  }
  return FileDescriptor();
}

// Flushes the folder's entry for the renamed file; a folder that cannot be
// flushed still holds the new file, so this is best effort.
void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

SafeWriteStatus WriteFileSafely(const std::string& systemPath, std::string_view bytes) {
  if (systemPath.empty()) return SafeWriteStatus::CannotCreate;
  const std::filesystem::path target = FinalTarget(systemPath);

  // The existing target: it must be a file that may be written, and no other
  // process may be using it. Its lock is held until it has been replaced.
  FileDescriptor lock;
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists) {
    if (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0 ||
        ::access(target.c_str(), W_OK) != 0) {
      return SafeWriteStatus::CannotCreate;
    }
    lock = FileDescriptor(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
    if (!lock.valid()) lock = FileDescriptor(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (!lock.valid() || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
      return SafeWriteStatus::CannotCreate;
    }
  } else if (errno != ENOENT) {
    return SafeWriteStatus::CannotCreate;
  }

  std::string tempPath;
  FileDescriptor temp = CreateTemporaryBeside(target, tempPath);
  if (!temp.valid()) return SafeWriteStatus::CannotCreate;

  if (exists) {
    // Root saving another user's file leaves it theirs; anyone else cannot
    // give a file away and keeps the new one as their own.
    [[maybe_unused]] const int owned = ::fchown(temp.get(), existing.st_uid, existing.st_gid);
    ::fchmod(temp.get(), existing.st_mode & 07777);
  }
  const bool stored = WriteAll(temp.get(), bytes) && ::fsync(temp.get()) == 0 && temp.Close();
  if (!stored) {
    ::unlink(tempPath.c_str());
    return SafeWriteStatus::WriteFailed;
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return SafeWriteStatus::CannotCreate;
  }
  SyncFolder(target.parent_path());
  return SafeWriteStatus::Ok;
}
