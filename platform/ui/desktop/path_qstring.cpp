#include "platform/ui/desktop/path_qstring.h"

#include <dirent.h>
#include <unistd.h>

#include <QFile>
#include <memory>

#include "platform/core/app_error.h"
#include "platform/core/files/file_exists.h"
#include "platform/core/paths/path_bytes.h"
#include "platform/core/paths/path_text.h"

namespace {

std::string ToBytes(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The entries of the folder whose names Qt shows as `shownName`.
std::vector<std::string> EntriesShownAs(const std::string& folder, const QString& shownName) {
  std::vector<std::string> found;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                                ::closedir);
  if (!dir) return found;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (QFile::decodeName(entry->d_name) == shownName) found.emplace_back(entry->d_name);
  }
  return found;
}

// Whether a file URL's host names this computer.
bool IsThisComputer(const QString& host) {
  if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
    return true;
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return false;
  return host.compare(QString::fromLocal8Bit(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString FromPath(std::string_view path) {
  const std::string shown = PathForDisplay(path);
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QString ToDialogPath(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromDialog(const QString& chosen) {
  const std::string path = ToBytes(QFile::encodeName(chosen));
  if (!chosen.contains(QChar::ReplacementCharacter) || FileExists(path)) return path;
  const std::string folder = ExtractFilePath(path);
  const QString name = QFile::decodeName(QByteArray::fromStdString(ExtractFileName(path)));
  const std::vector<std::string> entries = EntriesShownAs(folder, name);
  return entries.size() == 1 ? folder + entries.front() : path;
}

std::string PathFromUrl(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  if (!IsThisComputer(url.host())) {
    throw AppError(
        (url.toDisplayString() + QStringLiteral(" は別のコンピューターのファイルのため開けません"))
            .toStdString());
  }
  // The encoded path keeps bytes that are not UTF-8 as their %XX escapes,
  // where the decoded one would have U+FFFD.
  return ToBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}
