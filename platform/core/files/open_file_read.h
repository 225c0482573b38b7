#pragma once
// Reading an open file whole; the step that ReadWholeFile and
// ChangeFileSafely share once they hold the file's lock.

#include <cstddef>

#include "platform/core/files/file_access.h"

// The whole contents of the open descriptor, read from its start. A file
// whose size is above `maxBytes` is TooLarge before anything is read; a
// folder, FIFO or device is NotAFile; so is any other regular file that
// claims no size but gives bytes, as its size is unknown. A kernel pseudo
// file (/proc, /sys) is Unreadable, unread.
FileReadResult ReadOpenFile(int fd, std::size_t maxBytes);
