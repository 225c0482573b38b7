// Fuzzes the search: a forward search from a caret must find what a plain
// walk over the text's characters finds, and the one-pass Replace All must
// give what one search and one replacement at a time give.
//
// Input: a byte of options, two bytes choosing the start, then the find text,
// the replacement and the text, separated by NUL bytes. Each text is made
// into text the editor could hold (whole characters of the page) by a trip
// through UTF-16, as the editor's own text always is.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/codepage/code_page.h"
#include "search/search_text.h"
#include "tests/support/core/replace_all_step_by_step.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

// The next piece of `input` up to a NUL byte (or its end), taken off it.
std::string_view TakePiece(std::string_view& input) {
  const std::size_t end = input.find('\0');
  const std::string_view piece = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return piece;
}

std::string EditorText(std::string_view bytes, const CodePage& page) {
  return page.FromUtf16(page.ToUtf16(bytes));
}

// The offsets at which the characters of `text` start, and its end.
std::vector<std::size_t> CharacterStarts(std::string_view text, const CodePage& page) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); at += page.CharacterLength(text, at)) {
    starts.push_back(at);
  }
  starts.push_back(text.size());
  return starts;
}

// The search done plainly: every character from the start on is tried in
// turn, comparing the find text with the bytes there, each side upper-cased
// by itself when the case does not matter.
std::optional<std::size_t> SearchByWalking(std::string_view text, std::size_t start,
                                           std::string_view find, SearchOptions options,
                                           const CodePage& page) {
  if (find.empty()) return std::nullopt;
  const std::string wanted = options.matchCase ? std::string(find) : page.UpperCase(find);
  for (std::size_t at : CharacterStarts(text, page)) {
    if (at < start || at + find.size() > text.size()) continue;
    const std::string_view there = text.substr(at, find.size());
    if ((options.matchCase ? std::string(there) : page.UpperCase(there)) == wanted) return at;
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const unsigned options = data[0];
  const std::size_t startChoice = data[1] | data[2] << 8;
  input.remove_prefix(3);
  const CodePage& page = options & 2 ? Latin1CodePage() : LocalCodePage();
  const SearchOptions search{.matchCase = (options & 1) != 0};
  const std::string find = EditorText(TakePiece(input), page);
  const std::string replacement = EditorText(TakePiece(input), page);
  const std::string text = EditorText(input, page);

  // A caret lies at a character's start, at the end, or (from a stale
  // offset) beyond it.
  const std::vector<std::size_t> starts = CharacterStarts(text, page);
  const std::size_t start =
      startChoice < starts.size() ? starts[startChoice] : text.size() + startChoice % 3;
  Check(SearchForward(text, start, find, search, page) ==
            SearchByWalking(text, start, find, search, page),
        "the search finds what walking the characters finds");

  const ReplaceAllResult fast = ReplaceAll(text, find, replacement, search, page);
  const ReplaceAllResult reference = ReplaceAllStepByStep(text, find, replacement, search, page);
  Check(fast.text == reference.text && fast.count == reference.count &&
            fast.changedFrom == reference.changedFrom && fast.changedTo == reference.changedTo,
        "Replace All gives what one replacement at a time gives");
  return 0;
}
