// The document state and the file commands: New, Open, Save, Save As.
#include <QStringList>
#include <tuple>

#include "app/unit_main.h"
#include "platform/core/app_error.h"
#include "platform/core/codepage/local_text.h"
#include "platform/core/files/file_exists.h"
#include "platform/core/files/file_identity.h"
#include "platform/core/paths/path_bytes.h"
#include "platform/core/recovery/interrupted_save_copy.h"
#include "platform/ui/desktop/literal_text.h"
#include "platform/ui/desktop/path_qstring.h"
#include "platform/ui/dialogs/modal_ui.h"
#include "platform/ui/editor/rich_edit.h"
#include "platform/ui/look/busy_cursor.h"
#include "platform/ui/recovery/recovery_keeper.h"
#include "text/utf8_file.h"

namespace {

FileDialogRequest DocumentDialog(const QString& title, const std::string& folder,
                                 const std::string& fileName) {
  FileDialogRequest request;
  request.title = title;
  request.filters = QStringList{
      QStringLiteral("DTD ファイル (*.dtd)"),   QStringLiteral("JavaScript ファイル (*.js)"),
      QStringLiteral("XUL ファイル (*.xul)"),   QStringLiteral("テキストファイル (*.txt)"),
      QStringLiteral("すべてのファイル (*.*)"),
  };
  request.defaultSuffix = QStringLiteral("dtd");
  request.folder = folder;
  request.fileName = fileName;
  return request;
}

// Appends the decimal digits of `value`, which is not negative.
void AppendDecimal(QString& text, int value) {
  char16_t digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (count > 0) text += QChar(digits[--count]);
}

// The caret panel's text, " column : line", put together at every key.
QString CaretPositionText(int column, int line) {
  QString text;
  text.reserve(24);
  text += u' ';
  AppendDecimal(text, column);
  text += QStringLiteral(" : ");
  AppendDecimal(text, line);
  return text;
}

}  // namespace

void TForm_Main::SetFileName(const std::string& name) {
  FileName_ = name;
  StatusPanels[kPathPanel]->setText(QStringLiteral(" ") + FromPath(FileName_));
  StatusPanels[kPathPanel]->setToolTip(LiteralToolTip(FromPath(FileName_)));
  const std::string shown = Trim(ExtractFileName(name));
  setWindowTitle(LiteralWindowTitle(
      QStringLiteral("Quillmere - [") +
      (shown.empty() ? QStringLiteral("新規ファイル") : FromPath(shown)) + QStringLiteral("]")));
}

void TForm_Main::SetModified(bool flag) {
  Modified_ = flag;
  TBtn_Save->setEnabled(flag);
  StatusPanels[kModifiedPanel]->setText(flag ? QStringLiteral("変更あり") : QStringLiteral(" "));
}

void TForm_Main::UpdateCaretPos() {
  // The panel changes only when the caret moves or the text changes: a key's
  // release after its press leaves it as it is.
  const CaretShown now{REdit_Main->textCursor().selectionEnd(), REdit_Main->TextVersion()};
  if (caretShown_ && *caretShown_ == now) return;
  caretShown_ = now;
  std::tie(caretLine_, caretColumn_) = REdit_Main->SelectionEndLineAndColumn();
  StatusPanels[kCaretPanel]->setText(CaretPositionText(caretColumn_, caretLine_));
}

void TForm_Main::REdit_MainChange() {
  if (!REdit_Main->Modify()) return;
  SetModified(true);
  Recovery_->Changed();
}

void TForm_Main::REdit_MainKeyDown() {
  UpdateCaretPos();
}

void TForm_Main::EditorClick() {
  UpdateCaretPos();
}

bool TForm_Main::SaveOrDiscardChanges(Leaving leaving) {
  if (!Modified_) return true;
  const ModalUi::CloseAnswer answer = ui_.AskSaveBeforeClose(
      this, QStringLiteral("変更した内容が [保存] されていません。\r\n\r\n") +
                (leaving == Leaving::kClosing ? QStringLiteral("終了する前に")
                                              : QStringLiteral("続ける前に")) +
                QStringLiteral(" [保存] しますか？\r\n"));
  if (answer == ModalUi::CloseAnswer::Cancel) return false;
  if (answer == ModalUi::CloseAnswer::No) return true;
  TBtn_SaveClick();
  // Still modified when the save dialog was cancelled or the overwrite declined.
  return !Modified_;
}

void TForm_Main::TBtn_NewClick() {
  if (!SaveOrDiscardChanges(Leaving::kContinuing)) return;
  StoreHistoryPosition();
  REdit_Main->ClearText();
  DocumentFileIdentity_.reset();
  SetFileName({});
  SetModified(false);
  Recovery_->Discard();
}

void TForm_Main::TBtn_OpenClick() {
  const std::string folder = ExtractFilePath(Trim(FileName_));
  if (!folder.empty()) openDialogFolder_ = folder;
  const auto chosen = ui_.GetOpenFileName(
      this, DocumentDialog(QStringLiteral("ファイルを開く"), openDialogFolder_, FileName_));
  ReturnFocus(nullptr);
  if (!chosen) return;
  OpenFile(*chosen);
}

void TForm_Main::TBtn_SaveClick() {
  if (Trim(FileName_).empty()) {
    TBtn_SaveNewClick();
    return;
  }
  SaveFile(FileName_);
}

void TForm_Main::TBtn_SaveNewClick() {
  const std::string folder = ExtractFilePath(Trim(FileName_));
  if (!folder.empty()) saveDialogFolder_ = folder;
  const auto chosen = ui_.GetSaveFileName(
      this,
      DocumentDialog(QStringLiteral("保存するファイル名を指定"), saveDialogFolder_, FileName_));
  // The window manager may leave the focus nowhere once the dialog and its
  // overwrite question are gone.
  ReturnFocus(nullptr);
  if (!chosen) return;
  SaveFile(*chosen);
}

void TForm_Main::OpenFile(const std::string& path) {
  if (!FileExists(path)) return;
  // Read and checked before the close question: a file that will not open
  // shows its error and asks nothing.
  const LoadedEditorText loaded = ReadDocument(path);
  if (!SaveOrDiscardChanges(Leaving::kContinuing)) return;
  ShowLoadedFile(path, loaded);
  // Told once the file shows, so the user knows before any save.
  if (loaded.load.changes.count > 0)
    ui_.ShowMessage(this, QString::fromStdString(LoadChangesMessage(path, loaded.load.changes)));
}

LoadedEditorText TForm_Main::ReadDocument(const std::string& path) {
  BusyCursor hourglass;
  return ReadUtf8FileForEditor(path);
}

void TForm_Main::ShowLoadedFile(const std::string& path, const LoadedEditorText& loaded) {
  BusyCursor hourglass;
  StoreHistoryPosition();
  REdit_Main->SetLoadedText(loaded.load.text, loaded.load.lineWidths);
  DocumentFileIdentity_ = loaded.identity;
  SetFileName(path);
  SetModified(false);
  Recovery_->Discard();
  REdit_Main->SetSelStart(0);
  REdit_Main->ScrollCaret();
  // One Up-arrow key press, handled as a typed key: the caret is at 0 on the
  // first line, so it stays there, but the editor's key-down event runs and
  // refreshes the caret panel as after any key a person presses.
  REdit_Main->PressKey(Qt::Key_Up);
  AddHistoryAndRestorePosition(path);
  EditorClick();
}

bool TForm_Main::ChangedByOthers(const std::string& path) const {
  if (path != FileName_ || !DocumentFileIdentity_) return false;
  const std::optional<FileIdentity> now = FileIdentityAt(path);
  return now && *now != *DocumentFileIdentity_;
}

void TForm_Main::SaveFile(const std::string& path) {
  if (ChangedByOthers(path) &&
      !ui_.AskYesNo(
          this,
          QString::fromStdString(FormatMessageWithPath(
              "ファイル %s は他のプログラムによって変更されています。上書きしますか？", path)))) {
    return;
  }
  try {
    // A file written in place keeps its old bytes as a recovery copy until
    // it is whole again.
    InterruptedSaveCopy oldBytes(Recovery_->FolderForSave());
    DocumentFileIdentity_ = WriteUtf8File(path, REdit_Main->LinesText(), &oldBytes);
  } catch (const RestoredFileError& restored) {
    // The file we knew holds its old bytes again: our own doing, not another
    // program's, so the next save does not ask about it.
    if (DocumentFileIdentity_ == restored.before) DocumentFileIdentity_ = restored.after;
    throw;
  }
  SetFileName(path);
  SetModified(false);
  Recovery_->Discard();
  StoreHistoryPosition();
}
