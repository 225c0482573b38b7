#include "platform/core/paths/path_text.h"

#include <gtest/gtest.h>

#include "platform/core/app_error.h"
#include "support/core/local_literal.h"

namespace {

TEST(PathForDisplay, ShowsUtf8AsItIsAndEscapesEveryOtherByte) {
  struct Case {
    const char* name;
    std::string path, shown;
  };
  const Case cases[] = {
      {"Japanese", "/tmp/表示/〜波ダッシュ.txt", "/tmp/表示/〜波ダッシュ.txt"},
      {"decomposed kana", "/tmp/\xE3\x82\xAB\xE3\x82\x99", "/tmp/\xE3\x82\xAB\xE3\x82\x99"},
      {"emoji", "/tmp/\xF0\x9F\x98\x80", "/tmp/\xF0\x9F\x98\x80"},
      {"colon and backslash", "/tmp/10:30 a\\b", "/tmp/10:30 a\\b"},
      {"Latin-1 byte", "/tmp/caf\xE9.txt", "/tmp/caf\\xE9.txt"},
      {"stray bytes", "/\xFF\xFE", "/\\xFF\\xFE"},
      {"cut short", "/a\xE3\x81", "/a\\xE3\\x81"},
      {"overlong slash", "/\xC0\xAF", "/\\xC0\\xAF"},
      {"encoded surrogate", "/\xED\xA0\x80", "/\\xED\\xA0\\x80"},
      {"line break and tab", "/a\nb\tc", "/a\\x0Ab\\x09c"},
      {"C1 control", "/a\xC2\x85", "/a\\xC2\\x85"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PathForDisplay(c.path), c.shown) << c.name;
}

// "表" is 0x95 0x5C: its trail byte is "\" and must not be taken for one.
TEST(PathText, LocalPathsBecomeUtf8AndBack) {
  const std::string local = Local(u"/tmp/表示/日本語ｶﾅ.txt");
  EXPECT_EQ(LocalPathToSystem(local), "/tmp/表示/日本語ｶﾅ.txt");
  EXPECT_EQ(SystemPathToLocal("/tmp/表示/日本語ｶﾅ.txt"), local);
  EXPECT_EQ(SystemPathToLocal(""), "");
}

TEST(PathText, NamesThePageCannotHoldGiveNothing) {
  const char* const names[] = {
      "/tmp/caf\xC3\xA9",       // é is not in the page
      "/tmp/\xC2\xA5",          // ¥ would turn into "\" by best fit
      "/tmp/\xE3\x80\x9C",      // 〜 would turn into ～ by best fit
      "/tmp/\xEF\xBB\xBF",      // U+FEFF would become "?"
      "/tmp/\xF0\x9F\x98\x80",  // beyond U+FFFF
      "/tmp/\xFF",              // not UTF-8
      "/tmp/\xC0\xAF",          // an overlong "/"
      "/tmp/\xED\xA0\x80",      // an encoded surrogate
      "/tmp/\xE3\x81",          // cut short
  };
  for (const char* name : names) EXPECT_EQ(SystemPathToLocal(name), std::nullopt) << name;
}

TEST(FormatMessage, PutsTheArgumentInAsUtf8) {
  EXPECT_EQ(FormatMessageWithLocal("ファイル %s は開けません", Local(u"/tmp/表.txt")),
            "ファイル /tmp/表.txt は開けません");
  EXPECT_EQ(FormatMessageWithLocal("%s", "100%s"), "100%s");
  EXPECT_EQ(FormatMessageWithLocal("no placeholder", "x"), "no placeholder");
  EXPECT_EQ(FormatMessageWithPath("ファイル %s は開けません", "/tmp/表\xE9.txt"),
            "ファイル /tmp/表\\xE9.txt は開けません");
}

}  // namespace
