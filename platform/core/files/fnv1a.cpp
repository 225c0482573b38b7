/*
 * Folds each byte in by XOR then multiply (64-bit FNV-1a) and prints 16 zero-padded hex digits.
 */
#include "platform/core/files/fnv1a.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

std::string Fnv1aHex(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
  return hex;
}
