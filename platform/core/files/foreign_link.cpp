/*
 * Walks the path's symbolic-link chain with one lstat and read_symlink per hop, answering true at
 * the first link not owned by the effective user.
 */
#include "platform/core/files/foreign_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

bool ReachedThroughAnotherUsersLink(const std::string& systemPath) {
  fs::path path(systemPath);
  // As many links as the system follows before it gives up (ELOOP).
  for (int hops = 0; hops < 40; ++hops) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return false;
    if (status.st_uid != ::geteuid()) return true;
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return false;
    // Relative targets resolve from the link's own folder: /tmp/a pointing to b leads to /tmp/b.
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return false;
}
