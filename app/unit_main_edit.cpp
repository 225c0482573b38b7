// The Edit menu's clipboard and selection commands.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/unit_main.h"
#include "platform/core/app_error.h"
#include "platform/ui/rich_edit.h"

void TForm_Main::MMenu_Edit_CutClick() {
  if (REdit_Main->textCursor().hasSelection()) REdit_Main->cut();
}

void TForm_Main::MMenu_Edit_CopyClick() {
  if (REdit_Main->textCursor().hasSelection()) REdit_Main->copy();
}

void TForm_Main::MMenu_Edit_PasteClick() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return;
  if (!REdit_Main->ReplaceSelectionUndoable(data->text())) {
    throw AppError(TRichEdit::kInsertErrorMessage);
  }
}

void TForm_Main::MMenu_Edit_DeleteClick() {
  QTextCursor cursor = REdit_Main->textCursor();
  if (!cursor.hasSelection()) return;
  cursor.removeSelectedText();
  REdit_Main->setTextCursor(cursor);
}

void TForm_Main::MMenu_Edit_SelectAllClick() {
  REdit_Main->selectAll();
}
