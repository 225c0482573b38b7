#include "platform/core/font.h"

#include "platform/core/code_page.h"

void TFont::SetName(std::string_view localName) {
  if (localName.empty()) return;
  const CodePage& page = LocalCodePage();
  std::size_t end = 0;
  while (end < localName.size()) {
    const bool lead = page.IsLeadByte(static_cast<unsigned char>(localName[end]));
    const std::size_t width = (lead && end + 1 < localName.size()) ? 2 : 1;
    if (end + width > kMaxNameBytes) break;
    end += width;
  }
  name_.assign(localName.substr(0, end));
}
