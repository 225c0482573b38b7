/*
 * Reports whether stat succeeds on the path after converting it from local text.
 */
#include "platform/core/file_exists.h"

#include <sys/stat.h>

#include "platform/core/system_path.h"

bool FileExists(std::string_view localPath) {
  if (localPath.empty()) return false;
  struct stat info {};
  return ::stat(LocalPathToSystem(localPath).c_str(), &info) == 0;
}
