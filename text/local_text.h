#pragma once
// Local text (the code page's bytes) to UTF-16 units and back.

#include <string>
#include <string_view>

#include "platform/core/code_page.h"

// Every unit converts, U+0000 included; a character the page lacks becomes
// its best-fit replacement or the default character "?".
std::string Utf16ToLocal(std::u16string_view units, const CodePage& page = LocalCodePage());

// Every byte converts; broken double-byte characters become the page's
// default Unicode character.
std::u16string LocalToUtf16(std::string_view local, const CodePage& page = LocalCodePage());
