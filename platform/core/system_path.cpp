/*
 * Converts paths at the boundary between local code-page text and the file system's UTF-8 names.
 * Outgoing paths go through UTF-16 to UTF-8. Incoming names are strictly decoded to UTF-16,
 * converted to local text, and refused unless that text converts back to the same units.
 */
#include "platform/core/system_path.h"

#include "platform/core/code_page.h"
#include "platform/core/utf8_codec.h"

namespace {

// Strict UTF-8 to UTF-16: shortest forms only, no encoded surrogates, nothing
// beyond U+10FFFF (a character beyond U+FFFF becomes a surrogate pair).
std::optional<std::u16string> DecodeStrictUtf8(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length;
    char32_t code;
    char32_t smallest;
    if (lead < 0x80) {
      length = 1, code = lead, smallest = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      // Leads C0 and C1 fall to the refusal below, since they could only start overlong two-byte
      // forms.
      length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
      return std::nullopt;
    }
    // A sequence cut off by the end of the bytes is refused rather than read past the end.
    if (bytes.size() - i < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    // E0 80 80 gives 0, below 0x800, so it is overlong. ED A0 80 gives 0xD800, a surrogate. F4 90
    // 80 80 gives 0x110000, which is too large.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return std::nullopt;
    }
    if (code >= 0x10000) {
      // U+1F600 becomes the pair 0xD83D, 0xDE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return units;
}

}  // namespace

std::string LocalPathToSystem(std::string_view localPath) {
  return EncodeUtf8Text(LocalCodePage().ToUtf16(localPath));
}

std::optional<std::string> SystemPathToLocal(std::string_view systemPath) {
  const std::optional<std::u16string> units = DecodeStrictUtf8(systemPath);
  if (!units) return std::nullopt;
  const CodePage& page = LocalCodePage();
  std::string local = page.FromUtf16(*units);
  // A best-fit or default replacement would name another file.
  if (page.ToUtf16(local) != *units) return std::nullopt;
  return local;
}
