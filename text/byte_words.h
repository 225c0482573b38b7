#pragma once
// Byte-level helpers shared by the fast passes over UTF-8 file bytes.

#include <bit>
#include <cstdint>
#include <cstring>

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
