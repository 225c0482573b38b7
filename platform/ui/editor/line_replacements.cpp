#include "platform/ui/editor/line_replacements.h"

#include <algorithm>

#include "platform/ui/desktop/local_qstring.h"

namespace {

bool HoldsLineBreakOrNul(QStringView text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c == u'\n' || c == u'\r' || c == u'\0'; });
}

}  // namespace

std::optional<LineReplacements> ReplacementsByLine(QStringView text, LocalTextPoint start,
                                                   std::span<const std::size_t> occurrences,
                                                   std::size_t length, QStringView replacement) {
  if (HoldsLineBreakOrNul(replacement)) return std::nullopt;
  const int widthChange = LocalByteLength(replacement) - static_cast<int>(length);
  // The new texts are at most the old text from the first occurrence on with
  // every occurrence's replacement added.
  LineReplacements result;
  result.texts.resize(text.size() - static_cast<qsizetype>(start.position) +
                      static_cast<qsizetype>(occurrences.size()) * replacement.size());
  QChar* out = result.texts.data();
  LocalByteWalk walk(Utf16Units(text), start);
  LineReplacement* line = nullptr;
  for (const std::size_t at : occurrences) {
    if (!walk.WalkTo(at, false)) return std::nullopt;
    const int from = static_cast<int>(walk.Point().position);
    if (!walk.WalkTo(at + length, true)) return std::nullopt;
    const int lineNumber = walk.Point().line;
    if (line == nullptr || line->line != lineNumber) {
      if (line != nullptr) line->text = QStringView(line->text.data(), out);
      line = &result.lines.emplace_back(LineReplacement{lineNumber, from, from, {out, out}, 0});
    }
    // The characters kept between the line's occurrences, then the
    // replacement; both are short, so they are copied one by one.
    for (const QChar* kept = text.data() + line->to; kept != text.data() + from;) *out++ = *kept++;
    for (const QChar c : replacement) *out++ = c;
    line->to = static_cast<int>(walk.Point().position);
    line->widthChange += widthChange;
  }
  if (line != nullptr) line->text = QStringView(line->text.data(), out);
  return result;
}
