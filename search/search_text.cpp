#include "search/search_text.h"

#include "search/ansi_text.h"

namespace {

// The bytes folded first when searching without case; each further piece is
// as long as all before it.
constexpr std::size_t kFirstFoldedPiece = 1024;

// AnsiPos of `foldedFind` in `hay` upper-cased. Folding keeps every
// character's bytes in place, so a front part of `hay` that ends on a
// character boundary folds to the front part of the folded whole, and the
// first occurrence wholly inside it is the first occurrence of all. The text
// is folded piece by piece until the find text turns up: a search that stops
// near its start folds little of a long text.
std::size_t FoldedPos(std::string_view foldedFind, std::string_view hay, const CodePage& page) {
  std::string folded;
  for (std::size_t piece = kFirstFoldedPiece;; piece = folded.size()) {
    const std::size_t from = folded.size();
    std::size_t to = from;
    while (to < hay.size() && to - from < piece) to += page.CharacterLength(hay, to);
    folded += AnsiUpperCase(hay.substr(from, to - from), page);
    if (const std::size_t position = AnsiPos(foldedFind, folded, page)) return position;
    if (to >= hay.size()) return 0;
  }
}

}  // namespace

std::optional<std::size_t> SearchForward(std::string_view text, std::size_t start,
                                         std::string_view findText, SearchOptions options,
                                         const CodePage& page) {
  if (start >= text.size()) return std::nullopt;
  const std::string_view rest = text.substr(start);
  const std::size_t position = options.matchCase
                                   ? AnsiPos(findText, rest, page)
                                   : FoldedPos(AnsiUpperCase(findText, page), rest, page);
  if (position == 0) return std::nullopt;
  return start + position - 1;
}

std::vector<std::size_t> FindOccurrences(std::string_view text, std::string_view findText,
                                         SearchOptions options, const CodePage& page) {
  // Folding keeps every character's bytes in place, so folding the whole text
  // once gives, from any character boundary on, what folding the rest after
  // that boundary would give.
  const std::string foldedText = options.matchCase ? std::string() : AnsiUpperCase(text, page);
  const std::string foldedFind = options.matchCase ? std::string() : AnsiUpperCase(findText, page);
  const std::string_view hay = options.matchCase ? text : std::string_view(foldedText);
  const std::string_view needle = options.matchCase ? findText : std::string_view(foldedFind);

  std::vector<std::size_t> occurrences;
  if (needle.empty()) return occurrences;
  // One walk over the text, the search starting again after each
  // replacement, as AnsiPos from the caret would.
  TrailByteRule rule(hay, page);
  for (std::size_t at = FindBytes(hay, needle, 0); at != std::string_view::npos;
       at = FindBytes(hay, needle, at + 1)) {
    if (!rule.MayStartAt(at)) continue;
    occurrences.push_back(at);
    const std::size_t caret = at + needle.size();
    rule.RestartAt(caret);
    at = caret - 1;  // the next search starts at the caret
  }
  return occurrences;
}

ReplaceAllResult ReplaceOccurrences(std::string_view text,
                                    const std::vector<std::size_t>& occurrences, std::size_t length,
                                    std::string_view replaceText) {
  ReplaceAllResult result;
  result.count = occurrences.size();
  if (occurrences.empty()) {
    result.text = text;
    return result;
  }
  result.changedFrom = occurrences.front();
  result.changedTo = occurrences.back() + length;
  result.text.reserve(text.size() + occurrences.size() * replaceText.size());
  std::size_t kept = 0;
  for (const std::size_t at : occurrences) {
    result.text.append(text.substr(kept, at - kept)).append(replaceText);
    kept = at + length;
  }
  result.text.append(text.substr(kept));
  return result;
}

ReplaceAllResult ReplaceAll(std::string_view text, std::string_view findText,
                            std::string_view replaceText, SearchOptions options,
                            const CodePage& page) {
  return ReplaceOccurrences(text, FindOccurrences(text, findText, options, page), findText.size(),
                            replaceText);
}
