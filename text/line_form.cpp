/*
 * Converts between a list of lines, the editor's LF-ended form and line form. SplitLines and
 * LinesEndingInLf both cut at the first NUL and end a line at CR LF, a lone CR or a lone LF, so
 * they find the same lines; the other two write CR LF after each line.
 */
#include "text/line_form.h"

std::vector<std::string> SplitLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end;
    // CR then LF is skipped as one break, but LF then CR is two: "a\n\rb" gives "a", "", "b".
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string LinesEndingInLf(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::string lines;
  // CR LF shrinks and a lone CR keeps its size, so only the final LF can add a byte.
  lines.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
      continue;
    }
    lines += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  if (!lines.empty() && lines.back() != '\n') lines += '\n';
  return lines;
}

std::string LfLinesInLineForm(std::string_view lfLines) {
  std::string text;
  text.reserve(lfLines.size() + lfLines.size() / 16 + 2);
  std::size_t start = 0;
  while (start < lfLines.size()) {
    std::size_t end = lfLines.find('\n', start);
    if (end == std::string_view::npos) end = lfLines.size();
    text.append(lfLines.substr(start, end - start));
    text += "\r\n";
    start = end + 1;
  }
  return text;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::size_t length = 0;
  for (const std::string& line : lines) length += line.size() + 2;
  std::string text;
  text.reserve(length);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}
