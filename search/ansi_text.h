#pragma once
// Byte-level text operations on local text that respect double-byte
// characters: the case folding and the matching rule of the search.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/code_page.h"

// A copy of the text upper-cased by the page; the byte length never changes,
// so a position in the result is the same position in the text.
std::string AnsiUpperCase(std::string_view text, const CodePage& page = LocalCodePage());

// The 1-based byte position of the first occurrence of `needle` in `hay`, or
// 0 when there is none or either is empty. An occurrence never starts on the
// trail byte of a double-byte character: a byte is a trail byte when the run
// of lead bytes directly before it in `hay` has odd length, so `hay` must
// start at a character boundary.
std::size_t AnsiPos(std::string_view needle, std::string_view hay,
                    const CodePage& page = LocalCodePage());
