/*
 * Counts a text's editor characters by stepping through it one character at a time.
 */
#include "text/editor_capacity.h"

std::size_t EditorCharacters(std::string_view text, const CodePage& page) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    // A CR LF pair counts once.
    at += text.compare(at, 2, "\r\n") == 0 ? 2 : page.CharacterLength(text, at);
  }
  return characters;
}
