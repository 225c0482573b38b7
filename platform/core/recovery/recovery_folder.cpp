/*
 * Opens the recovery folder once as a descriptor and does every later file operation relative to
 * it, so a path later renamed or replaced is not followed. Open makes or checks the folder and
 * narrows its rights; the file methods then work through fd_, with OpenFile and TrustedFile
 * refusing any file the user does not solely own.
 */
#include "platform/core/recovery/recovery_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/files/private_folders.h"

namespace fs = std::filesystem;

namespace {

// The folder's descriptor, opened without following a link, or -1 with errno.
int OpenFolder(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

std::string RecoveryFolderFor(const std::string& settingsSystemPath) {
  const fs::path settings(settingsSystemPath);
  // The settings file's name without its extension, beside it: "/a/app.ini" gives
  // "/a/app.recovery".
  return (settings.parent_path() / settings.stem()).string() + ".recovery";
}

bool TrustedFile(const struct stat& status) {
  // Mode bits 077 cover group and others; a second link would let the same file be reached and
  // changed under another name.
  return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0 &&
         status.st_nlink == 1;
}

RecoveryFolder::RecoveryFolder(std::string path, FileDescriptor fd)
    : path_(std::move(path)), fd_(std::move(fd)) {}

RecoveryFolderOpening RecoveryFolder::Open(const std::string& path, IfMissing ifMissing) {
  FileDescriptor fd(OpenFolder(path));
  // Read at once, before later calls can change errno.
  int error = errno;
  if (!fd.valid() && error == ENOENT && ifMissing == IfMissing::kMake) {
    error = MakePrivateFolders(path);
    if (error == 0) {
      fd = FileDescriptor(OpenFolder(path));
      error = errno;
    }
  }
  if (!fd.valid()) {
    // A link or a file where the folder would be is not the user's folder,
    // whoever put it there.
    struct stat there {};
    // lstat, not stat, so a link in the folder's place is judged itself rather than by its target.
    if (::lstat(path.c_str(), &there) == 0 && !S_ISDIR(there.st_mode))
      return {nullptr, RecoveryTrouble::kNotOwnFolder, path};
    return {nullptr, TroubleOfError(error), path};
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return {nullptr, TroubleOfError(errno), path};
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
    return {nullptr, RecoveryTrouble::kNotOwnFolder, path};
  // 07777 also takes in the set-id and sticky bits, so 0755 and 01700 alike are narrowed to 0700.
  if ((status.st_mode & 07777) != 0700 && ::fchmod(fd.get(), 0700) != 0)
    return {nullptr, TroubleOfError(errno), path};
  return {std::make_shared<const RecoveryFolder>(path, std::move(fd)), RecoveryTrouble::kNone,
          path};
}

FileDescriptor RecoveryFolder::OpenFile(const std::string& name, int flags) const {
  FileDescriptor file(::openat(fd_.get(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.valid()) return file;
  struct stat status {};
  // The check runs on the open descriptor, so it judges the very file that was opened, not
  // whatever the name points to later.
  if (::fstat(file.get(), &status) != 0 || !TrustedFile(status)) {
    file = FileDescriptor();
    errno = EPERM;
  }
  return file;
}

std::optional<struct stat> RecoveryFolder::StatusOf(const std::string& name) const {
  struct stat status {};
  if (::fstatat(fd_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return status;
}

bool RecoveryFolder::StillNames(const std::string& name, int fd) const {
  const std::optional<struct stat> named = StatusOf(name);
  struct stat held {};
  return named && ::fstat(fd, &held) == 0 && named->st_dev == held.st_dev &&
         named->st_ino == held.st_ino;
}

void RecoveryFolder::Remove(const std::string& name) const {
  ::unlinkat(fd_.get(), name.c_str(), 0);
}

int RecoveryFolder::Rename(const std::string& from, const std::string& to) const {
  return ::renameat(fd_.get(), from.c_str(), fd_.get(), to.c_str()) == 0 ? 0 : errno;
}

int RecoveryFolder::Flush() const {
  return ::fsync(fd_.get()) == 0 ? 0 : errno;
}

std::vector<std::string> RecoveryFolder::Names() const {
  std::vector<std::string> names;
  // A listing of its own: closedir closes the descriptor it reads.
  const int listingFd = ::openat(fd_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listingFd < 0) return names;
  DIR* listing = ::fdopendir(listingFd);
  if (listing == nullptr) {
    ::close(listingFd);
    return names;
  }
  // Names come in the order readdir gives them, unsorted.
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  return names;
}
