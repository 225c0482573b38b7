/*
 * Checks the byte-level text helpers under a double-byte code page and under a page without lead
 * bytes. AnsiPos must give the 1-based offset of the first match that begins on a character start,
 * or 0. FindBytes must agree with std::string_view::find on every small input, and TrailByteRule
 * must agree with counting lead bytes from the start. AnsiUpperCase must fold letters without
 * moving any byte.
 */
#include "search/ansi_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/core/local_literal.h"

namespace {

// The expected position counts from one, so 0 means no match, as it does for an empty needle.
struct PosCase {
  std::string needle;
  std::string hay;
  std::size_t expected;
};

void ExpectPositions(const CodePage& page, const std::vector<PosCase>& cases) {
  for (const PosCase& c : cases) {
    EXPECT_EQ(AnsiPos(c.needle, c.hay, page), c.expected)
        << "needle \"" << c.needle << "\" in \"" << c.hay << "\"";
  }
}

TEST(AnsiPos, FindsTheFirstWholeOccurrenceCountedFromOne) {
  // Overlapping candidates resolve to the leftmost start: "aa" in "aaa" is 1, never 2.
  ExpectPositions(LocalCodePage(), {
                                       {"b", "abcb", 2},
                                       {"abc", "abc", 1},
                                       {"bc", "abcabc", 2},
                                       {"", "abc", 0},
                                       {"a", "", 0},
                                       {"abcd", "abc", 0},
                                       {"x", "abc", 0},
                                       {"aa", "aaa", 1},
                                   });
}

// 表 (0x95 0x5C) and ソ (0x83 0x5C) end in the byte of "\"; 亜 (0x88 0x9F)
// ends in a byte of the lead range, and 檗 is 0x9F 0x40.
TEST(AnsiPos, NeverStartsOnATrailByte) {
  ExpectPositions(LocalCodePage(), {
                                       {"\\", Local(u"表"), 0},
                                       {"\\", Local(u"表\\"), 3},
                                       {"\\", Local(u"ソ表\\"), 5},
                                       {"\\", Local(u"亜表\\"), 5},
                                       {"\\", Local(u"亜\\"), 3},
                                       {Local(u"檗"), Local(u"亜@"), 0},
                                       {Local(u"檗"), Local(u"亜亜@"), 0},
                                       {Local(u"檗"), Local(u"亜@檗"), 4},
                                       {Local(u"表"), Local(u"ソ表"), 3},
                                   });
}

// With no lead bytes, every byte starts a character, so the same bytes that failed above now
// match.
TEST(AnsiPos, APageWithoutLeadBytesMatchesAnyByte) {
  ExpectPositions(Latin1CodePage(), {
                                        {"\\", "\x95\\", 2},
                                        {"\x9F\x40", "\x88\x9F\x40", 2},
                                    });
}

TEST(FindBytes, FindsWhatTheStringSearchFinds) {
  // Every hay and needle of up to five bytes from two letters, from every
  // offset: near matches, far ones and none.
  std::vector<std::string> texts{""};
  // Grows the list breadth-first by appending 'a' and 'b' to each entry and stops at the first
  // five-byte one: all 63 strings of length 0 to 5.
  for (std::size_t from = 0; texts[from].size() < 5; ++from) {
    for (const char c : {'a', 'b'}) texts.push_back(texts[from] + c);
  }
  for (const std::string& hay : texts) {
    for (const std::string& needle : texts) {
      if (needle.empty()) continue;
      // From runs one past the end, where find returns npos and FindBytes must too.
      for (std::size_t from = 0; from <= hay.size() + 1; ++from) {
        EXPECT_EQ(FindBytes(hay, needle, from), std::string_view(hay).find(needle, from))
            << "\"" << needle << "\" in \"" << hay << "\" from " << from;
      }
    }
  }
}

TEST(TrailByteRule, AnswersAsCountingEveryLeadByteFromTheStart) {
  // Long runs of lead bytes (亜 is two of them), asked about every offset,
  // every third and only the last.
  const std::string text = Local(u"亜亜亜a亜表亜亜\\亜亜亜亜檗b");
  std::vector<bool> mayStart;
  std::size_t run = 0;
  // A byte may start a character when the run of lead bytes just before it has even length: in 亜亜
  // the run is 0, 1, 2, 3, so only bytes 0 and 2 may start.
  for (const char byte : text) {
    mayStart.push_back(run % 2 == 0);
    run = LocalCodePage().IsLeadByte(static_cast<unsigned char>(byte)) ? run + 1 : 0;
  }
  // A fresh rule for each step; with step 100 only the last byte is asked, so no earlier query
  // prepares its answer.
  for (const std::size_t step : {1u, 3u, 100u}) {
    TrailByteRule rule(text, LocalCodePage());
    for (std::size_t at = step == 100 ? text.size() - 1 : 0; at < text.size(); at += step) {
      EXPECT_EQ(rule.MayStartAt(at), mayStart[at]) << "at " << at << ", every " << step;
    }
  }
}

TEST(AnsiUpperCase, FoldsLettersAndKeepsEveryByteInPlace) {
  // Mixes ASCII, double-byte full-width, Greek and Cyrillic letters with digits, a trail byte "\"
  // and a line break; the folded text must have the same size.
  const std::string text = Local(u"abz AZ 09 表ａｚαωяё\\\r\n");
  const std::string folded = AnsiUpperCase(text);
  EXPECT_EQ(folded, Local(u"ABZ AZ 09 表ＡＺΑΩЯЁ\\\r\n"));
  EXPECT_EQ(folded.size(), text.size());
  // Under Latin-1 the byte 0xE9 stays as it is.
  EXPECT_EQ(AnsiUpperCase("abc\xE9", Latin1CodePage()), "ABC\xE9");
}

}  // namespace
