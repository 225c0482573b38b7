#include "search/ansi_text.h"

std::string AnsiUpperCase(std::string_view text, const CodePage& page) {
  return page.UpperCase(text);
}

std::size_t AnsiPos(std::string_view needle, std::string_view hay, const CodePage& page) {
  if (needle.empty()) return 0;
  // The lead-byte run is tracked forward, once over each byte, so rejecting
  // many candidates never rescans the bytes before them.
  // A lead byte is one whose own entry in the page's table is no character.
  const auto& toUnicode = page.Tables().toUnicode;
  std::size_t scanned = 0;
  std::size_t leadRun = 0;  // lead bytes directly before hay[scanned]
  for (std::size_t at = hay.find(needle); at != std::string_view::npos;
       at = hay.find(needle, at + 1)) {
    for (; scanned < at; ++scanned) {
      const bool lead =
          toUnicode[static_cast<unsigned char>(hay[scanned])] == CodePageTables::kNotACharacter;
      leadRun = lead ? leadRun + 1 : 0;
    }
    if (leadRun % 2 == 0) return at + 1;
  }
  return 0;
}
