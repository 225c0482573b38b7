#include "platform/core/words/word_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every break of a line, from its start to its end, as Following finds them
// and as Preceding finds them from the end.
std::vector<int> Forward(std::u16string_view line) {
  WordBreaks breaks(line);
  std::vector<int> found;
  for (int at = 0; at < static_cast<int>(line.size());) found.push_back(at = breaks.Following(at));
  return found;
}
std::vector<int> Backward(std::u16string_view line) {
  WordBreaks breaks(line);
  std::vector<int> found;
  for (int at = static_cast<int>(line.size()); at > 0;) found.push_back(at = breaks.Preceding(at));
  return found;
}

TEST(WordBreaks, FindsJapaneseWordsByDictionaryAndLatinWordsAtBlanks) {
  const struct {
    std::u16string line;
    std::vector<int> forward;
  } rows[] = {
      // 「 経理 課 は 提案 書 を 送付 い た し ます 。 」
      {u"「経理課は提案書を送付いたします。」", {1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18}},
      // fox's stays one word; the blank and the comma are words of their own
      {u"fox's tail, e.g.", {5, 6, 10, 11, 12, 15, 16}},
      {u"", {}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Forward(row.line), row.forward);
    std::vector<int> backward(row.forward.rbegin(), row.forward.rend());
    if (!backward.empty()) {
      backward.erase(backward.begin());
      backward.push_back(0);
    }
    EXPECT_EQ(Backward(row.line), backward);
  }
}

TEST(WordBreaks, OffsetsOutsideTheLineStayAtItsEnds) {
  const std::u16string line = u"経理課";
  WordBreaks breaks(line);
  EXPECT_EQ(breaks.Following(-5), 2);
  EXPECT_EQ(breaks.Following(3), 3);
  EXPECT_EQ(breaks.Following(99), 3);
  EXPECT_EQ(breaks.Preceding(99), 2);
  EXPECT_EQ(breaks.Preceding(0), 0);
  EXPECT_EQ(breaks.Preceding(-1), 0);
}

}  // namespace
