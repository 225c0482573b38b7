// Fuzzes the opening of a document file and its save, taking the input as
// the file's bytes. Checks that the file is refused exactly when it is not
// well-formed UTF-8 of characters the editor holds, that the size limit never
// refuses a file whose text would fit the editor, and that the save of the
// loaded text gives the file back: byte for byte (a byte-order mark dropped,
// line breaks put in CR LF form, one after the last line too) when the load
// reported no change, and otherwise differing in exactly the characters
// reported, the first of them on the line reported. A saved file opens again
// unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/app_error.h"
#include "platform/core/codepage/code_page.h"
#include "text/editor_capacity.h"
#include "text/line_form.h"
#include "text/text_conversion.h"
#include "text/utf8_file.h"

namespace {

constexpr char kPath[] = "doc.txt";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

// The code points of well-formed UTF-8 (the Unicode standard's table of
// well-formed byte sequences), or nothing.
std::optional<std::u32string> DecodeWellFormed(std::string_view bytes) {
  std::u32string points;
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    char32_t point;
    if (lead < 0x80) {
      length = 1, point = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, point = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, point = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return std::nullopt;
    }
    if (bytes.size() - i < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned next = static_cast<unsigned char>(bytes[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return std::nullopt;
      point = point << 6 | (next & 0x3F);
    }
    points += point;
    i += length;
  }
  return points;
}

// The characters of a text the editor holds: U+0001 to U+FFFF.
bool EditorHolds(const std::u32string& points) {
  for (char32_t point : points) {
    if (point == 0 || point > 0xFFFF) return false;
  }
  return true;
}

std::vector<std::u32string> DecodedLines(std::string_view utf8) {
  std::vector<std::u32string> lines;
  for (const std::string& line : SplitLines(utf8)) {
    const std::optional<std::u32string> points = DecodeWellFormed(line);
    Check(points.has_value(), "a saved line is well-formed UTF-8");
    lines.push_back(*points);
  }
  return lines;
}

// Whether the bytes opened; the refusal's message checked.
std::optional<LoadedText> Open(std::string_view bytes) {
  try {
    return LoadUtf8Bytes(bytes, kPath);
  } catch (const AppError& error) {
    Check(error.what() ==
              FormatMessageWithPath("ファイル %s は UTF-8 のテキストとして読み込めません", kPath),
          "a refused file is reported as not UTF-8 text");
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string_view content = bytes;
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  const std::optional<std::u32string> points = DecodeWellFormed(content);
  const std::optional<LoadedText> loaded = Open(bytes);
  Check(loaded.has_value() == (points && EditorHolds(*points)),
        "refused exactly when not well-formed UTF-8 of characters the editor holds");
  if (!loaded) return 0;

  const std::string& text = loaded->text;
  Check(text == JoinLines(SplitLines(text)), "the editor text is in line form");
  // The editor counts each character and each line break, one after the
  // last line too. Every one of them takes at most three bytes of the file,
  // which may start with a byte-order mark: the size limit keeps every file
  // whose text fits.
  const std::size_t editorCharacters = LocalCodePage().ToUtf16(LinesEndingInLf(text)).size();
  if (editorCharacters <= kEditorCapacity) {
    Check(bytes.size() <= kMaxDocumentFileBytes - 3 * (kEditorCapacity - editorCharacters),
          "the size limit keeps a file whose text fits the editor");
  }

  // Line by line, the saved file holds the same number of characters as the
  // file read; those that differ are the changes reported.
  const std::string saved = EditorTextToFileBytes(text);
  const std::vector<std::u32string> before = DecodedLines(content);
  const std::vector<std::u32string> after = DecodedLines(saved);
  Check(before.size() == after.size(), "the save keeps the lines");
  std::size_t changed = 0;
  std::size_t firstLine = 0;
  for (std::size_t line = 0; line < before.size(); ++line) {
    Check(before[line].size() == after[line].size(), "each character saves as one character");
    for (std::size_t i = 0; i < before[line].size(); ++i) {
      if (before[line][i] == after[line][i]) continue;
      if (changed++ == 0) firstLine = line + 1;
    }
  }
  Check(loaded->changes.count == changed, "the changes reported are the characters that differ");
  Check(loaded->changes.firstLine == firstLine, "the line reported holds the first change");
  if (changed == 0) {
    Check(saved == JoinLines(SplitLines(content)), "an unchanged file saves back as it was");
  }

  const std::optional<LoadedText> reopened = Open(saved);
  Check(reopened && reopened->text == text && reopened->changes.count == 0,
        "a saved file opens again as the same text, unchanged");
  return 0;
}
