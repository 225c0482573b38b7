/*
 * Holds an flock on a file from a forked child, so the lock belongs to another process. The
 * constructor waits until the child reports whether it got the lock. The destructor closes the
 * release pipe, which ends the child's read loop, and then reaps the child.
 */
#pragma once
// Another process holding an advisory lock (flock) on a file until the
// holder goes out of scope.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class LockHolder {
 public:
  // `operation` is LOCK_SH or LOCK_EX.
  LockHolder(const std::string& path, int operation) {
    int locked[2];
    int release[2];
    if (::pipe(locked) != 0 || ::pipe(release) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    child_ = ::fork();
    if (child_ == 0) {
      ::close(locked[0]);
      ::close(release[1]);
      const int fd = ::open(path.c_str(), O_RDONLY);
      const char result = (fd >= 0 && ::flock(fd, operation) == 0) ? 'y' : 'n';
      if (::write(locked[1], &result, 1) != 1) ::_exit(1);
      char ignored;
      // read returns 0 once the parent closes release_. The child then exits, and the lock goes
      // with its descriptor.
      while (::read(release[0], &ignored, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(locked[1]);
    ::close(release[0]);
    release_ = release[1];
    char result = 'n';
    if (::read(locked[0], &result, 1) != 1 || result != 'y')
      ADD_FAILURE() << "child could not lock " << path;
    ::close(locked[0]);
  }
  ~LockHolder() {
    if (release_ >= 0) ::close(release_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  pid_t child_ = -1;
  int release_ = -1;
};
