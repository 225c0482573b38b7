#pragma once
// Why recovery copies cannot be written, as the user is told it.

enum class RecoveryTrouble {
  kNone,
  kNotOwnFolder,  // the folder is a link, not a folder, or another user's
  kCannotWrite,   // the folder cannot be made or written (rights, read-only, gone)
  kDiskFull,      // no space, or the user's quota is used up
  kTooManyFiles,  // the process or the system has no file descriptor to spare
  kIoError,       // the disk reported an error
};

// The trouble a failed system call's error number stands for.
RecoveryTrouble TroubleOfError(int errorNumber);
