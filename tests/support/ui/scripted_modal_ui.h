#pragma once
// Answers the program's modal boxes and dialogs from a script and records
// what was shown, so widget tests run without a person.

#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/dialogs/modal_ui.h"
#include "platform/ui/dialogs/qt_modal_ui.h"

class ScriptedModalUi : public ModalUi {
 public:
  std::vector<QString> errors;  // as shown, "." added
  std::vector<QString> messages;
  std::vector<QString> closeQuestions;
  std::vector<QString> yesNoQuestions;
  std::vector<QString> recoveryQuestions;
  std::vector<FileDialogRequest> openRequests;
  std::vector<FileDialogRequest> saveRequests;
  std::vector<TFont> fontDialogStarts;
  std::vector<QString> dialogs;  // object names of the program's own boxes

  std::deque<CloseAnswer> closeAnswers;
  std::deque<bool> yesNoAnswers;                       // none left = "いいえ"
  std::deque<RecoveryAnswer> recoveryAnswers;          // none left = Discard
  std::deque<std::optional<std::string>> openAnswers;  // nothing = cancelled
  std::deque<std::optional<std::string>> saveAnswers;
  std::deque<std::optional<TFont>> fontAnswers;
  // Each acts on one of the program's own boxes while it is shown, as a
  // person would; a box left open is then closed.
  std::deque<std::function<void(QDialog&)>> dialogActions;

  // Records the text as the error box shows it.
  void ShowError(QWidget*, const QString& text) override { errors.push_back(ErrorBoxText(text)); }
  void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text); }
  CloseAnswer AskSaveBeforeClose(QWidget*, const QString& text) override {
    closeQuestions.push_back(text);
    return Next(closeAnswers, CloseAnswer::Cancel);
  }
  bool AskYesNo(QWidget*, const QString& text) override {
    yesNoQuestions.push_back(text);
    return Next(yesNoAnswers, false);
  }
  RecoveryAnswer AskRestoreRecovery(QWidget*, const QString& text) override {
    recoveryQuestions.push_back(text);
    return Next(recoveryAnswers, RecoveryAnswer::Discard);
  }
  std::optional<std::string> GetOpenFileName(QWidget*, const FileDialogRequest& request) override {
    openRequests.push_back(request);
    return Next(openAnswers, std::optional<std::string>());
  }
  std::optional<std::string> GetSaveFileName(QWidget*, const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    return Next(saveAnswers, std::optional<std::string>());
  }
  bool ChooseFont(QWidget*, TFont& font) override {
    fontDialogStarts.push_back(font);
    const std::optional<TFont> choice = Next(fontAnswers, std::optional<TFont>());
    if (!choice) return false;
    font = *choice;
    return true;
  }
  void ExecuteDialog(QDialog& dialog) override {
    dialogs.push_back(dialog.objectName());
    dialog.show();
    if (const auto act = Next(dialogActions, std::function<void(QDialog&)>())) act(dialog);
    if (dialog.isVisible()) dialog.reject();
  }

 private:
  // The next scripted answer, or `answer` when none is left.
  template <class T>
  static T Next(std::deque<T>& queue, T answer) {
    if (!queue.empty()) {
      answer = std::move(queue.front());
      queue.pop_front();
    }
    return answer;
  }
};
