#include "platform/ui/dialogs/qt_modal_ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include "platform/ui/dialogs/file_dialog_fit.h"
#include "platform/ui/dialogs/font_dialog.h"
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

// A message box that stands in the middle of the screen rather than over its
// parent. It takes its final size while being shown, so it is placed then.
// Its text is plain text: a path or a search text shows exactly as written.
class CentredMessageBox : public QMessageBox {
 public:
  CentredMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
      : QMessageBox(icon, title, QString(), NoButton, parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    CentreOnScreen(this);
  }
};

void ShowOkBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  CentredMessageBox box(icon, QApplication::applicationName(), text, parent);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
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

// Qt's file dialog as the Windows one behaves: a typed name without an
// extension gets the one of the file type chosen; a name that names a
// folder as typed enters it, and in the open dialog one that names a file
// opens it; the save dialog refuses a name in a folder that does not exist
// instead of returning it. Its columns fit what they show.
class FileDialog : public QFileDialog {
 public:
  FileDialog(QWidget* parent, const FileDialogRequest& request, AcceptMode mode)
      : QFileDialog(parent, request.title, request.folder) {
    setObjectName(mode == AcceptOpen ? "OpenDialog" : "SaveDialog");
    setOption(DontUseNativeDialog);
    UseJapaneseFileDetails(*this);
    FitFileDialogToContents(*this);
    setOption(HideNameFilterDetails);
    setAcceptMode(mode);
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    QStringList filters;
    for (const QString& entry : request.filters) filters << QtNameFilter(entry);
    setNameFilters(filters);
    if (!filters.isEmpty()) selectNameFilter(filters.first());
    const QString fallback = request.defaultSuffix;
    setDefaultSuffix(filters.isEmpty() ? fallback : SuffixOfType(filters.first(), fallback));
    connect(this, &QFileDialog::filterSelected, this, [this, fallback](const QString& filter) {
      setDefaultSuffix(SuffixOfType(filter, fallback));
    });
    if (!request.fileName.isEmpty()) selectFile(request.fileName);
  }

 protected:
  void accept() override {
    const QString suffix = defaultSuffix();
    if (TypedNameIsTakenAsTyped()) setDefaultSuffix(QString());
    if (acceptMode() == AcceptSave && !FolderOfChoiceExists()) {
      setDefaultSuffix(suffix);
      return;
    }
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
    const QFileInfo typed(directory().absoluteFilePath(name->text()));
    return typed.isDir() || (acceptMode() == AcceptOpen && typed.isFile());
  }

  bool FolderOfChoiceExists() {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return true;
    const QFileInfo chosen(files.first());
    if (chosen.isDir() || chosen.absoluteDir().exists()) return true;
    QMessageBox box(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setText(QDir::toNativeSeparators(chosen.absolutePath()) +
                QStringLiteral("\nパスが存在しません。\nパスを確認してください。"));
    box.exec();
    return false;
  }
};

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode) {
  FileDialog dialog(parent, request, mode);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace

QString ErrorBoxText(const QString& text) {
  if (!text.isEmpty() && text.back() > QLatin1Char('.')) return text + QLatin1Char('.');
  return text;
}

QString QtNameFilter(const QString& entry) {
  std::optional<QStringList> patterns = PatternsAtEnd(entry);
  if (!patterns) return entry;
  for (QString& pattern : *patterns)
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
  // The dialog hides the last parenthesised part, so the entry shows whole.
  return entry + QStringLiteral(" (") + patterns->join(QLatin1Char(' ')) + QLatin1Char(')');
}

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

void QtModalUi::ShowError(QWidget* parent, const QString& text) {
  ShowOkBox(parent, QMessageBox::Critical, ErrorBoxText(text));
}

void QtModalUi::ShowMessage(QWidget* parent, const QString& text) {
  ShowOkBox(parent, QMessageBox::NoIcon, text);
}

ModalUi::CloseAnswer QtModalUi::AskSaveBeforeClose(QWidget* parent, const QString& text) {
  CentredMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text, parent);
  QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return CloseAnswer::Yes;
  if (box.clickedButton() == no) return CloseAnswer::No;
  return CloseAnswer::Cancel;
}

bool QtModalUi::AskYesNo(QWidget* parent, const QString& text) {
  CentredMessageBox box(QMessageBox::Warning, QStringLiteral("確認"), text, parent);
  QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

ModalUi::RecoveryAnswer QtModalUi::AskRestoreRecovery(QWidget* parent, const QString& text) {
  CentredMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text, parent);
  QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  // Its role is none that Esc or the close box would take for an answer:
  // the copy is thrown away only when the user says so.
  QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::DestructiveRole);
  box.setDefaultButton(yes);
  box.exec();
  if (box.clickedButton() == yes) return RecoveryAnswer::Restore;
  if (box.clickedButton() == no) return RecoveryAnswer::Discard;
  return RecoveryAnswer::Unanswered;
}

std::optional<QString> QtModalUi::GetOpenFileName(QWidget* parent,
                                                  const FileDialogRequest& request) {
  return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtModalUi::GetSaveFileName(QWidget* parent,
                                                  const FileDialogRequest& request) {
  return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

bool QtModalUi::ChooseFont(QWidget* parent, TFont& font) {
  return ExecuteFontDialog(parent, font);
}

void QtModalUi::ExecuteDialog(QDialog& dialog) {
  dialog.exec();
}
