#include "text/ascii_lines.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kBlockBytes = 16;

// One bit for each of the 16 bytes at `block`, set where the block cannot
// be copied as it is: a byte of 0x80 or above, a NUL, an LF not preceded by
// a CR and a CR not followed by an LF (a CR in the last byte counts, as the
// byte after it is not looked at).
unsigned BytesToLookAt(const unsigned char* block) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  const auto where = [&](char byte) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
  };
  const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(bytes)) | where('\0');
  const unsigned crs = where('\r');
  const unsigned lfs = where('\n');
#else
  unsigned stops = 0, crs = 0, lfs = 0;
  for (std::size_t at = 0; at < kBlockBytes; ++at) {
    stops |= unsigned{block[at] >= 0x80 || block[at] == '\0'} << at;
    crs |= unsigned{block[at] == '\r'} << at;
    lfs |= unsigned{block[at] == '\n'} << at;
  }
#endif
  return stops | (lfs & ~(crs << 1)) | (crs & ~(lfs >> 1));
}

}  // namespace

// Whole blocks are copied as long as nothing in them needs a look; where
// something does, the bytes before it are already in place (the rest of the
// block is overwritten afterwards) and that one byte is taken by itself.
[[gnu::noinline]] AsciiLinesCopied CopyAsciiLines(const unsigned char* in, std::size_t limit,
                                                  std::size_t size, char* out) {
  std::size_t read = 0;
  std::size_t written = 0;
  while (read < limit) {
    if (size - read >= kBlockBytes) {
      const unsigned lookAt = BytesToLookAt(in + read);
      std::memcpy(out + written, in + read, kBlockBytes);
      if (lookAt == 0) {
        read += kBlockBytes;
        written += kBlockBytes;
        continue;
      }
      const auto plain = static_cast<std::size_t>(__builtin_ctz(lookAt));
      read += plain;
      written += plain;
    }
    const unsigned char byte = in[read];
    if (byte == '\r' || byte == '\n') {
      out[written] = '\r';
      out[written + 1] = '\n';
      written += 2;
      const bool pair = byte == '\r' && read + 1 < size && in[read + 1] == '\n';
      read += 1 + pair;
    } else if (byte >= 0x80 || byte == '\0') {
      break;
    } else {
      out[written++] = static_cast<char>(byte);
      ++read;
    }
  }
  return {read, written};
}
