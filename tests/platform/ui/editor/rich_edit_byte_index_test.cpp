// The editor's byte positions come from a per-line index that follows every
// change; after edits of every kind they must equal what converting the text
// before a position gives, character by character.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/editor/rich_edit.h"
#include "search/search_text.h"

namespace {

// The byte offset of every position: the local text before it, character by
// character, each line break counting 2.
std::vector<int> ReferenceByteOffsets(const QString& text) {
  std::vector<int> offsets{0};
  for (QChar c : text) {
    const int bytes = c == QChar('\n') ? 2 : static_cast<int>(ToLocal(QString(c)).size());
    offsets.push_back(offsets.back() + bytes);
  }
  return offsets;
}

// The last position at or before a byte offset.
int ReferencePosition(const std::vector<int>& offsets, int byteOffset) {
  const auto after = std::upper_bound(offsets.begin(), offsets.end(), byteOffset);
  return after == offsets.begin() ? 0 : static_cast<int>(after - offsets.begin()) - 1;
}

std::string ReferenceLinesText(QString text) {
  if (!text.isEmpty() && !text.endsWith(QChar('\n'))) text += QChar('\n');
  return ToLocal(text.replace(QChar('\n'), QStringLiteral("\r\n")));
}

// One-byte and two-byte characters (ｱ is a one-byte kana), a letter that
// has a double-byte upper case, and line breaks.
const QString kAlphabet = QStringLiteral("aZ\\ あ表ｱａ\n\n");

class ByteIndexTest : public ::testing::Test {
 protected:
  ByteIndexTest() {
    edit.resize(300, 200);
    edit.show();
  }

  QChar RandomCharacter() { return kAlphabet[Pick(0, static_cast<int>(kAlphabet.size()) - 1)]; }
  QString RandomText(int maxLength) {
    QString text;
    for (int n = Pick(0, maxLength); n > 0; --n) text += RandomCharacter();
    return text;
  }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  void SelectCharacters(int anchor, int position) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
  }
  void PressKey(Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &press);
  }

  // One edit of a kind picked at random, at a random place.
  void EditAtRandom() {
    const int length = static_cast<int>(edit.toPlainText().size());
    SelectCharacters(Pick(0, length), Pick(0, length));
    if (length > 300) {  // keeps the text short enough to check every position
      edit.textCursor().removeSelectedText();
      return;
    }
    switch (Pick(0, 10)) {
      case 0:
      case 1: {
        const QChar c = RandomCharacter();
        if (c == QChar('\n')) {
          PressKey(Qt::Key_Return);
        } else {
          PressKey(Qt::Key_unknown, QString(c));
        }
        break;
      }
      case 2:
        PressKey(Pick(0, 1) ? Qt::Key_Backspace : Qt::Key_Delete);
        break;
      case 3:
        edit.SetSelText(ToLocal(RandomText(8).replace(QChar('\n'), QStringLiteral("\r\n"))));
        break;
      case 4:
        edit.ReplaceSelectionUndoable(RandomText(8));
        break;
      case 5:
        if (Pick(0, 1)) {
          edit.Undo();
        } else {
          edit.Redo();
        }
        break;
      case 6:
        edit.textCursor().removeSelectedText();
        break;
      case 7:
        if (Pick(0, 3) == 0) edit.SetLinesText(ToLocal(RandomText(60)));
        break;
      case 9:
        if (Pick(0, 9) == 0) edit.ClearText();
        break;
      case 8:
      case 10:
        ReplaceAllAtRandom();
        break;
    }
  }

  // Every occurrence of a random text replaced, as Replace All hands them to
  // the editor, line breaks in either text too.
  void ReplaceAllAtRandom() {
    const std::string find = ToLocal(RandomText(2).replace(QChar('\n'), QStringLiteral("\r\n")));
    const std::string replacement =
        ToLocal(RandomText(3).replace(QChar('\n'), QStringLiteral("\r\n")));
    const std::vector<std::size_t> occurrences =
        FindOccurrences(edit.LinesText(), find, SearchOptions{Pick(0, 1) == 0});
    if (occurrences.empty()) return;
    edit.ReplaceBytesAt(occurrences, find.size(), replacement, static_cast<int>(occurrences[0]));
  }

  // Every position, every byte offset and every line against the reference.
  void ExpectTheReferenceMapping(int round) {
    const QString text = edit.toPlainText();
    const int length = static_cast<int>(text.size());
    const std::vector<int> offsets = ReferenceByteOffsets(text);
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ", text \"" << text.toStdString() << "\"");
    ASSERT_EQ(edit.LinesText(), ReferenceLinesText(text));
    for (int position = 0; position <= length; ++position) {
      const int other = Pick(0, length);
      SelectCharacters(position, other);
      const int start = offsets[std::min(position, other)];
      const int end = offsets[std::max(position, other)];
      const ByteSelection selection = edit.SelectionBytes();
      ASSERT_EQ(selection.start, start) << "from " << position << " to " << other;
      ASSERT_EQ(selection.length, end - start) << "from " << position << " to " << other;
      ASSERT_EQ(edit.SelStart(), start);
      ASSERT_EQ(edit.SelLength(), end - start);
    }
    for (int byteOffset = -1; byteOffset <= offsets.back() + 3; ++byteOffset) {
      const int lengthInBytes = Pick(0, 6);
      edit.SelectBytes(byteOffset, lengthInBytes);
      const int from = ReferencePosition(offsets, byteOffset);
      const int to = ReferencePosition(offsets, offsets[from] + lengthInBytes);
      ASSERT_EQ(edit.textCursor().anchor(), from) << "bytes " << byteOffset << "+" << lengthInBytes;
      ASSERT_EQ(edit.textCursor().position(), to) << "bytes " << byteOffset << "+" << lengthInBytes;
      ASSERT_EQ(edit.LineFromChar(byteOffset), edit.document()->findBlock(from).blockNumber());
    }
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
      ASSERT_EQ(edit.LineIndex(block.blockNumber()), offsets[block.position()]);
    }
  }

  std::mt19937 random{932};
  TRichEdit edit;
};

TEST_F(ByteIndexTest, PositionsMapLikeTheStepByStepConversionAfterEveryKindOfEdit) {
  edit.SetLinesText(ToLocal(QStringLiteral("表a\r\nｱ\r\n\r\nあ\\")));
  ExpectTheReferenceMapping(-1);
  for (int round = 0; round < 300; ++round) {
    EditAtRandom();
    ExpectTheReferenceMapping(round);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
