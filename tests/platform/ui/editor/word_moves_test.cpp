// Word moves in the editor: Ctrl+Right and Ctrl+Left (with and without
// Shift), Ctrl+Backspace and a double-click stop at the words ICU finds in
// Japanese text, and where Qt's own editor stops in Latin text.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <vector>

#include "platform/ui/editor/rich_edit.h"
#include "support/ui/qstring_printer.h"

namespace {

// Japanese sentences cut into the words a move stops at.
const struct {
  const char* name;
  std::vector<QString> words;
} kJapanese[] = {
    {"a business letter",
     {"「", "経理", "課", "は", "提案", "書", "を", "送付", "い", "た", "し", "ます", "。", "」"}},
    {"a meeting", {"会議", "は", "3", "時", "から"}},
    {"katakana, hiragana and kanji", {"カタカナ", "と", "ひ", "ら", "が", "な", "、", "漢字"}},
};

// Latin text, and Japanese with blanks and ASCII punctuation: moved through
// as Qt moves, with ICU's words added inside Japanese runs.
const QString kLatin[] = {
    "The quick brown fox's tail, e.g. foo.bar = 3.14;",
    "  leading blanks\tand a tab --> (x+y)*z ",
    "under_score  two  blanks",
};
const struct {
  const char* name;
  QString text;
  std::vector<int> rightStops;
  std::vector<int> leftStops;
} kMixed[] = {
    {"a file name among Japanese",
     "ファイル abc.txt を開きます",
     {5, 8, 9, 13, 14, 16, 18},
     {16, 14, 13, 9, 8, 5, 0}},
};

class WordMoveTest : public ::testing::Test {
 protected:
  WordMoveTest() {
    for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(&editor), &qtEditor}) {
      // Characters wide enough to click either half of.
      QFont font = edit->font();
      font.setPixelSize(24);
      edit->setFont(font);
      edit->resize(1200, 200);
      edit->show();
    }
  }

  static void SetText(QPlainTextEdit& edit, const QString& text, int caret) {
    edit.setPlainText(text);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(caret);
    edit.setTextCursor(cursor);
  }

  // The caret positions of Ctrl+Right (Ctrl+Left) pressed from one end of
  // a one-line text to the other.
  static std::vector<int> Stops(QPlainTextEdit& edit, const QString& text, Qt::Key key) {
    const int end = key == Qt::Key_Right ? static_cast<int>(text.size()) : 0;
    SetText(edit, text, static_cast<int>(text.size()) - end);
    std::vector<int> stops;
    while (edit.textCursor().position() != end &&
           stops.size() <= static_cast<size_t>(text.size())) {
      QTest::keyClick(&edit, key, Qt::ControlModifier);
      stops.push_back(edit.textCursor().position());
    }
    return stops;
  }

  enum class Side { kLeft, kRight };
  // The text a double-click on the left or right half of character `index`
  // selects.
  static QString DoubleClick(QPlainTextEdit& edit, const QString& text, int index,
                             Side side = Side::kLeft) {
    SetText(edit, text, 0);
    QTextCursor at = edit.textCursor();
    at.setPosition(index);
    const QRect before = edit.cursorRect(at);
    at.setPosition(index + 1);
    const QRect after = edit.cursorRect(at);
    const int quarter = (after.x() - before.x()) / 4;
    const QPoint point(side == Side::kLeft ? before.x() + quarter : after.x() - quarter,
                       before.center().y());
    QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, point);
    return edit.textCursor().selectedText();
  }

  TRichEdit editor;
  QPlainTextEdit qtEditor;  // Qt's own moves, for Latin text
};

TEST_F(WordMoveTest, JapaneseMovesStopAtEveryWord) {
  for (const auto& [name, words] : kJapanese) {
    QString text;
    std::vector<int> starts, ends;
    int at = 0;
    for (const QString& word : words) {
      text += word;
      starts.insert(starts.begin(), at);
      at += static_cast<int>(word.size());
      ends.push_back(at);
    }
    EXPECT_EQ(Stops(editor, text, Qt::Key_Right), ends) << name;
    EXPECT_EQ(Stops(editor, text, Qt::Key_Left), starts) << name;
    int index = 0;
    for (const QString& word : words) {
      // The last character of each word, so the pointer is near the next one.
      index += static_cast<int>(word.size());
      EXPECT_EQ(DoubleClick(editor, text, index - 1), word) << name << " at " << index - 1;
    }
  }
}

TEST_F(WordMoveTest, LatinTextMovesAsQtMovesIt) {
  for (const QString& text : kLatin) {
    EXPECT_EQ(Stops(editor, text, Qt::Key_Right), Stops(qtEditor, text, Qt::Key_Right))
        << text.toStdString();
    EXPECT_EQ(Stops(editor, text, Qt::Key_Left), Stops(qtEditor, text, Qt::Key_Left))
        << text.toStdString();
    // Qt selects the word holding a character that is no blank when the
    // pointer is nearer its left edge; the editor does so from either half.
    for (int index = 0; index < text.size(); ++index) {
      if (text[index].isSpace()) continue;
      const QString qtWord = DoubleClick(qtEditor, text, index, Side::kLeft);
      EXPECT_EQ(DoubleClick(editor, text, index, Side::kLeft), qtWord)
          << text.toStdString() << " at " << index;
      EXPECT_EQ(DoubleClick(editor, text, index, Side::kRight), qtWord)
          << text.toStdString() << " at " << index;
    }
  }
  for (const auto& [name, text, rightStops, leftStops] : kMixed) {
    EXPECT_EQ(Stops(editor, text, Qt::Key_Right), rightStops) << name;
    EXPECT_EQ(Stops(editor, text, Qt::Key_Left), leftStops) << name;
  }
}

// A double-click selects by the character under the pointer, whichever
// caret position is nearer: a blank selects its run of blanks, any other
// character its word.
TEST_F(WordMoveTest, DoubleClickSelectsTheRunOrWordOfTheCharacterClicked) {
  const QString japanese = QStringLiteral("会議(3)から  「日本語テキスト」");
  const QString latin = QStringLiteral("f(x) = (3)*y  end");
  const struct {
    const char* name;
    const QString& text;
    int index;
    Side side;
    QString selected;
  } cases[] = {
      {"right half of a digit before \")\"", japanese, 3, Side::kRight, "3"},
      {"left half of a digit after \"(\"", japanese, 3, Side::kLeft, "3"},
      {"right half of a kanji before \"(\"", japanese, 1, Side::kRight, "会議"},
      {"right half of a blank before 「", japanese, 8, Side::kRight, "  "},
      {"left half of a blank after から", japanese, 7, Side::kLeft, "  "},
      {"right half of 「", japanese, 9, Side::kRight, "「"},
      {"left half of a word's first kanji", japanese, 10, Side::kLeft, "日本語"},
      {"Latin: right half of a digit before \")*\"", latin, 8, Side::kRight, "3"},
      {"Latin: right half of \")\" keeps Qt's \")*\"", latin, 9, Side::kRight, ")*"},
      {"Latin: a single blank", latin, 4, Side::kLeft, " "},
      {"Latin: right half of the second of two blanks", latin, 13, Side::kRight, "  "},
      {"a tab between blanks", QStringLiteral("a \t b"), 2, Side::kLeft, " \t "},
      {"an ideographic blank", QStringLiteral("日本\u3000\u3000語"), 2, Side::kRight,
       QStringLiteral("\u3000\u3000")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleClick(editor, c.text, c.index, c.side), c.selected) << c.name;
  }
}

TEST_F(WordMoveTest, ShiftSelectsAndBackspaceDeletesByWordsAndMovesCrossLines) {
  const QString text = QStringLiteral("経理課は提案書\n次の行");
  SetText(editor, text, 0);
  QTest::keyClick(&editor, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&editor, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("経理課"));
  QTest::keyClick(&editor, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("経理"));

  SetText(editor, text, 7);  // the end of the first line
  QTest::keyClick(&editor, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("経理課は提案\n次の行"));
  EXPECT_TRUE(editor.Modify());
  editor.undo();
  EXPECT_EQ(editor.toPlainText(), text);

  SetText(editor, text, 7);
  QTest::keyClick(&editor, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(editor.textCursor().position(), 8);  // the next line's start
  QTest::keyClick(&editor, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(editor.textCursor().position(), 7);
}

}  // namespace
