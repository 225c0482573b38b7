#pragma once
// Replace All's new text, made from the editor's text where the occurrences,
// found in its line form, fall in the text itself.

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <span>

#include "platform/core/codepage/local_width.h"

// The editor's text `text` (a line break is one LF character, two bytes CR
// LF in the line form, and every other character takes its local bytes)
// with the `length` bytes at each of `occurrences` replaced by
// `replacement`, itself editor text. `occurrences` are byte offsets into the
// line form, in order, not overlapping, none before `start`, where the walk
// over the text begins (the start of a line). Nothing when an occurrence
// does not cover whole characters of the text, a line break's two bytes
// being one character.
std::optional<QString> ReplacedText(QStringView text, LocalTextPoint start,
                                    std::span<const std::size_t> occurrences, std::size_t length,
                                    QStringView replacement);
