#include "text/editable_utf8.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/core/codepage/utf8_codec.h"

namespace {

// The definition, built from the lenient codec: bytes are editable when they
// decode, re-encode to exactly themselves (so no overlong form or lead byte
// that UTF-8 forbids), and hold no NUL and no surrogate.
bool IsEditableByDefinition(std::string_view bytes) {
  if (bytes.empty()) return true;
  const std::u16string units = DecodeUtf8Text(bytes);
  if (units.empty() || EncodeUtf8Text(units) != bytes) return false;
  for (char16_t unit : units) {
    if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF)) return false;
  }
  return true;
}

TEST(EditableUtf8, EveryOneAndTwoByteInputAgreesWithTheDefinition) {
  for (unsigned first = 0; first < 0x100; ++first) {
    const std::string one(1, static_cast<char>(first));
    ASSERT_EQ(IsEditableUtf8(one), IsEditableByDefinition(one)) << std::hex << first;
    for (unsigned second = 0; second < 0x100; ++second) {
      const std::string two = one + static_cast<char>(second);
      ASSERT_EQ(IsEditableUtf8(two), IsEditableByDefinition(two))
          << std::hex << first << ' ' << second;
    }
  }
}

// Every three-byte lead with every second byte, and third bytes at the edges
// of the continuation range.
TEST(EditableUtf8, EveryThreeByteLeadAndSecondByteAgreesWithTheDefinition) {
  for (unsigned lead = 0xE0; lead < 0x100; ++lead) {
    for (unsigned second = 0; second < 0x100; ++second) {
      for (unsigned third : {0x00u, 0x41u, 0x7Fu, 0x80u, 0x9Fu, 0xA0u, 0xBFu, 0xC0u, 0xFFu}) {
        const std::string bytes{static_cast<char>(lead), static_cast<char>(second),
                                static_cast<char>(third)};
        ASSERT_EQ(IsEditableUtf8(bytes), IsEditableByDefinition(bytes))
            << std::hex << lead << ' ' << second << ' ' << third;
      }
    }
  }
}

// Random texts mixing ASCII runs (taken eight bytes at a time) with every
// kind of sequence, good and bad, at every alignment.
TEST(EditableUtf8, RandomTextsAgreeWithTheDefinition) {
  const std::string_view pieces[] = {
      "plain ascii text", "\r\n",         "a",        "\xC3\xA9", "\xE3\x81\x82", "\xEF\xBF\xBF",
      "\xED\x9F\xBF",     "\xEE\x80\x80", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80",
  };
  const std::string_view faults[] = {
      std::string_view("\0", 1),
      "\x80",
      "\xC0\xAF",
      "\xE0\x80\x80",
      "\xED\xA0\x80",
      "\xC3",
      "\xE3\x81",
      "\xF0\x9F\x98\x80",
      "\xF5",
      "\xFF",
      "\xC1\xBF",
  };
  std::mt19937 random(12345);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces)];
    if (random() % 2) {
      bytes.insert(random() % (bytes.size() + 1), faults[random() % std::size(faults)]);
    }
    ASSERT_EQ(IsEditableUtf8(bytes), IsEditableByDefinition(bytes))
        << testing::PrintToString(bytes);
  }
}

}  // namespace
