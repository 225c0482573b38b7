#include "text/editable_utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "text/byte_words.h"

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080;
constexpr std::uint64_t kLowBits = 0x0101010101010101;

// True when none of the eight bytes of `word` is a NUL or has its high bit set.
bool IsPlainAscii(std::uint64_t word) {
  const std::uint64_t zeroBytes = (word - kLowBits) & ~word & kHighBits;
  return ((word | zeroBytes) & kHighBits) == 0;
}

// True when the low six bytes of `word` are two three-byte sequences whose
// leads (E1-EC, EE, EF) take any continuation bytes, as Japanese text
// mostly is.
bool IsTwoPlainThreeByteSequences(std::uint64_t word) {
  if ((word & 0xC0C0F0C0C0F0) != 0x8080E08080E0) return false;
  const unsigned first = word & 0x0F;
  const unsigned second = (word >> 24) & 0x0F;
  return first != 0x0 && first != 0xD && second != 0x0 && second != 0xD;
}

}  // namespace

// Well-formed sequences up to U+FFFF, as the Unicode standard tables them:
//   01-7F
//   C2-DF 80-BF
//   E0    A0-BF 80-BF
//   E1-EC 80-BF 80-BF
//   ED    80-9F 80-BF   (above 9F the surrogates)
//   EE-EF 80-BF 80-BF
// Every other lead byte is a continuation byte, an overlong lead (C0, C1),
// a lead of a character beyond U+FFFF (F0-F4) or never valid (F5-FF).
bool IsEditableUtf8(std::string_view bytes) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    while (size - i >= 8) {
      const std::uint64_t word = LoadWord(in + i);
      if (IsPlainAscii(word)) {
        i += 8;
      } else if (IsTwoPlainThreeByteSequences(word)) {
        i += 6;
      } else {
        break;
      }
    }
    if (i >= size) break;
    const unsigned lead = in[i];
    if (lead < 0x80) {
      if (lead == 0) return false;
      i += 1;
    } else if (lead < 0xC2) {
      return false;
    } else if (lead < 0xE0) {
      if (size - i < 2 || !IsContinuation(in[i + 1])) return false;
      i += 2;
    } else if (lead < 0xF0) {
      if (size - i < 3) return false;
      const unsigned second = in[i + 1];
      const unsigned lowest = lead == 0xE0 ? 0xA0 : 0x80;
      const unsigned highest = lead == 0xED ? 0x9F : 0xBF;
      if (second < lowest || second > highest || !IsContinuation(in[i + 2])) return false;
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}
