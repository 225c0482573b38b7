// Fuzzes the load conversion and the UTF-8 decoder, and the save conversion
// on the same bytes taken as editor text. Checks that the single passes give
// what the steps give, that outputs stay within their bounds, that text the
// code page holds survives a save and a load, and that the file read's check
// and change count agree with what a load and a save do.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/codepage/code_page.h"
#include "platform/core/codepage/utf8_codec.h"
#include "text/conversion_steps.h"
#include "text/editable_utf8.h"
#include "text/editor_load.h"
#include "text/line_form.h"
#include "text/load_changes.h"
#include "text/text_conversion.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

bool IsLineForm(std::string_view text) {
  return text.find('\0') == std::string_view::npos && JoinLines(SplitLines(text)) == text;
}

void CheckDecoder(std::string_view bytes) {
  const std::u16string units = DecodeUtf8Text(bytes);
  Check(units.size() <= bytes.size(), "decoder output bounded");
  Check(DecodeUtf8Text(EncodeUtf8Text(units)) == units, "decoded units re-encode and decode alike");
}

void CheckLoad(std::string_view bytes) {
  const CodePage& page = LocalCodePage();
  const std::string text = FileBytesToEditorText(bytes);
  Check(text == FileBytesToEditorTextByStep(bytes), "load single pass matches the steps");
  Check(text.size() <= 2 * bytes.size() + 2, "load output bounded");
  if (!IsLineForm(text)) return;
  // Text the page holds comes back from a save and a load.
  const std::string file = EditorTextToFileBytes(text);
  Check(FileBytesToEditorText(file) == text, "save then load gives the text");
  // A file in line form, in UTF-8 proper (no overlong forms), whose
  // characters the page all holds is written back byte for byte.
  const std::u16string units = DecodeUtf8Text(bytes);
  if (!units.empty() && IsLineForm(bytes) && EncodeUtf8Text(units) == bytes &&
      page.ToUtf16(text) == units) {
    Check(file == bytes, "load then save gives the file");
  }
}

// Editable bytes are exactly those that decode, re-encode to themselves and
// hold no NUL and no surrogate; for them, no character is counted as changed
// exactly when a load and a save give the file back in line form.
void CheckEditable(std::string_view bytes) {
  const std::u16string units = DecodeUtf8Text(bytes);
  bool expected = bytes.empty() || (!units.empty() && EncodeUtf8Text(units) == bytes);
  for (char16_t unit : units) expected = expected && unit != 0 && (unit < 0xD800 || unit > 0xDFFF);
  Check(IsEditableUtf8(bytes) == expected,
        "editable exactly when well-formed and in the editor's range");
  if (!expected) return;
  const LoadChanges changes = CountLoadChanges(bytes);
  const bool unchanged =
      EditorTextToFileBytes(FileBytesToEditorText(bytes)) == JoinLines(SplitLines(bytes));
  Check((changes.count == 0) == unchanged, "changes counted exactly when a load and a save differ");
  Check((changes.count == 0) == (changes.firstLine == 0),
        "a line given exactly when something changed");

  // The one walk to the editor's form gives what the steps give.
  const EditorLoad load = LoadForEditor(bytes);
  const std::string lines = LinesEndingInLf(FileBytesToEditorText(bytes));
  Check(load.text == LocalCodePage().ToUtf16(lines), "the editor's text matches the steps");
  Check(load.changes == changes, "the walk counts the changes the count finds");
  // Each line's bytes and 2 for its break; the empty line after the last
  // break is a line too.
  const auto breaks = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
  std::size_t widths = 0;
  for (int width : load.lineWidths) widths += static_cast<std::size_t>(width);
  Check(load.lineWidths.size() == breaks + 1 && widths == lines.size() - breaks + 2 * (breaks + 1),
        "a width for every line, the bytes of the local text in all");
}

void CheckSave(std::string_view editorText) {
  const std::string file = EditorTextToFileBytes(editorText);
  Check(file == EditorTextToFileBytesByStep(editorText), "save single pass matches the steps");
  Check(file.size() <= 3 * editorText.size() + 2, "save output bounded");
  Check(file.empty() || IsLineForm(file), "save gives line form");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDecoder(bytes);
  CheckLoad(bytes);
  CheckEditable(bytes);
  CheckSave(bytes);
  return 0;
}
