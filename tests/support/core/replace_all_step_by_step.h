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
  const std::size_t originalSize = text.size();
  std::size_t caret = 0;
  std::size_t count = 0;
  std::size_t firstMatch = 0;
  while (const auto match = SearchForward(text, caret, find, options, page)) {
    if (count == 0) firstMatch = *match;
    text.replace(*match, find.size(), replacement);
    caret = *match + replacement.size();
    ++count;
  }
  // What follows the last replacement is the original text's own end.
  const std::size_t lastEnd = count == 0 ? 0 : originalSize - (text.size() - caret);
  return {text, count, firstMatch, lastEnd};
}
