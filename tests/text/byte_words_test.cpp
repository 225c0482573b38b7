#include "text/byte_words.h"

#include <gtest/gtest.h>

#include "platform/core/codepage/code_page.h"

namespace {

// The three-byte UTF-8 sequence of `unit`, in the low bytes of a word.
std::uint64_t SequenceOf(unsigned unit) {
  return (0xE0 | unit >> 12) | (0x80 | ((unit >> 6) & 0x3F)) << 8 | (0x80 | (unit & 0x3F)) << 16;
}

// Every unit's sequence, first and second in a word, finds the unit's local
// bytes through its index, by shifts and (where the processor has it) by
// pext alike; the byte after the two sequences must not matter.
TEST(ByteWords, SequenceIndicesFindEveryUnitsLocalBytes) {
  for (const CodePage* page : {&LocalCodePage(), &Latin1CodePage()}) {
    const CodePageTables& tables = page->Tables();
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
      const unsigned other = (unit * 40503u + 0x3000) & 0xFFFF;
      const std::uint64_t word =
          SequenceOf(unit) | SequenceOf(other) << 24 | std::uint64_t{0xFFBF} << 48;
      const SequenceIndices indices = TwoSequenceIndices(word);
      ASSERT_EQ(tables.localBytesBySequence[indices.first], tables.localBytes[unit]) << unit;
      ASSERT_EQ(tables.localBytesBySequence[indices.second], tables.localBytes[other]) << unit;
#if defined(__x86_64__)
      if (__builtin_cpu_supports("bmi2")) {
        const SequenceIndices byPext = TwoSequenceIndicesByPext(word);
        ASSERT_EQ(byPext.first, indices.first) << unit;
        ASSERT_EQ(byPext.second, indices.second) << unit;
      }
#endif
    }
  }
}

}  // namespace
