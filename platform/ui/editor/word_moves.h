#pragma once
// Word moves and the word under a double-click in the editor's document.
// Qt's own moves stop only at blanks and ASCII punctuation, so a Japanese
// line, written without blanks, is one word to them; these add the breaks
// that ICU finds inside such a run (see WordBreaks). Latin text moves as Qt
// moves it.

#include <utility>

class QTextCursor;

// The document position a Ctrl+Right (Ctrl+Left) from the cursor's position
// goes to.
int NextWordPosition(const QTextCursor& cursor);
int PreviousWordPosition(const QTextCursor& cursor);

// `word`, the start and end of the word Qt selects for a double-click,
// narrowed to the ICU word that holds the character at `character` (a
// document position); `word` itself when that character lies outside it.
std::pair<int, int> WordAroundCharacter(const QTextCursor& cursor, std::pair<int, int> word,
                                        int character);
