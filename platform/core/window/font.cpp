/*
 * Stores a font name cut to kMaxNameBytes by the local-text helper.
 */
#include "platform/core/window/font.h"

#include "platform/core/codepage/local_text.h"

void TFont::SetName(std::string_view localName) {
  if (localName.empty()) return;
  name_ = CutToBytes(localName, kMaxNameBytes);
}
