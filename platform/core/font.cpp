/*
 * Keeps the font name unless it is empty, cut to kMaxNameBytes.
 */
#include "platform/core/font.h"

#include "platform/core/local_text.h"

void TFont::SetName(std::string_view localName) {
  if (localName.empty()) return;
  name_ = CutToBytes(localName, kMaxNameBytes);
}
