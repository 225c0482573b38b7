/*
 * Builds the load and save conversions as chains of whole-text steps, each handing a new string to
 * the next.
 */
#include "text/conversion_steps.h"

#include "platform/core/codepage/utf8_codec.h"
#include "text/line_form.h"

std::string FileBytesToEditorTextByStep(std::string_view fileBytes, const CodePage& page) {
  return page.FromUtf16(DecodeUtf8Text(JoinLines(SplitLines(fileBytes))));
}

std::string EditorTextToFileBytesByStep(std::string_view editorText, const CodePage& page) {
  // On save, lines are split and rejoined only after encoding to UTF-8.
  return JoinLines(SplitLines(EncodeUtf8Text(page.ToUtf16(editorText))));
}
