#pragma once
// Replace All line by line: where occurrences found in the line form of the
// editor's text fall in the text itself, and what each line that holds some
// becomes. Each line keeps its line break; only its characters from its
// first occurrence to the end of its last change, so the editor can replace
// them without removing or inserting lines.

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/codepage/local_width.h"

// The new text of one line's changed characters.
struct LineReplacement {
  int line = 0;
  // The characters from .. to of the text give way to `text`, a view into
  // LineReplacements::texts.
  int from = 0;
  int to = 0;
  QStringView text;
  // The bytes the line's local text grows by; negative when it shrinks.
  int widthChange = 0;
};

struct LineReplacements {
  QString texts;                       // the new texts of all lines, one after the other
  std::vector<LineReplacement> lines;  // in the text's order
};

// The lines that replacing the `length` bytes at each of `occurrences` with
// `replacement` changes. `text` is the editor's text (a line break is one LF
// character, two bytes CR LF in the line form, and every other character
// takes its local bytes); `occurrences` are byte offsets into its line form,
// in order, not overlapping, none before `start`, where the walk over the
// text begins (the start of a line). Nothing when an occurrence
// does not cover whole characters of one line or the replacement holds a
// line break or a NUL: those replacements change lines, not their texts.
std::optional<LineReplacements> ReplacementsByLine(QStringView text, LocalTextPoint start,
                                                   std::span<const std::size_t> occurrences,
                                                   std::size_t length, QStringView replacement);
