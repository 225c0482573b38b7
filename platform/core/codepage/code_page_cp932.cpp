// Builds the direct tables of code page 932 from the generated mapping, at
// compile time.

#include "platform/core/codepage/code_page_cp932.h"

#include "platform/core/codepage/code_page.h"
#include "platform/core/codepage/cp932_tables.h"

namespace {

// Characters the page lacks that still get a close local form, as Windows'
// best fit does for this page. iconv's own one-way mappings (U+00A5 to "\",
// U+203E to "~", U+2014 to "―" and others) come with the generated data.
// Every other missing character, U+FEFF and lone surrogates included,
// becomes "?".
struct BestFit {
  char16_t unicode;
  std::uint16_t code;
};
constexpr BestFit kBestFits[] = {
    {u'\u00A0', 0x20},    // NO-BREAK SPACE to a space
    {u'\u00A6', 0x7C},    // BROKEN BAR to "|"
    {u'\u00AD', 0x2D},    // SOFT HYPHEN to "-"
    {u'\u00B7', 0x8145},  // MIDDLE DOT to the katakana middle dot "・"
};

constexpr char kDefaultChar = '?';
constexpr char16_t kDefaultUnicode = u'\u30FB';  // "・", as Windows uses for this page

constexpr unsigned LeadByteAt(unsigned row) {
  return row < 0x1F ? 0x81 + row : 0xE0 + (row - 0x1F);
}
constexpr unsigned TrailByteAt(unsigned column) {
  return column < 0x3F ? 0x40 + column : 0x80 + (column - 0x3F);
}

constexpr void FillToUnicode(CodePageTables& tables) {
  using namespace cp932_tables;
  tables.toUnicode.fill(CodePageTables::kNotACharacter);
  for (unsigned byte = 0; byte < 0x100; ++byte) tables.toUnicode[byte] = kSingleByteToUnicode[byte];
  for (unsigned row = 0; row < kLeadByteCount; ++row) {
    const unsigned lead = LeadByteAt(row);
    for (unsigned column = 0; column < kTrailByteCount; ++column) {
      const char16_t unit = kDoubleByteToUnicode[row][column];
      tables.toUnicode[(lead << 8) | TrailByteAt(column)] = unit == 0 ? kDefaultUnicode : unit;
    }
  }
  // A single byte that is not a lead byte and has no character of its own.
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    const bool isLead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    if (!isLead && tables.toUnicode[byte] == CodePageTables::kNotACharacter) {
      tables.toUnicode[byte] = kDefaultUnicode;
    }
  }
}

constexpr void FillFromUnicode(CodePageTables& tables) {
  using namespace cp932_tables;
  tables.fromUnicode.fill(kDefaultChar);
  std::array<bool, 0x10000> assigned{};
  const auto assign = [&](char16_t unit, std::uint16_t code) {
    if (assigned[unit]) return;
    assigned[unit] = true;
    tables.fromUnicode[unit] = code;
  };
  // Choices and best fits go first, so the plain inverse below never
  // overrides them; where duplicates decode alike, the choice names the one.
  for (const EncodeChoice& choice : kEncodeChoices) assign(choice.unicode, choice.code);
  for (const BestFit& fit : kBestFits) assign(fit.unicode, fit.code);
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    const char16_t unit = kSingleByteToUnicode[byte];
    if (unit != CodePageTables::kNotACharacter) assign(unit, static_cast<std::uint16_t>(byte));
  }
  for (unsigned row = 0; row < kLeadByteCount; ++row) {
    for (unsigned column = 0; column < kTrailByteCount; ++column) {
      const char16_t unit = kDoubleByteToUnicode[row][column];
      if (unit != 0) {
        assign(unit, static_cast<std::uint16_t>((LeadByteAt(row) << 8) | TrailByteAt(column)));
      }
    }
  }
}

constexpr CodePageTables BuildTables() {
  CodePageTables tables{};
  tables.defaultUnicode = kDefaultUnicode;
  FillToUnicode(tables);
  FillFromUnicode(tables);
  tables.FillDerivedTables();
  return tables;
}

constexpr CodePageTables kTables = BuildTables();

}  // namespace

const CodePageTables& Cp932Tables() {
  return kTables;
}
