#include "text/editor_load.h"

#include <cstdint>

#include "platform/core/codepage/local_width.h"
#include "text/byte_words.h"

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
  // Kept in locals while the walk runs, out of reach of the stores to the
  // text.
  int lineBytes = 0;
  std::size_t changed = 0;
  std::size_t firstChangedLine = 0;
  // A character other than a line break, as the page gives it back.
  const auto put = [&](unsigned unit) {
    const std::uint16_t code = tables.fromUnicode[unit];
    const char16_t kept = tables.toUnicode[code];
    *out++ = kept;
    lineBytes += LocalCodeWidth(code);
    if (kept != unit && changed++ == 0) firstChangedLine = load.lineWidths.size() + 1;
  };

  std::size_t i = 0;
  std::size_t lineStart = 0;  // where the open line's bytes begin
  while (i < size) {
    // Several bytes at a time while they can be read: Japanese text is
    // mostly three-byte sequences, with ASCII runs between them.
    if (keepsAscii && size - i >= kAsciiBlockBytes) {
      const std::uint64_t word = LoadWord(in + i);
      if (StartsWithThreeByteSequence(word)) {
        const std::uint64_t units = TwoThreeByteUnits(word);
        put(units & 0xFFFF);
        if (StartsWithThreeByteSequence(word >> 24)) {
          put((units >> 24) & 0xFFFF);
          i += 6;
        } else {
          i += 3;
        }
        continue;
      }
      const std::size_t plain = PlainAsciiBlockBytes(in + i);
      if (plain > 0) {
        // The whole block is widened; the units past the run are written
        // over next.
        WidenAsciiBlock(in + i, out);
        out += plain;
        i += plain;
        lineBytes += static_cast<int>(plain);
        continue;
      }
    }
    const unsigned lead = in[i];
    if (lead == '\r' || lead == '\n') {
      *out++ = u'\n';
      load.lineWidths.push_back(lineBytes + kLineBreakBytes);
      lineBytes = 0;
      i += lead == '\r' && i + 1 < size && in[i + 1] == '\n' ? 2 : 1;
      lineStart = i;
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
  if (lineStart < size) {
    *out++ = u'\n';
    load.lineWidths.push_back(lineBytes + kLineBreakBytes);
  }
  load.lineWidths.push_back(kLineBreakBytes);  // the empty line after the last break
  load.text.resize(static_cast<std::size_t>(out - begin));
  load.changes = {changed, firstChangedLine};
  return load;
}
