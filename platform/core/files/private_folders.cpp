#include "platform/core/files/private_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

int MakePrivateFolders(std::string_view folder) {
  const std::string path(folder);
  // From the top down: the path up to each "/" in turn, then the whole.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string step = path.substr(0, end);
    if (!step.empty() && ::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (end == std::string::npos) break;
  }
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno;
  return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}
