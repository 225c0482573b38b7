/*
 * Sorts a failed system call's error number into the kinds of trouble the user is told about.
 */
#include "platform/core/recovery/recovery_trouble.h"

#include <cerrno>

RecoveryTrouble TroubleOfError(int errorNumber) {
  switch (errorNumber) {
    case 0:
      return RecoveryTrouble::kNone;
    case ENOSPC:
    case EDQUOT:
      return RecoveryTrouble::kDiskFull;
    case EMFILE:
    case ENFILE:
      return RecoveryTrouble::kTooManyFiles;
    case EIO:
      return RecoveryTrouble::kIoError;
    // Every other number, EACCES and ENOENT included, counts as kCannotWrite.
    default:
      return RecoveryTrouble::kCannotWrite;
  }
}
