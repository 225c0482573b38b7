#pragma once
// The real modal boxes and dialogs: Qt message boxes, Qt's own file dialogs
// (file_dialog.h) and the program's font dialog.

#include <QString>

#include "platform/ui/dialogs/modal_ui.h"

class QtModalUi : public ModalUi {
 public:
  void ShowError(QWidget* parent, const QString& text) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  CloseAnswer AskSaveBeforeClose(QWidget* parent, const QString& text) override;
  bool AskYesNo(QWidget* parent, const QString& text) override;
  RecoveryAnswer AskRestoreRecovery(QWidget* parent, const QString& text) override;
  std::optional<std::string> GetOpenFileName(QWidget* parent,
                                             const FileDialogRequest& request) override;
  std::optional<std::string> GetSaveFileName(QWidget* parent,
                                             const FileDialogRequest& request) override;
  bool ChooseFont(QWidget* parent, TFont& font) override;
  void ExecuteDialog(QDialog& dialog) override;
};

// The error box's text: `text` with "." added when its last character sorts
// after ".", so that "…ません。" becomes "…ません。.".
QString ErrorBoxText(const QString& text);

// Moves a top-level window so that it stands in the middle of its screen.
void CentreOnScreen(QWidget* window);
