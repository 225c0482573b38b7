#pragma once
// UTF-8 bytes to UTF-16 units and back, one unit at a time. The decoder is
// deliberately lenient: it follows its lead-byte table and checks only the
// form of continuation bytes, so overlong forms, encoded surrogates and lead
// bytes UTF-8 forbids decode without failing (see utf8_codec.cpp).

#include <string>
#include <string_view>

// The units of the bytes; the empty sequence when the bytes do not decode.
std::u16string DecodeUtf8Text(std::string_view bytes);

// Each unit by itself in one to three bytes; a surrogate half becomes three
// bytes of its own. No byte-order mark.
std::string EncodeUtf8Text(std::u16string_view units);
