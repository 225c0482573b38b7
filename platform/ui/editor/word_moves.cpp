#include "platform/ui/editor/word_moves.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string_view>

#include "platform/core/words/word_breaks.h"

namespace {

// The characters at which Qt's own word moves stop: blanks, and ASCII
// punctuation other than the underscore.
bool QtStopsAt(QChar c) {
  return c.isSpace() || (c.unicode() < 0x80 && c.isPunct() && c != QChar(u'_'));
}

// A line of the document and ICU's breaks in it.
class LineWords {
 public:
  explicit LineWords(const QTextBlock& block)
      : start_(block.position()),
        text_(block.text()),
        breaks_(std::u16string_view(reinterpret_cast<const char16_t*>(text_.utf16()),
                                    static_cast<std::size_t>(text_.size()))) {}

  int Start() const { return start_; }
  int Length() const { return static_cast<int>(text_.size()); }

  // The first ICU break after `column` that lies inside a run Qt moves over
  // in one step; `limit` when there is none before it.
  int NextBreak(int column, int limit) {
    for (int at = breaks_.Following(column); at < limit; at = breaks_.Following(at)) {
      if (InsideQtWord(at)) return at;
    }
    return limit;
  }
  // The last such break before `column`; `limit` when there is none after it.
  int PreviousBreak(int column, int limit) {
    for (int at = breaks_.Preceding(column); at > limit; at = breaks_.Preceding(at)) {
      if (InsideQtWord(at)) return at;
    }
    return limit;
  }

 private:
  bool InsideQtWord(int column) const {
    return column > 0 && column < Length() && !QtStopsAt(text_[column - 1]) &&
           !QtStopsAt(text_[column]);
  }

  int start_;
  QString text_;
  WordBreaks breaks_;
};

int QtMove(const QTextCursor& cursor, QTextCursor::MoveOperation operation) {
  QTextCursor probe(cursor.document());
  probe.setPosition(cursor.position());
  probe.movePosition(operation);
  return probe.position();
}

}  // namespace

int NextWordPosition(const QTextCursor& cursor) {
  const int qtTarget = QtMove(cursor, QTextCursor::NextWord);
  LineWords line(cursor.block());
  const int column = cursor.position() - line.Start();
  // At the line's end Qt goes on to the next line.
  if (column >= line.Length()) return qtTarget;
  return line.Start() + line.NextBreak(column, qtTarget - line.Start());
}

int PreviousWordPosition(const QTextCursor& cursor) {
  const int qtTarget = QtMove(cursor, QTextCursor::PreviousWord);
  LineWords line(cursor.block());
  const int column = cursor.position() - line.Start();
  // At the line's start Qt goes back to the previous line.
  if (column <= 0) return qtTarget;
  return line.Start() + line.PreviousBreak(column, qtTarget - line.Start());
}

std::pair<int, int> WordAroundCharacter(const QTextCursor& cursor, std::pair<int, int> word,
                                        int character) {
  const auto [from, to] = word;
  if (character < from || character >= to) return word;
  const QTextBlock block = cursor.document()->findBlock(character);
  if (!block.contains(from) || !block.contains(to - 1)) return word;
  LineWords line(block);
  const int column = character - line.Start();
  const int start = line.PreviousBreak(column + 1, from - line.Start());
  const int end = line.NextBreak(column, to - line.Start());
  return {line.Start() + start, line.Start() + end};
}
