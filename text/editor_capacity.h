#pragma once
// How much text the editor holds, and the error of a text that does not fit.

#include <cstddef>
#include <string_view>

#include "platform/core/codepage/code_page.h"

// The most characters the editor holds, each line break counting one.
inline constexpr int kEditorCapacity = 65536;
inline constexpr char kEditorCapacityMessage[] = "RichEdit での行の挿入エラー";

// The largest document file whose text could fit: a byte-order mark and
// three bytes of UTF-8 for each character the editor holds.
inline constexpr std::size_t kMaxDocumentFileBytes = 3 + 3 * std::size_t{kEditorCapacity};

// The characters a text takes in the editor: each character and each line
// break (CR LF, a lone CR or a lone LF) counting one.
std::size_t EditorCharacters(std::string_view text, const CodePage& page = LocalCodePage());
