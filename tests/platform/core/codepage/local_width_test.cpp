// The bytes characters of editor text take in local text, and the walk that
// finds the character at a byte offset.
#include "platform/core/codepage/local_width.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// a, 表 (two bytes), a line break (two in the editor's positions), ｱ (one
// byte: half-width katakana), b.
constexpr std::u16string_view kText = u"a表\nｱb";

TEST(LocalByteWalk, StopsAtTheLastCharacterThatEndsWithinTheLimit) {
  struct Case {
    const char* name;
    std::size_t limit;
    bool withinLine;
    bool reached;
    LocalTextPoint stop;
  };
  const std::vector<Case> cases = {
      {"nowhere", 0, true, true, {0, 0, 0}},
      {"after a double-byte character", 3, true, true, {2, 3, 0}},
      {"inside a double-byte character", 2, true, false, {1, 1, 0}},
      {"over a line break", 5, false, true, {3, 5, 1}},
      {"inside a line break", 4, false, false, {2, 3, 0}},
      {"past the line, held to it", 5, true, false, {2, 3, 0}},
      {"after the last character", 7, false, true, {5, 7, 1}},
      {"beyond the text", 100, false, false, {5, 7, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalByteWalk walk(kText);
    EXPECT_EQ(walk.WalkTo(c.limit, c.withinLine), c.reached);
    EXPECT_EQ(walk.Point().position, c.stop.position);
    EXPECT_EQ(walk.Point().byte, c.stop.byte);
    EXPECT_EQ(walk.Point().line, c.stop.line);
  }
}

TEST(LocalByteWalk, GoesOnFromWhereItStoodOrWasStarted) {
  LocalByteWalk walk(kText);
  ASSERT_TRUE(walk.WalkTo(1, true));
  ASSERT_TRUE(walk.WalkTo(6, false));
  EXPECT_EQ(walk.Point().position, 4u);
  EXPECT_EQ(walk.Point().line, 1);

  // Started at the second line, it counts from that line's offsets.
  LocalByteWalk fromLine(kText, {.position = 3, .byte = 5, .line = 1});
  EXPECT_TRUE(fromLine.WalkTo(7, true));
  EXPECT_EQ(fromLine.Point().position, 5u);
  EXPECT_EQ(fromLine.Point().line, 1);
}

TEST(LocalWidth, CountsTheBytesOfEachUnitsCodeInThePageGiven) {
  EXPECT_EQ(LocalTextBytes(u"a表ｱ"), 4);
  EXPECT_EQ(LocalTextBytes(u"\n"), 1);  // a line break's own byte, outside line form
  EXPECT_EQ(LocalTextBytes(u""), 0);
  // A page of single bytes has no double-byte character: 表 becomes "?".
  EXPECT_EQ(LocalTextBytes(u"a表ｱ", Latin1CodePage()), 3);
  LocalByteWalk walk(kText, {}, Latin1CodePage());
  EXPECT_TRUE(walk.WalkTo(2, true));
  EXPECT_EQ(walk.Point().position, 2u);
}

}  // namespace
