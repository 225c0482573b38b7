#pragma once
// How many bytes characters take in local text, and the walk that counts
// them over editor text. Editor text is UTF-16 whose lines end in LF; in the
// editor's byte positions, as in the line form (lines ending in CR LF), a
// line break takes kLineBreakBytes and every other unit the bytes of its
// local code (LocalCodeWidth, beside the page's tables in code_page.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/codepage/code_page.h"

// The bytes a line break takes in line form, and so in the editor's byte
// positions, however the file ends its lines.
inline constexpr int kLineBreakBytes = 2;

// The bytes of the local text of `text`, every unit (LF included) counting
// the bytes of its local code.
int LocalTextBytes(std::u16string_view text, const CodePage& page = LocalCodePage());

// Where a walk over editor text stands.
struct LocalTextPoint {
  std::size_t position = 0;  // in units of the text
  std::size_t byte = 0;      // the bytes before `position`
  int line = 0;              // the line breaks before `position`
};

// Walks editor text forward a character at a time, counting its bytes.
class LocalByteWalk {
 public:
  explicit LocalByteWalk(std::u16string_view text, LocalTextPoint start = {},
                         const CodePage& page = LocalCodePage())
      : text_(text), point_(start), fromUnicode_(page.Tables().fromUnicode) {}

  // Walks on over every character that ends at or before byte `limit`; it
  // stops at the end of the text and, when `withinLine`, before a line
  // break. True when it then stands at `limit`: false when a character
  // begun before `limit` ends after it, or the text or the line ends first.
  bool WalkTo(std::size_t limit, bool withinLine) {
    // In locals while the walk runs, so they stay in registers.
    std::size_t position = point_.position;
    std::size_t byte = point_.byte;
    int line = point_.line;
    std::size_t width = 0;  // of the last character passed
    while (byte < limit && position < text_.size()) {
      const char16_t unit = text_[position++];
      if (unit == u'\n') {
        if (withinLine) {
          --position;
          break;
        }
        width = kLineBreakBytes;
        ++line;
      } else {
        width = LocalCodeWidth(fromUnicode_[unit]);
      }
      byte += width;
    }
    // A character begun before the limit that ends after it is not passed.
    if (byte > limit) {
      --position;
      byte -= width;
      line -= text_[position] == u'\n';
    }
    point_ = {position, byte, line};
    return byte == limit;
  }

  const LocalTextPoint& Point() const { return point_; }

 private:
  std::u16string_view text_;
  LocalTextPoint point_;
  const decltype(CodePageTables::fromUnicode)& fromUnicode_;
};
