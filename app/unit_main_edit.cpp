// The Edit menu's clipboard and selection commands, and the editor's
// right-click menu that offers them.
#include <QClipboard>
#include <QGuiApplication>

#include "app/unit_main.h"
#include "platform/core/app_error.h"
#include "platform/ui/editor/edit_context_menu.h"
#include "platform/ui/editor/mime_plain_text.h"
#include "platform/ui/editor/rich_edit.h"

// Cut and Copy act only on a selection; without one they do nothing.
void TForm_Main::MMenu_Edit_CutClick() {
  if (REdit_Main->textCursor().hasSelection()) REdit_Main->cut();
}

void TForm_Main::MMenu_Edit_CopyClick() {
  if (REdit_Main->textCursor().hasSelection()) REdit_Main->copy();
}

void TForm_Main::MMenu_Edit_PasteClick() {
  // Paste takes only plain text from the clipboard, so nothing happens when it holds none; a
  // refused insert throws AppError, which the menu action's Guard receives.
  const std::optional<QString> text = PlainTextOf(QGuiApplication::clipboard()->mimeData());
  if (!text) return;
  if (!REdit_Main->ReplaceSelectionUndoable(*text)) {
    throw AppError(TRichEdit::kInsertErrorMessage);
  }
}

void TForm_Main::MMenu_Edit_DeleteClick() {
  // The cursor is a copy, so writing it back puts the editor's caret where the removal left it.
  QTextCursor cursor = REdit_Main->textCursor();
  if (!cursor.hasSelection()) return;
  cursor.removeSelectedText();
  REdit_Main->setTextCursor(cursor);
}

void TForm_Main::MMenu_Edit_SelectAllClick() {
  REdit_Main->selectAll();
}

void TForm_Main::REdit_MainContextPopup(const QPoint& position) {
  // The menu's states are read when it opens, and its items trigger the Edit menu's actions, which
  // go through the same guarded handlers; Undo alone calls the editor directly.
  EditMenuCommands commands;
  commands.canUndo = REdit_Main->CanUndo();
  commands.hasSelection = REdit_Main->textCursor().hasSelection();
  commands.canPaste = PlainTextOf(QGuiApplication::clipboard()->mimeData()).has_value();
  commands.deleteKeys = MMenu_Edit_Delete->shortcut();
  commands.undo = [this] { REdit_Main->Undo(); };
  commands.cut = [this] { MMenu_Edit_Cut->trigger(); };
  commands.copy = [this] { MMenu_Edit_Copy->trigger(); };
  commands.paste = [this] { MMenu_Edit_Paste->trigger(); };
  commands.remove = [this] { MMenu_Edit_Delete->trigger(); };
  commands.selectAll = [this] { MMenu_Edit_SelectAll->trigger(); };
  // The position is in viewport coordinates, so it is mapped to the screen.
  ExecEditContextMenu(commands, REdit_Main, REdit_Main->viewport()->mapToGlobal(position));
}
