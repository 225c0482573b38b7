// Find, Find Next (F3), Replace and Replace All through the dialogs' buttons.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "platform/ui/dialogs/find_replace_dialog.h"
#include "platform/ui/editor/rich_edit.h"
#include "support/ui/main_window_fixture.h"

namespace {

class SearchCommandTest : public MainWindowTest {
 protected:
  // Each test starts from a file with known bytes, opened as the program is started, so offsets
  // are counted in the file's bytes.
  TForm_Main& StartWith(const QByteArray& utf8) {
    WriteBytes("doc.txt", utf8);
    return Start({Path("doc.txt")});
  }

  // Types into a dialog's fields and presses one of its buttons.
  void Press(QDialog& dialog, const char* button, const QString& find,
             const QString& replacement = {}, bool matchCase = true) {
    // An ASSERT in this void helper ends only Press. The calling test goes on and fails on its own
    // checks.
    auto* findField = dialog.findChild<QLineEdit*>("FindField");
    ASSERT_NE(findField, nullptr);
    findField->setText(find);
    // Only the Replace dialog has this field, so the same helper serves both dialogs.
    if (auto* replaceField = dialog.findChild<QLineEdit*>("ReplaceField")) {
      replaceField->setText(replacement);
    }
    // Match case is set on every press, true unless a test asks otherwise, so no earlier press
    // carries over.
    dialog.findChild<QCheckBox*>("MatchCaseBox")->setChecked(matchCase);
    auto* target = dialog.findChild<QPushButton*>(button);
    ASSERT_NE(target, nullptr);
    // A real click runs the button's clicked path, as a user's would.
    QTest::mouseClick(target, Qt::LeftButton);
  }

  QString Selected() const { return window->REdit_Main->textCursor().selectedText(); }
};

TEST_F(SearchCommandTest, FindSelectsTheNextOccurrenceAndReportsWhenThereIsNoMore) {
  TForm_Main& form = StartWith("ABC abc\r\n");
  form.TBtn_Find->trigger();
  ASSERT_TRUE(TheFindDialog().isVisible());
  // Case is ignored, so the first match is "ABC" at offset 0.
  Press(TheFindDialog(), "FindNextButton", "abc", {}, false);
  EXPECT_EQ(form.REdit_Main->SelStart(), 0);
  EXPECT_EQ(Selected(), QStringLiteral("ABC"));
  Press(TheFindDialog(), "FindNextButton", "abc", {}, false);
  // The second press goes on from the first match and finds "abc" after "ABC ", at offset 4.
  EXPECT_EQ(form.REdit_Main->SelStart(), 4);
  // A third press finds nothing after offset 4. The search does not wrap to the start, so the
  // message is shown and the selection stays.
  Press(TheFindDialog(), "FindNextButton", "abc", {}, false);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("検索文字列 \"abc\" を見つけられませんでした。"));
  EXPECT_EQ(form.REdit_Main->SelStart(), 4);  // unchanged, no wrap-around
}

TEST_F(SearchCommandTest, FindNextKeyDoesNothingUntilTheFindDialogHasAText) {
  TForm_Main& form = StartWith("x表\\x\r\n");
  form.TBtn_Replace->trigger();
  // Text typed into the Replace dialog does not count: F3 below still does nothing, because it
  // reads the Find dialog's text.
  Press(TheReplaceDialog(), "FindNextButton", "x");
  // The caret is moved back to 0, so any selection F3 makes is measured from the start.
  form.REdit_Main->SetSelStart(0);
  QTest::keyClick(form.REdit_Main, Qt::Key_F3);
  EXPECT_EQ(form.REdit_Main->SelLength(), 0);
  EXPECT_TRUE(ui.messages.empty());

  form.TBtn_Find->trigger();
  Press(TheFindDialog(), "FindNextButton", "\\");
  form.REdit_Main->SetSelStart(0);
  QTest::keyClick(form.REdit_Main, Qt::Key_F3);
  // The "\" inside 表 is no match; the one after it is, at byte 3.
  EXPECT_EQ(form.REdit_Main->SelStart(), 3);
  EXPECT_EQ(Selected(), QStringLiteral("\\"));
}

TEST_F(SearchCommandTest, ReplaceReplacesTheSelectionWhateverItHoldsThenFinds) {
  TForm_Main& form = StartWith("one two one\r\n");
  form.TBtn_Replace->trigger();
  form.REdit_Main->SetSelStart(4);
  form.REdit_Main->SetSelLength(3);  // "two", not an occurrence
  // The selected "two" is replaced although it is not "one". The search then goes on after "1" and
  // selects the "one" at 6 ("one " is 4, "1" is 1, the space is 1).
  Press(TheReplaceDialog(), "ReplaceButton", "one", "1");
  EXPECT_EQ(EditorText(), QStringLiteral("one 1 one\n"));
  EXPECT_EQ(form.REdit_Main->SelStart(), 6);
  EXPECT_EQ(Selected(), QStringLiteral("one"));
  EXPECT_TRUE(form.Modified());
}

TEST_F(SearchCommandTest, ReplaceAllCountsPutsTheCaretBackAndMarksTheDocument) {
  TForm_Main& form = StartWith("aaa bbb aaa bbb aaa\r\nlast aaa");
  // The caret sits at offset 10. After the shorter replacements it is expected at offset 10 again,
  // not moved along with the text.
  form.REdit_Main->SetSelStart(10);
  form.TBtn_Replace->trigger();
  // There are four matches: three on the first line and one on the last line, which has no line
  // break.
  Press(TheReplaceDialog(), "ReplaceAllButton", "aaa", "c");
  EXPECT_EQ(EditorText(), QStringLiteral("c bbb c bbb c\nlast c\n"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("4 個の文字列を置換しました。"));
  EXPECT_EQ(form.REdit_Main->SelStart(), 10);
  EXPECT_EQ(form.REdit_Main->SelLength(), 0);
  EXPECT_TRUE(form.Modified());
  // No override cursor is left set once Replace All has ended.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SearchCommandTest, ReplaceAllIsOneStepOfUndoAndKeepsTheEditsBeforeIt) {
  TForm_Main& form = StartWith("aaa bbb\r\naaa\r\nlast aaa\r\n");
  form.REdit_Main->moveCursor(QTextCursor::End);
  // This typed character is a separate undo step made before Replace All.
  Type(QStringLiteral("x"));
  form.TBtn_Replace->trigger();
  Press(TheReplaceDialog(), "ReplaceAllButton", "aaa", "表");
  ASSERT_EQ(EditorText(), QStringLiteral("表 bbb\n表\nlast 表\nx"));
  // Saving clears the modified mark, so the undo below must set it again.
  form.TBtn_SaveClick();
  ASSERT_FALSE(form.Modified());

  form.REdit_Main->setFocus();
  QTest::keyClick(form.REdit_Main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(EditorText(), QStringLiteral("aaa bbb\naaa\nlast aaa\nx"));
  EXPECT_TRUE(form.Modified());
  // LinesText ends every line with CRLF, including the last "x", which the editor shows without a
  // break.
  EXPECT_EQ(form.REdit_Main->LinesText(), "aaa bbb\r\naaa\r\nlast aaa\r\nx\r\n");
  // One undo reverted the whole Replace All, so this second one removes the typed "x".
  QTest::keyClick(form.REdit_Main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(EditorText(), QStringLiteral("aaa bbb\naaa\nlast aaa\n"));
  QTest::keyClick(form.REdit_Main, Qt::Key_Y, Qt::ControlModifier);
  // Two redos bring back both steps in order.
  QTest::keyClick(form.REdit_Main, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(EditorText(), QStringLiteral("表 bbb\n表\nlast 表\nx"));
}

TEST_F(SearchCommandTest, UndoAndRedoOfReplaceAllPutTheCaretAndTheViewBack) {
  // 2,000 lines; line 1,547 is long enough to scroll the view sideways.
  QByteArray text;
  for (int i = 0; i < 2000; ++i) text += (i == 1547 ? QByteArray(300, 'w') : "ab cd") + "\r\n";
  TForm_Main& form = StartWith(text);
  TRichEdit& edit = *form.REdit_Main;
  // Three bytes are selected 250 bytes into the long line, far enough right that the view scrolls
  // sideways.
  edit.SelectBytes(edit.LineIndex(1547) + 250, 3);
  edit.LineScroll(-4);  // the caret's line is not the view's top line
  const ByteSelection before = edit.SelectionBytes();
  const int topBefore = edit.FirstVisibleLine();
  const int sidewaysBefore = edit.horizontalScrollBar()->value();
  // Without sideways scroll the check after undo would prove nothing.
  ASSERT_GT(sidewaysBefore, 0);
  QApplication::processEvents();  // the caret panel follows
  const QString panelBefore = Panel(TForm_Main::kCaretPanel);

  form.TBtn_Replace->trigger();
  // Each 2-byte "ab" becomes three 表, so offsets after the replacement differ. Undo has to bring
  // back the offsets from before, not map the new ones.
  Press(TheReplaceDialog(), "ReplaceAllButton", "ab", "表表表");
  const ByteSelection after = edit.SelectionBytes();
  const int topAfter = edit.FirstVisibleLine();
  // Replace All shows the first column, so the sideways position must come from the undo step
  // itself.
  ASSERT_EQ(edit.horizontalScrollBar()->value(), 0);

  edit.setFocus();
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(edit.LinesText(), text.toStdString());
  EXPECT_EQ(edit.SelectionBytes().start, before.start);
  EXPECT_EQ(edit.SelectionBytes().length, before.length);
  EXPECT_EQ(edit.FirstVisibleLine(), topBefore);
  EXPECT_EQ(edit.horizontalScrollBar()->value(), sidewaysBefore);
  EXPECT_EQ(Panel(TForm_Main::kCaretPanel), panelBefore);

  QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(edit.SelectionBytes().start, after.start);
  // After redo the caret is back where Replace All left it, with no selection.
  EXPECT_EQ(edit.SelectionBytes().length, 0);
  EXPECT_EQ(edit.FirstVisibleLine(), topAfter);
  EXPECT_EQ(edit.horizontalScrollBar()->value(), 0);
  EXPECT_TRUE(form.Modified());
}

TEST_F(SearchCommandTest, EachReplaceIsOneStepOfUndo) {
  TForm_Main& form = StartWith("one one one\r\n");
  form.TBtn_Replace->trigger();
  Press(TheReplaceDialog(), "ReplaceButton", "one", "1");  // finds the first
  Press(TheReplaceDialog(), "ReplaceButton", "one", "1");
  Press(TheReplaceDialog(), "ReplaceButton", "one", "1");
  // Three presses made two replacements: the first press only found the first "one".
  ASSERT_EQ(EditorText(), QStringLiteral("1 1 one\n"));
  form.REdit_Main->setFocus();
  // The first undo reverts only the second replacement.
  QTest::keyClick(form.REdit_Main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(EditorText(), QStringLiteral("1 one one\n"));
  EXPECT_TRUE(form.Modified());
  QTest::keyClick(form.REdit_Main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(EditorText(), QStringLiteral("one one one\n"));
  // With both replacements undone, no undo step is left; the find made no step of its own.
  EXPECT_FALSE(form.REdit_Main->document()->isUndoAvailable());
}

TEST_F(SearchCommandTest, ReplaceAllWithoutOccurrencesReportsZeroAndChangesNothing) {
  TForm_Main& form = StartWith("abc\r\n");
  form.TBtn_Replace->trigger();
  Press(TheReplaceDialog(), "ReplaceAllButton", "zzz", "y");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("0 個の文字列を置換しました。"));
  // With nothing replaced the document keeps its unmodified state, though the count is still
  // reported.
  EXPECT_FALSE(form.Modified());
}

TEST_F(SearchCommandTest, ReplaceAllKeepsATextThatEndsWithoutALineBreak) {
  TForm_Main& form = Start();
  Type(QStringLiteral("ab ab"));
  form.TBtn_Replace->trigger();
  Press(TheReplaceDialog(), "ReplaceAllButton", "ab", "abab");
  // "abab" contains "ab", yet each original occurrence is replaced once: replaced text is not
  // searched again. No line break is added at the end.
  EXPECT_EQ(EditorText(), QStringLiteral("abab abab"));
}

TEST_F(SearchCommandTest, ReplaceAllBeyondTheCapacityIsRefusedAndKeepsTheText) {
  const QByteArray line = QByteArray(99, 'a') + "\r\n";
  // Doubling every 'a' would take the text past what the editor accepts.
  TForm_Main& form = StartWith(line.repeated(600));  // 60,000 characters
  form.TBtn_Replace->trigger();
  Press(TheReplaceDialog(), "ReplaceAllButton", "a", "aa");
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], QStringLiteral("RichEdit での行の挿入エラー."));
  // The refusal leaves every byte as loaded and the document unmodified, so no partial replacement
  // remains.
  EXPECT_EQ(form.REdit_Main->LinesText(), line.repeated(600).toStdString());
  EXPECT_FALSE(form.Modified());
}

TEST_F(SearchCommandTest, TheMatchLineBecomesTheTopLineOfTheView) {
  QByteArray text;
  for (int i = 0; i < 300; ++i) text += (i == 150 ? "needle\r\n" : "hay\r\n");
  TForm_Main& form = StartWith(text);
  form.TBtn_Find->trigger();
  Press(TheFindDialog(), "FindNextButton", "needle");
  // The view is scrolled so the found line is the first one shown, not just somewhere in view.
  EXPECT_EQ(form.REdit_Main->FirstVisibleLine(), 150);
}

TEST_F(SearchCommandTest, ReplaceAllShowsTheCaretsLineFromItsFirstColumn) {
  QByteArray text;
  for (int i = 0; i < 300; ++i) text += (i == 200 ? QByteArray(400, 'w') + "\r\n" : "hay\r\n");
  TForm_Main& form = StartWith(text);
  // The caret goes 300 characters into the 400-character line, so the view is scrolled to the
  // right.
  form.REdit_Main->SetSelStart(form.REdit_Main->LineIndex(200) + 300);  // far right, out of view
  form.TBtn_Replace->trigger();
  Press(TheReplaceDialog(), "ReplaceAllButton", "hay", "HAY");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(form.REdit_Main->LineFromChar(-1), 200);
  const int top = form.REdit_Main->FirstVisibleLine();
  // Whole lines that fit in the viewport, found by integer division of its height by the line
  // spacing.
  const int shown =
      form.REdit_Main->viewport()->height() / form.REdit_Main->fontMetrics().lineSpacing();
  EXPECT_LE(top, 200);
  EXPECT_LT(200, top + shown);
  EXPECT_EQ(form.REdit_Main->horizontalScrollBar()->value(), 0);
}

TEST_F(SearchCommandTest, ReplaceAllKeepsTheCaretsByteOffsetAndShowsItsLineAtTheTop) {
  TForm_Main& form = StartWith(QByteArray("ab\r\n").repeated(300));
  form.REdit_Main->moveCursor(QTextCursor::End);  // byte 1,200, the view at the end
  form.TBtn_Replace->trigger();
  Press(TheReplaceDialog(), "ReplaceAllButton", "ab", QStringLiteral("表表"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("300 個の文字列を置換しました。"));
  // Each line now takes 6 bytes: byte 1,200 starts line 200, above the view.
  EXPECT_EQ(form.REdit_Main->SelStart(), 1200);
  EXPECT_EQ(form.REdit_Main->SelLength(), 0);
  EXPECT_EQ(form.REdit_Main->LineFromChar(-1), 200);
  // Although the view started at the end of the text, it now starts at the caret's line.
  EXPECT_EQ(form.REdit_Main->FirstVisibleLine(), 200);
  EXPECT_TRUE(form.Modified());
}

TEST_F(SearchCommandTest, OpeningAnOpenDialogAgainKeepsItsTexts) {
  TForm_Main& form = StartWith("abc\r\n");
  form.TBtn_Find->trigger();
  Press(TheFindDialog(), "FindNextButton", "b");
  // The dialog is closed and then opened again from the menu, not from the tool bar.
  TheFindDialog().close();
  form.MMenu_Edit_Find->trigger();
  EXPECT_TRUE(TheFindDialog().isVisible());
  // The text entered before closing is still in the field.
  EXPECT_EQ(TheFindDialog().findChild<QLineEdit*>("FindField")->text(), QStringLiteral("b"));
}

}  // namespace
