/*
 * Adds each unit's LocalCodeWidth from the page's fromUnicode table, LF included.
 */
#include "platform/core/codepage/local_width.h"

int LocalTextBytes(std::u16string_view text, const CodePage& page) {
  const auto& fromUnicode = page.Tables().fromUnicode;
  int bytes = 0;
  for (const char16_t unit : text) bytes += LocalCodeWidth(fromUnicode[unit]);
  return bytes;
}
