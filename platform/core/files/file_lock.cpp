/*
 * Polls a non-blocking flock every 20 ms until it succeeds or the wait ends; interruptions retry
 * at once.
 */
#include "platform/core/files/file_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

bool LockWithin(int fd, int operation, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    // Errors other than EWOULDBLOCK fail at once; a zero wait allows one try.
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
