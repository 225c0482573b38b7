#pragma once
// The search over local text: one forward search from a start offset, and
// Replace All over a whole text. Neither wraps around to the start.
//
// Texts and find texts are whole characters of the page (as the editor and
// the dialogs always give them); offsets are byte offsets into the text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/codepage/code_page.h"

struct SearchOptions {
  bool matchCase = false;  // otherwise both sides are upper-cased first
};

// The offset of the first occurrence of `findText` in the bytes of `text`
// from `start` on, or nothing (also for an empty find text, or a start at or
// beyond the end). The occurrence is `findText.size()` bytes long.
std::optional<std::size_t> SearchForward(std::string_view text, std::size_t start,
                                         std::string_view findText, SearchOptions options,
                                         const CodePage& page = LocalCodePage());

struct ReplaceAllResult {
  std::string text;
  std::size_t count = 0;
  // The bytes of the original text the replacements span, from the start of
  // the first occurrence to the end of the last; both 0 when there is none.
  std::size_t changedFrom = 0;
  std::size_t changedTo = 0;
};

// The offsets, in order, of the occurrences that repeating "search forward
// from the caret, replace the match, put the caret after the replacement"
// from offset 0 would replace: occurrences never overlap, and the search goes
// on after each. Runs in one pass over the text; none for an empty find text.
std::vector<std::size_t> FindOccurrences(std::string_view text, std::string_view findText,
                                         SearchOptions options,
                                         const CodePage& page = LocalCodePage());

// The text with the `length` bytes at each of `occurrences` (in order, not
// overlapping) replaced by `replaceText`.
ReplaceAllResult ReplaceOccurrences(std::string_view text,
                                    const std::vector<std::size_t>& occurrences, std::size_t length,
                                    std::string_view replaceText);

// Replaces every occurrence FindOccurrences finds.
ReplaceAllResult ReplaceAll(std::string_view text, std::string_view findText,
                            std::string_view replaceText, SearchOptions options,
                            const CodePage& page = LocalCodePage());
