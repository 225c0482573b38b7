#include "text/editor_load.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/codepage/local_width.h"
#include "text/byte_words.h"

namespace {

// The walk goes a stretch of input at a time. The text is lengthened just
// ahead of the units written, so the zeros the lengthening writes are still
// in the cache when the units are written over them (lengthened at once, a
// long text is written twice over in memory); the stretch's line widths are
// gathered apart and added to the list together.
constexpr std::size_t kStretchBytes = 8192;

// A step writes no further than this many units past the bytes it has read,
// and a stretch's last step reads no further than this past its end.
constexpr std::size_t kStepSlack = kAsciiBlockBytes;

bool IsLineBreak(unsigned byte) {
  return byte == '\r' || byte == '\n';
}

}  // namespace

EditorLoad LoadForEditor(std::string_view editableUtf8, const CodePage& page) {
  const CodePageTables& tables = page.Tables();
  const bool keepsAscii = tables.KeepsAscii();
  const auto* in = reinterpret_cast<const unsigned char*>(editableUtf8.data());
  const std::size_t size = editableUtf8.size();

  EditorLoad load;
  // One unit at most for each byte read, and a last LF.
  load.text.reserve(size + 1);
  char16_t* out = load.text.data();
  std::vector<int> stretchWidths(kStretchBytes + kStepSlack);
  int* const widthsBegin = stretchWidths.data();
  int* widths = widthsBegin;
  // Kept in locals while the walk runs, out of reach of the stores to the
  // text.
  int lineBytes = 0;
  std::size_t changed = 0;
  std::size_t firstChangedLine = 0;
  // A character other than a line break, as the page gives it back.
  const auto put = [&](unsigned unit) {
    const std::uint32_t roundTrip = tables.roundTrip[unit];
    const auto kept = static_cast<char16_t>(roundTrip);
    *out++ = kept;
    lineBytes += static_cast<int>(roundTrip >> 16);
    if (kept != unit && changed++ == 0) {
      firstChangedLine =
          load.lineWidths.size() + static_cast<std::size_t>(widths - widthsBegin) + 1;
    }
  };
  std::size_t i = 0;
  // The CR, LF or CR LF at `i`, as one LF.
  const auto endLine = [&] {
    *out++ = u'\n';
    *widths++ = lineBytes + kLineBreakBytes;
    lineBytes = 0;
    i += in[i] == '\r' && i + 1 < size && in[i + 1] == '\n' ? 2 : 1;
  };
  while (i < size) {
    const std::size_t written = static_cast<std::size_t>(out - load.text.data());
    const std::size_t stretchEnd = std::min(size, i + kStretchBytes);
    load.text.resize(std::min(size + 1, written + (stretchEnd - i) + kStepSlack));
    out = load.text.data() + written;
    widths = widthsBegin;
    while (i < stretchEnd) {
      // Several bytes at a time while they can be read: Japanese text is
      // mostly three-byte sequences, with ASCII runs between them.
      if (keepsAscii && size - i >= kAsciiBlockBytes) {
        std::uint64_t word = LoadWord(in + i);
        if (StartsWithThreeByteSequence(word)) {
          // A run of them is taken two at a time without leaving the loop.
          for (;;) {
            const std::uint64_t units = TwoThreeByteUnits(word);
            put(units & 0xFFFF);
            if (!StartsWithThreeByteSequence(word >> 24)) {
              i += 3;
              break;
            }
            put((units >> 24) & 0xFFFF);
            i += 6;
            if (i >= stretchEnd || size - i < sizeof word) break;
            word = LoadWord(in + i);
            if (!StartsWithThreeByteSequence(word)) break;
          }
          continue;
        }
        std::size_t plain = PlainAsciiBlockBytes(in + i);
        if (plain > 0) {
          // A run of ASCII is taken a block at a time without leaving the
          // loop, with the line break that ends it. The whole block is
          // widened; the units past the run are written over next.
          for (;;) {
            WidenAsciiBlock(in + i, out);
            out += plain;
            i += plain;
            lineBytes += static_cast<int>(plain);
            if (plain < kAsciiBlockBytes) {
              // Within the block, so still before the end of the text.
              if (IsLineBreak(in[i])) endLine();
              break;
            }
            if (i >= stretchEnd || size - i < kAsciiBlockBytes) break;
            plain = PlainAsciiBlockBytes(in + i);
          }
          continue;
        }
      }
      const unsigned lead = in[i];
      if (IsLineBreak(lead)) {
        endLine();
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
    load.lineWidths.insert(load.lineWidths.end(), widthsBegin, widths);
  }
  const auto written = static_cast<std::size_t>(out - load.text.data());
  const bool lastLineOpen = size > 0 && !IsLineBreak(in[size - 1]);
  load.text.resize(written + (lastLineOpen ? 1 : 0));
  if (lastLineOpen) {
    load.text.back() = u'\n';
    load.lineWidths.push_back(lineBytes + kLineBreakBytes);
  }
  load.lineWidths.push_back(kLineBreakBytes);  // the empty line after the last break
  load.changes = {changed, firstChangedLine};
  return load;
}
