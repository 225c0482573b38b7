#include "text/ascii_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kBlockBytes = 32;

// Where the 32 bytes at `block` cannot be copied as they are, one bit for
// each byte: the LFs not preceded by a CR, and the rest: a byte of 0x80 or
// above, a NUL, and a CR not followed by an LF (a CR in the last byte counts,
// as the byte after it is not looked at).
struct BytesToLookAt {
  std::uint32_t loneLfs;
  std::uint32_t others;

  std::uint32_t All() const { return loneLfs | others; }
};

BytesToLookAt LookAtBlock(const unsigned char* block) {
#if defined(__SSE2__)
  // Each 16-byte half gives its bits; the second half's go above the first's.
  const auto half = [](const unsigned char* at, std::uint32_t& stops, std::uint32_t& crs,
                       std::uint32_t& lfs) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto where = [&](char byte) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte)); };
    // A byte of 0x80 or above has its sign bit set already.
    stops = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(bytes, where('\0'))));
    crs = static_cast<std::uint32_t>(_mm_movemask_epi8(where('\r')));
    lfs = static_cast<std::uint32_t>(_mm_movemask_epi8(where('\n')));
  };
  std::uint32_t stops, crs, lfs, highStops, highCrs, highLfs;
  half(block, stops, crs, lfs);
  half(block + 16, highStops, highCrs, highLfs);
  stops |= highStops << 16;
  crs |= highCrs << 16;
  lfs |= highLfs << 16;
#else
  std::uint32_t stops = 0, crs = 0, lfs = 0;
  for (std::size_t at = 0; at < kBlockBytes; ++at) {
    stops |= std::uint32_t{block[at] >= 0x80 || block[at] == '\0'} << at;
    crs |= std::uint32_t{block[at] == '\r'} << at;
    lfs |= std::uint32_t{block[at] == '\n'} << at;
  }
#endif
  return {lfs & ~(crs << 1), stops | (crs & ~(lfs >> 1))};
}

}  // namespace

// Whole blocks are copied as long as nothing in them needs a look but one
// LF by itself, which gets its CR within the block. Once such an LF has been
// met, the text likely ends its lines with LF, and where they end is hard to
// foretell: from then on a block goes the same way whether or not it has an
// LF, without a branch on it. Where something else needs a look, the bytes
// before it are already in place (the rest of the block is overwritten
// afterwards) and that one byte is taken by itself.
[[gnu::noinline]] AsciiLinesCopied CopyAsciiLines(const unsigned char* in, std::size_t limit,
                                                  std::size_t size, char* out) {
  std::size_t read = 0;
  std::size_t written = 0;
  bool loneLfsMet = false;
  while (read < limit) {
    if (size - read >= kBlockBytes) {
      const BytesToLookAt look = LookAtBlock(in + read);
      std::memcpy(out + written, in + read, kBlockBytes);
      if (!loneLfsMet && look.All() == 0) {
        read += kBlockBytes;
        written += kBlockBytes;
        continue;
      }
      const bool atMostOneLf = (look.loneLfs & (look.loneLfs - 1)) == 0;
      if (look.others == 0 && atMostOneLf && size - read >= 2 * kBlockBytes) {
        // The bytes from the LF on go one place further, after a CR; with
        // no LF, both writes land past the block, where the next one goes.
        const auto lf = static_cast<std::size_t>(
            std::countr_zero(std::uint64_t{look.loneLfs} | std::uint64_t{1} << kBlockBytes));
        out[written + lf] = '\r';
        std::memcpy(out + written + lf + 1, in + read + lf, kBlockBytes);
        read += kBlockBytes;
        written += kBlockBytes + std::size_t{lf < kBlockBytes};
        loneLfsMet = true;
        continue;
      }
      const auto plain = static_cast<std::size_t>(std::countr_zero(look.All()));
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
