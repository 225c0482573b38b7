#include "text/text_conversion.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/core/codepage/utf8_codec.h"
#include "support/core/local_literal.h"
#include "text/conversion_steps.h"
#include "text/line_form.h"

using namespace std::literals;
using Lines = std::vector<std::string>;

namespace {

// A file loaded into the editor and saved again without edits.
TEST(TextConversion, LineBreaksThroughLoadAndSave) {
  struct Row {
    std::string_view file;
    Lines editorLines;
    std::string_view saved;
  };
  const Row rows[] = {
      {""sv, {}, ""sv},
      {"abc"sv, {"abc"}, "abc\r\n"sv},
      {"\r\n"sv, {""}, "\r\n"sv},
      {"a\nb\n"sv, {"a", "b"}, "a\r\nb\r\n"sv},
      {"a\rb"sv, {"a", "b"}, "a\r\nb\r\n"sv},
      {"a\n\rb"sv, {"a", "", "b"}, "a\r\n\r\nb\r\n"sv},
      {"a\r\r\nb"sv, {"a", "", "b"}, "a\r\n\r\nb\r\n"sv},
      {"a\r\n\r\n"sv, {"a", ""}, "a\r\n\r\n"sv},
      {"ab\0cd\r\nef"sv, {"ab"}, "ab\r\n"sv},
  };
  for (const Row& row : rows) {
    const std::string editorText = FileBytesToEditorText(row.file);
    EXPECT_EQ(SplitLines(editorText), row.editorLines) << testing::PrintToString(row.file);
    EXPECT_EQ(EditorTextToFileBytes(editorText), row.saved) << testing::PrintToString(row.file);
  }
}

TEST(TextConversion, DecodingThroughLoadAndSave) {
  struct Row {
    std::string_view file;
    std::string editorText;
    std::string_view saved;
  };
  const Row rows[] = {
      // U+FEFF becomes "?", and no byte-order mark is written.
      {"\xEF\xBB\xBF"
       "abc\r\n"sv,
       "?abc\r\n", "?abc\r\n"sv},
      {"\xE3\x81\x82\r\n"sv, "\x82\xA0\r\n", "\xE3\x81\x82\r\n"sv},
      {"caf\xE9\r\n"sv, "", ""sv},   // Latin-1: does not decode
      {"\x83\x41\r\n"sv, "", ""sv},  // Shift_JIS katakana: does not decode
      // Shift_JIS hiragana decodes as U+00A0 U+00A2: a space (best fit) and "¢".
      {"\x82\xA0\x82\xA2\r\n"sv, " \x81\x91\r\n", " \xEF\xBF\xA0\r\n"sv},
      {"a\xF0\x9F\x98\x80"
       "b\r\n"sv,
       "", ""sv},  // beyond U+FFFF
      {"ab\xC0\x80"
       "cd\r\n"sv,
       "ab\0cd\r\n"s, "ab\r\n"sv},
      {"ab\xC0\x8A"
       "cd\r\n"sv,
       "ab\ncd\r\n", "ab\r\ncd\r\n"sv},
      {"\xED\xA0\x80\r\n"sv, "?\r\n", "?\r\n"sv},  // a lone surrogate
      {"ab\xC3"sv, "", ""sv},                      // cut short: meets the added CR
      {"ab\xC3\0"sv, "", ""sv},                    // cut short by a NUL
      {"\xE3\x81\r\x82"sv, "", ""sv},              // broken by a line break
  };
  for (const Row& row : rows) {
    const std::string editorText = FileBytesToEditorText(row.file);
    EXPECT_EQ(editorText, row.editorText) << testing::PrintToString(row.file);
    EXPECT_EQ(EditorTextToFileBytes(editorText), row.saved) << testing::PrintToString(row.file);
  }
}

TEST(TextConversion, SaveOfTextTheEditorMayHold) {
  struct Row {
    std::string_view editorText;
    std::string_view saved;
  };
  const Row rows[] = {
      {"\x82"sv, "\xE3\x83\xBB\r\n"sv},                  // a lead byte at the end: "・"
      {"\x82\r\n"sv, "\xE3\x83\xBB\r\n"sv},              // before a line break
      {"ab\0cd"sv, "ab\r\n"sv},                          // cut at a NUL
      {"\xB1\xDF"sv, "\xEF\xBD\xB1\xEF\xBE\x9F\r\n"sv},  // half-width katakana
  };
  for (const Row& row : rows) {
    EXPECT_EQ(EditorTextToFileBytes(row.editorText), row.saved)
        << testing::PrintToString(row.editorText);
  }
}

TEST(TextConversion, TakesAnyPage) {
  EXPECT_EQ(FileBytesToEditorText("caf\xC3\xA9\nx", Latin1CodePage()), "caf\xE9\r\nx\r\n");
  EXPECT_EQ(EditorTextToFileBytes("caf\xE9\rx", Latin1CodePage()), "caf\xC3\xA9\r\nx\r\n");
  EXPECT_EQ(FileBytesToEditorText("\xE3\x81\x82", Latin1CodePage()), "?\r\n");
}

// Every character of the page, saved from the editor and loaded again, comes
// back; and a file of them is written back byte for byte.
TEST(TextConversion, EveryCharacterOfThePageRoundTrips) {
  const CodePage& page = LocalCodePage();
  std::u16string characters;
  int count = 0;
  for (unsigned unit = 1; unit < 0x10000; ++unit) {
    const std::u16string one(1, static_cast<char16_t>(unit));
    if (unit == '\r' || unit == '\n' || page.ToUtf16(page.FromUtf16(one)) != one) continue;
    characters += one;
    if (++count % 64 == 0) characters += u"\r\n";
  }
  characters += u"\r\n";
  // The page holds 9,397 distinct characters; NUL, CR and LF are left out.
  ASSERT_EQ(count, 9397 - 3);

  const std::string editorText = page.FromUtf16(characters);
  const std::string file = EditorTextToFileBytes(editorText);
  EXPECT_EQ(file, EncodeUtf8Text(characters));
  EXPECT_EQ(FileBytesToEditorText(file), editorText);
}

// Bytes drawn from what matters to the conversions: ASCII runs, each kind of
// line break, NUL, UTF-8 sequences whole and broken, lead and trail bytes.
std::string RandomBytes(std::mt19937& random, std::size_t pieces) {
  static const std::string_view kPieces[] = {
      "a"sv,
      "abcdefghijklmnop"sv,
      "\r"sv,
      "\n"sv,
      "\r\n"sv,
      "\0"sv,
      "\x82"sv,
      "\xA0"sv,
      "\xE3\x81\x82"sv,
      "\xE3\x81"sv,
      "\xC3\xA9"sv,
      "\xC0\x8A"sv,
      "\xC0\x80"sv,
      "\xED\xA0\x80"sv,
      "\xEF\xBB\xBF"sv,
      "\x83\x41"sv,
      "\x81\x7F"sv,
      "\xFC\xFC"sv,
      "\xF0\x9F\x98\x80"sv,
      "\xFF"sv,
      "\x80"sv,
  };
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::string bytes;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (random() % 8 == 0) {
      bytes.push_back(static_cast<char>(anyByte(random)));
    } else {
      bytes += kPieces[pick(random)];
    }
  }
  return bytes;
}

TEST(TextConversion, SinglePassesMatchTheSteps) {
  std::mt19937 random(20240611);
  for (const CodePage* page : {&LocalCodePage(), &Latin1CodePage()}) {
    for (int round = 0; round < 20000; ++round) {
      // A few long ones cross the boundaries of the chunks the passes work in.
      const std::string bytes = RandomBytes(random, round < 20 ? 5000 : random() % 40);
      ASSERT_EQ(FileBytesToEditorText(bytes, *page), FileBytesToEditorTextByStep(bytes, *page))
          << testing::PrintToString(bytes);
      ASSERT_EQ(EditorTextToFileBytes(bytes, *page), EditorTextToFileBytesByStep(bytes, *page))
          << testing::PrintToString(bytes);
    }
  }
}

// Both single passes, load and save, give what their step-by-step
// references give for the same bytes.
testing::AssertionResult PassesMatchTheSteps(std::string_view bytes) {
  if (FileBytesToEditorText(bytes) != FileBytesToEditorTextByStep(bytes)) {
    return testing::AssertionFailure() << "load of " << testing::PrintToString(bytes);
  }
  if (EditorTextToFileBytes(bytes) != EditorTextToFileBytesByStep(bytes)) {
    return testing::AssertionFailure() << "save of " << testing::PrintToString(bytes);
  }
  return testing::AssertionSuccess();
}

// The ASCII runs are copied a word at a time: put each kind of run end at
// every offset of a word, and at the very end.
TEST(TextConversion, SinglePassesMatchTheStepsAtEveryOffsetOfAWord) {
  const std::string_view ends[] = {"\r\n"sv, "\r"sv,           "\n"sv,       "\n\r"sv,
                                   "\0"sv,   "\xE3\x81\x82"sv, "\x82\xA0"sv, "\t"sv};
  for (std::string_view end : ends) {
    for (std::size_t before = 0; before < 20; ++before) {
      for (std::size_t after = 0; after < 20; ++after) {
        const std::string bytes =
            std::string(before, 'a') + std::string(end) + std::string(after, 'b');
        ASSERT_TRUE(PassesMatchTheSteps(bytes));
      }
    }
  }
}

// The passes work through long inputs in chunks of 8 KiB and take ASCII in
// blocks and Japanese in pairs of sequences: put each kind of run end at
// every offset around the first chunk boundary, after ASCII and after
// three-byte sequences.
TEST(TextConversion, SinglePassesMatchTheStepsAcrossAChunkBoundary) {
  const std::string_view ends[] = {"\r\n"sv,         "\r"sv,       "\n"sv,   "\0"sv,
                                   "\xE3\x81\x82"sv, "\xE3\x81"sv, "\xC3"sv, "\x82\xA0"sv};
  const std::string_view fillers[] = {"a"sv, "\xE3\x81\x82"sv, "ab\xE3\x81\x82"sv};
  for (std::string_view filler : fillers) {
    std::string head;
    while (head.size() < 8192 + 24) head += filler;
    for (std::string_view end : ends) {
      for (std::size_t before = 8192 - 24; before < 8192 + 24; ++before) {
        const std::string bytes = head.substr(0, before) + std::string(end) + "bc\r\n";
        ASSERT_TRUE(PassesMatchTheSteps(bytes))
            << testing::PrintToString(filler) << before << testing::PrintToString(end);
      }
    }
  }
}

// Runs of three-byte sequences are taken several at a time: end runs of
// every length with each kind of byte, and put each kind of byte at every
// place of a run, so that a group of sequences is cut at each of its bytes.
TEST(TextConversion, SinglePassesMatchTheStepsWhereARunOfSequencesEnds) {
  const std::string_view ends[] = {
      "a"sv,    "\r\n"sv, "\n"sv,   "\0"sv,           "\xC3\xA9"sv,
      "\x82"sv, "\xBF"sv, "\xE3"sv, "\xEF\xBD\xB1"sv, "\xF0\x9F\x98\x80"sv};
  const std::string_view sequences[] = {"\xE3\x81\x82"sv, "\xE6\xBC\xA2"sv, "\xEF\xBD\xB1"sv};
  for (std::string_view sequence : sequences) {
    for (std::string_view end : ends) {
      for (std::size_t count = 0; count < 24; ++count) {
        std::string run;
        for (std::size_t i = 0; i < count; ++i) run += sequence;
        for (std::size_t place = 0; place <= run.size(); ++place) {
          for (std::string_view after : {""sv, "bc\r\n"sv, "\xE3\x81\x84\xE3\x81\x86 x\n"sv}) {
            const std::string bytes =
                run.substr(0, place) + std::string(end) + run.substr(place) + std::string(after);
            ASSERT_EQ(FileBytesToEditorText(bytes), FileBytesToEditorTextByStep(bytes))
                << testing::PrintToString(bytes);
          }
        }
      }
    }
  }
}

// Long ASCII is copied in blocks, an LF by itself given its CR inside the
// block: lines of every length up to past two blocks, with each kind of line
// break, so that breaks fall at every offset of a block.
TEST(TextConversion, SinglePassesMatchTheStepsOnAsciiLinesOfEveryLength) {
  const std::string_view breaks[] = {"\n"sv,     "\r\n"sv, "\r"sv,    "\n\n"sv,
                                     "\r\r\n"sv, "\n\r"sv, "\r\n\n"sv};
  for (std::string_view lineBreak : breaks) {
    for (std::size_t length = 0; length < 70; ++length) {
      std::string bytes;
      for (std::size_t line = 0; bytes.size() < 300; ++line) {
        bytes += std::string(length + line % 3, static_cast<char>('a' + line % 26));
        bytes += lineBreak;
      }
      bytes += "end";
      ASSERT_TRUE(PassesMatchTheSteps(bytes));
    }
  }
}

// Short ASCII runs between sequences are copied inside the load's decoding,
// with the line breaks and the NUL that end them: runs of every length up to
// past a word, each kind of end, at every offset of a word and at the end.
TEST(TextConversion, LoadMatchesTheStepsWhereAShortAsciiRunEnds) {
  const std::string_view ends[] = {"\r\n"sv,         "\r"sv,          "\n"sv, "\n\r"sv,
                                   "\r\r\n"sv,       "\0"sv,          ""sv,   "\xC3\xA9"sv,
                                   "\xE3\x81\x82"sv, "\xEF\xBD\xB1"sv};
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t length = 0; length < 11; ++length) {
      for (std::string_view end : ends) {
        for (std::string_view after : {""sv, "\xE6\xBC\xA2\xE5\xAD\x97"sv, "xyz\n"sv}) {
          const std::string bytes = std::string(offset, 'a') + "\xE3\x81\x84" +
                                    std::string(length, 'b') + std::string(end) +
                                    std::string(after);
          ASSERT_EQ(FileBytesToEditorText(bytes), FileBytesToEditorTextByStep(bytes))
              << testing::PrintToString(bytes);
        }
      }
    }
  }
}

// Inputs that decode, so the load gives more than the empty text.
TEST(TextConversion, SinglePassesMatchTheStepsOnDecodableText) {
  std::mt19937 random(7);
  const std::u16string alphabet = u"abcdefgh\r\n\r\n あいう漢字ｱ\u00A5\uFEFF\u00E9\u2014";
  for (int round = 0; round < 5000; ++round) {
    std::u16string units;
    for (std::size_t i = round < 20 ? 20000 : random() % 200; i > 0; --i) {
      units += alphabet[random() % alphabet.size()];
    }
    const std::string file = EncodeUtf8Text(units);
    const std::string editorText = FileBytesToEditorText(file);
    ASSERT_EQ(editorText, FileBytesToEditorTextByStep(file)) << testing::PrintToString(file);
    ASSERT_EQ(EditorTextToFileBytes(editorText), EditorTextToFileBytesByStep(editorText));
  }
}

}  // namespace
