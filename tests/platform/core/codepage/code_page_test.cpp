#include "platform/core/codepage/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "support/core/local_literal.h"

using namespace std::literals;

namespace {

std::string Code(unsigned code) {
  if (code < 0x100) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

bool IsCp932Lead(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

TEST(Cp932, LeadBytesAreExactlyTheTwoRanges) {
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    EXPECT_EQ(LocalCodePage().IsLeadByte(static_cast<unsigned char>(byte)), IsCp932Lead(byte))
        << std::hex << byte;
  }
}

// Characters with one code: each way gives the other.
TEST(Cp932, ConvertsKnownCharactersBothWays) {
  struct Row {
    unsigned code;
    char16_t unit;
  };
  const Row rows[] = {
      {0x00, u'\0'},   {0x41, u'A'},    {0x5C, u'\\'},       {0x7E, u'~'},        {0xA1, u'｡'},
      {0xDF, u'ﾟ'},    {0x82A0, u'あ'}, {0x8140, u'　'},     {0x815C, u'―'},      {0x8160, u'～'},
      {0x889F, u'亜'}, {0x83BF, u'α'},  {0x8470, u'а'},      {0x8754, u'Ⅰ'},      {0x878A, u'㈱'},
      {0xFA40, u'ⅰ'},  {0xFC4B, u'黑'}, {0xF040, u'\uE000'}, {0xF9FC, u'\uE757'},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LocalCodePage().ToUtf16(Code(row.code)), std::u16string(1, row.unit))
        << std::hex << row.code;
    EXPECT_EQ(LocalCodePage().FromUtf16(std::u16string(1, row.unit)), Code(row.code))
        << std::hex << row.code;
  }
}

// Several codes decode alike (NEC and IBM duplicates); the encoding picks
// the JIS X 0208 code first, then NEC row 13, then the IBM extension.
TEST(Cp932, DuplicatesDecodeAlikeAndEncodeToThePreferredCode) {
  struct Row {
    unsigned duplicate;
    unsigned preferred;
  };
  const Row rows[] = {
      {0x8790, 0x81E0},  // ≒
      {0x879A, 0x81E6},  // ∵
      {0xEEF9, 0x81CA},  // ￢
      {0xFA54, 0x81CA},  // ￢
      {0xFA4A, 0x8754},  // Ⅰ
      {0xFA58, 0x878A},  // ㈱
      {0xEEEF, 0xFA40},  // ⅰ
      {0xED40, 0xFA5C},  // 纊
  };
  const CodePage& page = LocalCodePage();
  for (const Row& row : rows) {
    const std::u16string unit = page.ToUtf16(Code(row.duplicate));
    ASSERT_EQ(unit.size(), 1u);
    EXPECT_EQ(page.ToUtf16(Code(row.preferred)), unit) << std::hex << row.duplicate;
    EXPECT_EQ(page.FromUtf16(unit), Code(row.preferred)) << std::hex << row.duplicate;
  }
}

TEST(Cp932, MissingCharactersBecomeBestFitOrDefault) {
  struct Row {
    char16_t unit;
    unsigned code;
  };
  const Row rows[] = {
      {u'\u00A5', 0x5C},        {u'\u203E', 0x7E},   {u'\u00A0', 0x20}, {u'\u00B7', 0x8145},
      {u'\u2014', 0x815C},      {u'\u301C', 0x8160}, {u'\uFEFF', 0x3F}, {char16_t{0xD800}, 0x3F},
      {char16_t{0xDFFF}, 0x3F}, {u'\u00E9', 0x3F},   {u'\u0080', 0x3F}, {u'\uFFFF', 0x3F},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LocalCodePage().FromUtf16(std::u16string(1, row.unit)), Code(row.code))
        << std::hex << static_cast<unsigned>(row.unit);
  }
}

TEST(Cp932, NulConvertsLikeAnyOtherCharacter) {
  EXPECT_EQ(LocalCodePage().FromUtf16(u"a\0あ\0"sv), "a\0\x82\xA0\0"s);
  EXPECT_EQ(LocalCodePage().ToUtf16("a\0\x82\xA0\0"sv), u"a\0あ\0"s);
}

// Bytes that do not form a character become U+30FB; a lead byte whose next
// byte cannot be a trail byte stands alone, and that byte is read by itself.
TEST(Cp932, BrokenLocalTextDecodesToTheDefaultCharacter) {
  struct Row {
    std::string_view local;
    std::u16string_view units;
  };
  const Row rows[] = {
      {"\x82"sv, u"・"sv},              // a lead byte at the end
      {"a\x82\r\n"sv, u"a・\r\n"sv},    // a lead byte before CR LF
      {"\x82\0"sv, u"・\0"sv},          // before NUL
      {"\x81\x7F"sv, u"・\x7F"sv},      // 0x7F is no trail byte
      {"\x81\xFDz"sv, u"・・z"sv},      // nor is 0xFD, which has no character either
      {"\x85\x40"sv, u"・"sv},          // an unassigned pair is one character
      {"\x80\xA0\xFF"sv, u"・・・"sv},  // single bytes without a character
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LocalCodePage().ToUtf16(row.local), row.units);
  }
}

// Every code that has a character converts to it and back to a code of the
// same character; a character's code always converts back to that character.
TEST(Cp932, EveryCharacterOfThePageRoundTrips) {
  const CodePage& page = LocalCodePage();
  int characters = 0;
  for (unsigned code = 0; code < 0x10000; ++code) {
    const bool isPair = code >= 0x100;
    if (isPair && !page.IsLeadByte(static_cast<unsigned char>(code >> 8))) continue;
    if (!isPair && page.IsLeadByte(static_cast<unsigned char>(code))) continue;
    const std::u16string units = page.ToUtf16(Code(code));
    if (units.size() != 1 || (units == u"・" && code != 0x8145)) continue;
    ++characters;
    const std::string back = page.FromUtf16(units);
    ASSERT_EQ(page.ToUtf16(back), units) << std::hex << code;
    ASSERT_EQ(page.FromUtf16(page.ToUtf16(back)), back) << std::hex << code;
  }
  // 191 single bytes, 7,724 double-byte characters and 1,880 user-defined.
  EXPECT_EQ(characters, 191 + 7724 + 1880);
}

TEST(Cp932, UpperCaseKeepsByteLengthAndTouchesOnlyLetters) {
  struct Row {
    std::string text;
    std::string upper;
  };
  const Row rows[] = {
      {"abc xyz 09", "ABC XYZ 09"},
      {Local(u"ａｚ"), Local(u"ＡＺ")},          // full-width Latin
      {Local(u"αωσ"), Local(u"ΑΩΣ")},            // Greek
      {Local(u"аяё"), Local(u"АЯЁ")},            // Cyrillic, ё included
      {"\x83\x61\x83\x7A", "\x83\x61\x83\x7A"},  // trail bytes in a-z stay
      {Local(u"あｱⅰ"), Local(u"あｱⅰ")},          // no upper case of their own
      {"a\x82", "A\x82"},                        // a lead byte at the end
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LocalCodePage().UpperCase(row.text), row.upper) << row.text;
  }
}

TEST(Cp932, UpperCaseOfLongTextsIsThatOfEachCharacter) {
  // Runs of ASCII of every length and at every offset, the bytes around a-z
  // among them, between double-byte characters and letters.
  const std::u16string pieces[] = {u"`az{@AZ[", u"表", u"ａ", u"ｱ", u"ё", u"\r\n", u"q"};
  for (std::size_t seed = 0; seed < 400; ++seed) {
    std::u16string units;
    for (std::size_t n = seed; n > 0; n /= 3) units += pieces[n % std::size(pieces)];
    units += std::u16string(u"abcdefghijklmnopqrstuvwxyz").substr(0, seed % 27);
    const std::string text = Local(units);
    std::string eachCharacter;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length = LocalCodePage().CharacterLength(text, at);
      eachCharacter += LocalCodePage().UpperCase(text.substr(at, length));
      at += length;
    }
    ASSERT_EQ(LocalCodePage().UpperCase(text), eachCharacter) << text;
  }
}

TEST(Cp932, LongTextsConvertAsEachUnitDoes) {
  // Runs of ASCII of every length and at every offset, 0x7F and 0x80 at
  // their ends, between double-byte, one-byte and missing characters.
  const std::u16string pieces[] = {u"\x7F", u"\x80", u"表", u"ｱ", u"€", u"\r\n", u"\xA5"};
  for (std::size_t seed = 0; seed < 400; ++seed) {
    std::u16string units;
    for (std::size_t n = seed; n > 0; n /= 3) {
      units += pieces[n % std::size(pieces)];
      units += std::u16string(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ").substr(0, n % 11);
    }
    std::string eachUnit;
    for (const char16_t unit : units)
      eachUnit += LocalCodePage().FromUtf16(std::u16string(1, unit));
    ASSERT_EQ(LocalCodePage().FromUtf16(units), eachUnit) << seed;
  }
}

TEST(Latin1, EveryByteIsOneCharacter) {
  const CodePage& page = Latin1CodePage();
  std::string all;
  std::u16string units;
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    EXPECT_FALSE(page.IsLeadByte(static_cast<unsigned char>(byte)));
    all.push_back(static_cast<char>(byte));
    units.push_back(static_cast<char16_t>(byte));
  }
  EXPECT_EQ(page.ToUtf16(all), units);
  EXPECT_EQ(page.FromUtf16(units), all);
  EXPECT_EQ(page.FromUtf16(u"Āあ" + std::u16string(1, 0xD800)), "???");
  EXPECT_EQ(page.UpperCase("az\xE9"), "AZ\xE9");
}

}  // namespace
