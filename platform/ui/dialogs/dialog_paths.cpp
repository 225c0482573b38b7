/*
 * Converts between file system bytes and the strings Qt's dialog shows. The constructor picks how
 * the folder and name are shown, opening the folder when Qt cannot name it. PathOf and
 * FolderToRemember map the dialog's strings back to bytes by that same shown prefix.
 */
#include "platform/ui/dialogs/dialog_paths.h"

#include <fcntl.h>

#include <QFile>
#include <utility>

namespace {

std::string Bytes(const QString& text) {
  const QByteArray bytes = QFile::encodeName(text);
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString Shown(const std::string& bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Whether Qt's form of `bytes` names them: only UTF-8 does.
bool QtNamesExactly(const std::string& bytes) {
  return Bytes(Shown(bytes)) == bytes;
}

}  // namespace

DialogPaths::DialogPaths(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)), shownName_(Shown(name_)) {
  // The trailing '/' lets PathOf compare a chosen path's folder with this one as a prefix; an
  // empty folder stays empty.
  if (!folder_.empty() && !folder_.ends_with('/')) folder_ += '/';
  shownFolder_ = Shown(folder_);
  if (QtNamesExactly(folder_)) return;
  // When opening fails, the folder stays shown by Qt's lossy form of its name.
  openFolder_ = FileDescriptor(::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (openFolder_.valid())
    shownFolder_ = QStringLiteral("/proc/self/fd/%1/").arg(openFolder_.get());
}

std::string DialogPaths::PathOf(const QString& chosen) const {
  const QString folder = chosen.left(chosen.lastIndexOf(QLatin1Char('/')) + 1);
  const QString name = chosen.mid(folder.size());
  std::string path;
  if (!shownFolder_.isEmpty() && folder.startsWith(shownFolder_)) {
    // Only the shown prefix is swapped: /proc/self/fd/7/sub/ becomes folder_ followed by the bytes
    // of sub/.
    path = folder_ + Bytes(folder.mid(shownFolder_.size()));
  } else {
    path = Bytes(folder);
  }
  // An empty name never matches, so a chosen folder gets no stored name appended.
  return path + (!name.isEmpty() && name == shownName_ ? name_ : Bytes(name));
}

QString DialogPaths::FolderToRemember(const QString& shown) const {
  if (!HoldsFolderOpen() || !(shown + QLatin1Char('/')).startsWith(shownFolder_)) return shown;
  std::string folder = PathOf(shown + QLatin1Char('/'));
  // Each pass drops the last component, pop_back taking its trailing '/' and erase cutting after
  // the previous one, until Qt can name the rest or only "/" is left.
  while (folder.size() > 1 && !QtNamesExactly(folder)) {
    folder.pop_back();
    folder.erase(folder.rfind('/') + 1);
  }
  return Shown(folder);
}
