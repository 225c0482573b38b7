#pragma once
// Byte-level helpers shared by the fast passes over UTF-8 file bytes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// True for a UTF-8 continuation byte (10xxxxxx).
inline bool IsContinuation(unsigned byte) {
  return (byte & 0xC0) == 0x80;
}

// The eight bytes at `at`, the first in the low bits.
inline std::uint64_t LoadWord(const unsigned char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// How many bytes at the start of `word` come before the first that is not
// ASCII or is a NUL, a CR or an LF: 0 to 8.
inline int PlainAsciiBytes(std::uint64_t word) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  // The high bit of each zero byte of x. A byte above the first zero byte may
  // be marked too (the borrow), which the count never looks at.
  const auto zeros = [](std::uint64_t x) { return (x - kEveryByte) & ~x & kHighBits; };
  const std::uint64_t stops = (word & kHighBits) | zeros(word) | zeros(word ^ (kEveryByte * '\r')) |
                              zeros(word ^ (kEveryByte * '\n'));
  return stops == 0 ? 8 : std::countr_zero(stops) / 8;
}

// True when `word` starts with a three-byte sequence: a lead byte with bits 7
// and 5 set, then two continuation bytes. (The decoding a load does is
// lenient: it reads any such lead byte for its low four bits.)
inline bool StartsWithThreeByteSequence(std::uint64_t word) {
  return (word & 0xC0C0A0) == 0x8080A0;
}

// The units of the three-byte sequences in bytes 0-2 and 3-5 of `word`,
// found together: the first in bits 0-15, the second in bits 24-39 (of use
// only where bytes 3-5 are a sequence too).
inline std::uint64_t TwoThreeByteUnits(std::uint64_t word) {
  return ((word & 0x0F00000F) << 12) | ((word >> 2) & 0xFC0000FC0) | ((word >> 16) & 0x3F00003F);
}

// ASCII is taken in blocks of 16 bytes where the input has that many left.
inline constexpr std::size_t kAsciiBlockBytes = 16;

// How many of the 16 bytes at `at` come before the first that is not ASCII
// or is a NUL, a CR or an LF: 0 to 16.
inline std::size_t PlainAsciiBlockBytes(const unsigned char* at) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const auto where = [&](char byte) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte)); };
  // A byte of 0x80 or above has its sign bit set already.
  const __m128i stops =
      _mm_or_si128(_mm_or_si128(bytes, where('\0')), _mm_or_si128(where('\r'), where('\n')));
  const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
  return mask == 0 ? kAsciiBlockBytes : static_cast<std::size_t>(std::countr_zero(mask));
#else
  const int first = PlainAsciiBytes(LoadWord(at));
  return static_cast<std::size_t>(first < 8 ? first : 8 + PlainAsciiBytes(LoadWord(at + 8)));
#endif
}

// Writes the 16 bytes at `at`, ASCII, as 16 UTF-16 units.
inline void WidenAsciiBlock(const unsigned char* at, char16_t* out) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
#else
  for (std::size_t k = 0; k < kAsciiBlockBytes; ++k) out[k] = at[k];
#endif
}

// The indices into CodePageTables::localBytesBySequence of the three-byte
// sequences in bytes 0-2 and 3-5 of `word` (the second of use only where
// those bytes are a sequence).
struct SequenceIndices {
  unsigned first;
  unsigned second;
};

inline SequenceIndices TwoSequenceIndices(std::uint64_t word) {
  const std::uint64_t both =
      (word & 0x0F00000F) | ((word >> 4) & 0x3F00003F0) | ((word >> 6) & 0xFC0000FC00);
  return {static_cast<unsigned>(both & 0xFFFF), static_cast<unsigned>((both >> 24) & 0xFFFF)};
}

#if defined(__x86_64__)
// TwoSequenceIndices by one instruction, BMI2's pext, which packs the bits
// under a mask. Only where HasFastPext().
inline SequenceIndices TwoSequenceIndicesByPext(std::uint64_t word) {
  std::uint64_t bits;
  asm("pextq %2, %1, %0" : "=r"(bits) : "r"(word), "r"(std::uint64_t{0x3F3F0F3F3F0F}));
  return {static_cast<unsigned>(bits & 0xFFFF), static_cast<unsigned>(bits >> 16)};
}

// True where the processor has pext and runs it fast: not on AMD's families
// 15h and 17h, where it is microcoded and slow.
inline bool HasFastPext() {
  static const bool fast = __builtin_cpu_supports("bmi2") && !__builtin_cpu_is("amdfam15h") &&
                           !__builtin_cpu_is("amdfam17h");
  return fast;
}
#endif
