#include "platform/core/codepage/code_page.h"

#include <cstring>

#include "platform/core/codepage/code_page_cp932.h"

namespace {

constexpr char16_t kNot = CodePageTables::kNotACharacter;

// The upper case of a letter that code page 932 holds in double-byte form:
// full-width Latin, Greek and Cyrillic. Any other character is returned as is.
char16_t UpperCaseOfWideLetter(char16_t unit) {
  if (unit >= u'ａ' && unit <= u'ｚ') return unit - 0x20;
  if (unit >= u'α' && unit <= u'ω' && unit != u'ς') return unit - 0x20;
  if (unit >= u'а' && unit <= u'я') return unit - 0x20;
  if (unit >= u'ѐ' && unit <= u'џ') return unit - 0x50;
  return unit;
}

// A page defined entirely by its direct tables.
class TableCodePage final : public CodePage {
 public:
  explicit TableCodePage(const CodePageTables& tables) : tables_(tables) {}

  bool IsLeadByte(unsigned char byte) const override { return tables_.toUnicode[byte] == kNot; }

  std::string FromUtf16(std::u16string_view units) const override {
    std::string local(units.size() * 2, '\0');
    char* out = local.data();
    for (std::size_t i = 0; i < units.size();) {
      // Four ASCII units at a time where the page keeps ASCII.
      if (keepsAscii_ && i + 4 <= units.size() &&
          (units[i] | units[i + 1] | units[i + 2] | units[i + 3]) < 0x80) {
        for (std::size_t k = 0; k < 4; ++k) *out++ = static_cast<char>(units[i + k]);
        i += 4;
        continue;
      }
      const std::uint16_t code = tables_.fromUnicode[units[i++]];
      if (code >= 0x100) *out++ = static_cast<char>(code >> 8);
      *out++ = static_cast<char>(code & 0xFF);
    }
    local.resize(static_cast<std::size_t>(out - local.data()));
    return local;
  }

  std::u16string ToUtf16(std::string_view local) const override {
    std::u16string units(local.size(), u'\0');
    char16_t* out = units.data();
    for (std::size_t i = 0; i < local.size();) {
      // A byte that stands for a character by itself, or a lead byte.
      const char16_t single = tables_.toUnicode[Byte(local, i)];
      const char16_t pair = single == kNot && i + 1 < local.size() ? PairUnit(local, i) : kNot;
      if (single != kNot) {
        *out++ = single;
        i += 1;
      } else if (pair != kNot) {
        *out++ = pair;
        i += 2;
      } else {
        *out++ = tables_.defaultUnicode;
        i += 1;
      }
    }
    units.resize(static_cast<std::size_t>(out - units.data()));
    return units;
  }

  std::string UpperCase(std::string_view local) const override {
    std::string upper(local);
    for (std::size_t i = 0; i < upper.size();) {
      if (keepsAscii_ && UpperCaseEightAscii(upper, i)) {
        i += 8;
        continue;
      }
      const std::size_t length = DecodedCharacterLength(upper, i);
      if (length == 2) {
        UpperCasePair(upper, i);
      } else if (upper[i] >= 'a' && upper[i] <= 'z') {
        upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
      }
      i += length;
    }
    return upper;
  }

  const CodePageTables& Tables() const override { return tables_; }

 private:
  static unsigned char Byte(std::string_view local, std::size_t at) {
    return static_cast<unsigned char>(local[at]);
  }

  static unsigned PairIndex(std::string_view local, std::size_t at) {
    return (unsigned{Byte(local, at)} << 8) | Byte(local, at + 1);
  }

  // 2 for a lead byte followed by a valid trail byte, otherwise 1.
  std::size_t DecodedCharacterLength(std::string_view local, std::size_t at) const {
    if (!IsLeadByte(Byte(local, at)) || at + 1 >= local.size()) return 1;
    return tables_.toUnicode[PairIndex(local, at)] == kNot ? 1 : 2;
  }

  char16_t PairUnit(std::string_view local, std::size_t at) const {
    return tables_.toUnicode[PairIndex(local, at)];
  }

  // Upper-cases the eight bytes at `at` when they are all ASCII, each then a
  // character by itself; false, changing nothing, otherwise.
  static bool UpperCaseEightAscii(std::string& local, std::size_t at) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    if (at + 8 > local.size()) return false;
    std::uint64_t eight = 0;
    std::memcpy(&eight, local.data() + at, 8);
    if ((eight & kHighBits) != 0) return false;
    // Adding to a byte below 0x80 sets its high bit from 'a' (0x61) on, or
    // from '{' (0x7B) on, and never carries into the next byte.
    const std::uint64_t fromA = eight + 0x1F1F1F1F1F1F1F1F;
    const std::uint64_t beyondZ = eight + 0x0505050505050505;
    eight ^= (fromA & ~beyondZ & kHighBits) >> 2;  // 'a' - 'A' is 0x20
    std::memcpy(local.data() + at, &eight, 8);
    return true;
  }

  void UpperCasePair(std::string& local, std::size_t at) const {
    const char16_t unit = PairUnit(local, at);
    const char16_t upper = UpperCaseOfWideLetter(unit);
    if (upper == unit) return;
    const std::uint16_t code = tables_.fromUnicode[upper];
    if (code < 0x100 || tables_.toUnicode[code] != upper) return;
    local[at] = static_cast<char>(code >> 8);
    local[at + 1] = static_cast<char>(code & 0xFF);
  }

  const CodePageTables& tables_;
  const bool keepsAscii_ = tables_.KeepsAscii();
};

constexpr CodePageTables BuildLatin1Tables() {
  CodePageTables tables{};
  tables.toUnicode.fill(u'?');
  tables.fromUnicode.fill('?');
  for (unsigned code = 0; code < 0x100; ++code) {
    tables.toUnicode[code] = static_cast<char16_t>(code);
    tables.fromUnicode[code] = static_cast<std::uint16_t>(code);
  }
  tables.FillDerivedTables();
  return tables;
}

constexpr CodePageTables kLatin1Tables = BuildLatin1Tables();

}  // namespace

const CodePage& LocalCodePage() {
  static const TableCodePage page(Cp932Tables());
  return page;
}

const CodePage& Latin1CodePage() {
  static const TableCodePage page(kLatin1Tables);
  return page;
}
