/*
 * Trims bytes of code 0 to 32 from both ends, cuts text so it never ends inside a character, and
 * compares texts case-insensitively through the code page.
 */
#include "platform/core/codepage/local_text.h"

std::string Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string CutToBytes(std::string_view text, std::size_t maxBytes, const CodePage& page) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t width = page.CharacterLength(text, end);
    // The first character that would pass maxBytes stops the cut: with maxBytes 3 and widths 1, 1,
    // 2 the result keeps 2 bytes.
    if (end + width > maxBytes) break;
    end += width;
  }
  return std::string(text.substr(0, end));
}

bool EqualIgnoringCase(std::string_view a, std::string_view b, const CodePage& page) {
  // Texts of different byte lengths are unequal before any upper-casing.
  return a.size() == b.size() && (a == b || page.UpperCase(a) == page.UpperCase(b));
}
