/*
 * Keeps each line's byte width (its local bytes plus a line break) and a prefix-sum vector of line
 * starts that is rebuilt lazily, so a conversion between byte offset and character position reads
 * only one line's text. Update re-measures the lines a contentsChange covers, and ReplaceLines
 * takes widths that are already known. Both fall back to Rebuild when the reported lines do not
 * match the document's line count. Splice lowers validStarts_ so that the next lookup sums starts
 * again from the first changed line.
 */
#include "platform/ui/editor/line_byte_index.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <limits>

#include "platform/core/codepage/local_width.h"
#include "platform/ui/desktop/local_qstring.h"

namespace {

int WidthOf(const QTextBlock& block) {
  // Every line counts a line break, the last line included, so summing the widths before a line
  // gives its start.
  return LocalByteLength(block.text()) + kLineBreakBytes;
}

}  // namespace

LineByteIndex::LineByteIndex(const QTextDocument& document) : document_(document) {
  Rebuild();
}

void LineByteIndex::Rebuild() {
  widths_.clear();
  widths_.reserve(static_cast<std::size_t>(document_.blockCount()));
  for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
    widths_.push_back(WidthOf(block));
  }
  validStarts_ = 0;
}

void LineByteIndex::Update(int position, int added) {
  // The change starts in line `first` and ends in line `last` of the
  // document as it is now. Lines after it are unchanged, so the old lines
  // first .. last - grown were replaced by the new lines first .. last.
  const int characters = document_.characterCount();
  // characterCount counts the final paragraph separator, so characters - 1 is the last position
  // findBlock may be given.
  const int end = std::clamp(position + added, 0, characters - 1);
  const QTextBlock firstBlock = document_.findBlock(std::clamp(position, 0, end));
  const int first = firstBlock.blockNumber();
  // As many lines as before and the new characters within one line: no line
  // break went or came, so that line alone changed (typing does this).
  if (document_.blockCount() == static_cast<int>(widths_.size()) &&
      end < firstBlock.position() + firstBlock.length()) {
    widths_[static_cast<std::size_t>(first)] = WidthOf(firstBlock);
    validStarts_ = std::min(validStarts_, first);
    return;
  }
  const int last = document_.findBlock(end).blockNumber();
  const int grown = document_.blockCount() - static_cast<int>(widths_.size());
  const int oldLast = last - grown;
  if (first < 0 || oldLast < first || oldLast >= static_cast<int>(widths_.size())) {
    Rebuild();  // a report that does not cover the lines it changed
    return;
  }
  std::vector<int> replacement;
  replacement.reserve(static_cast<std::size_t>(last - first + 1));
  QTextBlock block = firstBlock;
  for (int line = first; line <= last; ++line, block = block.next()) {
    replacement.push_back(WidthOf(block));
  }
  Splice(first, oldLast, replacement);
}

void LineByteIndex::ReplaceLines(int first, int oldLast, std::span<const int> widths) {
  const int lines = static_cast<int>(widths_.size());
  // oldLast == first - 1 erases nothing and inserts the widths before line `first`.
  const int grown = static_cast<int>(widths.size()) - (oldLast - first + 1);
  if (first < 0 || oldLast < first - 1 || oldLast >= lines ||
      lines + grown != document_.blockCount()) {
    Rebuild();
    return;
  }
  Splice(first, oldLast, widths);
}

void LineByteIndex::Splice(int first, int oldLast, std::span<const int> widths) {
  const auto from = widths_.begin() + first;
  widths_.erase(from, widths_.begin() + oldLast + 1);
  // Erase invalidated `from`, so the position is taken again from begin().
  widths_.insert(widths_.begin() + first, widths.begin(), widths.end());
  validStarts_ = std::min(validStarts_, first);
}

std::vector<int> LineByteIndex::LineWidths(QStringView text) {
  std::vector<int> widths;
  LocalByteWalk walk(Utf16Units(text));
  for (;;) {
    const std::size_t lineStart = walk.Point().byte;
    walk.WalkTo(std::numeric_limits<std::size_t>::max(), true);  // to the line's end
    widths.push_back(static_cast<int>(walk.Point().byte - lineStart) + kLineBreakBytes);
    // Over its line break, which the text's last line has none of.
    if (!walk.WalkTo(walk.Point().byte + kLineBreakBytes, false)) return widths;
  }
}

void LineByteIndex::UpdateLineStarts() const {
  const int lines = static_cast<int>(widths_.size());
  // The starts are current only when no splice lowered validStarts_ and the vector's size matches
  // the line count.
  if (validStarts_ >= lines && static_cast<int>(lineStarts_.size()) == lines) return;
  lineStarts_.resize(widths_.size());
  if (lines == 0) return;
  int line = std::min(validStarts_, lines - 1);
  if (line == 0) lineStarts_[0] = 0;
  for (++line; line < lines; ++line) lineStarts_[line] = lineStarts_[line - 1] + widths_[line - 1];
  validStarts_ = lines;
}

int LineByteIndex::LineTextBytes(int line) const {
  return widths_[static_cast<std::size_t>(line)] - kLineBreakBytes;
}

int LineByteIndex::LineStart(int line) const {
  UpdateLineStarts();
  return lineStarts_[static_cast<std::size_t>(line)];
}

int LineByteIndex::ByteOffsetOf(int position) const {
  const QTextBlock block =
      document_.findBlock(std::clamp(position, 0, document_.characterCount() - 1));
  const QString text = block.text();
  // A position past the line's text, such as one on its line break, counts the whole text.
  const int column = std::clamp(position - block.position(), 0, static_cast<int>(text.size()));
  return LineStart(block.blockNumber()) + LocalByteLength(QStringView(text).left(column));
}

int LineByteIndex::LineOf(int byteOffset) const {
  UpdateLineStarts();
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), byteOffset);
  return after == lineStarts_.begin() ? 0 : static_cast<int>(after - lineStarts_.begin()) - 1;
}

int LineByteIndex::PositionOf(int byteOffset) const {
  const int line = LineOf(byteOffset);
  const QTextBlock block = document_.findBlockByNumber(line);
  const QString text = block.text();
  const int inLine = std::max(byteOffset - lineStarts_[static_cast<std::size_t>(line)], 0);
  LocalByteWalk walk(Utf16Units(text));
  walk.WalkTo(static_cast<std::size_t>(inLine), true);
  return block.position() + static_cast<int>(walk.Point().position);
}
