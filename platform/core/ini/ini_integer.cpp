/*
 * Parses the settings file's integer text: leading spaces and a sign are taken off, then a
 * hexadecimal marker picks the hexadecimal reader, which ignores the sign, and otherwise the
 * decimal reader checks the range for that sign.
 */
#include "platform/core/ini/ini_integer.h"

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The hexadecimal marker's length at the start of the text, or 0.
std::size_t HexMarkerLength(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) return 2;
  // A lone marker leaves no digits, so "$" or "x" alone gives nothing.
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
  return 0;
}

std::optional<std::int32_t> ParseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the value never grows past 36 bits: "$100000000" stops at its
    // ninth digit.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimalDigits(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  // A negative number may reach one further: "-2147483648" is accepted, "2147483648" is not.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (const std::size_t marker = HexMarkerLength(text); marker > 0) {
    return ParseHexDigits(text.substr(marker));
  }
  return ParseDecimalDigits(text, negative);
}
