#pragma once
// Writing a run of bytes into an open file at an offset.

#include <sys/types.h>

#include <string_view>

// Writes all of `bytes` at `offset` (pwrite, taken up again after a signal
// or a short write); false when the file refused some of them, errno saying
// why.
bool WriteAt(int fd, std::string_view bytes, off_t offset);
