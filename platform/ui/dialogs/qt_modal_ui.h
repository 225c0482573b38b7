#pragma once
// The real modal boxes and dialogs: Qt message boxes, Qt's own file dialogs
// and the program's font dialog.

#include <QString>

#include "platform/ui/dialogs/modal_ui.h"

class QtModalUi : public ModalUi {
 public:
  void ShowError(QWidget* parent, const QString& text) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  CloseAnswer AskSaveBeforeClose(QWidget* parent, const QString& text) override;
  bool AskYesNo(QWidget* parent, const QString& text) override;
  RecoveryAnswer AskRestoreRecovery(QWidget* parent, const QString& text) override;
  std::optional<QString> GetOpenFileName(QWidget* parent,
                                         const FileDialogRequest& request) override;
  std::optional<QString> GetSaveFileName(QWidget* parent,
                                         const FileDialogRequest& request) override;
  bool ChooseFont(QWidget* parent, TFont& font) override;
  void ExecuteDialog(QDialog& dialog) override;
};

// The error box's text: `text` with "." added when its last character sorts
// after ".", so that "…ません。" becomes "…ません。.".
QString ErrorBoxText(const QString& text);

// A file dialog filter as Qt takes it: the entry "description (patterns)"
// is shown as it stands, and the pattern "*.*" matches every file, as it
// does on Windows, names without an extension included.
QString QtNameFilter(const QString& entry);

// Moves a top-level window so that it stands in the middle of its screen.
void CentreOnScreen(QWidget* window);
