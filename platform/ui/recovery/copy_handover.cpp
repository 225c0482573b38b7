/*
 * Passes a claimed recovery copy to a newly started process of the program. The parent clears
 * close-on-exec on the lock descriptor and puts "<descriptor> <slot>" into the child's
 * environment. The child parses that variable, removes it, checks that the descriptor is open, and
 * sets close-on-exec on it again.
 */
#include "platform/ui/recovery/copy_handover.h"

#include <fcntl.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <charconv>
#include <cstdlib>

namespace {

// "<descriptor> <slot>".
constexpr char kVariable[] = "QUILLMERE_RECOVERY_HANDOVER";

}  // namespace

bool StartProgramWithCopy(const std::string& executablePath, ClaimedCopy&& claimed) {
  const std::string slot = claimed.Slot();
  const FileDescriptor lock = claimed.HandOver();
  // Inherited by the new process; this process's own descriptor closes
  // when it returns, the lock staying with the new process.
  if (!lock.valid() || ::fcntl(lock.get(), F_SETFD, 0) != 0) return false;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kVariable, QString::number(lock.get()) + ' ' + QString::fromStdString(slot));
  QProcess process;
  process.setProgram(QFile::decodeName(QByteArray::fromStdString(executablePath)));
  process.setProcessEnvironment(environment);
  return process.startDetached();
}

std::optional<CopyHandover> TakeCopyHandover() {
  const char* value = std::getenv(kVariable);
  if (value == nullptr) return std::nullopt;
  const std::string handover = value;
  ::unsetenv(kVariable);
  int fd = -1;
  const auto [end, error] = std::from_chars(handover.data(), handover.data() + handover.size(), fd);
  // Descriptors 0 to 2 are rejected, and the number must be followed by a space: "7 a3" gives
  // descriptor 7 and slot "a3".
  if (error != std::errc() || fd < 3 || end == handover.data() + handover.size() || *end != ' ')
    return std::nullopt;
  FileDescriptor lock(::fcntl(fd, F_GETFD) >= 0 ? fd : -1);
  // Close-on-exec stops the lock from passing on to any process this one starts.
  if (!lock.valid() || ::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) return std::nullopt;
  return CopyHandover{std::move(lock), std::string(end + 1, handover.data() + handover.size())};
}
