#pragma once
// What tells one version of a file from another: the file itself (device and
// inode), its size, and its modification and change times, to the
// nanosecond. The change time moves with every write and cannot be set back,
// so a rewrite whose modification time was put back (touch -r, cp -p) is
// still told apart. A document remembers the identity when it is loaded or
// saved, so that a save can notice that someone else has changed the file
// since.

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::int64_t changedSeconds = 0;
  std::int64_t changedNanoseconds = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file a status describes.
FileIdentity IdentityOf(const struct stat& status);

// The identity of the file at a path (symbolic links followed), or nothing
// when there is no file there.
std::optional<FileIdentity> FileIdentityAt(const std::string& systemPath);
