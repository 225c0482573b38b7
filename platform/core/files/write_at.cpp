/*
 * Repeats pwrite until nothing is left, moving the offset past each short write; EINTR retries,
 * and a zero-byte write fails with errno set to EIO.
 */
#include "platform/core/files/write_at.h"

#include <unistd.h>

#include <cerrno>

bool WriteAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}
