#pragma once
// Local code pages: the byte encodings the editor, paths and settings use.
// The program's local code page is code page 932 (the Windows variant of
// Shift_JIS). Tests may also use a single-byte page that has no lead bytes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A page's direct lookup tables, one entry for every index, so a whole text
// can be converted without searching. A page's conversions are defined by its
// tables; fast paths over long texts may read them directly.
// The bytes of a local code as CodePageTables::fromUnicode gives it: a
// single byte below 0x100, otherwise a pair.
constexpr int LocalCodeWidth(std::uint16_t code) {
  return code < 0x100 ? 1 : 2;
}

struct CodePageTables {
  // Marks a lead byte's own entry in toUnicode, and a byte pair whose second
  // byte cannot follow a lead byte. Never a character of any page.
  static constexpr char16_t kNotACharacter = 0xFFFF;

  // Indexed by a single byte, or by (lead << 8 | trail) for a byte pair. An
  // unassigned code holds the page's default Unicode character.
  std::array<char16_t, 0x10000> toUnicode;

  // Indexed by a UTF-16 unit: its local code, a single byte when below 0x100,
  // otherwise (lead << 8 | trail). Best-fit replacements and the default
  // character are already in place, so every unit has a code.
  std::array<std::uint16_t, 0x10000> fromUnicode;

  // fromUnicode as the bytes are written, for conversions that store two
  // bytes at a time: the first local byte in the low half, then the trail
  // byte of a pair (never 0), or 0 for a single byte. Filled by
  // FillDerivedTables.
  std::array<std::uint16_t, 0x10000> localBytes;

  // localBytes again, indexed by a unit's bits in the order its three-byte
  // UTF-8 sequence holds them: the lead byte's low 4 bits, then the low 6 of
  // each continuation byte (bits 0-3, 4-9 and 10-15 of the index), so that a
  // sequence's index is its bits packed. Filled by FillDerivedTables.
  std::array<std::uint16_t, 0x10000> localBytesBySequence;

  // Indexed by a UTF-16 unit: what it becomes when converted to local text
  // and back (toUnicode[fromUnicode[unit]]) in the low 16 bits, and the bytes
  // of its local code above them, found in one look-up. Filled by
  // FillDerivedTables.
  std::array<std::uint32_t, 0x10000> roundTrip;

  // What a lead byte without a valid trail byte becomes.
  char16_t defaultUnicode = u'?';

  // True when the page maps 0x00-0x7F to U+0000-U+007F both ways, so that
  // plain ASCII passes through its conversions unchanged.
  constexpr bool KeepsAscii() const {
    for (unsigned code = 0; code < 0x80; ++code) {
      if (toUnicode[code] != code || fromUnicode[code] != code) return false;
    }
    return true;
  }

  constexpr void FillDerivedTables() {
    for (std::size_t unit = 0; unit < fromUnicode.size(); ++unit) {
      const std::uint16_t code = fromUnicode[unit];
      roundTrip[unit] =
          std::uint32_t{toUnicode[code]} | static_cast<std::uint32_t>(LocalCodeWidth(code)) << 16;
      localBytes[unit] =
          code < 0x100 ? code : static_cast<std::uint16_t>((code & 0xFF) << 8 | code >> 8);
    }
    for (std::size_t index = 0; index < localBytesBySequence.size(); ++index) {
      const std::size_t unit = (index & 0x0F) << 12 | ((index >> 4) & 0x3F) << 6 | index >> 10;
      localBytesBySequence[index] = localBytes[unit];
    }
  }
};

class CodePage {
 public:
  virtual ~CodePage() = default;

  // True for a byte that starts a double-byte character.
  virtual bool IsLeadByte(unsigned char byte) const = 0;

  // The bytes of the character that starts at `at` in local text: 2 for a
  // lead byte that has a byte after it, otherwise 1.
  std::size_t CharacterLength(std::string_view text, std::size_t at) const {
    return IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
  }

  // Every unit converts, U+0000 included (it becomes a NUL byte). A character
  // the page lacks, a lone surrogate included, becomes its best-fit
  // replacement where the page has one, otherwise the default character "?".
  virtual std::string FromUtf16(std::u16string_view units) const = 0;

  // Local text to UTF-16, every byte converted. A lead byte without a valid
  // trail byte, or an unassigned code, becomes the page's default Unicode
  // character.
  virtual std::u16string ToUtf16(std::string_view local) const = 0;

  // Upper-cases local text: single-byte a-z, and double-byte letters whose
  // upper case has a double-byte form. The byte length never changes.
  virtual std::string UpperCase(std::string_view local) const = 0;

  virtual const CodePageTables& Tables() const = 0;
};

// Code page 932, the program's local code page.
const CodePage& LocalCodePage();

// A single-byte page (ISO 8859-1), for tests of code that takes any page.
const CodePage& Latin1CodePage();
