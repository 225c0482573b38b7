#include "text/utf8_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/app_error.h"
#include "platform/core/safe_file.h"
#include "platform/core/system_path.h"
#include "text/editable_utf8.h"
#include "text/text_conversion.h"

namespace {

[[noreturn]] void ThrowCannotOpen(const std::string& localPath) {
  throw AppError(FormatMessageWithLocal(kCannotOpenFileMessage, localPath));
}

// The whole file, read while holding a shared lock so that no one writes it
// meanwhile.
std::string ReadWholeFile(const std::string& localPath) {
  const std::string systemPath = LocalPathToSystem(localPath);
  // Non-blocking, so a FIFO cannot hang the open; it is refused below.
  const int fd = ::open(systemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) ThrowCannotOpen(localPath);
  struct stat status {};
  std::string bytes;
  bool read =
      ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  if (read) {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) read = false;
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
  }
  ::close(fd);
  if (!read) ThrowCannotOpen(localPath);
  return bytes;
}

}  // namespace

LoadedText ReadUtf8File(const std::string& localPath) {
  const std::string bytes = ReadWholeFile(localPath);
  std::string_view content = bytes;
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  if (!IsEditableUtf8(content)) {
    throw AppError(
        FormatMessageWithLocal("ファイル %s は UTF-8 のテキストとして読み込めません", localPath));
  }
  return {FileBytesToEditorText(content), CountLoadChanges(content)};
}

void WriteUtf8File(const std::string& localPath, std::string_view localText) {
  switch (WriteFileSafely(LocalPathToSystem(localPath), EditorTextToFileBytes(localText))) {
    case SafeWriteStatus::Ok:
      return;
    case SafeWriteStatus::CannotCreate:
      throw AppError(FormatMessageWithLocal(kCannotCreateFileMessage, localPath));
    case SafeWriteStatus::WriteFailed:
      throw AppError("ストリームへの書き込みエラー");
  }
}
