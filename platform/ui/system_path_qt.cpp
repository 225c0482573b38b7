/*
 * Turns a desktop path into local text through UTF-8, raising AppError when the code page cannot
 * hold it.
 */
#include "platform/ui/system_path_qt.h"

#include "platform/core/app_error.h"
#include "platform/core/system_path.h"

std::string LocalPathFromDesktop(const QString& path, std::string_view utf8Template) {
  const QByteArray name = path.toUtf8();
  if (auto local = SystemPathToLocal(std::string_view(name.constData(), name.size()))) {
    return *local;
  }
  std::string message(utf8Template);
  const std::size_t slot = message.find("%s");
  // Only the first "%s" takes the path; a template without one is raised unchanged.
  if (slot != std::string::npos) message.replace(slot, 2, name.constData(), name.size());
  throw AppError(message);
}
