#pragma once
// The question that offers a recovery copy back at start.

#include <string>

#include "platform/core/recovery/recovery_copy.h"

// What has become of the copy's file on disk since the copy's document last
// loaded or saved it.
enum class DiskSince {
  NoFile,     // an untitled document
  Unchanged,  // the file is as the document left it
  Changed,    // another program changed, replaced or created it
  Deleted,    // there is no file at the path any more
};

DiskSince DiskSinceCopy(const RecoveryCopy& copy);

// The question's text (UTF-8): what the copy holds, when it was written
// (local time), what has become of the file, and what each answer does.
std::string RecoveryQuestion(const RecoveryCopy& copy, DiskSince disk);
