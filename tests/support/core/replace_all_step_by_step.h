#pragma once
// Replace All as the editor does it without a fast path: one search and one
// replacement at a time, each search starting at the caret that the last
// replacement left behind. The reference the one-pass ReplaceAll must match.

#include <cstddef>
#include <string>

#include "search/search_text.h"

inline ReplaceAllResult ReplaceAllStepByStep(std::string text, const std::string& find,
                                             const std::string& replacement, SearchOptions options,
                                             const CodePage& page) {
  std::size_t caret = 0;
  std::size_t count = 0;
  while (const auto match = SearchForward(text, caret, find, options, page)) {
    text.replace(*match, find.size(), replacement);
    caret = *match + replacement.size();
    ++count;
  }
  return {text, count};
}
