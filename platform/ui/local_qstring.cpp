/*
 * Converts text between Qt strings and the bytes of the local code page, going through
 * LocalCodePage in both directions. It also measures how many local bytes each UTF-16 unit takes,
 * using a 65536-entry table that is built on first use and shared by both measuring functions.
 */
#include "platform/ui/local_qstring.h"

#include <array>

#include "platform/core/code_page.h"

QString FromLocal(std::string_view local) {
  const std::u16string units = LocalCodePage().ToUtf16(local);
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

std::string ToLocal(const QString& text) {
  return LocalCodePage().FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

// A round trip through the code page, so the result holds only what survives encoding to local
// bytes and decoding back.
QString ToLocalRepresentable(const QString& text) {
  return FromLocal(ToLocal(text));
}

namespace {

// One entry per UTF-16 unit: how many bytes its local form takes.
const std::array<unsigned char, 0x10000>& LocalWidths() {
  // Built once, on the first call, by converting each unit on its own; a surrogate half is
  // therefore measured alone, not as part of its pair.
  static const std::array<unsigned char, 0x10000> widths = [] {
    std::array<unsigned char, 0x10000> table{};
    const CodePage& page = LocalCodePage();
    for (std::size_t i = 0; i < table.size(); ++i) {
      const char16_t unit = static_cast<char16_t>(i);
      table[i] = static_cast<unsigned char>(page.FromUtf16(std::u16string_view(&unit, 1)).size());
    }
    return table;
  }();
  return widths;
}

}  // namespace

int LocalByteWidth(QChar c) {
  return LocalWidths()[c.unicode()];
}

// Sums the per-unit widths; for example, two one-byte units and one two-byte unit give 4.
int LocalByteLength(QStringView text) {
  const auto& widths = LocalWidths();
  int bytes = 0;
  for (QChar c : text) bytes += widths[c.unicode()];
  return bytes;
}
