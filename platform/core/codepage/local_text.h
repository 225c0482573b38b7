#pragma once
// Operations on local text (the code page's bytes) that fonts, settings
// values, history entries and paths share. None of them splits a double-byte
// character.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/codepage/code_page.h"

// The text without the characters of codes 0 to 32 at both ends.
std::string Trim(std::string_view text);

// At most `maxBytes` bytes of the text, never ending inside a double-byte
// character.
std::string CutToBytes(std::string_view text, std::size_t maxBytes,
                       const CodePage& page = LocalCodePage());

// True when the texts are equal once both are upper-cased by the page.
bool EqualIgnoringCase(std::string_view a, std::string_view b,
                       const CodePage& page = LocalCodePage());
