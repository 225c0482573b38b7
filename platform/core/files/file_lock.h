#pragma once
// Advisory locks (flock) on open files, awaited for a bounded time.

#include <chrono>

// Takes the lock (LOCK_SH or LOCK_EX) on the open file, trying again until
// `wait` has passed while another process holds a conflicting one; false when
// it could not be taken.
bool LockWithin(int fd, int operation, std::chrono::milliseconds wait);
