#pragma once
// File access shared by document and settings files.

#include <optional>
#include <string>
#include <string_view>

enum class SafeWriteStatus {
  Ok,
  CannotCreate,  // the target (or its folder) cannot be written, is read-only, or is locked
  WriteFailed,   // the bytes could not all be stored (a full disk); the target is unchanged
};

// Replaces the file's contents so that a failure never destroys what it held:
// writes a new file in the same folder, flushes it to disk and renames it over
// the target, keeping the target's permission bits and writing through a
// symbolic link to its target. A target without any write permission bit is
// read-only whoever runs the program. While writing, the target is locked
// exclusively (advisory flock); a lock held by another process is CannotCreate.
SafeWriteStatus WriteFileSafely(const std::string& systemPath, std::string_view bytes);
