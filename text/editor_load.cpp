#include "text/editor_load.h"

#include <cstdint>

#include "text/byte_words.h"

namespace {

constexpr int kLineBreakBytes = 2;  // CR LF, however the file ends its lines

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// True when one of the eight bytes of `word` is `byte`.
bool HasByte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kEveryByte * byte);
  return ((x - kEveryByte) & ~x & kHighBits) != 0;
}

// True when the eight bytes of `word` are ASCII other than CR and LF.
bool IsPlainAsciiWord(std::uint64_t word) {
  return (word & kHighBits) == 0 && !HasByte(word, '\r') && !HasByte(word, '\n');
}

}  // namespace

EditorLoad LoadForEditor(std::string_view editableUtf8, const CodePage& page) {
  const CodePageTables& tables = page.Tables();
  const bool keepsAscii = tables.KeepsAscii();
  const auto* in = reinterpret_cast<const unsigned char*>(editableUtf8.data());
  const std::size_t size = editableUtf8.size();

  EditorLoad load;
  // One unit at most for each byte read, and a last LF.
  load.text.resize(size + 1);
  char16_t* const begin = load.text.data();
  char16_t* out = begin;
  int lineBytes = 0;
  bool lineOpen = false;
  const auto endLine = [&] {
    *out++ = u'\n';
    load.lineWidths.push_back(lineBytes + kLineBreakBytes);
    lineBytes = 0;
    lineOpen = false;
  };
  // A character other than a line break, as the page gives it back.
  const auto put = [&](unsigned unit) {
    const std::uint16_t code = tables.fromUnicode[unit];
    const char16_t kept = tables.toUnicode[code];
    *out++ = kept;
    lineBytes += code < 0x100 ? 1 : 2;
    lineOpen = true;
    if (kept != unit && load.changes.count++ == 0) {
      load.changes.firstLine = load.lineWidths.size() + 1;
    }
  };

  std::size_t i = 0;
  while (i < size) {
    if (keepsAscii) {
      while (size - i >= 8) {
        const std::uint64_t word = LoadWord(in + i);
        if (!IsPlainAsciiWord(word)) break;
        for (int k = 0; k < 8; ++k) out[k] = static_cast<char16_t>(in[i + k]);
        out += 8;
        i += 8;
        lineBytes += 8;
        lineOpen = true;
      }
      if (i >= size) break;
    }
    const unsigned lead = in[i];
    if (lead == '\r') {
      endLine();
      i += i + 1 < size && in[i + 1] == '\n' ? 2 : 1;
    } else if (lead == '\n') {
      endLine();
      i += 1;
    } else if (lead < 0x80) {
      put(lead);
      i += 1;
    } else if (lead < 0xE0) {
      put(((lead & 0x1F) << 6) | (in[i + 1] & 0x3F));
      i += 2;
    } else {
      put(((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
      i += 3;
    }
  }
  if (lineOpen) endLine();
  load.lineWidths.push_back(kLineBreakBytes);  // the empty line after the last break
  load.text.resize(static_cast<std::size_t>(out - begin));
  return load;
}
