/*
 * Checks the INI reader and writer on random texts and on fixed line-ending cases. RandomIniText
 * joins 0 to 60 pieces, drawn with repeats from a fixed list of brackets, separators, line breaks,
 * quotes, letters and high or zero bytes. The round-trip test parses each text and, for every key
 * it reports under four section names, sets a new value on a copy. It then serializes and reparses
 * that copy and compares every key of the section, in order.
 */
#include "platform/core/ini/ini_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

// Texts made of the pieces that matter to the reader, in random order.
std::string RandomIniText(std::mt19937& random) {
  static constexpr std::string_view kPieces[] = {
      "["sv,
      "]"sv,
      "="sv,
      ";"sv,
      "\r"sv,
      "\n"sv,
      "\r\n"sv,
      " "sv,
      "\t"sv,
      "\""sv,
      "a"sv,
      "A"sv,
      "S"sv,
      "s"sv,
      "K"sv,
      "k"sv,
      "\x81"sv,
      "\x5C"sv,
      "\x95\x5C"sv,
      "\x82\x60"sv,
      "\0"sv,
      "[S]"sv,
      "[s]\n"sv,
      "k=v\n"sv,
      "K = \" v \"\n"sv,
      "\xEF\xBB\xBF"sv,
      "\xFF"sv,
      "=;"sv,
      "[]"sv,
  };
  std::uniform_int_distribution<std::size_t> length(0, 60);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::string text;
  for (std::size_t n = length(random); n > 0; --n) text += kPieces[piece(random)];
  return text;
}

// Whatever a file holds, every key the reader reports can be written and
// then reads back with the value written, and the other keys keep theirs.
TEST(IniDocument, EveryKeyReadFromAnyTextCanBeWrittenAndReadBack) {
  // The fixed seed gives every run the same 3000 texts, so a failure can be reproduced.
  std::mt19937 random(20240611);
  int keysChecked = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomIniText(random);
    const IniDocument document = IniDocument::Parse(text);
    for (const char* section : {"S", "s", "", "a"}) {
      const std::vector<IniKeyValue> before = document.SectionValues(section);
      for (const IniKeyValue& entry : before) {
        ++keysChecked;
        IniDocument changed = document;
        // The new value holds a leading space, an '=' and a '"', which the reader treats
        // specially, so the write must keep them as plain value bytes.
        const std::string newValue = " new " + entry.value + "=\"";
        changed.SetValues(section, {{entry.key, newValue}});
        const std::vector<IniKeyValue> after =
            IniDocument::Parse(changed.Serialize()).SectionValues(section);
        ASSERT_EQ(after.size(), before.size()) << "text: " << ::testing::PrintToString(text);
        for (std::size_t i = 0; i < before.size(); ++i) {
          const bool isChanged = before[i].key == entry.key;
          // The changed key is expected cut to kMaxValueBytes; every other key keeps its old value
          // and its place.
          EXPECT_EQ(after[i].value,
                    isChanged ? newValue.substr(0, IniDocument::kMaxValueBytes) : before[i].value)
              << "text: " << ::testing::PrintToString(text) << " key " << before[i].key;
        }
      }
    }
  }
  // Fails if the random texts gave too few keys for the round trip to prove much.
  EXPECT_GT(keysChecked, 1000);
}

TEST(IniDocument, SerializingAParsedTextEndsEveryLineInCrLf) {
  EXPECT_EQ(IniDocument::Parse("a\nb\rc\r\n\r\nd").Serialize(), "a\r\nb\r\nc\r\n\r\nd\r\n");
  EXPECT_EQ(IniDocument::Parse("").Serialize(), "");
  // The three leading bytes before "[S]" are not written back.
  EXPECT_EQ(IniDocument::Parse("\xEF\xBB\xBF[S]\n").Serialize(), "[S]\r\n");
}

}  // namespace
