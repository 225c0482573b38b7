// Local text shared by fonts, settings values and paths: trimmed and cut
// without splitting a double-byte character.
#include "platform/core/codepage/local_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LocalText, TrimRemovesBlanksAndControlCharactersAtBothEnds) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(Trim("\x01\x20"), "");
  EXPECT_EQ(Trim("\x95\x5C"), "\x95\x5C");
}

TEST(LocalText, CutNeverEndsInsideACharacter) {
  const std::string hyou = "\x95\x5C";  // 表 in code page 932
  EXPECT_EQ(CutToBytes("abcdef", 4), "abcd");
  EXPECT_EQ(CutToBytes("abc", 10), "abc");
  EXPECT_EQ(CutToBytes("a" + hyou + "b", 2), "a");
  EXPECT_EQ(CutToBytes("a" + hyou + "b", 3), "a" + hyou);
  EXPECT_EQ(CutToBytes("ab", 0), "");
}

}  // namespace
