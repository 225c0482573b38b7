#include "text/line_form.h"

#include <gtest/gtest.h>

using namespace std::literals;
using Lines = std::vector<std::string>;

namespace {

// Every text of up to six bytes drawn from `alphabet`.
std::vector<std::string> TextsOfUpToSix(std::string_view alphabet) {
  std::vector<std::string> texts{""};
  for (std::size_t from = 0; texts.back().size() < 6;) {
    const std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i)
      for (char c : alphabet) texts.push_back(texts[i] + c);
    from = to;
  }
  return texts;
}

TEST(SplitLines, SplitsAtEachKindOfLineBreak) {
  struct Row {
    std::string_view text;
    Lines lines;
  };
  const Row rows[] = {
      {""sv, {}},
      {"abc"sv, {"abc"}},
      {"\r\n"sv, {""}},
      {"\r"sv, {""}},
      {"\n"sv, {""}},
      {"a\nb\n"sv, {"a", "b"}},
      {"a\rb"sv, {"a", "b"}},
      {"a\n\rb"sv, {"a", "", "b"}},    // LF CR is two line breaks
      {"a\r\r\nb"sv, {"a", "", "b"}},  // and so is CR CR LF
      {"a\r\n\r\n"sv, {"a", ""}},
      {"\n\n"sv, {"", ""}},
      {"ab\0cd\r\nef"sv, {"ab"}},  // cut at the first NUL
      {"\0ab"sv, {}},
      {"ab\r\0\n"sv, {"ab"}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(SplitLines(row.text), row.lines) << testing::PrintToString(row.text);
}

TEST(JoinLines, PutsCrLfAfterEveryLine) {
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({""}), "\r\n");
  EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(SplitLines, KeepsALongLineWhole) {
  const std::string line(10000, 'x');
  EXPECT_EQ(SplitLines(line + "\r\n" + line), (Lines{line, line}));
}

// Every text of up to six characters drawn from a letter, CR, LF and NUL,
// against the lines SplitLines finds.
TEST(LinesEndingInLf, MatchesTheSplitLinesEachFollowedByLf) {
  for (const std::string& text : TextsOfUpToSix(std::string_view("a\r\n\0", 4))) {
    std::string expected;
    for (const std::string& line : SplitLines(text)) expected += line + '\n';
    ASSERT_EQ(LinesEndingInLf(text), expected) << testing::PrintToString(text);
  }
}

// Every text of up to six bytes drawn from a letter, LF and a lead byte of
// the code page, against the lines SplitLines finds joined in line form.
TEST(LfLinesInLineForm, MatchesTheSplitLinesJoinedWithCrLf) {
  for (const std::string& text : TextsOfUpToSix("a\n\x82")) {
    ASSERT_EQ(LfLinesInLineForm(text), JoinLines(SplitLines(text))) << testing::PrintToString(text);
  }
}

}  // namespace
