#pragma once
// The integer text of the settings file, shared by every read of a number.

#include <cstdint>
#include <optional>
#include <string_view>

// Accepts optional leading spaces and an optional "+" or "-", then either
// decimal digits that fit a signed 32-bit integer, or a hexadecimal marker
// ("$", "x", "X", "0x", "0X") and at least one hexadecimal digit whose value
// fits in 32 bits, taken as a 32-bit pattern ("$80000008" is negative; a sign
// before a hexadecimal number has no effect). Nothing may follow the digits.
// Anything else, the empty text included, gives nothing.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);
