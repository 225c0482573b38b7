#include "platform/ui/dialogs/file_dialog.h"

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

#include "platform/core/paths/path_bytes.h"
#include "platform/ui/desktop/path_qstring.h"
#include "platform/ui/dialogs/dialog_paths.h"
#include "platform/ui/dialogs/file_dialog_fit.h"
#include "platform/ui/dialogs/japanese_file_details.h"

namespace {

// The patterns in the parentheses that end a filter entry; nothing when it
// ends in none.
std::optional<QStringList> PatternsAtEnd(const QString& entry) {
  static const QRegularExpression patternsAtEnd(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  const QRegularExpressionMatch match = patternsAtEnd.match(entry);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The extension a typed name without one gets under the file type `filter`
// (as QtNameFilter gives it): the type's one "*.ext" pattern, or `fallback`
// for a type of several patterns or of every file.
QString SuffixOfType(const QString& filter, const QString& fallback) {
  const QStringList patterns = PatternsAtEnd(filter).value_or(QStringList());
  static const QRegularExpression oneExtension(QStringLiteral("^\\*\\.([^*?\\[\\].]+)$"));
  const QRegularExpressionMatch match =
      patterns.size() == 1 ? oneExtension.match(patterns.first()) : QRegularExpressionMatch();
  return match.hasMatch() ? match.captured(1) : fallback;
}

// What a path (file system bytes) names.
enum class Entry { kNone, kFolder, kFile };

Entry EntryAt(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return Entry::kNone;
  return S_ISDIR(status.st_mode) ? Entry::kFolder : Entry::kFile;
}

class FileDialog : public QFileDialog {
 public:
  FileDialog(QWidget* parent, const FileDialogRequest& request, AcceptMode mode)
      : QFileDialog(parent, request.title),
        paths_(request.folder, ExtractFileName(request.fileName)) {
    setObjectName(mode == AcceptOpen ? "OpenDialog" : "SaveDialog");
    setOption(DontUseNativeDialog);
    UseJapaneseFileDetails(*this);
    FitFileDialogToContents(*this);
    setOption(HideNameFilterDetails);
    setAcceptMode(mode);
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    if (!paths_.Folder().isEmpty()) setDirectory(paths_.Folder());
    QStringList filters;
    for (const QString& entry : request.filters) filters << QtNameFilter(entry);
    setNameFilters(filters);
    if (!filters.isEmpty()) selectNameFilter(filters.first());
    const QString fallback = request.defaultSuffix;
    setDefaultSuffix(filters.isEmpty() ? fallback : SuffixOfType(filters.first(), fallback));
    connect(this, &QFileDialog::filterSelected, this, [this, fallback](const QString& filter) {
      setDefaultSuffix(SuffixOfType(filter, fallback));
    });
    if (!paths_.Name().isEmpty()) selectFile(paths_.Name());
  }

  // The path chosen, once the dialog is accepted.
  std::optional<std::string> Chosen() const {
    const QStringList files = selectedFiles();
    if (result() != Accepted || files.isEmpty()) return std::nullopt;
    return paths_.PathOf(files.first());
  }

  // Leaves what Qt remembers of the dialog (the next dialog's folder, the
  // list of folders visited) on folders that outlive it.
  void ForgetHeldFolder() {
    if (!paths_.HoldsFolderOpen()) return;
    QStringList visited;
    for (const QString& folder : history()) visited << paths_.FolderToRemember(folder);
    visited.removeDuplicates();
    setHistory(visited);
    setDirectory(paths_.FolderToRemember(directory().absolutePath()));
  }

 protected:
  void accept() override {
    const QString suffix = defaultSuffix();
    if (TypedNameIsTakenAsTyped()) setDefaultSuffix(QString());
    const QStringList files = selectedFiles();
    const std::string chosen = files.isEmpty() ? std::string() : paths_.PathOf(files.first());
    if (acceptMode() == AcceptSave && !files.isEmpty() && !FolderExists(chosen, files.first())) {
      setDefaultSuffix(suffix);
      return;
    }
    // A path Qt cannot name (bytes that are not UTF-8) Qt cannot check
    // either: it is checked here.
    if (!files.isEmpty() && QFile::encodeName(files.first()).toStdString() != chosen &&
        AcceptedAsBytes(chosen))
      return;
    const QDir folder = directory();
    QFileDialog::accept();
    if (!isVisible()) return;
    // Still open: names get the extension again, and in a folder just
    // entered nothing stays selected from the one left, which Qt would
    // take with the next typed name.
    setDefaultSuffix(suffix);
    if (directory() != folder) {
      if (auto* files = findChild<QAbstractItemView*>(QStringLiteral("listView")))
        files->selectionModel()->clearSelection();
    }
  }

 private:
  // A typed name that names a folder as typed, or in the open dialog a file,
  // gets no extension.
  bool TypedNameIsTakenAsTyped() const {
    const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr || name->text().isEmpty()) return false;
    const Entry typed = EntryAt(paths_.PathOf(directory().absoluteFilePath(name->text())));
    return typed == Entry::kFolder || (acceptMode() == AcceptOpen && typed == Entry::kFile);
  }

  // Whether the folder of `path` (shown as `shown`) exists; when it does not,
  // the user is told so.
  bool FolderExists(const std::string& path, const QString& shown) {
    if (EntryAt(path) == Entry::kFolder || EntryAt(ExtractFilePath(path)) == Entry::kFolder)
      return true;
    QMessageBox box(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setText(QDir::toNativeSeparators(QFileInfo(shown).absolutePath()) +
                QStringLiteral("\nパスが存在しません。\nパスを確認してください。"));
    box.exec();
    return false;
  }

  // Accepts a chosen path Qt cannot name as Qt would: in the open dialog an
  // existing file, in the save dialog a new one or, after the question Qt
  // asks, an existing one. False when it is left to Qt (a folder, a file
  // that is not there to open), which then tells the user.
  bool AcceptedAsBytes(const std::string& path) {
    const Entry entry = EntryAt(path);
    if (entry == Entry::kFolder) return false;
    if (acceptMode() == AcceptOpen) {
      if (entry != Entry::kFile) return false;
    } else if (entry == Entry::kFile && !ReplaceAgreed(path)) {
      return true;
    }
    QDialog::accept();
    return true;
  }

  bool ReplaceAgreed(const std::string& path) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), QString(),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setText(QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                    .arg(FromPath(ExtractFileName(path))));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }

  DialogPaths paths_;
};

}  // namespace

std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
  FileDialog dialog(parent, request, mode);
  dialog.exec();
  std::optional<std::string> chosen = dialog.Chosen();
  dialog.ForgetHeldFolder();
  return chosen;
}

QString QtNameFilter(const QString& entry) {
  std::optional<QStringList> patterns = PatternsAtEnd(entry);
  if (!patterns) return entry;
  for (QString& pattern : *patterns)
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
  // The dialog hides the last parenthesised part, so the entry shows whole.
  return entry + QStringLiteral(" (") + patterns->join(QLatin1Char(' ')) + QLatin1Char(')');
}
