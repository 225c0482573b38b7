// Find, Find Next, Replace and Replace All over the editor's text.
#include <QScrollBar>

#include "app/unit_main.h"
#include "platform/core/codepage/code_page.h"
#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/dialogs/modal_ui.h"
#include "platform/ui/editor/rich_edit.h"
#include "platform/ui/look/busy_cursor.h"
#include "search/search_text.h"

namespace {

SearchOptions OptionsOf(const FindReplaceDialogBase& dialog) {
  return SearchOptions{dialog.Options().testFlag(frMatchCase)};
}

QString NotFoundMessage(const std::string& findText) {
  return QStringLiteral("検索文字列 ") + QChar('"') + FromLocal(findText) + QChar('"') +
         QStringLiteral(" を見つけられませんでした。");
}

}  // namespace

bool TForm_Main::SearchNext(const std::string& findText, SearchOptions options) {
  // The search goes on after the selection, or from the caret.
  const ByteSelection selection = REdit_Main->SelectionBytes();
  const auto start = static_cast<std::size_t>(selection.start + selection.length);
  const std::optional<std::size_t> found =
      SearchForward(REdit_Main->LinesText(), start, findText, options);
  if (!found) return false;
  REdit_Main->SelectBytes(static_cast<int>(*found), static_cast<int>(findText.size()));
  ScrollCaretToTop();
  return true;
}

void TForm_Main::ScrollCaretToTop() {
  const int line = REdit_Main->LineFromChar(-1);
  const int top = REdit_Main->FirstVisibleLine();
  REdit_Main->LineScroll(line - top);
}

void TForm_Main::TBtn_FindClick() {
  FindDialog_->Execute();
}

void TForm_Main::TBtn_ReplaceClick() {
  ReplaceDialog_->Execute();
}

void TForm_Main::FindWithDialog(const FindReplaceDialogBase& dialog) {
  if (!SearchNext(dialog.FindText(), OptionsOf(dialog))) {
    ShowInformation(NotFoundMessage(dialog.FindText()));
  }
}

void TForm_Main::FindDialogFind() {
  FindWithDialog(*FindDialog_);
}

void TForm_Main::ReplaceDialogFind() {
  FindWithDialog(*ReplaceDialog_);
}

void TForm_Main::MMenu_Edit_FindNextClick() {
  if (FindDialog_->FindText().empty()) return;
  FindDialogFind();
}

void TForm_Main::ReplaceDialogReplace() {
  if (ReplaceDialog_->Options().testFlag(frReplace)) {
    if (REdit_Main->SelLength() > 0) REdit_Main->SetSelText(ReplaceDialog_->ReplaceText());
    FindWithDialog(*ReplaceDialog_);
    return;
  }

  // Replace All: one pass over the text gives what replacing the matches one
  // by one from the start would, and the editor takes the result at once,
  // as one step of Undo.
  std::size_t count = 0;
  {
    const int saved = REdit_Main->SelStart();
    BusyCursor hourglass;
    const std::string& findText = ReplaceDialog_->FindText();
    const std::vector<std::size_t> occurrences =
        FindOccurrences(REdit_Main->LinesText(), findText, OptionsOf(*ReplaceDialog_));
    count = occurrences.size();
    if (count > 0) {
      REdit_Main->ReplaceBytesAt(occurrences, findText.size(), ReplaceDialog_->ReplaceText(),
                                 saved);
    } else {
      REdit_Main->SelectBytes(saved, 0);
    }
    // The caret's line is shown from its first column, wherever the view
    // stood before the text was replaced.
    REdit_Main->horizontalScrollBar()->setValue(0);
  }
  ShowInformation(QString::number(count) + QStringLiteral(" 個の文字列を置換しました。"));
}
