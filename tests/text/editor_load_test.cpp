// The one-walk load gives what the step-by-step path gives: the load
// conversion, then the editor's LF form converted from the page, the lines'
// byte widths read from that local text, and the change count.
#include "text/editor_load.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/core/codepage/utf8_codec.h"
#include "text/editable_utf8.h"
#include "text/line_form.h"
#include "text/text_conversion.h"

using namespace std::literals;

namespace {

EditorLoad StepByStep(std::string_view bytes, const CodePage& page) {
  const std::string lines = LinesEndingInLf(FileBytesToEditorText(bytes, page));
  EditorLoad load{page.ToUtf16(lines), {}, CountLoadChanges(bytes, page)};
  std::size_t start = 0;
  for (std::size_t end = lines.find('\n'); end != std::string::npos;
       start = end + 1, end = lines.find('\n', start)) {
    load.lineWidths.push_back(static_cast<int>(end - start) + 2);
  }
  load.lineWidths.push_back(2);
  return load;
}

// Long ASCII runs, line breaks of every kind and characters of every width
// and every fate. The first kAsciiLfPieces are ASCII with LFs alone, which
// the load writes unit for byte; the local page keeps the first kKeptPieces.
constexpr std::u16string_view kPieces[] = {
    u"abcdefghijklmnop", u"x",      u" ",      u"\t",     u"\n",     u"\r",     u"\r\n",
    u"\u3042",           u"\u6F22", u"\uFF71", u"\u301C", u"\uFF5E", u"\u2014", u"\u00A5",
    u"\u00E9",           u"\u20AC", u"\uAC00", u"\u2028", u"\uFEFF", u"\u00A0", u"\uFFFF",
    u"\u03B1",           u"\u0416",
};
constexpr std::size_t kAsciiLfPieces = 5;
constexpr std::size_t kKeptPieces = 10;

// A random mix of `count` pieces of the first `kinds`, as UTF-8.
std::string RandomText(std::mt19937& random, std::size_t count,
                       std::size_t kinds = std::size(kPieces)) {
  std::u16string units;
  for (; count > 0; --count) units += kPieces[random() % kinds];
  return EncodeUtf8Text(units);
}

void ExpectLikeStepByStep(std::string_view bytes, const CodePage& page) {
  ASSERT_TRUE(IsEditableUtf8(bytes)) << testing::PrintToString(bytes);
  const EditorLoad fast = LoadForEditor(bytes, page);
  const EditorLoad reference = StepByStep(bytes, page);
  EXPECT_EQ(fast.text, reference.text) << testing::PrintToString(bytes);
  EXPECT_EQ(fast.lineWidths, reference.lineWidths) << testing::PrintToString(bytes);
  EXPECT_EQ(fast.changes, reference.changes) << testing::PrintToString(bytes);
}

TEST(LoadForEditor, GivesTheEditorsFormWithLineWidthsAndChanges) {
  const EditorLoad load = LoadForEditor("a\xE3\x80\x9C\r\n\xC3\xA9z\rlast"sv);
  EXPECT_EQ(load.text, u"a\uFF5E\n?z\nlast\n");  // 〜 one way to ～, é to ?
  EXPECT_EQ(load.lineWidths, (std::vector<int>{5, 4, 6, 2}));
  EXPECT_EQ(load.changes, (LoadChanges{2, 1}));

  const EditorLoad empty = LoadForEditor(""sv);
  EXPECT_TRUE(empty.text.empty());
  EXPECT_EQ(empty.lineWidths, std::vector<int>{2});
}

TEST(LoadForEditor, AgreesWithTheStepByStepLoadOnEdgesAndRandomTexts) {
  const std::string_view edges[] = {
      "",
      "\r",
      "\n\n\r\r\n",
      "no break at the end",
      "0123456789abcdef0123456789abcdef\r\n0123456789\rabcdef\n01234567",
      "tab\tand\x7F"
      "del\r\n",
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE2\x82\xAC\xEF\xBD\xB1\xC2\xA5\r\n\xE2\x80\xA8",
  };
  for (const CodePage* page : {&LocalCodePage(), &Latin1CodePage()}) {
    for (std::string_view bytes : edges) ExpectLikeStepByStep(bytes, *page);
  }

  std::mt19937 random(23);
  for (int round = 0; round < 3000; ++round) {
    const std::string bytes = RandomText(random, random() % 30);
    ExpectLikeStepByStep(bytes, LocalCodePage());
    ExpectLikeStepByStep(bytes, Latin1CodePage());
  }
}

// The walk takes a long text in stretches of some thousands of bytes: texts
// of several stretches, the first character the load changes anywhere in
// them, after a mix of kept characters or of ASCII with LFs alone (where
// the text holds as many units as the bytes read).
TEST(LoadForEditor, AgreesWithTheStepByStepLoadOverLongTexts) {
  std::mt19937 random(61);
  for (int round = 0; round < 16; ++round) {
    const std::size_t kinds = round % 2 == 0 ? kKeptPieces : kAsciiLfPieces;
    const std::string kept = RandomText(random, random() % 4000, kinds);
    const std::string bytes = kept + RandomText(random, 1000 + random() % 2000);
    ExpectLikeStepByStep(bytes, LocalCodePage());
  }
}

// The walk takes ASCII sixteen bytes at a time and three-byte sequences two
// at a time: put each kind of character, a changed one on either side of a
// pair included, and each line break at every offset of a block, before a
// run of sequences of every parity and near the end of the text.
TEST(LoadForEditor, AgreesWithTheStepByStepLoadAtEveryOffsetOfABlock) {
  const std::string_view marks[] = {"\r\n"sv,         "\r"sv,         "\n"sv,
                                    "\xE3\x80\x9C"sv, "\xC3\xA9"sv,   "\xEF\xBD\xB1"sv,
                                    "\xE2\x82\xAC"sv, "\xC2\xA5\r"sv, "\t"sv};
  const std::string_view runs[] = {""sv, "\xE3\x81\x82"sv, "\xE3\x81\x82\xE6\xBC\xA2"sv,
                                   "\xE6\xBC\xA2\xE3\x80\x9C\xE3\x81\x82"sv};
  for (std::size_t before = 0; before < 20; ++before) {
    for (std::string_view mark : marks) {
      for (std::string_view run : runs) {
        for (std::size_t after = 0; after < 20; after += 3) {
          const std::string bytes = std::string(before, 'a') + std::string(mark) +
                                    std::string(run) + std::string(after, 'b') + std::string(mark);
          ExpectLikeStepByStep(bytes, LocalCodePage());
        }
      }
    }
  }
}

}  // namespace
