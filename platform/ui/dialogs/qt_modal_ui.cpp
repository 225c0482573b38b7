/*
 * Implements ModalUi with Qt: message boxes built on CentredMessageBox, file dialogs through
 * RunFileDialog, and the font dialog through ExecuteFontDialog. Each box is a local object run
 * with exec(). The answer is read afterwards from the button that was clicked, and a null button
 * means the box closed without one.
 */
#include "platform/ui/dialogs/qt_modal_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "platform/ui/dialogs/file_dialog.h"
#include "platform/ui/dialogs/font_dialog.h"

namespace {

// A message box that stands in the middle of the screen rather than over its
// parent. It takes its final size while being shown, so it is placed then.
// Its text is plain text: a path or a search text shows exactly as written.
class CentredMessageBox : public QMessageBox {
 public:
  CentredMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
      : QMessageBox(icon, title, QString(), NoButton, parent) {
    // The format is set before the text, so Qt never guesses rich text from tags in it.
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

}  // namespace

QString ErrorBoxText(const QString& text) {
  // The comparison is by UTF-16 code unit. A final "。" or digit sorts after "." and gets one, so
  // "Error 5" becomes "Error 5."; a text ending in "." or "!" is left alone, as is an empty one.
  if (!text.isEmpty() && text.back() > QLatin1Char('.')) return text + QLatin1Char('.');
  return text;
}

void CentreOnScreen(QWidget* window) {
  // A window not yet placed on a screen uses the primary one; with no screen at all, the window is
  // left where it is.
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame rectangle is centred, so the title bar counts, and the available area excludes
  // panels.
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
  // Esc and the close box both answer Cancel; any other way out without a button also gives Cancel
  // below.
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
  // No is both the default and Esc's answer, so only a click on Yes returns true.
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
  // A null clicked button, as when the box closes without an answer, ends up here.
  return RecoveryAnswer::Unanswered;
}

std::optional<std::string> QtModalUi::GetOpenFileName(QWidget* parent,
                                                      const FileDialogRequest& request) {
  return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtModalUi::GetSaveFileName(QWidget* parent,
                                                      const FileDialogRequest& request) {
  return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

bool QtModalUi::ChooseFont(QWidget* parent, TFont& font) {
  return ExecuteFontDialog(parent, font);
}

void QtModalUi::ExecuteDialog(QDialog& dialog) {
  // The dialog's result is not passed on.
  dialog.exec();
}
