#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/core/files/file_access.h"
#include "platform/core/files/file_descriptor.h"
#include "platform/core/files/file_lock.h"
#include "platform/core/files/fnv1a.h"
#include "platform/core/files/open_file_read.h"
#include "platform/core/files/pseudo_file.h"
#include "platform/core/files/write_at.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The longest file name that Linux file systems take, in bytes.
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::string_view kTemporarySuffix = ".qmsave";
// Old contents up to this size are kept in memory during an in-place write,
// larger ones in a temporary file.
constexpr off_t kKeptInMemoryBytes = 16 * 1024 * 1024;
// Replacements by other processes that a save follows before giving up.
constexpr int kMaxAttempts = 20;

// The path that writing to `path` would reach: symbolic links followed, a
// dangling one included, to the file they end at.
fs::path FinalTarget(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) break;
    const fs::path link = fs::read_symlink(path, error);
    if (error) break;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path;
}

// Copies the first `size` bytes of one file over the start of another.
bool CopyStart(int from, int to, off_t size) {
  std::string buffer(1024 * 1024, '\0');
  for (off_t offset = 0; offset < size;) {
    const auto wanted = static_cast<std::size_t>(std::min<off_t>(size - offset, buffer.size()));
    const ssize_t got = ::pread(from, buffer.data(), wanted, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || !WriteAt(to, std::string_view(buffer.data(), got), offset)) return false;
    offset += got;
  }
  return true;
}

// Where the target lies: its folder, open so that every name is resolved
// from it (a path near the system's limit leaves no room for a longer
// temporary name beside it, and a folder renamed meanwhile is still the
// same folder), and the target's own name in it.
struct TargetPlace {
  FileDescriptor folder;
  std::string name;
};

bool OpenPlace(const fs::path& target, TargetPlace& place) {
  place.name = target.filename().string();
  const fs::path parent = target.parent_path();
  place.folder = FileDescriptor(
      ::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return !place.name.empty() && place.folder.valid();
}

// Flushes the folder's entry for a new name; a folder that cannot be flushed
// still holds the file, so this is best effort.
void SyncFolder(int folder) {
  const FileDescriptor fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

// The identity of an open file; an empty one, which matches no file, when
// its status cannot be had.
FileIdentity IdentityOfOpen(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 ? IdentityOf(status) : FileIdentity{};
}

// The existing target, open and locked exclusively.
struct LockedTarget {
  FileDescriptor fd;
  struct stat status {};
  bool readable = false;
};

enum class TargetState { Locked, Missing, Refused };

// Opens the existing target and locks it, waiting for the lock until the
// deadline. The lock is on the file the path names when this returns: one
// replaced by another process while we waited is let go and the new one
// taken.
TargetState LockTarget(const TargetPlace& place, Clock::time_point deadline, LockedTarget& locked) {
  const int folder = place.folder.get();
  const char* name = place.name.c_str();
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    struct stat named {};
    if (::fstatat(folder, name, &named, 0) != 0) {
      return errno == ENOENT ? TargetState::Missing : TargetState::Refused;
    }
    if (!S_ISREG(named.st_mode) || (named.st_mode & 0222) == 0 ||
        ::faccessat(folder, name, W_OK, 0) != 0) {
      return TargetState::Refused;
    }
    FileDescriptor fd(::openat(folder, name, O_RDWR | O_CLOEXEC | O_NONBLOCK));
    const bool readable = fd.valid();
    if (!fd.valid()) fd = FileDescriptor(::openat(folder, name, O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
      if (errno == ENOENT) continue;
      return TargetState::Refused;
    }
    struct stat status {};
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::max(deadline - Clock::now(), Clock::duration::zero()));
    if (!LockWithin(fd.get(), LOCK_EX, wait) || ::fstat(fd.get(), &status) != 0 ||
        !S_ISREG(status.st_mode) || IsKernelPseudoFile(fd.get())) {
      return TargetState::Refused;
    }
    if (::fstatat(folder, name, &named, 0) != 0 || named.st_dev != status.st_dev ||
        named.st_ino != status.st_ino) {
      continue;
    }
    locked.fd = std::move(fd);
    locked.status = status;
    locked.readable = readable;
    return TargetState::Locked;
  }
  return TargetState::Refused;
}

enum class Creation { Made, FolderRefuses, Failed };

// A new file in a folder, unnamed (O_TMPFILE) where the file system allows,
// so that a crash while it is written leaves nothing behind; elsewhere under
// a temporary name. Names are in the folder it is made in; a name it still
// has when dropped is removed.
class NewFile {
 public:
  explicit NewFile(int folder) : folder_(folder) {}
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
  }

  Creation Create(const std::string& temporaryName, mode_t mode) {
    fd_ = FileDescriptor(::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (fd_.valid()) return Creation::Made;
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
      for (int attempt = 0; attempt < 2 && !fd_.valid(); ++attempt) {
        fd_ = FileDescriptor(::openat(folder_, temporaryName.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        // One left by a save that was killed.
        if (!fd_.valid() && errno == EEXIST) ::unlinkat(folder_, temporaryName.c_str(), 0);
      }
      if (fd_.valid()) {
        name_ = temporaryName;
        return Creation::Made;
      }
    }
    // A read-only file system can still hold a writable file mounted into it.
    return (errno == EACCES || errno == EPERM || errno == EROFS) ? Creation::FolderRefuses
                                                                 : Creation::Failed;
  }

  int fd() const { return fd_.get(); }

  // Gives the finished file the temporary name, unless it already has it.
  bool NameTemporarily(const std::string& temporaryName) {
    if (!name_.empty()) return true;
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (LinkTo(temporaryName)) {
        name_ = temporaryName;
        return true;
      }
      if (errno != EEXIST) return false;
      ::unlinkat(folder_, temporaryName.c_str(), 0);  // left by a save that was killed
    }
    return false;
  }

  // Gives the finished file the name of a target that does not exist; false
  // with EEXIST when another process has created it meanwhile.
  bool NameAsNew(const std::string& target) {
    if (name_.empty()) return LinkTo(target);
    if (::linkat(folder_, name_.c_str(), folder_, target.c_str(), 0) == 0) {
      DropTemporaryName();
      return true;
    }
    // A file system without hard links cannot create exclusively.
    return errno == EPERM && RenameOver(target);
  }

  // Moves its name over the target.
  bool RenameOver(const std::string& target) {
    if (::renameat(folder_, name_.c_str(), folder_, target.c_str()) != 0) return false;
    name_.clear();
    return true;
  }

 private:
  bool LinkTo(const std::string& name) const {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    return ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }
  // The temporary name, once the target's name is linked to the file.
  void DropTemporaryName() {
    ::unlinkat(folder_, name_.c_str(), 0);
    name_.clear();
  }

  int folder_;
  FileDescriptor fd_;
  std::string name_;
};

bool IsKeptAttribute(std::string_view name) {
  return name.starts_with("user.") || name == "system.posix_acl_access";
}

// Copies the user attributes and the access list from one file to another.
bool CopyExtendedAttributes(int from, int to) {
  const ssize_t size = ::flistxattr(from, nullptr, 0);
  // A file system without extended attributes holds none to lose.
  if (size <= 0) return size == 0 || errno == ENOTSUP;
  std::string names(static_cast<std::size_t>(size), '\0');
  const ssize_t listed = ::flistxattr(from, names.data(), names.size());
  if (listed < 0) return false;
  names.resize(static_cast<std::size_t>(listed));
  for (std::size_t start = 0; start < names.size();) {
    const std::string name = names.c_str() + start;
    start += name.size() + 1;
    if (!IsKeptAttribute(name)) continue;
    const ssize_t valueSize = ::fgetxattr(from, name.c_str(), nullptr, 0);
    if (valueSize < 0) return false;
    std::string value(static_cast<std::size_t>(valueSize), '\0');
    const ssize_t got = ::fgetxattr(from, name.c_str(), value.data(), value.size());
    if (got < 0 ||
        ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0)
      return false;
  }
  return true;
}

enum class Attributes { Given, ModeRefused, Lost };

// Gives the new file the target's owner, group, permission bits, user
// attributes and access list.
Attributes GiveAttributes(const LockedTarget& target, int to) {
  struct stat made {};
  if (::fstat(to, &made) != 0) return Attributes::Lost;
  if ((made.st_uid != target.status.st_uid || made.st_gid != target.status.st_gid) &&
      ::fchown(to, target.status.st_uid, target.status.st_gid) != 0) {
    return Attributes::Lost;
  }
  if (::fchmod(to, target.status.st_mode & 07777) != 0) return Attributes::ModeRefused;
  return CopyExtendedAttributes(target.fd.get(), to) ? Attributes::Given : Attributes::Lost;
}

// The old contents of a file written in place, to put back if the write fails.
class KeptBytes {
 public:
  bool Keep(int fd, off_t size) {
    size_ = size;
    if (size <= kKeptInMemoryBytes) {
      bytes_.resize(static_cast<std::size_t>(size));
      for (std::size_t filled = 0; filled < bytes_.size();) {
        const ssize_t got =
            ::pread(fd, bytes_.data() + filled, bytes_.size() - filled, static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        filled += static_cast<std::size_t>(got);
      }
      return true;
    }
    const fs::path folder = fs::temp_directory_path();
    copy_ = FileDescriptor(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    return copy_.valid() && CopyStart(fd, copy_.get(), size);
  }

  // The old contents, when they are kept in memory.
  std::optional<std::string_view> InMemory() const {
    if (copy_.valid()) return std::nullopt;
    return bytes_;
  }

  bool PutBack(int fd) const {
    const bool written = copy_.valid() ? CopyStart(copy_.get(), fd, size_) : WriteAt(fd, bytes_, 0);
    return written && ::ftruncate(fd, size_) == 0 && ::fsync(fd) == 0;
  }

 private:
  off_t size_ = 0;
  std::string bytes_;
  FileDescriptor copy_;
};

// Where a write in place keeps the target's old bytes until it has finished:
// the path it was given and the caller's backup, if any.
struct InPlaceKeeping {
  const std::string& path;
  InPlaceBackup* backup;
};

// Writes into the existing file, for a target that replacing would change
// in more than its contents.
FileWriteResult WriteInPlace(const LockedTarget& target, std::string_view bytes,
                             const InPlaceKeeping& keeping) {
  FileWriteResult result;
  KeptBytes old;
  // A file that cannot be read cannot be put back.
  if (!target.readable || !old.Keep(target.fd.get(), target.status.st_size)) return result;
  InPlaceBackup* const backup = keeping.backup;
  if (backup) {
    // A process killed while it writes leaves the old bytes on disk; where
    // they cannot be kept, the file is not touched at all.
    const std::optional<std::string_view> oldBytes = old.InMemory();
    if (!oldBytes || !backup->Keep(keeping.path, *oldBytes, IdentityOf(target.status))) {
      result.status = FileWriteStatus::OldBytesNotKept;
      return result;
    }
  }
  const int fd = target.fd.get();
  if (!WriteAt(fd, bytes, 0) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 ||
      ::fsync(fd) != 0) {
    result.status = FileWriteStatus::WriteFailed;
    if (old.PutBack(fd)) {
      result.restoredFrom = IdentityOf(target.status);
      result.identity = IdentityOfOpen(fd);
      if (backup) backup->Remove();
    }
    return result;
  }
  if (backup) backup->Remove();
  result.identity = IdentityOfOpen(fd);
  result.status = FileWriteStatus::Ok;
  return result;
}

// Stores the bytes in a new file and flushes them.
bool Fill(const NewFile& file, std::string_view bytes) {
  return WriteAt(file.fd(), bytes, 0) && ::fsync(file.fd()) == 0;
}

FileWriteResult Replace(const TargetPlace& place, const LockedTarget& locked,
                        std::string_view bytes, const InPlaceKeeping& keeping) {
  // Another name of the file would keep the old contents.
  if (locked.status.st_nlink > 1) return WriteInPlace(locked, bytes, keeping);
  FileWriteResult result;
  const std::string temporaryName = TemporaryNameFor(place.name);
  NewFile file(place.folder.get());
  switch (file.Create(temporaryName, 0600)) {
    case Creation::Made:
      break;
    case Creation::FolderRefuses:
      return WriteInPlace(locked, bytes, keeping);
    case Creation::Failed:
      return result;
  }
  switch (GiveAttributes(locked, file.fd())) {
    case Attributes::Given:
      break;
    case Attributes::ModeRefused:
      return result;
    case Attributes::Lost:
      return WriteInPlace(locked, bytes, keeping);
  }
  if (!Fill(file, bytes)) {
    result.status = FileWriteStatus::WriteFailed;
    return result;
  }
  if (!file.NameTemporarily(temporaryName)) return result;
  if (!file.RenameOver(place.name)) {
    // A file mounted over the name cannot be replaced, only written.
    return errno == EBUSY ? WriteInPlace(locked, bytes, keeping) : result;
  }
  SyncFolder(place.folder.get());
  result.status = FileWriteStatus::Ok;
  // Taken once named: naming the file changes its change time.
  result.identity = IdentityOfOpen(file.fd());
  return result;
}

enum class NewTarget { Made, Failed, NameTaken };

NewTarget Create(const TargetPlace& place, std::string_view bytes, FileWriteResult& result) {
  NewFile file(place.folder.get());
  if (file.Create(TemporaryNameFor(place.name), 0666) != Creation::Made) return NewTarget::Failed;
  if (!Fill(file, bytes)) {
    result.status = FileWriteStatus::WriteFailed;
    return NewTarget::Failed;
  }
  if (!file.NameAsNew(place.name))
    return errno == EEXIST ? NewTarget::NameTaken : NewTarget::Failed;
  SyncFolder(place.folder.get());
  result.status = FileWriteStatus::Ok;
  result.identity = IdentityOfOpen(file.fd());
  return NewTarget::Made;
}

FileWriteResult ChangeFile(const std::string& systemPath, std::size_t maxBytes,
                           std::chrono::milliseconds lockWait, const FileChange& change,
                           InPlaceBackup* backup) {
  FileWriteResult result;
  if (systemPath.empty()) return result;
  TargetPlace place;
  if (!OpenPlace(FinalTarget(systemPath), place)) return result;
  const Clock::time_point deadline = Clock::now() + lockWait;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    LockedTarget locked;
    const TargetState state = LockTarget(place, deadline, locked);
    if (state == TargetState::Refused) return result;
    FileReadResult present;
    if (state == TargetState::Locked) {
      present.status = FileReadStatus::Unreadable;
      if (locked.readable) present = ReadOpenFile(locked.fd.get(), maxBytes);
    }
    const std::optional<std::string> bytes = change(present);
    if (!bytes) {
      result.status = FileWriteStatus::Ok;
      result.identity = present.identity;
      return result;
    }
    if (state == TargetState::Locked) return Replace(place, locked, *bytes, {systemPath, backup});
    // Another process may create the file meanwhile; its contents are then
    // changed as they stand.
    if (Create(place, *bytes, result) != NewTarget::NameTaken) return result;
  }
  return result;
}

}  // namespace

// It comes from the target's name, so the next save of that file removes one
// left behind by a save that was killed, and it always fits the file
// system's limit: a long name is cut at a character boundary and a hash of
// the whole name added.
std::string TemporaryNameFor(const std::string& name) {
  std::string temporary = ".";
  if (temporary.size() + name.size() + kTemporarySuffix.size() <= kMaxNameBytes) {
    temporary += name;
  } else {
    const std::string hex = Fnv1aHex(name);
    // The kept part leaves room for ".", "-", the hash and the suffix; the
    // name is longer than that, so name[kept] is the first byte cut off.
    std::size_t kept = kMaxNameBytes - 2 - 16 - kTemporarySuffix.size();
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
    temporary.append(name, 0, kept);
    temporary += '-';
    temporary += hex;
  }
  temporary += kTemporarySuffix;
  return temporary;
}

FileWriteResult ChangeFileSafely(const std::string& systemPath, std::size_t maxBytes,
                                 std::chrono::milliseconds lockWait, const FileChange& change) {
  return ChangeFile(systemPath, maxBytes, lockWait, change, nullptr);
}

FileWriteResult WriteFileSafely(const std::string& systemPath, std::string_view bytes,
                                InPlaceBackup* backup) {
  return ChangeFile(
      systemPath, 0, std::chrono::milliseconds(0),
      [bytes](const FileReadResult&) { return std::string(bytes); }, backup);
}
