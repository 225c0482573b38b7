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
