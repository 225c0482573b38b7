/*
 * Reads a whole regular file under a shared flock. ReadWholeFile opens it without blocking and
 * refuses anything but a regular file before locking. ReadOpenFile then checks the type,
 * pseudo-file status and size again, reads with pread from offset zero, and takes the identity
 * from a second fstat after reading.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/core/files/file_access.h"
#include "platform/core/files/file_descriptor.h"
#include "platform/core/files/file_lock.h"
#include "platform/core/files/open_file_read.h"
#include "platform/core/files/pseudo_file.h"

FileReadResult ReadOpenFile(int fd, std::size_t maxBytes) {
  FileReadResult result;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result.status = FileReadStatus::Unreadable;
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    result.status = FileReadStatus::NotAFile;
    return result;
  }
  if (IsKernelPseudoFile(fd)) {
    result.status = FileReadStatus::Unreadable;
    return result;
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size > maxBytes) {
    result.status = FileReadStatus::TooLarge;
    return result;
  }
  // One byte more than the size tells a file that grew, or a file claiming
  // no size that gives bytes, from one that holds exactly what it claims.
  std::string bytes(size + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // A file claiming zero size that yields bytes is a pseudo file (NotAFile); a buffer already
      // past maxBytes means the file grew beyond the limit.
      if (size == 0 || bytes.size() > maxBytes) {
        result.status = size == 0 ? FileReadStatus::NotAFile : FileReadStatus::TooLarge;
        return result;
      }
      // Doubles, capped at maxBytes + 1 so one byte over is enough: size 10, maxBytes 15 fills 11,
      // grows to 16, and filling 16 gives TooLarge.
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t got =
        ::pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // EAGAIN can only come from the non-blocking descriptor, so it is taken as NotAFile.
      result.status = errno == EAGAIN ? FileReadStatus::NotAFile : FileReadStatus::Unreadable;
      return result;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  // Status taken after the read, so the identity describes the file as the bytes were read.
  if (::fstat(fd, &status) != 0) {
    result.status = FileReadStatus::Unreadable;
    return result;
  }
  result.status = FileReadStatus::Ok;
  result.bytes = std::move(bytes);
  result.identity = IdentityOf(status);
  return result;
}

FileReadResult ReadWholeFile(const std::string& systemPath, std::size_t maxBytes,
                             std::chrono::milliseconds lockWait) {
  // Non-blocking, so a FIFO cannot hang the open; it is refused by the read.
  const FileDescriptor fd(::open(systemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    FileReadResult result;
    // ENOENT or ENOTDIR means nothing is at the path; every other open error is Unreadable.
    result.status = (errno == ENOENT || errno == ENOTDIR) ? FileReadStatus::Missing
                                                          : FileReadStatus::Unreadable;
    return result;
  }
  FileReadResult result;
  struct stat status {};
  // Checked before locking so a FIFO or device is never locked; a failed fstat falls through to
  // ReadOpenFile, which reports it.
  if (::fstat(fd.get(), &status) == 0 && !S_ISREG(status.st_mode)) {
    result.status = FileReadStatus::NotAFile;
  } else if (!LockWithin(fd.get(), LOCK_SH, lockWait)) {
    result.status = FileReadStatus::Unreadable;
  } else {
    result = ReadOpenFile(fd.get(), maxBytes);
  }
  return result;
}
