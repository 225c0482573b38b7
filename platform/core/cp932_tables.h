#pragma once
// The raw mapping data of code page 932, generated from the system's iconv
// converter by tools/generate_cp932_tables.py (see cp932_tables.cpp). The code
// page builds its direct lookup tables from these once.

#include <cstddef>
#include <cstdint>

namespace cp932_tables {

inline constexpr unsigned kLeadByteCount = 60;    // 0x81-0x9F and 0xE0-0xFC
inline constexpr unsigned kTrailByteCount = 188;  // 0x40-0x7E and 0x80-0xFC

// The character of each byte taken by itself; 0xFFFF where there is none
// (the lead bytes, and the few unassigned single bytes).
extern const char16_t kSingleByteToUnicode[256];

// The character of each double-byte code, row by lead byte and column by
// trail byte in the order above; 0 where the code is unassigned.
extern const char16_t kDoubleByteToUnicode[kLeadByteCount][kTrailByteCount];

// Every character whose code is not simply the one code that decodes to it:
// the preferred code among duplicates, and one-way mappings. A code below
// 0x100 is a single byte.
struct EncodeChoice {
  char16_t unicode;
  std::uint16_t code;
};
extern const EncodeChoice kEncodeChoices[];
extern const std::size_t kEncodeChoiceCount;

}  // namespace cp932_tables

struct CodePageTables;

// The direct tables of code page 932: the generated data above, the default
// characters ("?" one way, U+30FB the other) and a small best-fit list.
const CodePageTables& Cp932Tables();
