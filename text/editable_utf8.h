#pragma once
// Whether a file's bytes are text the editor can hold without losing any of
// it: UTF-8 as the Unicode standard defines it, with none of the characters
// the editor cannot take.

#include <string_view>

// True when `bytes` are well-formed UTF-8 (no stray continuation byte, no
// overlong form, no encoded surrogate, no sequence cut short, no byte
// F5-FF) whose characters all lie in U+0001-U+FFFF: a NUL and a character
// beyond U+FFFF are refused too. The empty input is editable.
bool IsEditableUtf8(std::string_view bytes);
