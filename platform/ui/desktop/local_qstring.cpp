#include "platform/ui/desktop/local_qstring.h"

#include <cstdint>

#include "platform/core/codepage/code_page.h"

QString FromLocal(std::string_view local) {
  const std::u16string units = LocalCodePage().ToUtf16(local);
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

std::string ToLocal(const QString& text) {
  return LocalCodePage().FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

QString ToLocalRepresentable(const QString& text) {
  return FromLocal(ToLocal(text));
}

namespace {

// Each unit's local code: below 0x100 a single byte, otherwise two.
int WidthOfCode(std::uint16_t code) {
  return code < 0x100 ? 1 : 2;
}

}  // namespace

int LocalByteWidth(QChar c) {
  return WidthOfCode(LocalCodePage().Tables().fromUnicode[c.unicode()]);
}

int LocalByteLength(QStringView text) {
  const auto& fromUnicode = LocalCodePage().Tables().fromUnicode;
  int bytes = 0;
  for (QChar c : text) bytes += WidthOfCode(fromUnicode[c.unicode()]);
  return bytes;
}
