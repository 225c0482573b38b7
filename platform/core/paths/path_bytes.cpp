/*
 * Splits file system paths at "/" only, makes a relative path absolute against the current folder,
 * and reads the running program's path from /proc/self/exe.
 */
#include "platform/core/paths/path_bytes.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// The index just after the last "/", or 0 when there is none.
std::size_t FileNameStart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The target of a symbolic link, or nothing when it cannot be read.
std::string LinkTarget(const char* link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink(link, buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink does not end the text with NUL and silently cuts a long target, so a result that
    // fills the buffer is retried with twice the room.
    if (static_cast<std::size_t>(length) < buffer.size())
      return {buffer.data(), buffer.data() + length};
    buffer.resize(buffer.size() * 2);
  }
}

std::string CurrentFolder() {
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only a too-small buffer is retried; any other getcwd failure gives empty.
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(FileNameStart(path)));
}

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, FileNameStart(path)));
}

std::string AbsolutePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return std::string(path);
  std::string folder = CurrentFolder();
  // A folder already ending in "/" (the root) gets no second one.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder.append(path);
}

std::string ExecutablePath() {
  return LinkTarget("/proc/self/exe");
}
