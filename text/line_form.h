#pragma once
// Lines and line form. A text in line form has CR LF after every line, the
// last one included; no lines give the empty text.

#include <string>
#include <string_view>
#include <vector>

// The lines of a text, split at CR LF, a lone CR or a lone LF. The text is
// cut at its first NUL byte. A line break at the very end starts no line.
std::vector<std::string> SplitLines(std::string_view text);

// The lines SplitLines finds, each followed by a lone LF: the editor's own
// form of a text, made in one pass.
std::string LinesEndingInLf(std::string_view text);

// A text whose lines end in a lone LF (the last one may end without it) in
// line form: each LF becomes CR LF, and an unended last line gets CR LF. No
// other byte is looked at, so the text may be in any code page whose
// multi-byte characters hold no LF byte.
std::string LfLinesInLineForm(std::string_view lfLines);

// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
