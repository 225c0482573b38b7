#include "platform/ui/desktop/path_qstring.h"

#include <unistd.h>

#include "platform/core/app_error.h"
#include "platform/core/paths/path_text.h"

namespace {

std::string ToBytes(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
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
