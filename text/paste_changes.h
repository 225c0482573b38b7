#pragma once
// The characters a paste changes: those of the pasted text that the editor's
// code page cannot hold as themselves, and so are replaced as they enter the
// editor, as typed characters are.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/codepage/code_page.h"
#include "text/load_changes.h"

// Counts the characters of `text` that the page turns into another
// character; a surrogate pair (😀) is one character. Line breaks are never
// counted. `firstLine` is the line of the first one within the text, from 1:
// CR LF, a lone CR and a lone LF each end one line.
LoadChanges CountPasteChanges(std::u16string_view text, const CodePage& page = LocalCodePage());

// What the user is told after a paste that changed characters; `changes`
// gives the line of the first one in the editor, from 1.
std::string PasteChangesMessage(const LoadChanges& changes);
