#pragma once
// The load and save conversions between a document file's UTF-8 bytes and
// the editor's local text. Both give line form (CR LF after every line).

#include <string>
#include <string_view>

#include "platform/core/codepage/code_page.h"

// The load conversion: lines split and joined in line form, decoded from
// UTF-8 (leniently; bytes that do not decode give the empty text), then
// converted to the page.
std::string FileBytesToEditorText(std::string_view fileBytes,
                                  const CodePage& page = LocalCodePage());

// The save conversion: converted from the page, encoded in UTF-8, then lines
// split and joined in line form.
std::string EditorTextToFileBytes(std::string_view editorText,
                                  const CodePage& page = LocalCodePage());
