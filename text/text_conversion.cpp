// Both conversions run in one pass over their input: line breaks, UTF-8 and
// the code page's direct tables are handled together, into an output sized
// once for the longest possible result. They give the same bytes as the
// step-by-step conversions of conversion_steps.h, which they fall back to for
// a page whose ASCII range is not plain ASCII.

#include "text/text_conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/conversion_steps.h"

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Nonzero when any byte of the word is zero.
constexpr std::uint64_t HasZeroByte(std::uint64_t word) {
  return (word - kEachByte) & ~word & kHighBits;
}

// Nonzero when any byte of the word ends a run of plain ASCII: a byte of
// 0x80 or above, CR, LF or NUL.
constexpr std::uint64_t EndsAsciiRun(std::uint64_t word) {
  return (word | HasZeroByte(word ^ ('\r' * kEachByte)) | HasZeroByte(word ^ ('\n' * kEachByte)) |
          HasZeroByte(word)) &
         kHighBits;
}

bool EndsAsciiRun(unsigned char byte) {
  return byte >= 0x80 || byte == '\r' || byte == '\n' || byte == '\0';
}

// Copies the run of plain ASCII at the start of `in` and gives its length.
// Kept out of line so the loops that call it stay small.
[[gnu::noinline]] std::size_t CopyAsciiRun(const unsigned char* in, std::size_t size, char* out) {
  std::size_t copied = 0;
  while (size - copied >= 8) {
    std::uint64_t word;
    std::memcpy(&word, in + copied, 8);
    if (EndsAsciiRun(word)) break;
    std::memcpy(out + copied, &word, 8);
    copied += 8;
  }
  while (copied < size && !EndsAsciiRun(in[copied])) {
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

  // At most two bytes for each byte read, and a final line break.
  std::string text(2 * size + 2, '\0');
  char* out = text.data();
  std::size_t i = 0;
  while (i < size) {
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
        if (size - i < 3 || !IsContinuation(in[i + 1]) || !IsContinuation(in[i + 2])) return {};
        unit = ((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F);
        i += 3;
      }
      const std::uint16_t code = tables.fromUnicode[unit];
      if (code >= 0x100) *out++ = static_cast<char>(code >> 8);
      *out++ = static_cast<char>(code & 0xFF);
    } else if (lead == '\r' || lead == '\n') {
      out = PutLineBreak(out);
      ++i;
      if (lead == '\r' && i < size && in[i] == '\n') ++i;
    } else {
      const std::size_t run = CopyAsciiRun(in + i, size - i, out);
      i += run;
      out += run;
    }
  }
  if (in[size - 1] != '\r' && in[size - 1] != '\n') out = PutLineBreak(out);
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

std::string EditorTextToFileBytes(std::string_view editorText, const CodePage& page) {
  const CodePageTables& tables = page.Tables();
  if (!KeepsAscii(tables)) return EditorTextToFileBytesByStep(editorText, page);

  const std::size_t size = editorText.size();
  const auto* in = reinterpret_cast<const unsigned char*>(editorText.data());

  // At most three bytes for each byte read, and a final line break.
  std::string bytes(3 * size + 2, '\0');
  char* out = bytes.data();
  bool atLineStart = true;
  std::size_t i = 0;
  while (i < size) {
    const unsigned byte = in[i];
    if (byte < 0x80) {
      if (byte == '\0') break;  // the text ends at a NUL
      if (byte == '\r' || byte == '\n') {
        out = PutLineBreak(out);
        atLineStart = true;
        ++i;
        if (byte == '\r' && i < size && in[i] == '\n') ++i;
      } else {
        const std::size_t run = CopyAsciiRun(in + i, size - i, out);
        i += run;
        out += run;
        atLineStart = false;
      }
      continue;
    }
    char16_t unit = tables.toUnicode[byte];
    if (unit != CodePageTables::kNotACharacter) {
      i += 1;
    } else {
      unit =
          i + 1 < size ? tables.toUnicode[(byte << 8) | in[i + 1]] : CodePageTables::kNotACharacter;
      if (unit != CodePageTables::kNotACharacter) {
        i += 2;
      } else {
        unit = tables.defaultUnicode;
        i += 1;
      }
    }
    // A byte above ASCII that stands for a control character or a line break
    // would need the line handling above: leave such a page to the steps.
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
    atLineStart = false;
  }
  if (!atLineStart) out = PutLineBreak(out);
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}
