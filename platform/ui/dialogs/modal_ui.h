#pragma once
// Every modal interaction of the program goes through this interface, so
// tests can answer it without a person. QtModalUi is the real one.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "platform/core/window/font.h"

class QDialog;
class QWidget;

struct FileDialogRequest {
  QString title;
  QStringList filters;    // "description (*.ext)" entries, the first selected
  QString defaultSuffix;  // for a typed name without extension under a type of
                          // several patterns or of every file; a type of one
                          // "*.ext" pattern gives its own
  std::string folder;     // initial folder (file system bytes), empty for the current one
  std::string fileName;   // initial file name or path (bytes), may be empty
};

class ModalUi {
 public:
  enum class CloseAnswer { Yes, No, Cancel };
  // Unanswered: the box closed without a button, as when the program is
  // told to end while it is shown.
  enum class RecoveryAnswer { Restore, Discard, Unanswered };

  virtual ~ModalUi() = default;

  // The error box: application title, stop icon, OK; it adds "." to the text
  // as ErrorBoxText does.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // ShowMessage: application title, no icon, OK, centred on the screen.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // The close question: "確認", question icon, Yes / No / Cancel.
  virtual CloseAnswer AskSaveBeforeClose(QWidget* parent, const QString& text) = 0;
  // A question: "確認", warning icon, "はい(&Y)" and "いいえ(&N)", the latter
  // the default and Esc's answer. True for "はい(&Y)".
  virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
  // The offer of a recovery copy at start: "確認", question icon, "はい(&Y)"
  // (the default, Restore) and "いいえ(&N)" (Discard); neither Esc nor the
  // close box answers it.
  virtual RecoveryAnswer AskRestoreRecovery(QWidget* parent, const QString& text) = 0;
  // File dialogs: the path chosen, as the file system's bytes; nothing when
  // cancelled.
  virtual std::optional<std::string> GetOpenFileName(QWidget* parent, const FileDialogRequest&) = 0;
  virtual std::optional<std::string> GetSaveFileName(QWidget* parent, const FileDialogRequest&) = 0;
  // The font dialog, opened on `font`; true (and `font` changed) only on OK.
  virtual bool ChooseFont(QWidget* parent, TFont& font) = 0;
  // One of the program's own boxes (the About box), shown modally until it
  // is closed.
  virtual void ExecuteDialog(QDialog& dialog) = 0;
};
