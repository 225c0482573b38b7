/*
 * Forwards each direction to the page's own converter, adding nothing of its own.
 */
#include "text/local_text.h"

std::string Utf16ToLocal(std::u16string_view units, const CodePage& page) {
  return page.FromUtf16(units);
}

std::u16string LocalToUtf16(std::string_view local, const CodePage& page) {
  return page.ToUtf16(local);
}
