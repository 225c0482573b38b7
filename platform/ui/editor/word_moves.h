#pragma once
// Word moves and the word under a double-click in the editor's document.
// Qt's own moves stop only at blanks and ASCII punctuation, so a Japanese
// line, written without blanks, is one word to them; these add the breaks
// that ICU finds inside such a run (see WordBreaks). Latin text moves as Qt
// moves it.

#include <optional>
#include <utility>

class QTextCursor;
class QTextDocument;

// The document position a Ctrl+Right (Ctrl+Left) from the cursor's position
// goes to.
int NextWordPosition(const QTextCursor& cursor);
int PreviousWordPosition(const QTextCursor& cursor);

// The start and end of what a double-click on the character at `character`
// (a document position) selects: the run of blanks holding it when it is a
// blank; otherwise the word holding it, as Qt finds words in Latin text,
// narrowed to the ICU word in a Japanese run. The character clicked decides,
// whichever caret position the pointer is nearer. Nothing when `character`
// is no character of a line (the end of a line).
std::optional<std::pair<int, int>> WordAtCharacter(QTextDocument& document, int character);
