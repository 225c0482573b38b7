#pragma once
// Reading and replacing whole files, for documents and the settings file
// alike. Paths are the file system's names. A read holds a shared advisory
// lock (flock) on the file and a write an exclusive one, so the program never
// reads a file that another of its instances is writing.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files/file_identity.h"

enum class FileReadStatus {
  Ok,
  Missing,     // nothing at the path, or a folder on the path is missing
  NotAFile,    // a folder, FIFO, device, or a pseudo file whose size is unknown
  Unreadable,  // no rights, an I/O error, another process writing it, or a
               // kernel pseudo file (/proc, /sys), never read as a file
  TooLarge,    // larger than the caller's limit; refused from its size, unread
};

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Missing;
  std::string bytes;      // the whole file, when Ok
  FileIdentity identity;  // the file that was read, when Ok
};

// The whole file, read under a shared lock, waiting up to `lockWait` for a
// writer to finish. Never blocks on a FIFO or device and never reads more
// than `maxBytes`.
FileReadResult ReadWholeFile(const std::string& systemPath, std::size_t maxBytes,
                             std::chrono::milliseconds lockWait = std::chrono::milliseconds(0));

enum class FileWriteStatus {
  Ok,
  CannotCreate,     // the target (or its folder) cannot be written, is read-only, or is locked
  WriteFailed,      // the bytes could not all be stored (a full disk); the target is unchanged
  OldBytesNotKept,  // a write in place could not first keep the target's old bytes aside
                    // (InPlaceBackup); the target is untouched
};

struct FileWriteResult {
  FileWriteStatus status = FileWriteStatus::CannotCreate;
  // The file as written, when Ok; as put back, when restoredFrom is set.
  FileIdentity identity;
  // Set when a write in place failed and put the old bytes back: the file's
  // identity before the write. The bytes are as they were; the times are not.
  std::optional<FileIdentity> restoredFrom;
};

// Where a write in place keeps the target's old bytes while it changes the
// file, so that a process killed between the write and the truncate leaves
// them whole on disk.
class InPlaceBackup {
 public:
  virtual ~InPlaceBackup() = default;
  // Stores the old bytes of the file at `systemPath` (the path the write was
  // given), known as `before`, complete and flushed; false when they could
  // not be stored.
  virtual bool Keep(const std::string& systemPath, std::string_view oldBytes,
                    const FileIdentity& before) = 0;
  // Removes them: the file is whole again, with its new or its old bytes.
  virtual void Remove() = 0;
};

// Replaces the file's contents so that a failure never destroys what it held,
// following symbolic links to the file they end at.
//
// The new contents go into an unnamed file in the target's folder, owned and
// permitted like the target (readable by the owner alone until then), with
// its extended attributes and access list; only once complete and flushed
// to disk does it get a name and replace the target. Where replacing would
// split hard links, lose the owner or group, needs a folder that cannot take
// a new file, or is refused (a file mounted over another, as containers
// mount /etc/hosts), the target is written in place instead, its old bytes
// kept aside and put back if the write fails. Names are resolved from the
// target's folder, so a path up to the system's limit can be replaced. A
// target without any write permission bit is read-only whoever runs the
// program, and a kernel pseudo file (/proc, /sys) is never written. The
// target's lock is taken without waiting: a lock held by another process is
// CannotCreate.
//
// With a `backup`, a write in place first gives it the old bytes and does not
// touch the target unless it kept them (OldBytesNotKept); it removes them
// once the new bytes are written, cut to length and flushed, or the old ones
// put back. Old bytes a failed write could not put back stay in the backup.
FileWriteResult WriteFileSafely(const std::string& systemPath, std::string_view bytes,
                                InPlaceBackup* backup = nullptr);

// The name, in the target's folder, under which a replacement of the file
// named `name` waits, complete, for a moment before it is renamed over the
// target. One left there by a process killed in that moment is removed by
// the next write of the same file.
std::string TemporaryNameFor(const std::string& name);

// What a change makes of the file's present contents: the new contents, or
// nothing to leave the file as it is. It may throw to abandon the change.
using FileChange = std::function<std::optional<std::string>(const FileReadResult& present)>;

// Reads the file and replaces it with what `change` makes of it, all under
// one exclusive lock, waiting up to `lockWait` for another process to release
// it, so that two processes changing one file never lose each other's change.
// The present contents are read as by ReadWholeFile (a missing file is
// Missing). The replacement is made as by WriteFileSafely. Ok when the
// change leaves the file alone.
FileWriteResult ChangeFileSafely(const std::string& systemPath, std::size_t maxBytes,
                                 std::chrono::milliseconds lockWait, const FileChange& change);
