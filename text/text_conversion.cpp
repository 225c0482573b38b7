// Both conversions run in one pass over their input: line breaks, UTF-8 and
// the code page's direct tables are handled together. The output is reserved
// once for the longest possible result and filled chunk by chunk from a small
// buffer, so memory is touched only as far as the output reaches. They give
// the same bytes as the step-by-step conversions of conversion_steps.h, which
// they fall back to for a page whose ASCII range is not plain ASCII.

#include "text/text_conversion.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "text/ascii_lines.h"
#include "text/byte_words.h"
#include "text/conversion_steps.h"

namespace {

// Input taken per chunk; its output is staged on the stack and appended.
constexpr std::size_t kChunkBytes = 8192;
// Room past a chunk's output for the steps that read a little beyond the
// chunk and for the scratch bytes of CopyAsciiLines (2 * 32 + 66 of them).
constexpr std::size_t kStageSlack = 256;

// Writes a local code given as its bytes in writing order (localBytes).
// Japanese text is nearly all pairs: with a branch, where the next code goes
// is known before the table is read, which a select would wait for.
char* PutLocalBytes(char* out, std::uint16_t bytes) {
  if (bytes > 0xFF) [[likely]] {
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap16(bytes);
    std::memcpy(out, &bytes, sizeof bytes);
    return out + 2;
  }
  out[0] = static_cast<char>(bytes);
  return out + 1;
}

// Writes a unit of U+0080 or above in UTF-8.
char* PutUtf8(char* out, char16_t unit) {
  if (unit < 0x800) {
    out[0] = static_cast<char>(0xC0 | (unit >> 6));
    out[1] = static_cast<char>(0x80 | (unit & 0x3F));
    return out + 2;
  }
  out[0] = static_cast<char>(0xE0 | (unit >> 12));
  out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (unit & 0x3F));
  return out + 3;
}

// The pass both conversions make. The input is taken in chunks; each chunk's
// output is staged on the stack and appended to `output`, which is reserved
// once for kGrowth bytes per input byte and a final line break, so its pages
// stay untouched until the chunks are appended. ASCII is copied with its line
// breaks in line form; the text ends at its first NUL byte. What starts at a
// byte of 0x80 or above goes to `convertAbove(in, i, limit, size, out)`,
// which converts from in[i] on (at least one byte, moving `i`; it may copy
// ASCII other than CR, LF and NUL on the way, as it is), writes at `out`
// and returns where its output ends, or nullptr to give up. Returns
// the length of the input read, up to that NUL, or nothing on giving up.
template <std::size_t kGrowth, class ConvertAbove>
std::optional<std::size_t> ConvertInChunks(std::string_view input, std::string& output,
                                           ConvertAbove convertAbove) {
  std::size_t size = input.size();
  const auto* in = reinterpret_cast<const unsigned char*>(input.data());
  output.reserve(kGrowth * size + 2);
  char stage[kGrowth * kChunkBytes + kStageSlack];
  std::size_t i = 0;
  while (i < size) {
    const std::size_t limit = std::min(size, i + kChunkBytes);
    char* out = stage;
    while (i < limit) {
      if (in[i] >= 0x80) {
        out = convertAbove(in, i, limit, size, out);
        if (out == nullptr) return std::nullopt;
      } else if (in[i] == '\0') {
        size = i;
        break;
      } else {
        const AsciiLinesCopied copied = CopyAsciiLines(in + i, limit - i, size - i, out);
        i += copied.read;
        out += copied.written;
      }
    }
    output.append(stage, static_cast<std::size_t>(out - stage));
  }
  return size;
}

}  // namespace

std::string FileBytesToEditorText(std::string_view fileBytes, const CodePage& page) {
  const CodePageTables& tables = page.Tables();
  if (!tables.KeepsAscii()) return FileBytesToEditorTextByStep(fileBytes, page);
  const std::uint16_t* const localBytes = tables.localBytes.data();
  const std::uint16_t* const bySequence = tables.localBytesBySequence.data();

  // Decodes UTF-8 into local codes, at most two bytes for each byte read (and
  // eight bytes of scratch past them), and copies the ASCII between
  // characters with its line breaks in line form, up to the NUL that ends
  // the text or a long ASCII run. `indices` is TwoSequenceIndices or its
  // twin by pext.
  const auto decodeWith = [localBytes, bySequence](auto indices) {
    return
        [localBytes, bySequence, indices](const unsigned char* in, std::size_t& i,
                                          std::size_t limit, std::size_t size, char* out) -> char* {
          // A word at a time while one can be read: Japanese text is mostly
          // three-byte sequences, with short ASCII runs between them.
          const std::size_t wordLimit = size >= 8 ? std::min(limit, size - 7) : 0;
          while (i < wordLimit) {
            const std::uint64_t word = LoadWord(in + i);
            if (StartsWithThreeByteSequence(word)) {
              // Both are indexed at once; the second is used when the next three
              // bytes are a sequence too.
              const SequenceIndices both = indices(word);
              out = PutLocalBytes(out, bySequence[both.first]);
              if (StartsWithThreeByteSequence(word >> 24)) {
                out = PutLocalBytes(out, bySequence[both.second]);
                i += 6;
              } else {
                i += 3;
              }
            } else if ((word & 0x80) == 0) {
              const int plain = PlainAsciiBytes(word);
              if (plain == 8) return out;  // a run long enough for the block copy
              std::memcpy(out, in + i, sizeof word);
              out += plain;
              i += static_cast<std::size_t>(plain);
              // What stopped the run: the NUL that ends the text, a line break,
              // put in line form, or a byte of 0x80 or above. Which one follows a
              // short run is hard to foretell, so the line break is taken without
              // a branch: CR LF is written in any case and kept for a break.
              const unsigned char stop = in[i];
              if (stop == '\0') return out;
              const bool isBreak = (stop == '\r') | (stop == '\n');
              const bool isPair = (stop == '\r') & (in[std::min(i + 1, size - 1)] == '\n');
              out[0] = '\r';
              out[1] = '\n';
              out += 2 * static_cast<int>(isBreak);
              i += static_cast<std::size_t>(isBreak) + static_cast<std::size_t>(isPair);
            } else {
              break;
            }
          }
          if (i >= limit || in[i] < 0x80) return out;
          // A sequence cut short meets a line break, the end or the NUL that ends
          // the text, where the lines joined in line form put a CR: either way it
          // does not decode.
          const unsigned lead = in[i];
          unsigned unit;
          if ((lead & 0x20) == 0) {
            if (size - i < 2 || !IsContinuation(in[i + 1])) return nullptr;
            unit = ((lead & 0x1F) << 6) | (in[i + 1] & 0x3F);
            i += 2;
          } else {
            if (size - i < 3 || !IsContinuation(in[i + 1]) || !IsContinuation(in[i + 2]))
              return nullptr;
            unit = ((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F);
            i += 3;
          }
          return PutLocalBytes(out, localBytes[unit]);
        };
  };

  std::string text;
  const auto portable = decodeWith([](std::uint64_t word) { return TwoSequenceIndices(word); });
#if defined(__x86_64__)
  const std::optional<std::size_t> size =
      HasFastPext() ? ConvertInChunks<2>(fileBytes, text, decodeWith([](std::uint64_t word) {
                                           return TwoSequenceIndicesByPext(word);
                                         }))
                    : ConvertInChunks<2>(fileBytes, text, portable);
#else
  const std::optional<std::size_t> size = ConvertInChunks<2>(fileBytes, text, portable);
#endif
  if (!size || *size == 0) return {};
  const char last = fileBytes[*size - 1];
  if (last != '\r' && last != '\n') text.append("\r\n");
  return text;
}

std::string EditorTextToFileBytes(std::string_view editorText, const CodePage& page) {
  const CodePageTables& tables = page.Tables();
  if (!tables.KeepsAscii()) return EditorTextToFileBytesByStep(editorText, page);
  const char16_t* const toUnicode = tables.toUnicode.data();

  // Encodes a run of local characters above ASCII in UTF-8, at most three
  // bytes for each byte read.
  const auto encode = [toUnicode, &tables](const unsigned char* in, std::size_t& i,
                                           std::size_t limit, std::size_t size,
                                           char* out) -> char* {
    do {
      const unsigned byte = in[i];
      char16_t unit = toUnicode[byte];
      if (unit != CodePageTables::kNotACharacter) {
        i += 1;
      } else {
        unit = i + 1 < size ? toUnicode[(byte << 8) | in[i + 1]] : CodePageTables::kNotACharacter;
        if (unit != CodePageTables::kNotACharacter) {
          i += 2;
        } else {
          unit = tables.defaultUnicode;
          i += 1;
        }
      }
      // A byte above ASCII that stands for a control character or a line
      // break would need the line handling: leave such a page to the steps.
      if (unit < 0x80) return nullptr;
      out = PutUtf8(out, unit);
    } while (i < limit && in[i] >= 0x80);
    return out;
  };

  std::string bytes;
  if (!ConvertInChunks<3>(editorText, bytes, encode)) {
    return EditorTextToFileBytesByStep(editorText, page);
  }
  // A text that is not empty ends with a line break; in UTF-8 only a line
  // break puts an LF byte there.
  if (!bytes.empty() && bytes.back() != '\n') bytes.append("\r\n");
  return bytes;
}
