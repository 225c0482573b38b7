#include "platform/core/ini/ini_integer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> expected;
};

TEST(ParseIniInteger, FollowsTheIntegerTextRules) {
  const IntegerCase cases[] = {
      // Decimal, signs and the 32-bit range.
      {"0", 0},
      {"12", 12},
      {"+12", 12},
      {"-20", -20},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0000000000000000000042", 42},
      // Leading spaces only; nothing after the digits.
      {"   5", 5},
      {"  -5", -5},
      {"5 ", std::nullopt},
      {"\t5", std::nullopt},
      {"- 5", std::nullopt},
      {"12pt", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      // Nothing to read.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"++1", std::nullopt},
      // Every hexadecimal marker, either letter case of the digits.
      {"$FF", 255},
      {"$ff", 255},
      {"x1F", 31},
      {"X1f", 31},
      {"0x10", 16},
      {"0X10", 16},
      {"  $10", 16},
      // Hexadecimal is a 32-bit pattern; a sign in front has no effect.
      {"$000000FF", 255},
      {"$80000008", static_cast<std::int32_t>(0x80000008u)},
      {"$FFFFFFFF", -1},
      {"-$10", 16},
      {"+0x10", 16},
      {"$0000000000FF", 255},
      {"$100000000", std::nullopt},
      // A marker needs a digit after it, and only hexadecimal digits count.
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"x", std::nullopt},
      {"$G1", std::nullopt},
      {"$1 ", std::nullopt},
      {"0$1", std::nullopt},
      {"$-1", std::nullopt},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(ParseIniInteger(c.text), c.expected) << "text: \"" << c.text << "\"";
  }
}

}  // namespace
