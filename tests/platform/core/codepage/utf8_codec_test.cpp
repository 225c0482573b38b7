#include "platform/core/codepage/utf8_codec.h"

#include <gtest/gtest.h>

using namespace std::literals;

namespace {

std::u16string Units(std::initializer_list<char16_t> units) {
  return std::u16string(units);
}

TEST(DecodeUtf8Text, FollowsItsLeadByteTable) {
  struct Row {
    std::string_view bytes;
    std::u16string units;
  };
  const Row rows[] = {
      {""sv, u""},
      {"abc\r\n"sv, u"abc\r\n"},
      {"\xE3\x81\x82\r\n"sv, u"あ"s + u"\r\n"},
      {"\xEF\xBB\xBF"
       "abc"sv,
       u"\uFEFFabc"},  // a byte-order mark is a character
      {"\xC2\xA9\xDF\xBF"sv, u"\u00A9\u07FF"},
      {"\xEF\xBF\xBF"sv, Units({0xFFFF})},
      {"ab\xC0\x80"
       "cd"sv,
       u"ab"s + u'\0' + u"cd"},  // overlong forms by the table
      {"ab\xC0\x8A"
       "cd"sv,
       u"ab\ncd"},
      {"\xED\xA0\x80"sv, Units({0xD800})},      // an encoded surrogate
      {"\x82\xA0\x82\xA2"sv, u"\u00A0\u00A2"},  // lead bytes UTF-8 forbids
      {"\xA9\x80\x80"sv, u"\u9000"},
      {"\xF0\x9F\x98"sv, u"\u07D8"},  // four-byte lead read as three
      {"\xFF\xBF\xBF"sv, Units({0xFFFF})},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DecodeUtf8Text(row.bytes), row.units) << testing::PrintToString(row.bytes);
  }
}

// Any failure drops what was decoded before it as well.
TEST(DecodeUtf8Text, GivesNothingWhenAContinuationByteIsMissingOrMalformed) {
  const std::string_view inputs[] = {
      "caf\xE9\r\n"sv,   // Latin-1
      "\x83\x41\r\n"sv,  // Shift_JIS katakana
      "a\xF0\x9F\x98\x80"
      "b\r\n"sv,   // beyond U+FFFF: the fourth byte is a lead
      "ab\xC3"sv,  // cut short
      "ab\xC3\r\n"sv,
      "\xE3\x81"sv,
      "\xE3\x81\x41"sv,
      "\xE3\xC1\x82"sv,
  };
  for (std::string_view input : inputs) {
    EXPECT_EQ(DecodeUtf8Text(input), u"") << testing::PrintToString(input);
  }
}

TEST(EncodeUtf8Text, EncodesEachUnitByItself) {
  struct Row {
    std::u16string units;
    std::string_view bytes;
  };
  const Row rows[] = {
      {u"", ""sv},
      {u"a"s + u'\0', "a\0"sv},
      {u"\u007F\u0080\u07FF\u0800", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"sv},
      {u"あ", "\xE3\x81\x82"sv},
      {Units({0xD83D, 0xDE00}), "\xED\xA0\xBD\xED\xB8\x80"sv},  // halves are not joined
      {Units({0xFFFF}), "\xEF\xBF\xBF"sv},
  };
  for (const Row& row : rows) EXPECT_EQ(EncodeUtf8Text(row.units), row.bytes);
}

// Every unit, surrogates included, decodes back from its encoding.
TEST(Utf8Codec, EveryUnitRoundTrips) {
  std::u16string all;
  for (unsigned unit = 0; unit < 0x10000; ++unit) all.push_back(static_cast<char16_t>(unit));
  EXPECT_EQ(DecodeUtf8Text(EncodeUtf8Text(all)), all);
}

}  // namespace
