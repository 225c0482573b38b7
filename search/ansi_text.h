#pragma once
// Byte-level text operations on local text that respect double-byte
// characters: the case folding and the matching rule of the search.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/code_page.h"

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

// The matching rule of AnsiPos, for a walk forward over a text: an offset
// starts no occurrence when the run of lead bytes directly before it,
// counted from where the walk started, has odd length.
class TrailByteRule {
 public:
  TrailByteRule(std::string_view text, const CodePage& page)
      : text_(text), toUnicode_(page.Tables().toUnicode) {}

  // Whether an occurrence may start at `at`; the offsets asked never go back.
  bool MayStartAt(std::size_t at) {
    for (; scanned_ < at; ++scanned_) {
      // A lead byte is one whose own entry in the page's table is no character.
      const bool lead =
          toUnicode_[static_cast<unsigned char>(text_[scanned_])] == CodePageTables::kNotACharacter;
      leadRun_ = lead ? leadRun_ + 1 : 0;
    }
    return leadRun_ % 2 == 0;
  }

  // Counts the runs from `at` on, a character boundary, as from a start.
  void RestartAt(std::size_t at) {
    scanned_ = at;
    leadRun_ = 0;
  }

 private:
  std::string_view text_;
  const std::array<char16_t, 0x10000>& toUnicode_;
  std::size_t scanned_ = 0;
  std::size_t leadRun_ = 0;  // lead bytes directly before text_[scanned_]
};
