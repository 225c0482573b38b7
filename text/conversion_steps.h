#pragma once
// The load and save conversions built plainly from their steps. They define
// what the single-pass conversions of text_conversion.h must give, byte for
// byte, and serve the tests and the fuzz target as the reference.

#include <string>
#include <string_view>

#include "platform/core/codepage/code_page.h"

// SplitLines, JoinLines, DecodeUtf8Text, CodePage::FromUtf16.
std::string FileBytesToEditorTextByStep(std::string_view fileBytes,
                                        const CodePage& page = LocalCodePage());

// CodePage::ToUtf16, EncodeUtf8Text, SplitLines, JoinLines.
std::string EditorTextToFileBytesByStep(std::string_view editorText,
                                        const CodePage& page = LocalCodePage());
