#pragma once
// A recovery copy handed to a new process of the program, so that each copy
// the user keeps at start comes back in a window of its own. The new
// process inherits the copy's lock (the open lock file, whose flock it
// shares), so no other start can take the copy in between, and it learns
// the descriptor and the slot from its environment.

#include <optional>
#include <string>

#include "platform/core/files/file_descriptor.h"
#include "platform/core/recovery/orphaned_copies.h"

struct CopyHandover {
  FileDescriptor lock;  // the slot's lock file, locked
  std::string slot;
};

// Starts the program at `executablePath` again, without arguments, on the
// claimed copy; false when it could not be started, the copy then being
// let go for the next start.
bool StartProgramWithCopy(const std::string& executablePath, ClaimedCopy&& claimed);

// In a process StartProgramWithCopy started: the copy handed to it, taken
// out of the environment so that a process it starts in turn does not see
// it; nothing in any other process.
std::optional<CopyHandover> TakeCopyHandover();
