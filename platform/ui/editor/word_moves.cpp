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
  const QString& Text() const { return text_; }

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

std::optional<std::pair<int, int>> WordAtCharacter(QTextDocument& document, int character) {
  const QTextBlock block = document.findBlock(character);
  if (!block.isValid()) return std::nullopt;
  LineWords line(block);
  const int column = character - line.Start();
  if (column < 0 || column >= line.Length()) return std::nullopt;
  const QString& text = line.Text();
  if (text[column].isSpace()) {
    int start = column;
    int end = column + 1;
    while (start > 0 && text[start - 1].isSpace()) --start;
    while (end < line.Length() && text[end].isSpace()) ++end;
    return std::pair{line.Start() + start, line.Start() + end};
  }
  // Qt's word under a caret just before a character that is no blank is the
  // word holding that character.
  QTextCursor probe(&document);
  probe.setPosition(character);
  probe.select(QTextCursor::WordUnderCursor);
  int from = probe.selectionStart() - line.Start();
  int to = probe.selectionEnd() - line.Start();
  if (column < from || column >= to) {
    from = column;
    to = column + 1;
  }
  const int start = line.PreviousBreak(column + 1, from);
  const int end = line.NextBreak(column, to);
  return std::pair{line.Start() + start, line.Start() + end};
}
