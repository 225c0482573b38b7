/*
 * Checks SearchForward and ReplaceAll with the local code page and Latin-1. Fixed cases pin
 * 0-based offsets, the absence of wrap-around and the replacement count. Random texts, built from
 * pieces that hit trail bytes equal to "\" or in the lead range, compare ReplaceAll with
 * ReplaceAllStepByStep and compare case-insensitive search with AnsiPos on the wholly upper-cased
 * text. Fixed seeds make every random failure repeat.
 */
#include "search/search_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "search/ansi_text.h"
#include "support/core/local_literal.h"
#include "support/core/replace_all_step_by_step.h"

namespace {

// Only matchCase is set; the other options keep their defaults.
constexpr SearchOptions kMatchCase{.matchCase = true};
constexpr SearchOptions kIgnoreCase{.matchCase = false};

struct SearchCase {
  std::string text;
  std::size_t start;
  std::string find;
  SearchOptions options;
  // A 0-based byte offset, or nullopt when nothing is found.
  std::optional<std::size_t> expected;
};

TEST(SearchForward, FindsTheFirstOccurrenceFromTheStartOffset) {
  const std::string fullWidth = Local(u"ａｂ ＡＢ");
  const std::vector<SearchCase> cases = {
      {"abc ABC aBc", 1, "abc", kIgnoreCase, 4},
      {"abc ABC aBc", 5, "abc", kIgnoreCase, 8},
      {"abc ABC aBc", 1, "abc", kMatchCase, std::nullopt},
      {"abc ABC aBc", 0, "ABC", kMatchCase, 4},
      {"xyz ABC", 0, "abc", kMatchCase, std::nullopt},
      {fullWidth, 0, Local(u"ＡＢ"), kIgnoreCase, 0},
      {fullWidth, 1, Local(u"ａｂ"), kIgnoreCase, 5},
      {fullWidth, 0, Local(u"ａｂ"), kMatchCase, 0},
      {fullWidth, 1, Local(u"ａｂ"), kMatchCase, std::nullopt},
      {"aaa", 0, "aa", kMatchCase, 0},
      {"aaa", 2, "aa", kMatchCase, std::nullopt},
      {Local(u"表表\\"), 0, "\\", kMatchCase, 4},
      {Local(u"表"), 0, "\\", kIgnoreCase, std::nullopt},
      {"x\r\nlast", 0, "last", kMatchCase, 3},
  };
  for (const SearchCase& c : cases) {
    EXPECT_EQ(SearchForward(c.text, c.start, c.find, c.options), c.expected)
        << "\"" << c.find << "\" in \"" << c.text << "\" from " << c.start
        << (c.options.matchCase ? " matching case" : "");
  }
}

TEST(SearchForward, FindsNothingBeforeTheStartOrForAnEmptyFindText) {
  // A start at or past the end gives nullopt rather than an error, and an empty find text never
  // matches.
  const std::vector<SearchCase> cases = {
      {"abc xyz", 1, "abc", kIgnoreCase, std::nullopt},  // no wrap-around
      {"abc", 3, "c", kIgnoreCase, std::nullopt},        // start at the end
      {"abc", 9, "c", kIgnoreCase, std::nullopt},        // start beyond the end
      {"abc", 0, "", kIgnoreCase, std::nullopt},        {"", 0, "a", kMatchCase, std::nullopt},
  };
  for (const SearchCase& c : cases) {
    EXPECT_EQ(SearchForward(c.text, c.start, c.find, c.options), c.expected)
        << "\"" << c.find << "\" in \"" << c.text << "\" from " << c.start;
  }
}

struct ReplaceCase {
  std::string text;
  std::string find;
  std::string replacement;
  SearchOptions options;
  std::string expectedText;
  std::size_t expectedCount;
};

TEST(ReplaceAll, ReplacesEachOriginalOccurrenceOnce) {
  // Occurrences are taken left to right in the original text without overlap, and inserted text is
  // not searched again. So "aa" in "aaa" becomes "ba" with count 1, and "a" to "aa" doubles each a
  // with count 3. Ignoring case, ａ and Ａ find each other but not the one-byte a.
  const std::vector<ReplaceCase> cases = {
      {"aaa", "aa", "b", kMatchCase, "ba", 1},
      {"aaa", "a", "aa", kMatchCase, "aaaaaa", 3},
      {"abab", "ab", "b", kMatchCase, "bb", 2},
      {"abcABCaBc", "abc", "-", kIgnoreCase, "---", 3},
      {"abcABCaBc", "abc", "-", kMatchCase, "-ABCaBc", 1},
      {Local(u"ａＡa"), Local(u"Ａ"), "x", kIgnoreCase, "xxa", 2},
      {Local(u"ａＡa"), Local(u"ａ"), "x", kIgnoreCase, "xxa", 2},
      {Local(u"表\\表"), "\\", "/", kMatchCase, Local(u"表/表"), 1},
      {Local(u"表\\"), "\\", "", kIgnoreCase, Local(u"表"), 1},
      {"abc", "", "x", kIgnoreCase, "abc", 0},
      {"abc", "x", "y", kIgnoreCase, "abc", 0},
      {"", "x", "y", kIgnoreCase, "", 0},
  };
  for (const ReplaceCase& c : cases) {
    const ReplaceAllResult result = ReplaceAll(c.text, c.find, c.replacement, c.options);
    EXPECT_EQ(result.text, c.expectedText) << "\"" << c.find << "\" in \"" << c.text << "\"";
    EXPECT_EQ(result.count, c.expectedCount) << "\"" << c.find << "\" in \"" << c.text << "\"";
  }
}

// Characters chosen to trip the matching rule and the folding: trail bytes
// equal to "\" (表, ソ) or inside the lead range (亜, and 檗 starts with that
// byte), letters that fold in one and in two bytes, half-width kana, breaks.
const std::vector<std::u16string> kPieces = {
    u"a",  u"A", u"b", u"\\", u"@", u"表", u"ソ", u"亜",   u"檗", u"ａ",
    u"Ａ", u"α", u"Α", u"я",  u"Я", u"ｱ",  u"ー", u"\r\n", u"あ",
};

// Code page 932 text; read by a page without lead bytes its bytes are
// single-byte characters.
std::string RandomText(std::mt19937& random, std::size_t minPieces, std::size_t maxPieces,
                       bool withBreaks) {
  // Lengths count pieces, not bytes; "\r\n" is one piece.
  std::uniform_int_distribution<std::size_t> length(minPieces, maxPieces);
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  std::u16string units;
  // n drops only when a piece is kept, so a skipped break does not shorten the text; find and
  // replacement texts never hold a break.
  for (std::size_t n = length(random); n > 0;) {
    const std::u16string& next = kPieces[piece(random)];
    if (!withBreaks && next == u"\r\n") continue;
    units += next;
    --n;
  }
  return Local(units);
}

void CompareWithStepByStep(const CodePage& page, unsigned seed) {
  std::mt19937 random(seed);
  // 3000 rounds, each under both options; an ASSERT ends this call at the first mismatch.
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomText(random, 0, 40, true);
    const std::string find = RandomText(random, 1, 3, false);
    const std::string replacement = RandomText(random, 0, 3, false);
    for (const SearchOptions options : {kMatchCase, kIgnoreCase}) {
      const ReplaceAllResult fast = ReplaceAll(text, find, replacement, options, page);
      const ReplaceAllResult reference =
          ReplaceAllStepByStep(text, find, replacement, options, page);
      // The changed range must agree too, not only the resulting text and count.
      ASSERT_EQ(fast.text, reference.text) << "\"" << find << "\" -> \"" << replacement
                                           << "\" in \"" << text << "\", round " << round;
      ASSERT_EQ(fast.count, reference.count) << "round " << round;
      ASSERT_EQ(fast.changedFrom, reference.changedFrom) << "round " << round;
      ASSERT_EQ(fast.changedTo, reference.changedTo) << "round " << round;
    }
  }
}

TEST(ReplaceAll, GivesWhatTheStepByStepReplacementGivesOnRandomTexts) {
  CompareWithStepByStep(LocalCodePage(), 932);
  CompareWithStepByStep(Latin1CodePage(), 1252);
}

// Searching without case folds the text as far as it needs, in growing
// pieces; it must find what searching the whole folded text finds, wherever
// the occurrence lies against the pieces' ends.
void CompareWithWholeFolding(const CodePage& page, unsigned seed) {
  std::mt19937 random(seed);
  for (int round = 0; round < 300; ++round) {
    // 500 to 4000 pieces, so case-insensitive searches cross the piece ends at start + 1024 and
    // start + 3072.
    const std::string text = RandomText(random, 500, 4000, true);
    std::vector<std::size_t> boundaries;
    // The character starts under the page, plus the text end; boundaryNear rounds an offset up to
    // the next of them, clamped to the end, so start and find never cut a character.
    for (std::size_t at = 0; at < text.size(); at += page.CharacterLength(text, at)) {
      boundaries.push_back(at);
    }
    boundaries.push_back(text.size());
    auto boundaryNear = [&](std::size_t offset) {
      return *std::lower_bound(boundaries.begin(), boundaries.end(), std::min(offset, text.size()));
    };
    std::uniform_int_distribution<std::size_t> anywhere(0, text.size());
    std::uniform_int_distribution<std::size_t> aside(0, 40);
    // Odd rounds start anywhere; even rounds start within 40 bytes of the beginning so the piece
    // ends lie inside the text.
    const std::size_t start = boundaryNear(round % 2 ? anywhere(random) : aside(random));
    // Copied from the text around the ends of the first pieces, or anywhere,
    // or made up; in another case half the time.
    const std::size_t pieceEnds[] = {start + 1024, start + 3072, anywhere(random)};
    const std::size_t near = pieceEnds[round % 3];
    // Steps back up to 20 bytes from the chosen end, never below zero, so the copied find
    // straddles it.
    const std::size_t from = boundaryNear(near - std::min(aside(random) / 2, near));
    // One round in five makes up a find text; the rest copy 1 to 6 bytes, rounded up to a
    // character end.
    std::string find = round % 5 == 4
                           ? RandomText(random, 1, 3, false)
                           : text.substr(from, boundaryNear(from + 1 + aside(random) / 8) - from);
    // A copy taken at the very end is empty, so it becomes "a".
    if (find.empty()) find.push_back('a');
    // Odd rounds upper-case the find text so case folding has work to do.
    if (round % 2) find = page.UpperCase(find);
    // AnsiPos counts from one within the text from start: a result of 3 with start 100 means
    // offset 102; 0 means none.
    const std::size_t whole =
        AnsiPos(page.UpperCase(find), page.UpperCase(std::string_view(text).substr(start)), page);
    const std::optional<std::size_t> expected =
        whole ? std::optional<std::size_t>(start + whole - 1) : std::nullopt;
    ASSERT_EQ(SearchForward(text, start, find, kIgnoreCase, page), expected)
        << "\"" << find << "\" from " << start << ", round " << round;
  }
}

TEST(SearchForward, IgnoringCaseFindsWhatSearchingTheWholeFoldedTextFinds) {
  CompareWithWholeFolding(LocalCodePage(), 932);
  CompareWithWholeFolding(Latin1CodePage(), 1252);
}

}  // namespace
