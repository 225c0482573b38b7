// Replace All line by line: which characters of which line each change
// takes, and the occurrences left to the whole-lines path.
#include "platform/ui/editor/line_replacements.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The expected change for one line: from and to are character positions in the whole text, and
// widthChange is the change in bytes.
struct Expected {
  int line;
  int from;
  int to;
  QString text;
  int widthChange;
};

TEST(ReplacementsByLine, ChangesEachLineFromItsFirstOccurrenceToTheEndOfItsLast) {
  struct Case {
    const char* name;
    QString text;
    LocalTextPoint start;
    std::vector<std::size_t> occurrences;  // bytes of the line form
    std::size_t length;
    QString replacement;
    std::vector<Expected> expected;
  };
  // 表 takes two bytes, ｱ one; a line break two in the line form.
  const std::vector<Case> cases = {
      {"two in one line, one in the next",
       QStringLiteral("xab ab\nabz"),
       {},
       {1, 4, 8},
       2,
       QStringLiteral("表"),
       {{0, 1, 6, QStringLiteral("表 表"), 0}, {1, 7, 9, QStringLiteral("表"), 0}}},
      {"after double-byte and one-byte characters",
       QStringLiteral("表ｱa\n\n表a"),
       {},
       {3, 10},
       1,
       QStringLiteral("ｱｱ"),
       {{0, 2, 3, QStringLiteral("ｱｱ"), 1}, {2, 6, 7, QStringLiteral("ｱｱ"), 1}}},
      {"emptied, from a later line",
       QStringLiteral("a\n表a表"),
       {.position = 2, .byte = 3, .line = 1},
       {5},
       3,
       QString(),
       {{1, 3, 5, QString(), -3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LineReplacements> changes =
        ReplacementsByLine(c.text, c.start, c.occurrences, c.length, c.replacement);
    // Every case here stays within single lines and whole characters, so a result must exist.
    ASSERT_TRUE(changes.has_value());
    ASSERT_EQ(changes->lines.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const LineReplacement& got = changes->lines[i];
      const Expected& want = c.expected[i];
      EXPECT_EQ(got.line, want.line) << i;
      EXPECT_EQ(got.from, want.from) << i;
      EXPECT_EQ(got.to, want.to) << i;
      EXPECT_EQ(got.text, want.text) << i;
      EXPECT_EQ(got.widthChange, want.widthChange) << i;
    }
  }
}

// In "a表\nb", byte 2 is the second byte of 表. A match there of length 3 runs into the line break,
// and a replacement containing a break, a carriage return or a NUL is also refused. Each of these
// gives no value, so the whole-lines path handles it.
TEST(ReplacementsByLine, LeavesLineBreaksAndSplitCharactersToTheWholeLines) {
  struct Case {
    const char* name;
    std::vector<std::size_t> occurrences;
    std::size_t length;
    QString replacement;
  };
  // "a表\nb": a at 0, 表 at 1-2, the line break at 3-4, b at 5.
  const std::vector<Case> cases = {
      {"takes the line break", {2}, 3, QStringLiteral("x")},
      {"starts inside the line break", {4}, 2, QStringLiteral("x")},
      {"ends inside a character", {0}, 2, QStringLiteral("x")},
      {"starts inside a character", {2}, 1, QStringLiteral("x")},
      {"beyond the text", {6}, 1, QStringLiteral("x")},
      {"brings a line break", {0}, 1, QStringLiteral("x\ny")},
      {"brings a carriage return", {0}, 1, QStringLiteral("x\r")},
      {"brings a NUL", {0}, 1, QStringLiteral("x") + QChar(u'\0')},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(
        ReplacementsByLine(QStringLiteral("a表\nb"), {}, c.occurrences, c.length, c.replacement)
            .has_value())
        << c.name;
  }
}

}  // namespace
