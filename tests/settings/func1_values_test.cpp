/*
 * Checks the settings value helpers: GetToken field splitting, ZeroPad, the Yes/No and
 * window-state texts, and queries on a font style set. Each table case prints its inputs when it
 * fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/func1.h"

namespace {

struct TokenCase {
  std::string text;
  std::string separator;
  std::int32_t field;
  std::string expected;
};

TEST(GetToken, SplitsAtTheSeparator) {
  // Fields count from 1, and a field out of range gives "". An empty separator leaves the text
  // whole as field 1, and the separator matches leftmost, so "a:::b" splits into "a" and ":b". A
  // separator byte that is the trail of a double-byte character never splits.
  const TokenCase cases[] = {
      {"a,b", ",", 2, "b"},
      {"a,b", ",", 3, ""},
      {"12", ",", 2, ""},
      {",5", ",", 1, ""},
      {"a:::b", "::", 2, ":b"},
      {"abc", "", 1, "abc"},
      {"a,b", ",", 0, ""},
      {"a,b", ",", -1, ""},
      {"a,b", ",", INT32_MAX, ""},
      {"", ",", 1, ""},
      {"a,,c", ",", 2, ""},
      {"a,,c", ",", 3, "c"},
      {"a,", ",", 2, ""},
      {"aXb", "x", 2, ""},  // letter case matters
      {"C:\\a.dtd :: 120,3", "::", 1, "C:\\a.dtd "},
      {"C:\\a.dtd :: 120,3", "::", 2, " 120,3"},
      {"p :: 1,2 :: junk", "::", 2, " 1,2 "},
      // "表" is 0x95 0x5C: its second byte is no "\" to split at.
      {"\x95\x5C"
       "a\\b",
       "\\", 1,
       "\x95\x5C"
       "a"},
      {"\x95\x5C"
       "a\\b",
       "\\", 2, "b"},
      {"\x95\x5C"
       "y",
       "\\y", 2, ""},
      {"x\x95\x5C"
       "y",
       "\x95\x5C", 2, "y"},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(GetToken(c.text, c.separator, c.field), c.expected)
        << "text \"" << c.text << "\" separator \"" << c.separator << "\" field " << c.field;
  }
}

TEST(ZeroPad, PadsAndCutsToTheWidth) {
  const struct {
    std::int32_t value;
    std::int32_t width;
    const char* expected;
  } cases[] = {
      {7, 3, "007"},
      {999, 3, "999"},
      {1234, 3, "234"},
      {-5, 3, "-005"},
      {5, 0, ""},
      {-5, 0, "-"},
      {0, 3, "000"},
      {1000, 3, "000"},
      {5, -2, ""},
      {INT32_MIN, 3, "-648"},
      {INT32_MAX, 12, "002147483647"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZeroPad(c.value, c.width), c.expected) << c.value << " width " << c.width;
  }
}

TEST(YesNo, OnlyYesInAnyLetterCaseIsTrue) {
  EXPECT_EQ(BoolToYesNo(true), "Yes");
  EXPECT_EQ(BoolToYesNo(false), "No");
  for (const char* yes : {"Yes", "YES", "yes", "yEs"}) EXPECT_TRUE(YesNoToBool(yes)) << yes;
  // Full-width "ｙｅｓ" upper-cases to full-width letters, not to "YES".
  for (const char* no : {"No", "", "1", "True", " Yes", "Yes ", "Y", "\x82\x99\x82\x85\x82\x93"}) {
    EXPECT_FALSE(YesNoToBool(no)) << no;
  }
}

TEST(WindowStateText, NamesRoundTripAndOtherTextsAreNormal) {
  // Names are compared without case; "Normal" and any unknown text give wsNormal.
  for (const TWindowState state : {wsNormal, wsMinimized, wsMaximized}) {
    EXPECT_EQ(StrToWindowState(WindowStateToStr(state)), state);
  }
  EXPECT_EQ(WindowStateToStr(wsMaximized), "Maximized");
  EXPECT_EQ(WindowStateToStr(wsMinimized), "Minimized");
  EXPECT_EQ(WindowStateToStr(wsNormal), "Normal");
  EXPECT_EQ(StrToWindowState("maximized"), wsMaximized);
  EXPECT_EQ(StrToWindowState("MINIMIZED"), wsMinimized);
  for (const char* normal : {"Max", "", "Maximized ", "zoomed", "Normal"}) {
    EXPECT_EQ(StrToWindowState(normal), wsNormal) << normal;
  }
}

TEST(FontStyleText, TellsEachMember) {
  // The styles are set bit by bit; FontStyleToYesNo answers with the same Yes/No texts.
  TFontStyles styles;
  styles.set(fsItalic);
  styles.set(fsStrikeOut);
  EXPECT_FALSE(FontStyleHas(styles, fsBold));
  EXPECT_TRUE(FontStyleHas(styles, fsItalic));
  EXPECT_EQ(FontStyleToYesNo(styles, fsUnderline), "No");
  EXPECT_EQ(FontStyleToYesNo(styles, fsStrikeOut), "Yes");
}

}  // namespace
