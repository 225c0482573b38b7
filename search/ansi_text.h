#pragma once
// Byte-level text operations on local text that respect double-byte
// characters: the case folding and the matching rule of the search.

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/codepage/code_page.h"

// A copy of the text upper-cased by the page; the byte length never changes,
// so a position in the result is the same position in the text.
std::string AnsiUpperCase(std::string_view text, const CodePage& page = LocalCodePage());

// The 1-based byte position of the first occurrence of `needle` in `hay`, or
// 0 when there is none or either is empty. An occurrence never starts on the
// trail byte of a double-byte character: a byte is a trail byte when the run
// of lead bytes directly before it in `hay` has odd length, so `hay` must
// start at a character boundary.
std::size_t AnsiPos(std::string_view needle, std::string_view hay,
                    const CodePage& page = LocalCodePage());

// The offset of the first occurrence of the bytes of `needle` (not empty)
// in `hay` from `from` on, or npos; the bytes only, without the matching
// rule. Close occurrences are compared in place, far ones found by memchr.
inline std::size_t FindBytes(std::string_view hay, std::string_view needle, std::size_t from) {
  if (needle.size() > hay.size()) return std::string_view::npos;
  const char* const data = hay.data();
  const std::size_t last = hay.size() - needle.size();  // where the last one may start
  for (std::size_t at = from; at <= last; ++at) {
    if (data[at] != needle[0]) {
      const void* next = std::memchr(data + at, needle[0], last + 1 - at);
      if (next == nullptr) break;
      at = static_cast<std::size_t>(static_cast<const char*>(next) - data);
    }
    std::size_t matched = 1;
    while (matched < needle.size() && data[at + matched] == needle[matched]) ++matched;
    if (matched == needle.size()) return at;
  }
  return std::string_view::npos;
}

// The matching rule of AnsiPos, for a walk forward over a text: an offset
// starts no occurrence when the run of lead bytes directly before it,
// counted from where the walk started, has odd length.
class TrailByteRule {
 public:
  TrailByteRule(std::string_view text, const CodePage& page)
      : text_(text), toUnicode_(page.Tables().toUnicode) {}

  // Whether an occurrence may start at `at`; the offsets asked never go back.
  // The run before `at` is counted back from it to the nearest byte that is
  // no lead byte, so each byte is looked at once at most, and most bytes
  // between far-apart offsets not at all.
  bool MayStartAt(std::size_t at) {
    std::size_t runStart = at;
    while (runStart > scanned_ && IsLead(text_[runStart - 1])) --runStart;
    leadRun_ = (runStart == scanned_ ? leadRun_ : 0) + (at - runStart);
    scanned_ = at;
    return leadRun_ % 2 == 0;
  }

  // Counts the runs from `at` on, a character boundary, as from a start.
  void RestartAt(std::size_t at) {
    scanned_ = at;
    leadRun_ = 0;
  }

 private:
  // A lead byte is one whose own entry in the page's table is no character.
  bool IsLead(char byte) const {
    return toUnicode_[static_cast<unsigned char>(byte)] == CodePageTables::kNotACharacter;
  }

  std::string_view text_;
  const std::array<char16_t, 0x10000>& toUnicode_;
  std::size_t scanned_ = 0;
  std::size_t leadRun_ = 0;  // lead bytes directly before text_[scanned_]
};
