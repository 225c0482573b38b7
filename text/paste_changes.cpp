/*
 * Counts the pasted UTF-16 units the page does not map back to themselves, keeping track of lines
 * as it goes, and words the notice shown for them.
 */
#include "text/paste_changes.h"

namespace {

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

LoadChanges CountPasteChanges(std::u16string_view text, const CodePage& page) {
  const CodePageTables& tables = page.Tables();
  LoadChanges changes;
  std::size_t line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\r' || unit == u'\n') {
      if (unit == u'\n' || i + 1 == text.size() || text[i + 1] != u'\n') ++line;
      continue;
    }
    // The local code and back: a code is indexed in both tables alike.
    if (tables.toUnicode[tables.fromUnicode[unit]] == unit) continue;
    if (changes.count == 0) changes.firstLine = line;
    ++changes.count;
    // The low half of a pair is skipped so that the pair counts once.
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
  }
  return changes;
}

std::string PasteChangesMessage(const LoadChanges& changes) {
  return "貼り付けた文字のうち " + std::to_string(changes.count) +
         " 個はこの文字コードで表せないため置き換えました（最初は " +
         std::to_string(changes.firstLine) + " 行目）。";
}
