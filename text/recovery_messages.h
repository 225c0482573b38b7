#pragma once
// What the user is told when recovery copies cannot be written: why, and
// what to do. Texts in UTF-8, paths shown as PathForDisplay shows them.

#include <string>

#include "platform/core/recovery/recovery_trouble.h"

// Copies of unsaved changes stopped being written, for `trouble`, the
// folder `folder` being where they were to go.
std::string CopiesStoppedMessage(RecoveryTrouble trouble, const std::string& folder);

// Copies are written again, into `folder`.
std::string CopiesResumedMessage(const std::string& folder);

// A save in place of the file at `path` refused because its old bytes could
// not be kept as a copy in `folder`, for `trouble`.
std::string OldBytesNotKeptMessage(const std::string& path, RecoveryTrouble trouble,
                                   const std::string& folder);
