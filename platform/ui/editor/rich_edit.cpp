#include "platform/ui/editor/rich_edit.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <optional>

#include "platform/core/app_error.h"
#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/editor/mime_plain_text.h"
#include "platform/ui/editor/replaced_text.h"
#include "platform/ui/editor/word_moves.h"
#include "search/search_text.h"
#include "text/line_form.h"
#include "text/paste_changes.h"

namespace {

// Text as the editor stores it: cut at the first NUL, each CR LF, CR or LF
// one line break.
QString EditorLineBreaks(QString text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  if (nul >= 0) text.truncate(nul);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  return text;
}

enum class WordAction { kMove, kSelect, kDelete };

// Restores the scroll position when it goes out of scope.
class ViewKeeper {
 public:
  explicit ViewKeeper(QPlainTextEdit& edit)
      : edit_(edit),
        vertical_(edit.verticalScrollBar()->value()),
        horizontal_(edit.horizontalScrollBar()->value()) {}
  ~ViewKeeper() {
    edit_.verticalScrollBar()->setValue(vertical_);
    edit_.horizontalScrollBar()->setValue(horizontal_);
  }

 private:
  QPlainTextEdit& edit_;
  int vertical_;
  int horizontal_;
};

// Holds the editor's painting off while the view is set up, and repaints it
// whole at the end. While updates are off, Qt moves the view without laying
// out the lines it passes.
class UpdatesOff {
 public:
  explicit UpdatesOff(QPlainTextEdit& edit) : edit_(edit) { edit_.setUpdatesEnabled(false); }
  ~UpdatesOff() {
    edit_.setUpdatesEnabled(true);
    edit_.viewport()->update();
  }

 private:
  QPlainTextEdit& edit_;
};

}  // namespace

TRichEdit::TRichEdit(QWidget* parent) : QPlainTextEdit(parent), history_(*document()) {
  // The editor keeps its documents itself: Qt would delete its first one
  // when Replace All shows another in its place.
  document()->setParent(this);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(false);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // The selection stays highlighted while another window has the focus.
  QPalette shades = palette();
  shades.setColor(QPalette::Inactive, QPalette::Highlight,
                  shades.color(QPalette::Active, QPalette::Highlight));
  shades.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  shades.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(shades);
  connect(document(), &QTextDocument::contentsChange, this, &TRichEdit::OnContentsChange);
  // The view never moves back left by itself: where the text is narrower
  // than the view has been moved (a third of its width past the right edge,
  // or text deleted), the range keeps room for where it stands.
  QScrollBar* sideways = horizontalScrollBar();
  connect(sideways, &QScrollBar::rangeChanged, this, [sideways](int, int maximum) {
    if (maximum < sideways->value()) sideways->setMaximum(sideways->value());
  });
}

void TRichEdit::OnContentsChange(int position, int removed, int added) {
  ++textVersion_;
  if (!indexedByChange_) ByteIndex().Update(position, added);
  linesTextStale_ = true;
  if (suppressChange_ || (removed == 0 && added == 0)) return;
  // A new edit leaves Redo no way to a Replace All undone before it.
  if (!undoing_) history_.ForgetForward();
  modify_ = true;
  emit Change();
}

namespace {

// The document's raw text with LF between its lines. The document has a
// paragraph separator there; the editor holds none of the other characters
// toPlainText would change (line and frame separators, the no-break space,
// which the code page turns into a space), so only the separators change.
QString WithLfLines(QString rawText) {
  rawText.replace(QChar::ParagraphSeparator, QChar(u'\n'));
  return rawText;
}

}  // namespace

std::string LinesTextOfDocument(const QString& rawText) {
  // A line break is one LF byte in the local text too.
  return LfLinesInLineForm(ToLocal(WithLfLines(rawText)));
}

const std::string& TRichEdit::LinesText() const {
  if (!linesTextStale_) return linesText_;
  plainText_ = WithLfLines(document()->toRawText());
  linesText_ = LfLinesInLineForm(ToLocal(plainText_));
  linesTextStale_ = false;
  return linesText_;
}

void TRichEdit::SetLinesText(std::string_view local) {
  const QString text = FromLocal(LinesEndingInLf(local));
  SetWholeText(text, LineByteIndex::LineWidths(text), CaretAfterText::kAtEndShown);
}

void TRichEdit::SetLoadedText(std::u16string_view text, const std::vector<int>& lineWidths) {
  SetWholeText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())), lineWidths,
               CaretAfterText::kAtStart);
}

void TRichEdit::SetWholeText(const QString& text, const std::vector<int>& lineWidths,
                             CaretAfterText caret) {
  // Each character and each line break counts one.
  if (text.size() > kCapacity) throw AppError(kInsertErrorMessage);

  {
    const UpdatesOff quiet(*this);
    suppressChange_ = true;
    indexedByChange_ = true;
    const int oldLines = document()->blockCount();
    setPlainText(text);  // also forgets the undo history
    history_.ForgetAllButCurrent();
    ByteIndex().ReplaceLines(0, oldLines - 1, lineWidths);
    indexedByChange_ = false;
    // setPlainText leaves the caret at the start.
    if (caret == CaretAfterText::kAtEndShown) moveCursor(QTextCursor::End);
    suppressChange_ = false;
  }
  modify_ = !text.isEmpty();
  emit Change();
}

void TRichEdit::ReplaceBytesAt(const std::vector<std::size_t>& occurrences, std::size_t length,
                               std::string_view local, int caretByte) {
  // The editor holds no NUL: a replacement is cut at its first, as any text
  // entering the editor is, and never cuts the text it goes into.
  local = local.substr(0, local.find('\0'));
  const std::string& lines = LinesText();
  const int firstLine = ByteIndex().LineOf(static_cast<int>(occurrences.front()));
  const LocalTextPoint start{
      static_cast<std::size_t>(document()->findBlockByNumber(firstLine).position()),
      static_cast<std::size_t>(ByteIndex().LineStart(firstLine)), firstLine};
  std::optional<QString> text =
      ReplacedText(plainText_, start, occurrences, length, EditorLineBreaks(FromLocal(local)));
  if (!text) {
    // An occurrence that splits a line break's two bytes: the line form is
    // replaced, and the editor keeps its own ending.
    text = EditorLineBreaks(FromLocal(ReplaceOccurrences(lines, occurrences, length, local).text));
    const bool endsWithBreak = document()->lastBlock().text().isEmpty();
    if (!endsWithBreak && text->endsWith(QChar(u'\n'))) text->chop(1);
  }
  // Each character and each line break counts one.
  if (text->size() > kCapacity) throw AppError(kInsertErrorMessage);

  // Redo of edits undone before the Replace All would now come after it.
  document()->clearUndoRedoStacks(QTextDocument::RedoStack);
  history_.Current().beforeReplace = CurrentView();
  {
    const UpdatesOff quiet(*this);
    const int top = verticalScrollBar()->value();
    // A new document, laid out as the editor's is, takes the text once it
    // is shown: Qt then sets it up for the view as setPlainText would.
    auto* replaced = new QTextDocument(this);
    replaced->setDocumentLayout(new QPlainTextDocumentLayout(replaced));
    connect(replaced, &QTextDocument::contentsChange, this, &TRichEdit::OnContentsChange);
    DocumentHistory::Entry& entry =
        history_.Add(*replaced, std::make_unique<LineByteIndex>(*replaced));
    SwapDocument(*replaced, 0);
    // Without a caret, Qt looks for no old caret's rectangle when the caret
    // is put back, which would lay out every line between it and the view.
    setTextCursor(QTextCursor());
    suppressChange_ = true;
    indexedByChange_ = true;
    replaced->setPlainText(*text);
    entry.byteIndex->ReplaceLines(0, 0, LineByteIndex::LineWidths(*text));
    indexedByChange_ = false;
    suppressChange_ = false;
    ShowCaretFrom(ByteIndex().PositionOf(caretByte), top);
    horizontalScrollBar()->setValue(0);
    entry.afterReplace = CurrentView();
  }
  WholeTextChanged();
}

void TRichEdit::Undo() {
  if (document()->isUndoAvailable()) {
    const QScopedValueRollback undoing(undoing_, true);
    undo();
    return;
  }
  if (!history_.CanGoBack()) return;
  const DocumentHistory::Entry& entry = history_.Back();
  ShowDocument(entry, entry.beforeReplace);
  WholeTextChanged();
}

void TRichEdit::Redo() {
  if (document()->isRedoAvailable()) {
    const QScopedValueRollback undoing(undoing_, true);
    redo();
    return;
  }
  if (!history_.CanGoForward()) return;
  const DocumentHistory::Entry& entry = history_.Forward();
  ShowDocument(entry, entry.afterReplace);
  WholeTextChanged();
}

bool TRichEdit::CanUndo() const {
  return document()->isUndoAvailable() || history_.CanGoBack();
}

void TRichEdit::ShowDocument(const DocumentHistory::Entry& entry, const DocumentView& view) {
  const UpdatesOff quiet(*this);
  SwapDocument(*entry.document, view.vertical);
  QTextCursor cursor(entry.document);
  cursor.setPosition(view.anchor);
  cursor.setPosition(view.position, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  verticalScrollBar()->setValue(view.vertical);
  horizontalScrollBar()->setValue(view.horizontal);
}

void TRichEdit::SwapDocument(QTextDocument& shown, int topLine) {
  // The font and its tab stops may have changed while the document was not
  // shown.
  if (shown.defaultFont() != font()) shown.setDefaultFont(font());
  shown.setDefaultTextOption(document()->defaultTextOption());
  shown.documentLayout()->setPaintDevice(viewport());
  // Qt shows the new document's caret, at its start, from the view's top
  // line: from the first line no other line is laid out for it.
  verticalScrollBar()->setValue(0);
  setDocument(&shown);
  verticalScrollBar()->setValue(topLine);
  emit DocumentShown();
}

void TRichEdit::ShowCaretFrom(int position, int topLine) {
  // Shown from its own line, the caret has Qt lay out that line alone; the
  // view then moves as little as Qt would move it from `topLine`, its lines
  // laid out by the paint that shows them. The view holds as many whole
  // lines as Qt found at the end of the text.
  const int caretLine = document()->findBlock(position).blockNumber();
  QScrollBar& bar = *verticalScrollBar();
  bar.setValue(caretLine);
  QTextCursor cursor(document());
  cursor.setPosition(position);
  setTextCursor(cursor);
  const int lines = std::max(bar.pageStep(), 1);
  bar.setValue(std::clamp(topLine, caretLine - lines + 1, caretLine));
}

DocumentView TRichEdit::CurrentView() const {
  const QTextCursor cursor = textCursor();
  return {cursor.anchor(), cursor.position(), horizontalScrollBar()->value(),
          verticalScrollBar()->value()};
}

void TRichEdit::WholeTextChanged() {
  ++textVersion_;
  linesTextStale_ = true;
  modify_ = true;
  emit Change();
}

void TRichEdit::ClearText() {
  suppressChange_ = true;
  clear();  // also forgets the undo history
  history_.ForgetAllButCurrent();
  suppressChange_ = false;
  modify_ = false;
  emit Change();
}

int TRichEdit::CharacterCount() const {
  return document()->characterCount() - 1;
}

bool TRichEdit::Fits(const QString& insertion) const {
  const QTextCursor cursor = textCursor();
  const int selected = cursor.selectionEnd() - cursor.selectionStart();
  return CharacterCount() - selected + insertion.size() <= kCapacity;
}

int TRichEdit::SelStart() const {
  return ByteIndex().ByteOffsetOf(textCursor().selectionStart());
}

int TRichEdit::SelLength() const {
  return SelectionBytes().length;
}

ByteSelection TRichEdit::SelectionBytes() const {
  const QTextCursor cursor = textCursor();
  const int start = ByteIndex().ByteOffsetOf(cursor.selectionStart());
  const int end = cursor.hasSelection() ? ByteIndex().ByteOffsetOf(cursor.selectionEnd()) : start;
  return {start, end - start};
}

void TRichEdit::SelectBytes(int start, int length) {
  const int from = ByteIndex().PositionOf(start);
  const int to = ByteIndex().PositionOf(ByteIndex().ByteOffsetOf(from) + std::max(length, 0));
  QTextCursor cursor(document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ScrollCaret();
}

std::string TRichEdit::SelText() const {
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  return ToLocal(text);
}

void TRichEdit::SetSelStart(int byteOffset) {
  ViewKeeper view(*this);
  QTextCursor cursor = textCursor();
  cursor.setPosition(ByteIndex().PositionOf(byteOffset));
  setTextCursor(cursor);
}

void TRichEdit::SetSelLength(int length) {
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  const int end = ByteIndex().PositionOf(ByteIndex().ByteOffsetOf(start) + std::max(length, 0));
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ScrollCaret();
}

void TRichEdit::SetSelText(std::string_view local) {
  const QString text = EditorLineBreaks(FromLocal(local));
  if (!Fits(text)) throw AppError(kInsertErrorMessage);
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.insertText(text);
  cursor.endEditBlock();
  setTextCursor(cursor);
}

bool TRichEdit::ReplaceSelectionUndoable(const QString& text) {
  const QString local = EditorLineBreaks(ToLocalRepresentable(text));
  if (!Fits(local)) return false;
  QTextCursor cursor = textCursor();
  const int line = document()->findBlock(cursor.selectionStart()).blockNumber();
  cursor.insertText(local);
  setTextCursor(cursor);
  const LoadChanges changes = CountPasteChanges(Utf16Units(text));
  if (changes.count > 0) {
    emit PastedCharactersReplaced(static_cast<int>(changes.count),
                                  line + static_cast<int>(changes.firstLine));
  }
  return true;
}

std::pair<int, int> TRichEdit::SelectionEndLineAndColumn() const {
  const int end = textCursor().selectionEnd();
  const QTextBlock block = document()->findBlock(end);
  const int line = block.blockNumber();
  // At the end of its line, where typing leaves it, the caret's column is
  // the line's width.
  if (end == block.position() + block.length() - 1) return {line, ByteIndex().LineTextBytes(line)};
  return {line, LocalByteLength(QStringView(block.text()).left(end - block.position()))};
}

void TRichEdit::PressKey(Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  keyPressEvent(&press);
}

int TRichEdit::LineFromChar(int byteOffset) const {
  const int position =
      byteOffset < 0 ? textCursor().selectionStart() : ByteIndex().PositionOf(byteOffset);
  return document()->findBlock(position).blockNumber();
}

int TRichEdit::LineIndex(int line) const {
  const QTextBlock block = document()->findBlockByNumber(line);
  return block.isValid() ? ByteIndex().LineStart(line) : -1;
}

int TRichEdit::FirstVisibleLine() const {
  return firstVisibleBlock().blockNumber();
}

void TRichEdit::LineScroll(int lines) {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + lines);
}

void TRichEdit::ScrollCaret() {
  ensureCursorVisible();
}

void TRichEdit::SetEditorFont(const QFont& font, const QColor& colour) {
  suppressChange_ = true;
  setFont(font);
  QPalette shades = palette();
  shades.setColor(QPalette::Active, QPalette::Text, colour);
  shades.setColor(QPalette::Inactive, QPalette::Text, colour);
  setPalette(shades);
  suppressChange_ = false;
}

void TRichEdit::SetReservedShortcuts(const QList<QKeySequence>& sequences) {
  reservedKeys_.clear();
  for (const QKeySequence& sequence : sequences) {
    if (sequence.count() == 1) reservedKeys_.push_back(sequence[0].toCombined());
  }
  std::sort(reservedKeys_.begin(), reservedKeys_.end());
}

bool TRichEdit::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (std::binary_search(reservedKeys_.begin(), reservedKeys_.end(),
                           key->keyCombination().toCombined())) {
      e->ignore();
      return true;
    }
  }
  return QPlainTextEdit::event(e);
}

bool TRichEdit::WordKey(const QKeyEvent& e) {
  const struct {
    QKeySequence::StandardKey key;
    bool forward;
    WordAction action;
  } keys[] = {
      {QKeySequence::MoveToNextWord, true, WordAction::kMove},
      {QKeySequence::MoveToPreviousWord, false, WordAction::kMove},
      {QKeySequence::SelectNextWord, true, WordAction::kSelect},
      {QKeySequence::SelectPreviousWord, false, WordAction::kSelect},
      {QKeySequence::DeleteEndOfWord, true, WordAction::kDelete},
      {QKeySequence::DeleteStartOfWord, false, WordAction::kDelete},
  };
  for (const auto& [key, forward, action] : keys) {
    if (!e.matches(key)) continue;
    QTextCursor cursor = textCursor();
    const int target = forward ? NextWordPosition(cursor) : PreviousWordPosition(cursor);
    if (action == WordAction::kDelete) {
      // A selection is deleted as it stands.
      if (!cursor.hasSelection()) cursor.setPosition(target, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    } else {
      cursor.setPosition(target, action == WordAction::kSelect ? QTextCursor::KeepAnchor
                                                               : QTextCursor::MoveAnchor);
    }
    setTextCursor(cursor);
    return true;
  }
  return false;
}

void TRichEdit::keyPressEvent(QKeyEvent* e) {
  const int sideways = horizontalScrollBar()->value();
  HandleKey(e);
  ScrollPastTheRightEdge(sideways);
}

void TRichEdit::HandleKey(QKeyEvent* e) {
  // Every word key and every binding of Undo and Redo is held with a
  // modifier, so a plain key is none of them.
  const bool held = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held && (WordKey(*e) || UndoKey(*e))) {
    e->accept();
    emit KeyDown();
    return;
  }
  const QString text = e->text();
  // Any text but control characters is typed text, surrogate pairs included.
  const bool printable = !text.isEmpty() && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F;
  if (printable) {
    const QString local = ToLocalRepresentable(text);
    if (!Fits(local)) {
      e->accept();
      QApplication::beep();
      emit KeyDown();
      return;
    }
    if (local != text) {
      QKeyEvent replaced(e->type(), e->key(), e->modifiers(), local, e->isAutoRepeat(),
                         static_cast<ushort>(e->count()));
      QPlainTextEdit::keyPressEvent(&replaced);
      emit KeyDown();
      return;
    }
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !Fits(QStringLiteral("\n"))) {
    e->accept();
    QApplication::beep();
    emit KeyDown();
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      e->matches(QKeySequence::InsertLineSeparator)) {
    // Shift+Enter, which Qt makes a line separator inside the line, breaks
    // the line as Enter does: the text has one kind of line break.
    QKeyEvent lineBreak(e->type(), e->key(), Qt::NoModifier, e->text(), e->isAutoRepeat(),
                        static_cast<ushort>(e->count()));
    QPlainTextEdit::keyPressEvent(&lineBreak);
    emit KeyDown();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
  emit KeyDown();
}

bool TRichEdit::UndoKey(const QKeyEvent& e) {
  if (e.matches(QKeySequence::Undo)) {
    Undo();
    return true;
  }
  if (e.matches(QKeySequence::Redo)) {
    Redo();
    return true;
  }
  return false;
}

void TRichEdit::keyReleaseEvent(QKeyEvent* e) {
  QPlainTextEdit::keyReleaseEvent(e);
  emit KeyDown();
}

void TRichEdit::inputMethodEvent(QInputMethodEvent* e) {
  const int sideways = horizontalScrollBar()->value();
  HandleInputMethod(e);
  ScrollPastTheRightEdge(sideways);
}

void TRichEdit::HandleInputMethod(QInputMethodEvent* e) {
  // Composing text (and cancelling it) redraws the line with the text being
  // composed, which Qt reports as a change of the line; only a commit or a
  // replacement changes the text.
  if (e->commitString().isEmpty() && e->replacementLength() == 0) {
    suppressChange_ = true;
    QPlainTextEdit::inputMethodEvent(e);
    suppressChange_ = false;
    return;
  }
  const QString commit = ToLocalRepresentable(e->commitString());
  if (commit == e->commitString() && Fits(commit)) {
    QPlainTextEdit::inputMethodEvent(e);
    return;
  }
  QInputMethodEvent replaced(e->preeditString(), e->attributes());
  replaced.setCommitString(Fits(commit) ? commit : QString(), e->replacementStart(),
                           e->replacementLength());
  QPlainTextEdit::inputMethodEvent(&replaced);
}

void TRichEdit::ScrollPastTheRightEdge(int sidewaysBefore) {
  QScrollBar& bar = *horizontalScrollBar();
  if (bar.value() <= sidewaysBefore) return;
  // Qt moved the view right to show the caret. Where the caret is only just
  // past the right edge, the view moves on by a third of its width, so that
  // the next keys are typed without moving it again; a caret further away
  // stays where Qt put it, in the middle.
  const int third = viewport()->width() / 3;
  const int caretShown = cursorRect().right() + bar.value() - viewport()->width() + 1;
  if (caretShown > sidewaysBefore + third) return;
  if (bar.maximum() < sidewaysBefore + third) bar.setMaximum(sidewaysBefore + third);
  bar.setValue(sidewaysBefore + third);
}

void TRichEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QPlainTextEdit::mouseDoubleClickEvent(e);
  if (e->button() != Qt::LeftButton) return;
  // The character under the pointer: the one after the nearest caret
  // position, or the one before it when the pointer is left of that position.
  const QPoint point = e->position().toPoint();
  const QTextCursor nearest = cursorForPosition(point);
  const int character = nearest.position() - (point.x() < cursorRect(nearest).x() ? 1 : 0);
  const auto word = WordAtCharacter(*document(), character);
  if (!word) return;
  QTextCursor cursor = textCursor();
  cursor.setPosition(word->first);
  cursor.setPosition(word->second, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void TRichEdit::mouseReleaseEvent(QMouseEvent* e) {
  QPlainTextEdit::mouseReleaseEvent(e);
  emit Clicked();
}

void TRichEdit::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) {
    e->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragEnterEvent(e);
}

void TRichEdit::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls()) {
    e->acceptProposedAction();
    return;
  }
  QPlainTextEdit::dragMoveEvent(e);
}

void TRichEdit::dropEvent(QDropEvent* e) {
  if (e->mimeData()->hasUrls()) {
    e->acceptProposedAction();
    emit FilesDropped(e->mimeData()->urls());
    return;
  }
  QPlainTextEdit::dropEvent(e);
}

bool TRichEdit::canInsertFromMimeData(const QMimeData* source) const {
  return !source->hasUrls() && PlainTextOf(source).has_value();
}

void TRichEdit::insertFromMimeData(const QMimeData* source) {
  if (!canInsertFromMimeData(source)) return;
  if (!ReplaceSelectionUndoable(*PlainTextOf(source))) QApplication::beep();
}
