#include "platform/ui/line_replacements.h"

#include <algorithm>

#include "platform/ui/local_qstring.h"

namespace {

constexpr int kLineBreakBytes = 2;  // CR LF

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
  QChar* const texts = result.texts.data();
  QChar* out = texts;
  LineFormWalk walk(text, start);
  for (const std::size_t at : occurrences) {
    if (!walk.WalkTo(at, false)) return std::nullopt;
    const int from = walk.Position();
    if (!walk.WalkTo(at + length, true)) return std::nullopt;
    if (result.lines.empty() || result.lines.back().line != walk.Line()) {
      result.lines.push_back({walk.Line(), from, from, QStringView(out, out), 0});
    }
    LineReplacement& line = result.lines.back();
    // The characters kept between the line's occurrences, then the replacement.
    out = std::copy(text.begin() + line.to, text.begin() + from, out);
    out = std::copy(replacement.begin(), replacement.end(), out);
    line.to = walk.Position();
    line.text = QStringView(line.text.data(), out);
    line.widthChange += widthChange;
  }
  return result;
}
