// Both conversions run in one pass over their input: line breaks, UTF-8 and
// the code page's direct tables are handled together. The output is reserved
// once for the longest possible result and filled chunk by chunk from a
// small buffer, so memory is touched only as far as the output reaches. They give the same
// bytes as the step-by-step conversions of conversion_steps.h, which they fall back to for a page
// whose ASCII range is not plain ASCII.

#include "text/text_conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/conversion_steps.h"

namespace {

// Input taken per chunk; its output is staged on the stack and appended.
constexpr std::size_t kChunkBytes = 8192;

constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Nonzero when any byte of the word is below `limit` (at most 0x80): the
// high bit of the lowest such byte is set exactly, bytes above it may be
// flagged falsely.
constexpr std::uint64_t HasByteBelow(std::uint64_t word, unsigned limit) {
  return (word - limit * kEachByte) & ~word & kHighBits;
}

// Nonzero when any byte of the word ends a run of plain ASCII: a byte of
// 0x80 or above, CR, LF or NUL. The lowest flagged byte is exact.
constexpr std::uint64_t EndsAsciiRun(std::uint64_t word) {
  return (word | HasByteBelow(word ^ ('\r' * kEachByte), 1) |
          HasByteBelow(word ^ ('\n' * kEachByte), 1) | HasByteBelow(word, 1)) &
         kHighBits;
}

// A quick first test: nonzero when the word may end a run of plain ASCII, that
// is when a byte is 0x80 or above or below 0x0E (TAB and other controls
// included, so a flagged word needs the exact test).
constexpr std::uint64_t MayEndAsciiRun(std::uint64_t word) {
  return (word | HasByteBelow(word, 0x0E)) & kHighBits;
}

bool EndsAsciiRun(unsigned char byte) {
  return byte >= 0x80 || byte == '\r' || byte == '\n' || byte == '\0';
}

// True when a CR LF pair starts at `at`: it stays as it is in both
// conversions, so a run of plain ASCII goes on after it.
bool IsCrLfAt(const unsigned char* in, std::size_t size, std::size_t at) {
  return in[at] == '\r' && at + 1 < size && in[at + 1] == '\n';
}

// Copies the run of plain ASCII, CR LF pairs included, at the start of `in`
// and gives its length. A word is copied whole even where the run ends
// inside it; what lies past the run's end is overwritten by whatever comes
// next, so `out` must have room for `size` bytes. Kept out of line so that
// the loops that call it stay small.
[[gnu::noinline]] std::size_t CopyAsciiRun(const unsigned char* in, std::size_t size, char* out) {
  std::size_t copied = 0;
  while (size - copied >= 8) {
    std::uint64_t word;
    std::memcpy(&word, in + copied, 8);
    std::memcpy(out + copied, &word, 8);
    if (!MayEndAsciiRun(word)) {
      copied += 8;
      continue;
    }
    const std::uint64_t ends = EndsAsciiRun(word);
    if (ends == 0) {
      copied += 8;
      continue;
    }
    const std::size_t end = copied + static_cast<std::size_t>(__builtin_ctzll(ends)) / 8;
    if (!IsCrLfAt(in, size, end)) return end;
    out[end] = '\r';
    out[end + 1] = '\n';
    copied = end + 2;
  }
  while (copied < size) {
    if (IsCrLfAt(in, size, copied)) {
      out[copied] = '\r';
      out[copied + 1] = '\n';
      copied += 2;
      continue;
    }
    if (EndsAsciiRun(in[copied])) break;
    out[copied] = static_cast<char>(in[copied]);
    ++copied;
  }
  return copied;
}

// True when the page maps 0x00-0x7F to U+0000-U+007F both ways, which the
// single passes assume.
bool KeepsAscii(const CodePageTables& tables) {
  for (unsigned code = 0; code < 0x80; ++code) {
    if (tables.toUnicode[code] != code || tables.fromUnicode[code] != code) return false;
  }
  return true;
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

char* PutLineBreak(char* out) {
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

}  // namespace

std::string FileBytesToEditorText(std::string_view fileBytes, const CodePage& page) {
  const CodePageTables& tables = page.Tables();
  if (!KeepsAscii(tables)) return FileBytesToEditorTextByStep(fileBytes, page);

  // The text ends at its first NUL byte.
  const std::size_t size = std::min(fileBytes.find('\0'), fileBytes.size());
  if (size == 0) return {};
  const auto* in = reinterpret_cast<const unsigned char*>(fileBytes.data());

  // At most two bytes for each byte read, and a final line break. Reserving
  // leaves the pages untouched until the chunks are appended.
  std::string text;
  text.reserve(2 * size + 2);
  // A step reads at most 3 bytes and writes at most 2 for each byte read.
  char stage[2 * (kChunkBytes + 2)];
  std::size_t i = 0;
  while (i < size) {
    const std::size_t chunkEnd = std::min(size, i + kChunkBytes);
    char* out = stage;
    while (i < chunkEnd) {
      const unsigned lead = in[i];
      if (lead >= 0x80) {
        // A sequence cut short meets a line break or the end, where the lines
        // joined in line form put a CR: either way it does not decode.
        unsigned unit;
        if ((lead & 0x20) == 0) {
          if (size - i < 2 || !IsContinuation(in[i + 1])) return {};
          unit = ((lead & 0x1F) << 6) | (in[i + 1] & 0x3F);
          i += 2;
        } else {
          if (size - i < 3 || ((in[i + 1] | in[i + 2] << 8) & 0xC0C0) != 0x8080) return {};
          unit = ((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F);
          i += 3;
        }
        // Both bytes written, the pointer moved by the code's length.
        const std::uint16_t code = tables.fromUnicode[unit];
        const bool isPair = code >= 0x100;
        out[0] = static_cast<char>(isPair ? code >> 8 : code);
        out[1] = static_cast<char>(code & 0xFF);
        out += 1 + isPair;
      } else if (lead == '\r' || lead == '\n') {
        out = PutLineBreak(out);
        ++i;
        if (lead == '\r' && i < size && in[i] == '\n') ++i;
      } else {
        const std::size_t run = CopyAsciiRun(in + i, chunkEnd - i, out);
        i += run;
        out += run;
      }
    }
    text.append(stage, static_cast<std::size_t>(out - stage));
  }
  if (in[size - 1] != '\r' && in[size - 1] != '\n') text.append("\r\n");
  return text;
}

std::string EditorTextToFileBytes(std::string_view editorText, const CodePage& page) {
  const CodePageTables& tables = page.Tables();
  if (!KeepsAscii(tables)) return EditorTextToFileBytesByStep(editorText, page);

  std::size_t end = editorText.size();
  const auto* in = reinterpret_cast<const unsigned char*>(editorText.data());

  // At most three bytes for each byte read, and a final line break.
  std::string bytes;
  bytes.reserve(3 * end + 2);
  // A step reads at most 2 bytes and writes at most 3 for each byte read.
  char stage[3 * (kChunkBytes + 1)];
  std::size_t i = 0;
  while (i < end) {
    const std::size_t chunkEnd = std::min(end, i + kChunkBytes);
    char* out = stage;
    while (i < chunkEnd) {
      const unsigned byte = in[i];
      if (byte < 0x80) {
        if (byte == '\0') {  // the text ends at a NUL
          end = i;
          break;
        }
        if (byte == '\r' || byte == '\n') {
          out = PutLineBreak(out);
          ++i;
          if (byte == '\r' && i < end && in[i] == '\n') ++i;
        } else {
          const std::size_t run = CopyAsciiRun(in + i, chunkEnd - i, out);
          i += run;
          out += run;
        }
        continue;
      }
      char16_t unit = tables.toUnicode[byte];
      if (unit != CodePageTables::kNotACharacter) {
        i += 1;
      } else {
        unit = i + 1 < end ? tables.toUnicode[(byte << 8) | in[i + 1]]
                           : CodePageTables::kNotACharacter;
        if (unit != CodePageTables::kNotACharacter) {
          i += 2;
        } else {
          unit = tables.defaultUnicode;
          i += 1;
        }
      }
      // A byte above ASCII that stands for a control character or a line
      // break would need the line handling above: leave such a page to the
      // steps.
      if (unit < 0x80) return EditorTextToFileBytesByStep(editorText, page);
      if (unit < 0x800) {
        out[0] = static_cast<char>(0xC0 | (unit >> 6));
        out[1] = static_cast<char>(0x80 | (unit & 0x3F));
        out += 2;
      } else {
        out[0] = static_cast<char>(0xE0 | (unit >> 12));
        out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (unit & 0x3F));
        out += 3;
      }
    }
    bytes.append(stage, static_cast<std::size_t>(out - stage));
  }
  // A text that is not empty ends with a line break; in UTF-8 only a line
  // break puts an LF byte there.
  if (!bytes.empty() && bytes.back() != '\n') bytes.append("\r\n");
  return bytes;
}
