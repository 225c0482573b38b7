// The editor control: byte positions of code page 932 text, the line form of
// Lines.Text, its change event and capacity, and what may enter it.
#include "platform/ui/editor/rich_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <random>
#include <string>
#include <vector>

#include "platform/core/app_error.h"
#include "platform/ui/desktop/local_qstring.h"
#include "search/search_text.h"
#include "text/line_form.h"

namespace {

using namespace std::literals;

std::string Local(const QString& text) {
  return ToLocal(text);
}

class RichEditTest : public ::testing::Test {
 protected:
  RichEditTest() {
    edit.resize(300, 200);
    edit.show();
  }
  void Type(const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &press);
  }
  TRichEdit edit;
};

TEST_F(RichEditTest, WritingAndReadingLinesTextGivesTheLineForm) {
  struct Case {
    std::string_view written;
    std::string_view read;
  };
  const Case cases[] = {
      {""sv, ""sv},
      {"abc"sv, "abc\r\n"sv},
      {"\r\n"sv, "\r\n"sv},
      {"a\nb\n"sv, "a\r\nb\r\n"sv},
      {"a\rb"sv, "a\r\nb\r\n"sv},
      {"a\n\rb"sv, "a\r\n\r\nb\r\n"sv},
      {"a\r\n\r\n"sv, "a\r\n\r\n"sv},
      {"ab\0cd\r\nef"sv, "ab\r\n"sv},
  };
  for (const Case& c : cases) {
    edit.SetLinesText(c.written);
    EXPECT_EQ(edit.LinesText(), c.read) << testing::PrintToString(std::string(c.written));
  }
}

TEST_F(RichEditTest, TextWithoutAFinalLineBreakReadsWithOne) {
  Type(QStringLiteral("x"));
  EXPECT_EQ(edit.LinesText(), "x\r\n");
  edit.SetLinesText("");
  EXPECT_EQ(edit.LinesText(), "");
}

TEST_F(RichEditTest, PositionsCountBytesOfTheLocalText) {
  edit.SetLinesText(Local(QStringLiteral("あaい\r\n表x\r\n")));
  // あ=2, a=1, い=2, CR LF=2, 表=2, x=1
  edit.SetSelStart(3);
  EXPECT_EQ(edit.SelStart(), 3);
  edit.SetSelLength(4);  // い and the line break
  EXPECT_EQ(edit.SelLength(), 4);
  EXPECT_EQ(edit.SelText(), Local(QStringLiteral("い\r\n")));
  EXPECT_EQ(edit.LineFromChar(7), 1);
  EXPECT_EQ(edit.LineIndex(1), 7);
  edit.SetSelStart(10);
  EXPECT_EQ(edit.SelectionEndLineAndColumn(), std::make_pair(1, 3));
  edit.SetSelStart(4);  // inside い: the caret goes to its start
  EXPECT_EQ(edit.SelStart(), 3);
  edit.SetSelStart(1000);  // beyond the end: the end
  EXPECT_EQ(edit.SelStart(), 12);
}

TEST_F(RichEditTest, AWriteRaisesOneChangeEventAndLeavesNoUndoStep) {
  QSignalSpy changes(&edit, &TRichEdit::Change);
  edit.SetLinesText("one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(edit.Modify());
  EXPECT_FALSE(edit.document()->isUndoAvailable());
  edit.ClearText();
  EXPECT_EQ(changes.count(), 2);
  EXPECT_FALSE(edit.Modify());
}

TEST_F(RichEditTest, ATextBeyondTheCapacityIsRefusedAndChangesNothing) {
  edit.SetLinesText("keep\r\n");
  QSignalSpy changes(&edit, &TRichEdit::Change);
  // 655 lines of 100 characters and one of 36, each line break counting one.
  std::string fits;
  for (int i = 0; i < 655; ++i) fits += std::string(99, 'a') + "\r\n";
  fits += std::string(35, 'b') + "\r\n";
  try {
    edit.SetLinesText(fits + "x\r\n");
    FAIL() << "no error";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "RichEdit での行の挿入エラー");
  }
  EXPECT_EQ(edit.LinesText(), "keep\r\n");
  EXPECT_EQ(changes.count(), 0);
  edit.SetLinesText(fits);  // exactly at the capacity
  EXPECT_EQ(edit.LinesText(), fits);
}

TEST_F(RichEditTest, ReplacingTheSelectionMarksTheEditorAndUndoesInOneStep) {
  edit.SetLinesText("abc\r\n");
  edit.SetModify(false);
  edit.SetSelStart(1);
  edit.SetSelLength(1);
  edit.SetSelText(Local(QStringLiteral("表\r\n")));
  EXPECT_EQ(edit.LinesText(), Local(QStringLiteral("a表\r\nc\r\n")));
  EXPECT_EQ(edit.SelStart(), 5);
  EXPECT_EQ(edit.SelLength(), 0);
  EXPECT_TRUE(edit.Modify());
  edit.undo();
  EXPECT_EQ(edit.LinesText(), "abc\r\n");
  EXPECT_FALSE(edit.document()->isUndoAvailable());
}

// What the editor shows once Replace All made `lineForm` the line form of
// its text `before`: each CR LF, CR or LF one line break, and the editor's
// own ending (with or without a last line break) kept.
QString ShownAfterReplace(const QString& before, const std::string& lineForm) {
  QString shown = FromLocal(lineForm);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QChar('\r'), QChar('\n'));
  if (!before.endsWith(QChar('\n')) && shown.endsWith(QChar('\n'))) shown.chop(1);
  return shown;
}

TEST_F(RichEditTest, ReplacingBytesAtOccurrencesGivesReplaceAllsTextAsOneStepOfUndo) {
  // Occurrences of whole characters are replaced in the editor's text; one
  // that splits a line break's two bytes in the line form itself.
  struct Case {
    const char* name;
    QString before;  // the editor's text
    QString find;
    QString replacement;
    bool matchCase;
  };
  const std::vector<Case> cases = {
      {"several a line", QStringLiteral("ab ab\nxab\nab"), QStringLiteral("ab"),
       QStringLiteral("ｃｄ"), true},
      {"double-byte around", QStringLiteral("表a表\n亜aソ\n"), QStringLiteral("a"),
       QStringLiteral("ソ"), true},
      {"a trail byte is no occurrence", QStringLiteral("表\\表\n\\"), QStringLiteral("\\"),
       QStringLiteral("/"), true},
      {"case folded", QStringLiteral("aAａＡ\nA"), QStringLiteral("a"), QStringLiteral("表"),
       false},
      {"empty replacement", QStringLiteral("abcab\nab\nab"), QStringLiteral("ab"), QString(), true},
      {"the same text again", QStringLiteral("ab ab"), QStringLiteral("ab"), QStringLiteral("ab"),
       true},
      {"a one-byte kana", QStringLiteral("ｱｲｱ\n"), QStringLiteral("ｱ"), QStringLiteral("あい"),
       true},
      {"straddles a line break", QStringLiteral("ab\ncd\nab"), QStringLiteral("b\r\nc"),
       QStringLiteral("x"), true},
      {"a line break found", QStringLiteral("a\nb\n"), QStringLiteral("\r\n"), QStringLiteral("-"),
       true},
      {"a line feed alone", QStringLiteral("a\nb"), QStringLiteral("\n"), QStringLiteral("-"),
       true},
      {"brings line breaks", QStringLiteral("a b a"), QStringLiteral("a"), QStringLiteral("x\r\ny"),
       true},
  };
  for (const bool lastLineBreak : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (lastLineBreak ? "" : ", no last line break"));
      const std::string find = Local(c.find);
      const std::string replacement = Local(c.replacement);
      const SearchOptions options{c.matchCase};
      edit.SetLinesText(Local(c.before));
      if (!lastLineBreak) {
        edit.moveCursor(QTextCursor::End);
        edit.textCursor().deletePreviousChar();
      }
      edit.document()->clearUndoRedoStacks();
      const QString before = edit.toPlainText();
      const std::string original = edit.LinesText();
      const ReplaceAllResult expected = ReplaceAll(original, find, replacement, options);
      ASSERT_GT(expected.count, 0u);

      edit.SetModify(false);
      QSignalSpy changes(&edit, &TRichEdit::Change);
      edit.ReplaceBytesAt(FindOccurrences(original, find, options), find.size(), replacement, 3);
      const QString shown = ShownAfterReplace(before, expected.text);
      EXPECT_EQ(edit.toPlainText(), shown);
      EXPECT_EQ(edit.LinesText(), LfLinesInLineForm(Local(shown)));
      EXPECT_EQ(edit.SelLength(), 0);
      // Each line starts after the local bytes before it, a line break taking 2.
      for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QString head = shown.left(block.position());
        EXPECT_EQ(edit.LineIndex(block.blockNumber()), Local(head).size() + head.count('\n'));
      }
      EXPECT_TRUE(edit.Modify());
      EXPECT_EQ(changes.count(), 1);

      edit.Undo();
      EXPECT_EQ(edit.toPlainText(), before);
      EXPECT_EQ(edit.LinesText(), original);
      EXPECT_FALSE(edit.CanUndo());
      EXPECT_EQ(changes.count(), 2);
      edit.Redo();
      EXPECT_EQ(edit.toPlainText(), shown);
    }
  }
}

TEST_F(RichEditTest, ReplacingBytesAtRandomOccurrencesGivesReplaceAllsText) {
  // Texts, find texts and replacements drawn from characters that meet at
  // the edges the walk over the text must get right: double-byte characters
  // whose trail byte is an ASCII letter or "\\", a one-byte kana, letters
  // that fold, line breaks.
  const QString alphabet = QStringLiteral("abA\\ａ表ソｱ \n\n");
  const QString finds[] = {QStringLiteral("a"),      QStringLiteral("ab"), QStringLiteral("A"),
                           QStringLiteral("\\"),     QStringLiteral("表"), QStringLiteral("ｱ"),
                           QStringLiteral("b\r\na"), QStringLiteral("\n")};
  const QString replacements[] = {QString(), QStringLiteral("x"), QStringLiteral("表表"),
                                  QStringLiteral("ｃｄ"), QStringLiteral("x\r\ny")};
  std::mt19937 random(2312);
  for (int round = 0; round < 400; ++round) {
    QString written;
    for (int length = static_cast<int>(random() % 40); length > 0; --length) {
      written += alphabet[static_cast<int>(random() % alphabet.size())];
    }
    const std::string find = Local(finds[random() % std::size(finds)]);
    const std::string replacement = Local(replacements[random() % std::size(replacements)]);
    const SearchOptions options{random() % 2 == 0};
    edit.SetLinesText(Local(written));
    if (random() % 2 == 0 && edit.document()->blockCount() > 1) {
      edit.moveCursor(QTextCursor::End);
      edit.textCursor().deletePreviousChar();  // no last line break
    }
    const QString before = edit.toPlainText();
    const std::string original = edit.LinesText();
    const ReplaceAllResult expected = ReplaceAll(original, find, replacement, options);
    if (expected.count == 0) continue;
    const int caret = static_cast<int>(random() % (original.size() + 1));

    edit.ReplaceBytesAt(FindOccurrences(original, find, options), find.size(), replacement, caret);
    const QString shown = ShownAfterReplace(before, expected.text);
    const std::string trace = testing::PrintToString(Local(before)) + " " +
                              testing::PrintToString(find) + " -> " +
                              testing::PrintToString(replacement);
    ASSERT_EQ(edit.toPlainText(), shown) << trace;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
      const QString head = shown.left(block.position());
      ASSERT_EQ(edit.LineIndex(block.blockNumber()), Local(head).size() + head.count('\n'))
          << trace;
    }
    edit.Undo();
    ASSERT_EQ(edit.toPlainText(), before) << trace;
  }
}

TEST_F(RichEditTest, AReplacementIsCutAtItsNulAsInsertedTextIs) {
  // The editor holds no NUL: a replacement holding one gives what is before
  // it, as replacing the selection does, and the text after the first
  // occurrence stays.
  edit.SetLinesText("a b\r\na");
  edit.ReplaceBytesAt(FindOccurrences(edit.LinesText(), "a", {true}), 1, "x\0y"sv, 0);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("x b\nx\n"));
  edit.SetSelStart(2);
  edit.SetSelLength(1);
  edit.SetSelText("z\0y"sv);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("x z\nx\n"));
}

TEST_F(RichEditTest, ReplacingBytesAtOccurrencesBeyondTheCapacityChangesNothing) {
  // Two characters for one in each line: a line-by-line replacement past the
  // capacity is refused whole.
  const QString line = QString(99, QChar('a')) + QChar('\n');
  edit.SetLinesText(Local(line.repeated(TRichEdit::kCapacity / 100)));
  const std::string original = edit.LinesText();
  edit.document()->clearUndoRedoStacks();
  try {
    edit.ReplaceBytesAt(FindOccurrences(original, "a", {true}), 1, "bb", 0);
    ADD_FAILURE() << "no error";
  } catch (const AppError& error) {
    EXPECT_STREQ(error.what(), TRichEdit::kInsertErrorMessage);
  }
  EXPECT_TRUE(edit.LinesText() == original);
  EXPECT_FALSE(edit.CanUndo());
}

TEST_F(RichEditTest, ShiftEnterBreaksTheLineAsEnterDoes) {
  // Qt would put a line separator inside the line, which the line form
  // shows as a line break but the byte positions did not count as one.
  edit.SetLinesText("ab\r\n");
  edit.SetSelStart(1);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
  QApplication::sendEvent(&edit, &press);
  EXPECT_EQ(edit.LinesText(), "a\r\nb\r\n");
  EXPECT_EQ(edit.document()->blockCount(), 3);
  EXPECT_EQ(edit.LineIndex(1), 3);
  EXPECT_EQ(edit.SelStart(), 3);
}

TEST_F(RichEditTest, OnlyCharactersTheCodePageHoldsEnter) {
  Type(QStringLiteral("😀"));
  Type(QStringLiteral("€"));
  Type(QStringLiteral("あ"));
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("???あ"));
}

TEST_F(RichEditTest, ReservedShortcutsAreLeftToTheWindow) {
  edit.SetReservedShortcuts({QKeySequence(Qt::CTRL | Qt::Key_V)});
  QKeyEvent paste(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(&edit, &paste);
  EXPECT_FALSE(paste.isAccepted());
  QKeyEvent copy(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(&edit, &copy);
  EXPECT_TRUE(copy.isAccepted());  // the editor's own key
}

TEST_F(RichEditTest, TypingPastTheRightEdgeMovesTheViewByAThirdOfItsWidth) {
  // Keys typed and text committed by the input method alike.
  struct Way {
    const char* name;
    void (*type)(TRichEdit&);
  };
  const Way ways[] = {
      {"key press",
       [](TRichEdit& edit) {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
         QApplication::sendEvent(&edit, &press);
       }},
      {"input method",
       [](TRichEdit& edit) {
         QInputMethodEvent commit;
         commit.setCommitString(QStringLiteral("x"));
         QApplication::sendEvent(&edit, &commit);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    edit.SetLinesText("short line\r\n");
    edit.SetSelStart(0);
    QScrollBar& sideways = *edit.horizontalScrollBar();
    ASSERT_EQ(sideways.value(), 0);
    const int width = edit.viewport()->width();
    const int third = width / 3;
    int keys = 0;
    for (; sideways.value() == 0 && keys < 1000; ++keys) way.type(edit);
    // The caret, which the key took just past the right edge, stands a
    // third of the view's width before it.
    const int characterWidth = edit.fontMetrics().horizontalAdvance(QChar(u'x'));
    EXPECT_EQ(sideways.value(), third);
    EXPECT_LE(edit.cursorRect().right(), width - third + characterWidth);
    EXPECT_GE(edit.cursorRect().left(), 0);
    // The keys that fill that third leave the view where it is.
    for (int key = 0; key < third / characterWidth - 1; ++key) way.type(edit);
    EXPECT_EQ(sideways.value(), third);
    // The next edge moves it by a third again.
    while (sideways.value() == third && keys < 2000) {
      way.type(edit);
      ++keys;
    }
    EXPECT_EQ(sideways.value(), 2 * third);
  }
}

TEST_F(RichEditTest, LineScrollMovesTheFirstVisibleLine) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line\r\n";
  edit.SetLinesText(text);
  edit.verticalScrollBar()->setValue(0);
  edit.LineScroll(40);
  EXPECT_EQ(edit.FirstVisibleLine(), 40);
  edit.LineScroll(-15);
  EXPECT_EQ(edit.FirstVisibleLine(), 25);
  edit.SetSelStart(0);  // setting the caret keeps the view
  EXPECT_EQ(edit.FirstVisibleLine(), 25);
}

}  // namespace
