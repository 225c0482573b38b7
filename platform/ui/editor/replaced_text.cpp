#include "platform/ui/editor/replaced_text.h"

#include <algorithm>

#include "platform/ui/desktop/local_qstring.h"

std::optional<QString> ReplacedText(QStringView text, LocalTextPoint start,
                                    std::span<const std::size_t> occurrences, std::size_t length,
                                    QStringView replacement) {
  // At most the text with every occurrence's replacement added; cut to its
  // length at the end.
  QString result(text.size() + static_cast<qsizetype>(occurrences.size()) * replacement.size(),
                 Qt::Uninitialized);
  QChar* out = result.data();
  LocalByteWalk walk(Utf16Units(text), start);
  const QChar* kept = text.data();  // the text is copied up to here
  for (const std::size_t at : occurrences) {
    if (!walk.WalkTo(at, false)) return std::nullopt;
    const QChar* from = text.data() + walk.Point().position;
    if (!walk.WalkTo(at + length, false)) return std::nullopt;
    out = std::copy(kept, from, out);
    out = std::copy(replacement.begin(), replacement.end(), out);
    kept = text.data() + walk.Point().position;
  }
  out = std::copy(kept, text.data() + text.size(), out);
  result.truncate(out - result.data());
  return result;
}
