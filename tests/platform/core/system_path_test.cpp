#include "platform/core/system_path.h"

#include <gtest/gtest.h>

#include "platform/core/app_error.h"
#include "support/core/local_literal.h"

namespace {

// "表" is 0x95 0x5C: its trail byte is "\" and must not be taken for one.
TEST(SystemPath, LocalPathsBecomeUtf8AndBack) {
  const std::string local = Local(u"/tmp/表示/日本語ｶﾅ.txt");
  EXPECT_EQ(LocalPathToSystem(local), "/tmp/表示/日本語ｶﾅ.txt");
  EXPECT_EQ(SystemPathToLocal("/tmp/表示/日本語ｶﾅ.txt"), local);
  EXPECT_EQ(SystemPathToLocal(""), "");
}

TEST(SystemPath, NamesThePageCannotHoldGiveNothing) {
  const char* const names[] = {
      "/tmp/caf\xC3\xA9",       // é is not in the page
      "/tmp/\xC2\xA5",          // ¥ would turn into "\" by best fit
      "/tmp/\xEF\xBB\xBF",      // U+FEFF would become "?"
      "/tmp/\xF0\x9F\x98\x80",  // beyond U+FFFF
      "/tmp/\xFF",              // not UTF-8
      "/tmp/\xC0\xAF",          // an overlong "/"
      "/tmp/\xED\xA0\x80",      // an encoded surrogate
      "/tmp/\xE3\x81",          // cut short
  };
  for (const char* name : names) EXPECT_EQ(SystemPathToLocal(name), std::nullopt) << name;
}

TEST(FormatMessageWithLocal, PutsTheLocalArgumentInAsUtf8) {
  EXPECT_EQ(FormatMessageWithLocal("ファイル %s は開けません", Local(u"/tmp/表.txt")),
            "ファイル /tmp/表.txt は開けません");
  EXPECT_EQ(FormatMessageWithLocal("%s", "100%s"), "100%s");
  EXPECT_EQ(FormatMessageWithLocal("no placeholder", "x"), "no placeholder");
}

}  // namespace
