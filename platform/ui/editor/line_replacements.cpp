#include "platform/ui/editor/line_replacements.h"

#include <algorithm>

#include "platform/ui/desktop/local_qstring.h"
#include "text/line_form.h"

namespace {

// Walks the text forward a character at a time, counting its bytes in line
// form.
class LineFormWalk {
 public:
  LineFormWalk(QStringView text, LineStartPoint start)
      : text_(text), position_(start.position), line_(start.line), byte_(start.byte) {}

  // Walks on to the character that starts at byte `target`; false when no
  // character starts there, or when `withinLine` and a line break lies
  // before it.
  bool WalkTo(std::size_t target, bool withinLine) {
    while (byte_ < target) {
      if (position_ >= text_.size()) return false;
      const QChar c = text_[position_++];
      if (c == QChar(u'\n')) {
        if (withinLine) return false;
        byte_ += kLineBreakBytes;
        ++line_;
      } else {
        byte_ += c.unicode() < 0x80 ? 1 : LocalByteWidth(c);
      }
    }
    return byte_ == target;
  }

  int Position() const { return static_cast<int>(position_); }
  int Line() const { return line_; }

 private:
  QStringView text_;
  qsizetype position_;
  int line_;
  std::size_t byte_;
};

bool HoldsLineBreakOrNul(QStringView text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c == u'\n' || c == u'\r' || c == u'\0'; });
}

}  // namespace

std::optional<LineReplacements> ReplacementsByLine(QStringView text, LineStartPoint start,
                                                   std::span<const std::size_t> occurrences,
                                                   std::size_t length, QStringView replacement) {
  if (HoldsLineBreakOrNul(replacement)) return std::nullopt;
  const int widthChange = LocalByteLength(replacement) - static_cast<int>(length);
  // The new texts are at most the old text from the first occurrence on with
  // every occurrence's replacement added.
  LineReplacements result;
  result.texts.resize(text.size() - start.position +
                      static_cast<qsizetype>(occurrences.size()) * replacement.size());
  QChar* out = result.texts.data();
  LineFormWalk walk(text, start);
  LineReplacement* line = nullptr;
  for (const std::size_t at : occurrences) {
    if (!walk.WalkTo(at, false)) return std::nullopt;
    const int from = walk.Position();
    if (!walk.WalkTo(at + length, true)) return std::nullopt;
    if (line == nullptr || line->line != walk.Line()) {
      if (line != nullptr) line->text = QStringView(line->text.data(), out);
      line = &result.lines.emplace_back(LineReplacement{walk.Line(), from, from, {out, out}, 0});
    }
    // The characters kept between the line's occurrences, then the
    // replacement; both are short, so they are copied one by one.
    for (const QChar* kept = text.data() + line->to; kept != text.data() + from;) *out++ = *kept++;
    for (const QChar c : replacement) *out++ = c;
    line->to = walk.Position();
    line->widthChange += widthChange;
  }
  if (line != nullptr) line->text = QStringView(line->text.data(), out);
  return result;
}
