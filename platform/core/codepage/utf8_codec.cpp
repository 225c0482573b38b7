#include "platform/core/codepage/utf8_codec.h"

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

// Each sequence is a lead byte and the continuation bytes it asks for:
//   0x00-0x7F              none: the byte itself
//   bit 7 set, bit 5 clear one:  (lead & 0x1F) << 6 | c1 & 0x3F
//   bit 7 set, bit 5 set   two:  (lead & 0x0F) << 12 | (c1 & 0x3F) << 6 | c2 & 0x3F
// A missing or malformed continuation byte fails the whole input.
std::u16string DecodeUtf8Text(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned lead = static_cast<unsigned char>(bytes[i++]);
    if (lead < 0x80) {
      units.push_back(static_cast<char16_t>(lead));
      continue;
    }
    const std::size_t continuations = (lead & 0x20) ? 2 : 1;
    if (bytes.size() - i < continuations) return {};
    const unsigned c1 = static_cast<unsigned char>(bytes[i]);
    if (!IsContinuation(c1)) return {};
    if (continuations == 1) {
      units.push_back(static_cast<char16_t>(((lead & 0x1F) << 6) | (c1 & 0x3F)));
      i += 1;
      continue;
    }
    const unsigned c2 = static_cast<unsigned char>(bytes[i + 1]);
    if (!IsContinuation(c2)) return {};
    units.push_back(
        static_cast<char16_t>(((lead & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (c2 & 0x3F)));
    i += 2;
  }
  units.shrink_to_fit();
  return units;
}

std::string EncodeUtf8Text(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 3);
  for (char16_t unit : units) {
    if (unit < 0x80) {
      bytes.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (unit >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
  bytes.shrink_to_fit();
  return bytes;
}
