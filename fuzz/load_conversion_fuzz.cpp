// Fuzzes the load conversion and the UTF-8 decoder, and the save conversion
// on the same bytes taken as editor text. Checks that the single passes give
// what the steps give, that outputs stay within their bounds, and that text
// the code page holds survives a save and a load.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/code_page.h"
#include "text/conversion_steps.h"
#include "text/line_form.h"
#include "text/text_conversion.h"
#include "text/utf8_codec.h"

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
  CheckSave(bytes);
  return 0;
}
