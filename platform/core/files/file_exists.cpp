/*
 * Asks stat, which follows symbolic links, whether anything exists at the path.
 */
#include "platform/core/files/file_exists.h"

#include <sys/stat.h>

#include <string>

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  struct stat info {};
  return ::stat(std::string(path).c_str(), &info) == 0;
}
