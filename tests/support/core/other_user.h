#pragma once
// Runs a step in a child process as the user "nobody", for tests of what an
// ordinary user may do with files. Needs root; where the test runs as
// another user, RunAsNobody gives nothing and the test should skip.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

inline constexpr uid_t kNobody = 65534;

// The step's answer, or nothing when the child could not become "nobody".
inline std::optional<bool> RunAsNobody(const std::function<bool()>& step) {
  if (::geteuid() != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(step() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) == 2) {
    return std::nullopt;
  }
  return WEXITSTATUS(status) == 0;
}
