/*
 * Keeps a settings file as its raw lines and rescans them on each query, so comments and
 * unrecognised lines survive a rewrite. Helpers trim blanks, spot headers and key lines, and quote
 * or unquote values. Keys compare after upper-casing by the local code page. Every header line
 * decides whether the lines after it belong to the section being asked for.
 */
#include "platform/core/ini/ini_document.h"

#include <unordered_map>
#include <unordered_set>

#include "platform/core/codepage/code_page.h"
#include "platform/core/codepage/local_text.h"

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Names compare in this form: upper-cased by the local code page.
std::string FoldName(std::string_view name) {
  return LocalCodePage().UpperCase(name);
}

// The name of a section header line ("[name]"), or nothing for other lines.
std::optional<std::string_view> SectionHeaderName(std::string_view line) {
  line = TrimBlanks(line);
  if (!line.starts_with('[')) return std::nullopt;
  line.remove_prefix(1);
  // With no closing bracket the rest of the line is the name, so [ Main gives Main; text after the
  // bracket is ignored.
  return TrimBlanks(line.substr(0, line.find(']')));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;  // as written, blanks around it removed
};

// A "key=value" line; comments (";") and lines without "=" are not keys.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  line = TrimBlanks(line);
  if (line.starts_with(';')) return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  // Only the first = splits, so a = b=c gives key a and value b=c.
  return KeyLine{TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

bool LooksQuoted(std::string_view value) {
  return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

std::string DecodeValue(std::string_view written) {
  // One pair of surrounding quotes is stripped; that is how blanks at a value's ends survive
  // TrimBlanks.
  if (LooksQuoted(written)) written = written.substr(1, written.size() - 2);
  return CutToBytes(written, IniDocument::kMaxValueBytes);
}

std::string EncodeValue(std::string_view value) {
  // A line break would end the line, so the value stops before it.
  value = value.substr(0, value.find_first_of("\r\n"));
  const bool blankAtAnEnd = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
  std::string encoded(value);
  // Quoting undoes DecodeValue's two losses: blanks at an end would be trimmed, and a value
  // already in quotes would lose them.
  if (blankAtAnEnd || LooksQuoted(value)) {
    encoded.insert(encoded.begin(), '"');
    encoded.push_back('"');
  }
  return encoded;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  IniDocument document;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    document.lines_.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    // CR LF counts as one break and a lone CR or LF as one each, so LF followed by CR yields an
    // empty line between.
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    bytes.remove_prefix(end + (crLf ? 2 : 1));
  }
  return document;
}

std::string IniDocument::Serialize() const {
  std::string bytes;
  // Every line, the last included, gets CR LF, so LF-only or CR files come back in CR LF.
  for (const std::string& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

std::vector<IniKeyValue> IniDocument::SectionValues(std::string_view section) const {
  std::vector<IniKeyValue> values;
  std::unordered_set<std::string> seenKeys;
  bool inSection = false;
  for (const std::string& line : lines_) {
    // Each header switches the state, so keys of a same-named section further down are read too.
    if (const auto name = SectionHeaderName(line)) {
      inSection = EqualIgnoringCase(*name, section);
      continue;
    }
    if (!inSection) continue;
    const auto keyLine = ParseKeyLine(line);
    if (keyLine && seenKeys.insert(FoldName(keyLine->key)).second) {
      values.push_back({std::string(keyLine->key), DecodeValue(keyLine->value)});
    }
  }
  return values;
}

void IniDocument::SetValues(std::string_view section, const std::vector<IniKeyValue>& values) {
  // Where each key of the section stands now, and where the first section of
  // that name ends (just after its last line that is not blank).
  std::unordered_map<std::string, std::size_t> keyLineIndex;
  std::optional<std::size_t> firstSectionEnd;
  bool inSection = false;
  bool inFirstSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = SectionHeaderName(lines_[i])) {
      inSection = EqualIgnoringCase(*name, section);
      inFirstSection = inSection && !firstSectionEnd;
      // Only the first section of this name tracks its end, starting just after the header, so an
      // empty section gets new keys right below it.
      if (inFirstSection) firstSectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    // try_emplace keeps a key's first line, even when that line sits in a later section of the
    // same name.
    if (const auto keyLine = ParseKeyLine(lines_[i]))
      keyLineIndex.try_emplace(FoldName(keyLine->key), i);
    // Blank lines do not move the end, so they stay below added keys: for [A], x=1, an empty line,
    // then [B], the end is 2.
    if (inFirstSection && !TrimBlanks(lines_[i]).empty()) firstSectionEnd = i + 1;
  }

  std::vector<std::string> newLines;
  std::unordered_map<std::string, std::size_t> newLineIndex;
  for (const IniKeyValue& entry : values) {
    std::string text = entry.key + "=" + EncodeValue(entry.value);
    std::string folded = FoldName(entry.key);
    // A key already present is rewritten where it stands; a key repeated within values overwrites
    // the same line, so the last entry wins.
    if (const auto existing = keyLineIndex.find(folded); existing != keyLineIndex.end()) {
      lines_[existing->second] = std::move(text);
    } else if (const auto added = newLineIndex.find(folded); added != newLineIndex.end()) {
      newLines[added->second] = std::move(text);
    } else {
      newLineIndex.emplace(std::move(folded), newLines.size());
      newLines.push_back(std::move(text));
    }
  }
  if (newLines.empty()) return;
  if (firstSectionEnd) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*firstSectionEnd), newLines.begin(),
                  newLines.end());
  } else {
    std::string header(1, '[');
    header.append(section).push_back(']');
    lines_.push_back(std::move(header));
    lines_.insert(lines_.end(), newLines.begin(), newLines.end());
  }
}

bool IniDocument::EraseSection(std::string_view section) {
  std::vector<std::string> kept;
  bool inSection = false;
  bool erased = false;
  for (std::string& line : lines_) {
    if (const auto name = SectionHeaderName(line)) {
      inSection = EqualIgnoringCase(*name, section);
      erased = erased || inSection;
    }
    // A matching header is dropped along with its lines because inSection is set before this
    // check; lines above the first header are kept.
    if (!inSection) kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  return erased;
}
