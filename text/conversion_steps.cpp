#include "text/conversion_steps.h"

#include "platform/core/utf8_codec.h"
#include "text/line_form.h"
#include "text/local_text.h"

std::string FileBytesToEditorTextByStep(std::string_view fileBytes, const CodePage& page) {
  return Utf16ToLocal(DecodeUtf8Text(JoinLines(SplitLines(fileBytes))), page);
}

std::string EditorTextToFileBytesByStep(std::string_view editorText, const CodePage& page) {
  return JoinLines(SplitLines(EncodeUtf8Text(LocalToUtf16(editorText, page))));
}
