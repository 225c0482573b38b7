/*
 * Copies the device, inode, size and nanosecond modification and change times from a stat record
 * into a FileIdentity. The fields are widened to fixed-width integers, so two identities compare
 * field by field.
 */
#include "platform/core/files/file_identity.h"

FileIdentity IdentityOf(const struct stat& status) {
  return FileIdentity{
      .device = static_cast<std::uint64_t>(status.st_dev),
      .inode = static_cast<std::uint64_t>(status.st_ino),
      .size = static_cast<std::int64_t>(status.st_size),
      .modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec),
      .modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec),
      .changedSeconds = static_cast<std::int64_t>(status.st_ctim.tv_sec),
      .changedNanoseconds = static_cast<std::int64_t>(status.st_ctim.tv_nsec),
  };
}

std::optional<FileIdentity> FileIdentityAt(const std::string& systemPath) {
  struct stat status {};
  // Any stat failure, not only a missing file, gives nothing.
  if (::stat(systemPath.c_str(), &status) != 0) return std::nullopt;
  return IdentityOf(status);
}
