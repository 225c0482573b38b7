#pragma once
// The editor control: a plain-text editor that holds local text only and
// counts every position in bytes of that text (a double-byte character
// counts 2, a line break counts 2), as the program's logic expects.

#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>
#include <QUrl>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/editor/document_history.h"
#include "platform/ui/editor/line_byte_index.h"
#include "text/editor_capacity.h"

// A selection in bytes of the editor's local text.
struct ByteSelection {
  int start = 0;
  int length = 0;
};

// LinesText() of an editor whose document's raw text (QTextDocument::
// toRawText) is `rawText`. It needs no editor, so it may run on any thread.
std::string LinesTextOfDocument(const QString& rawText);

class TRichEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr int kCapacity = kEditorCapacity;
  static constexpr const char* kInsertErrorMessage = kEditorCapacityMessage;

  explicit TRichEdit(QWidget* parent = nullptr);

  // The whole text in line form: every line followed by CR LF; the empty
  // line after the last line break does not count. Byte offsets in it are
  // the editor's byte positions. Converted once after each change; the
  // reference stays good until the text next changes.
  const std::string& LinesText() const;
  // Replaces the whole text with the lines of `local`, raising one change
  // event and recording no undo step. A text beyond the capacity raises
  // kInsertErrorMessage and leaves the editor as it was.
  void SetLinesText(std::string_view local);
  // SetLinesText for a load already in the editor's form (LoadForEditor):
  // the text with LF line breaks and the byte width of each of its lines.
  // The caret is left at the start rather than moved to the end and shown,
  // as the open puts it there next: showing the end would lay out the last
  // screen of lines for nothing.
  void SetLoadedText(std::u16string_view text, const std::vector<int>& lineWidths);
  // Replaces the `length` bytes at each of the byte offsets `occurrences` of
  // LinesText() (in order, not overlapping, at least one) with `local`, as
  // one step of Undo with one change event. The editor keeps its own ending
  // (with or without a last line break). The replaced text becomes a
  // document of its own, shown in place of the editor's document, which
  // stays as it was for Undo. The caret is then put at `caretByte` of the
  // new text and its line shown from its first column. A text beyond the
  // capacity raises kInsertErrorMessage and leaves the editor as it was.
  void ReplaceBytesAt(const std::vector<std::size_t>& occurrences, std::size_t length,
                      std::string_view local, int caretByte);
  // Empties the editor and clears its modified flag; raises the change event.
  void ClearText();

  // Undo and Redo of the last edit; past a Replace All they show the
  // document before it, or after it, with the caret and the view it had.
  void Undo();
  void Redo();
  bool CanUndo() const;

  int SelStart() const;
  int SelLength() const;
  // SelStart and SelLength together.
  ByteSelection SelectionBytes() const;
  // Selects `length` bytes from `start` (as SetSelStart then SetSelLength
  // would) and scrolls the selection's end into view.
  void SelectBytes(int start, int length);
  std::string SelText() const;
  void SetSelStart(int byteOffset);         // a bare caret there; the view stays
  void SetSelLength(int length);            // extends from the start, then scrolls to it
  void SetSelText(std::string_view local);  // replaces the selection, one step of Undo
  // Replaces the selection with `text` as one undoable edit, characters the
  // code page lacks replaced (reported by PastedCharactersReplaced); false,
  // changing nothing, when the result would not fit.
  bool ReplaceSelectionUndoable(const QString& text);

  // The line (from 0) and the byte column of the selection's end.
  std::pair<int, int> SelectionEndLineAndColumn() const;
  // A synthetic key press, handled as a typed key.
  void PressKey(Qt::Key key);

  int LineFromChar(int byteOffset) const;  // -1: the line of the selection's start
  int LineIndex(int line) const;           // byte offset of the line's start
  int FirstVisibleLine() const;
  void LineScroll(int lines);
  void ScrollCaret();

  // The editor's own modified flag, apart from the document's (the main
  // window's Modified): set by every change of the text, cleared only by
  // ClearText and by loading an empty text. Saving leaves it set. The
  // window marks the document modified on a change event while it is set.
  bool Modify() const { return modify_; }
  void SetModify(bool modified) { modify_ = modified; }

  // Sets the font and colour of the whole text without counting as an edit.
  void SetEditorFont(const QFont& font, const QColor& colour);

  // Key sequences that belong to the window's commands: the editor lets
  // them through to the menus instead of handling them itself.
  void SetReservedShortcuts(const QList<QKeySequence>& sequences);

  // Counts the changes of the text: while it stays the same, so does the text.
  unsigned TextVersion() const { return textVersion_; }

 signals:
  void Change();
  void KeyDown();  // raised for key presses and releases alike
  void Clicked();
  void FilesDropped(const QList<QUrl>& urls);
  // A paste or a dropped text brought `count` characters the code page
  // lacks, replaced as typed ones are; the first is on line `line` (from 1).
  void PastedCharactersReplaced(int count, int line);
  // Another document is shown in place of the last (Replace All, and Undo
  // or Redo past one): whatever follows the changes of document() follows
  // the new one's from now on.
  void DocumentShown();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Where SetWholeText leaves the caret.
  enum class CaretAfterText { kAtEndShown, kAtStart };
  // The whole text replaced by `text`, whose lines have the widths given.
  void SetWholeText(const QString& text, const std::vector<int>& lineWidths, CaretAfterText caret);
  // Shows `entry`'s document, from the history, with its caret and view as
  // `view` has them. Raises no change event.
  void ShowDocument(const DocumentHistory::Entry& entry, const DocumentView& view);
  // Puts `shown` in place of the editor's document, the view's top line at
  // `topLine`, while the editor's updates are off.
  void SwapDocument(QTextDocument& shown, int topLine);
  DocumentView CurrentView() const;
  // Puts the caret at `position` and shows it, moving the view from its top
  // line `topLine` as little as needs be, while the editor's updates are off.
  void ShowCaretFrom(int position, int topLine);
  // Marks a change of the whole text that Qt did not report: the editor
  // is modified, its text read again, the change event raised.
  void WholeTextChanged();
  LineByteIndex& ByteIndex() const { return *history_.Current().byteIndex; }
  int CharacterCount() const;
  bool Fits(const QString& insertion) const;
  void OnContentsChange(int position, int removed, int added);
  // The key press and the input method's text as the editor takes them.
  void HandleKey(QKeyEvent* e);
  void HandleInputMethod(QInputMethodEvent* e);
  // Past the right edge, typing moves the view by a third of its width
  // rather than a character at a time: called after each key and input
  // method event with the horizontal scroll bar's value before it.
  void ScrollPastTheRightEdge(int sidewaysBefore);
  // Moves, selects or deletes by words for the word keys (Ctrl+Left and
  // the others); false for any other key.
  bool WordKey(const QKeyEvent& e);
  // Undo or Redo for their keys, which past a Replace All Qt's own would
  // not reach; false for any other key.
  bool UndoKey(const QKeyEvent& e);

  bool modify_ = false;
  bool suppressChange_ = false;
  // The change under way brings the line widths to the byte index itself.
  bool indexedByChange_ = false;
  // Undo or Redo is under way: the change it makes is no new edit.
  bool undoing_ = false;
  // The reserved one-key sequences (QKeyCombination::toCombined), sorted.
  std::vector<int> reservedKeys_;
  unsigned textVersion_ = 0;
  DocumentHistory history_;
  mutable std::string linesText_;
  mutable QString plainText_;  // the text LinesText() was made from
  mutable bool linesTextStale_ = true;
};
