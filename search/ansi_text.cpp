#include "search/ansi_text.h"

std::string AnsiUpperCase(std::string_view text, const CodePage& page) {
  return page.UpperCase(text);
}

std::size_t AnsiPos(std::string_view needle, std::string_view hay, const CodePage& page) {
  if (needle.empty()) return 0;
  // The lead-byte run is tracked forward, once over each byte, so rejecting
  // many candidates never rescans the bytes before them.
  TrailByteRule rule(hay, page);
  for (std::size_t at = FindBytes(hay, needle, 0); at != std::string_view::npos;
       at = FindBytes(hay, needle, at + 1)) {
    if (rule.MayStartAt(at)) return at + 1;
  }
  return 0;
}
