/*
 * Checks that CountLoadChanges, given UTF-8 file bytes, reports how many characters a load into
 * the local page would replace and the 1-based line of the first, or {0, 0} when none. A table
 * pins single cases, random texts tie the count to a load and save, and the last test fixes the
 * message built from it.
 */
#include "text/load_changes.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/core/codepage/utf8_codec.h"
#include "text/editable_utf8.h"
#include "text/line_form.h"
#include "text/text_conversion.h"

using namespace std::literals;

namespace {

TEST(LoadChanges, CountsChangedCharactersAndTheLineOfTheFirst) {
  struct Row {
    const char* what;
    std::string_view bytes;
    LoadChanges changes;
  };
  const Row rows[] = {
      {"empty", ""sv, {0, 0}},
      {"Japanese and ASCII kept", "\xE3\x81\x82 abc\r\n\xE8\xA1\xA8\r\n"sv, {0, 0}},
      {"odd line breaks are not changes", "a\rb\nc\n\r"sv, {0, 0}},
      {"U+301C maps one way to U+FF5E", "\xE3\x80\x9C\r\n"sv, {1, 1}},
      {"em dash, double bar, minus", "\xE2\x80\x94\xE2\x80\x96\xE2\x88\x92\r\n"sv, {3, 1}},
      {"cent, pound, not", "\xC2\xA2\xC2\xA3\xC2\xAC"sv, {3, 1}},
      {"yen becomes a backslash", "\xC2\xA5"sv, {1, 1}},
      {"e acute, euro, Hangul become ?", "\xC3\xA9\xE2\x82\xAC\xEA\xB0\x80"sv, {3, 1}},
      {"U+2028 is no line break here", "a\r\nb\xE2\x80\xA8"sv, {1, 2}},
      {"a byte-order mark inside the text", "ab\r\n\xEF\xBB\xBF"sv, {1, 2}},
      {"line counted over CR, LF and CR LF", "1\r2\n3\r\n4\n\r6 \xC3\xA9\r\n\xC3\xA9"sv, {2, 6}},
      {"first change after a long ASCII run",
       "0123456789abcdef0123456789abcdef\n0123456789abcdef\xC2\xA3"sv,
       {1, 2}},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(IsEditableUtf8(row.bytes)) << row.what;
    EXPECT_EQ(CountLoadChanges(row.bytes), row.changes) << row.what;
  }
}

// The meaning of a change: a file comes back from a load and a save exactly
// (line breaks aside) when, and only when, no character was counted. The
// count is checked against each character converted by itself.
TEST(LoadChanges, AgreeWithALoadAndASaveOnRandomTexts) {
  const std::u16string_view alphabet =
      u"abc \t\r\n\u3042\u6F22\uFF71\u301C\uFF5E\u2014\u2015\u00A5\u00E9\u20AC\uAC00\u2028\uFEFF"
      u"\u00A0\uFFFF";
  const CodePage& page = LocalCodePage();
  std::mt19937 random(777);
  for (int round = 0; round < 5000; ++round) {
    std::u16string units;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) units += alphabet[random() % alphabet.size()];
    const std::string bytes = EncodeUtf8Text(units);
    const LoadChanges changes = CountLoadChanges(bytes);

    // The save is compared with the file's lines rejoined with CR LF, so a file whose only
    // differences are its line breaks still counts as coming back unchanged.
    const std::string saved = EditorTextToFileBytes(FileBytesToEditorText(bytes));
    EXPECT_EQ(changes.count == 0, saved == JoinLines(SplitLines(bytes)))
        << testing::PrintToString(bytes);

    std::size_t expected = 0;
    for (char16_t unit : units) {
      const std::u16string one(1, unit);
      // CR and LF are skipped because the save rewrites them; any other unit that does not survive
      // FromUtf16 then ToUtf16 is one change.
      if (unit != u'\r' && unit != u'\n' && page.ToUtf16(page.FromUtf16(one)) != one) ++expected;
    }
    EXPECT_EQ(changes.count, expected) << testing::PrintToString(bytes);
  }
}

TEST(LoadChanges, MessageNamesTheFileTheCountAndTheLine) {
  EXPECT_EQ(LoadChangesMessage("/tmp/doc.txt", {3, 12}),
            "ファイル /tmp/doc.txt の 3 個の文字はこの文字コードで表せないため置き換えました"
            "（最初は 12 行目）。上書き保存すると置き換えた文字で保存されます。");
}

}  // namespace
