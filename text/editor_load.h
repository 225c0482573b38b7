#pragma once
// The load conversion straight to what the editor holds, in one walk over a
// document file's bytes: the text in UTF-16, the local byte width of each of
// its lines, and the characters the load changed.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/codepage/code_page.h"
#include "text/load_changes.h"

struct EditorLoad {
  // The editor's own form of the load conversion: every line followed by an
  // LF, each character as the page gives it back (one it lacks as its
  // replacement); empty for a text without lines.
  std::u16string text;
  // Per line of `text`, the empty one after its last LF included: the bytes
  // of its local text and 2 for its line break.
  std::vector<int> lineWidths;
  LoadChanges changes;
};

// What the load conversion (FileBytesToEditorText) and CountLoadChanges give
// for `editableUtf8`, bytes IsEditableUtf8 accepts, in the editor's form.
EditorLoad LoadForEditor(std::string_view editableUtf8, const CodePage& page = LocalCodePage());
