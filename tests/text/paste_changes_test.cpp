/*
 * Checks CountPasteChanges, which counts the characters of pasted UTF-16 text that the code page
 * would replace and finds the line of the first, and the message built from that count.
 */
#include "text/paste_changes.h"

#include <gtest/gtest.h>

namespace {

TEST(PasteChanges, CountsChangedCharactersAndTheLineOfTheFirst) {
  const struct {
    const char* what;
    std::u16string_view text;
    LoadChanges changes;
  } rows[] = {
      {"empty", u"", {0, 0}},
      {"Japanese, full-width tilde and ASCII kept", u"あ ～ abc\r\n表", {0, 0}},
      {"line breaks are not changes", u"a\rb\nc\r\n\n", {0, 0}},
      {"e acute, Hangul", u"café 한", {2, 1}},
      {"an emoji is one character", u"😀", {1, 1}},
      {"a lone surrogate is one character", u"a\xD83D b", {1, 1}},
      {"wave dash U+301C maps one way", u"〜", {1, 1}},
      {"line counted over CR, LF and CR LF", u"1\r2\n3\r\n4\n\r6 é\r\n😀", {2, 6}},
  };
  // A surrogate pair or a lone surrogate counts as one character, as the emoji rows show.
  for (const auto& row : rows) {
    EXPECT_EQ(CountPasteChanges(row.text), row.changes) << row.what;
  }
}

TEST(PasteChanges, MessageSaysHowManyAndTheLine) {
  EXPECT_EQ(PasteChangesMessage({3, 12}),
            "貼り付けた文字のうち 3 個はこの文字コードで表せないため置き換えました（最初は 12 "
            "行目）。");
}

}  // namespace
