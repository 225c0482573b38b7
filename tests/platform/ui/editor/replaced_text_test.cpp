// Replace All's new text: where occurrences found in the line form fall in
// the editor's text, and the occurrences that cover no whole characters.
#include "platform/ui/editor/replaced_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ReplacedText, ReplacesTheCharactersEachOccurrenceCovers) {
  struct Case {
    const char* name;
    QString text;
    LocalTextPoint start;
    std::vector<std::size_t> occurrences;  // bytes of the line form
    std::size_t length;
    QString replacement;
    QString expected;
  };
  // 表 takes two bytes, ｱ one; a line break two in the line form.
  const std::vector<Case> cases = {
      {"two in one line, one in the next",
       QStringLiteral("xab ab\nabz"),
       {},
       {1, 4, 8},
       2,
       QStringLiteral("表"),
       QStringLiteral("x表 表\n表z")},
      {"after double-byte and one-byte characters",
       QStringLiteral("表ｱa\n\n表a"),
       {},
       {3, 10},
       1,
       QStringLiteral("ｱｱ"),
       QStringLiteral("表ｱｱｱ\n\n表ｱｱ")},
      {"emptied, walked from a later line",
       QStringLiteral("a\n表a表"),
       {.position = 2, .byte = 3, .line = 1},
       {5},
       3,
       QString(),
       QStringLiteral("a\n表")},
      {"line breaks found and brought",
       QStringLiteral("a\nb\nc"),
       {},
       {1, 4},
       2,
       QStringLiteral("\n-\n"),
       QStringLiteral("a\n-\nb\n-\nc")},
      {"the text's end",
       QStringLiteral("ab"),
       {},
       {1},
       1,
       QStringLiteral("xy"),
       QStringLiteral("axy")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QString> replaced =
        ReplacedText(c.text, c.start, c.occurrences, c.length, c.replacement);
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(*replaced, c.expected);
  }
}

TEST(ReplacedText, GivesNothingForOccurrencesThatSplitACharacter) {
  struct Case {
    const char* name;
    std::vector<std::size_t> occurrences;
    std::size_t length;
  };
  // "a表\nb": a at 0, 表 at 1-2, the line break at 3-4, b at 5.
  const std::vector<Case> cases = {
      {"starts inside the line break", {4}, 2},
      {"ends inside the line break", {3}, 1},
      {"ends inside a character", {0}, 2},
      {"starts inside a character", {2}, 1},
      {"beyond the text", {6}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(
        ReplacedText(QStringLiteral("a表\nb"), {}, c.occurrences, c.length, QStringLiteral("x"))
            .has_value())
        << c.name;
  }
}

}  // namespace
