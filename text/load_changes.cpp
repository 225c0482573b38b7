#include "text/load_changes.h"

#include <cstdint>
#include <cstring>

#include "platform/core/app_error.h"

namespace {

// True when none of the eight bytes at `at` has its high bit set.
bool IsAsciiWord(const unsigned char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return (word & 0x8080808080808080) == 0;
}

// The line breaks in `text`: CR LF, a lone CR and a lone LF count one each.
std::size_t CountLineBreaks(std::string_view text) {
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ++breaks;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      ++breaks;
    }
  }
  return breaks;
}

}  // namespace

LoadChanges CountLoadChanges(std::string_view editableUtf8, const CodePage& page) {
  const CodePageTables& tables = page.Tables();
  // Plain ASCII can be skipped a word at a time when the page keeps it.
  const bool keepsAscii = tables.KeepsAscii();
  const auto* in = reinterpret_cast<const unsigned char*>(editableUtf8.data());
  const std::size_t size = editableUtf8.size();
  LoadChanges changes;
  std::size_t firstAt = 0;
  std::size_t i = 0;
  while (i < size) {
    if (keepsAscii) {
      while (size - i >= 8 && IsAsciiWord(in + i)) i += 8;
      if (i >= size) break;
    }
    const unsigned lead = in[i];
    unsigned unit;
    std::size_t length;
    if (lead < 0x80) {
      unit = lead;
      length = 1;
    } else if (lead < 0xE0) {
      unit = ((lead & 0x1F) << 6) | (in[i + 1] & 0x3F);
      length = 2;
    } else {
      unit = ((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F);
      length = 3;
    }
    // The local code and back: a code is indexed in both tables alike.
    const bool kept = tables.toUnicode[tables.fromUnicode[unit]] == unit;
    if (!kept && unit != '\r' && unit != '\n') {
      if (changes.count == 0) firstAt = i;
      ++changes.count;
    }
    i += length;
  }
  if (changes.count > 0) changes.firstLine = 1 + CountLineBreaks(editableUtf8.substr(0, firstAt));
  return changes;
}

std::string LoadChangesMessage(const std::string& path, const LoadChanges& changes) {
  return FormatMessageWithPath(
      "ファイル %s の " + std::to_string(changes.count) +
          " 個の文字はこの文字コードで表せないため置き換えました（最初は " +
          std::to_string(changes.firstLine) +
          " 行目）。上書き保存すると置き換えた文字で保存されます。",
      path);
}
