#pragma once
// Where each line of an editor document starts in bytes of its local text (a
// double-byte character counts 2, a line break counts 2). The index follows
// the document's change notifications line by line, so mapping a character
// position to a byte offset and back looks up one line instead of walking
// the document from its start.

#include <QStringView>
#include <span>
#include <vector>

class QTextDocument;

class LineByteIndex {
 public:
  // Indexes the document as it stands; Update must then see every change.
  explicit LineByteIndex(const QTextDocument& document);

  // Takes in one change as QTextDocument::contentsChange reports it: the
  // characters from `position` to `position + added` are new.
  void Update(int position, int added);
  // Takes in a change whose new lines' widths the caller knows: the old
  // lines `first` .. `oldLast` became lines of the widths given. Widths that
  // do not cover the document's lines are read from the document instead.
  void ReplaceLines(int first, int oldLast, std::span<const int> widths);

  // The widths of the lines of an editor text, as the document would hold
  // it: each line's local bytes and 2 for its line break, a line ending at
  // each LF; what follows the last LF is a line too, the empty one included.
  static std::vector<int> LineWidths(QStringView text);

  // The byte offset of a character position (clamped to the document).
  int ByteOffsetOf(int position) const;
  // The character position at `byteOffset`: the start of the character the
  // offset falls in, the end of the line for an offset inside its line
  // break, the end of the document for an offset beyond it.
  int PositionOf(int byteOffset) const;
  // The byte offset of the start of `line` (from 0), which must exist.
  int LineStart(int line) const;
  // The line the byte offset falls in: the last line that starts at or
  // before it.
  int LineOf(int byteOffset) const;
  // The bytes of the text of `line` (from 0), which must exist; its line
  // break does not count.
  int LineTextBytes(int line) const;

 private:
  void Rebuild();
  // Lines `first` .. `oldLast` give way to lines of the given widths.
  void Splice(int first, int oldLast, std::span<const int> widths);
  // Brings lineStarts_ up to date from the first line an update touched.
  void UpdateLineStarts() const;

  const QTextDocument& document_;
  // Per line: the bytes of its text and of the line break after it.
  std::vector<int> widths_;
  // Sums of the widths before each line; right up to line `validStarts_`.
  mutable std::vector<int> lineStarts_;
  mutable int validStarts_ = 0;
};
