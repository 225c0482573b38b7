#include "platform/ui/editor/rich_edit.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <optional>

#include "platform/core/app_error.h"
#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/editor/line_replacements.h"
#include "platform/ui/editor/mime_plain_text.h"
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

// Replaces the characters `first` .. `last` of the cursor's document with
// `span`, inside the cursor's edit block. When the span has as many line
// breaks as the text it replaces, only the lines that differ have their text
// between the breaks replaced, from the last line up: Qt then removes and
// inserts no lines.
void ReplaceSpan(QTextCursor& cursor, int first, int last, const QString& span) {
  const QTextDocument& document = *cursor.document();
  const QTextBlock firstBlock = document.findBlock(first);
  const QTextBlock lastBlock = document.findBlock(last);
  bool replaced = false;
  if (span.count(QChar(u'\n')) == lastBlock.blockNumber() - firstBlock.blockNumber()) {
    qsizetype pieceEnd = span.size();
    for (QTextBlock block = lastBlock;; block = block.previous()) {
      qsizetype pieceStart = 0;
      if (block != firstBlock) {
        pieceStart = pieceEnd;
        while (span[pieceStart - 1] != QChar(u'\n')) --pieceStart;
      }
      const int lineStart = block == firstBlock ? first : block.position();
      const int lineEnd = block == lastBlock ? last : block.position() + block.length() - 1;
      const QString text = block.text();
      const QStringView piece = QStringView(span).sliced(pieceStart, pieceEnd - pieceStart);
      if (piece != QStringView(text).sliced(lineStart - block.position(), lineEnd - lineStart)) {
        cursor.setPosition(lineStart);
        cursor.setPosition(lineEnd, QTextCursor::KeepAnchor);
        cursor.insertText(piece.toString());
        replaced = true;
      }
      if (block == firstBlock) break;
      pieceEnd = pieceStart - 1;
    }
  }
  if (replaced) return;
  cursor.setPosition(first);
  cursor.setPosition(last, QTextCursor::KeepAnchor);
  cursor.insertText(span);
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

}  // namespace

TRichEdit::TRichEdit(QWidget* parent) : QPlainTextEdit(parent), byteIndex_(*document()) {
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
}

void TRichEdit::OnContentsChange(int position, int removed, int added) {
  ++textVersion_;
  if (!indexedByChange_) byteIndex_.Update(position, added);
  linesTextStale_ = true;
  if (suppressChange_ || (removed == 0 && added == 0)) return;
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

  setUpdatesEnabled(false);
  suppressChange_ = true;
  indexedByChange_ = true;
  const int oldLines = document()->blockCount();
  setPlainText(text);  // also forgets the undo history
  byteIndex_.ReplaceLines(0, oldLines - 1, lineWidths);
  indexedByChange_ = false;
  // setPlainText leaves the caret at the start.
  if (caret == CaretAfterText::kAtEndShown) moveCursor(QTextCursor::End);
  suppressChange_ = false;
  setUpdatesEnabled(true);
  viewport()->update();
  modify_ = !text.isEmpty();
  emit Change();
}

void TRichEdit::ReplaceLinesTextSpan(std::string_view lineForm, int from, int oldEnd,
                                     int caretByte) {
  const int oldSize = static_cast<int>(LinesText().size());
  const int newEnd = oldEnd + static_cast<int>(lineForm.size()) - oldSize;
  QString span = EditorLineBreaks(FromLocal(lineForm.substr(from, newEnd - from)));
  // The line form's last line break is the editor's only if it had one.
  const bool endsWithBreak = document()->lastBlock().text().isEmpty();
  if (oldEnd == oldSize && !endsWithBreak && span.endsWith(QChar('\n'))) span.chop(1);
  const int first = byteIndex_.PositionOf(from);
  const int last = byteIndex_.PositionOf(oldEnd);
  if (CharacterCount() - (last - first) + span.size() > kCapacity) {
    throw AppError(kInsertErrorMessage);
  }
  // The lines the span touches, and what they hold afterwards.
  const QTextBlock firstBlock = document()->findBlock(first);
  const QTextBlock lastBlock = document()->findBlock(last);
  const int firstLine = firstBlock.blockNumber();
  const int oldLastLine = lastBlock.blockNumber();
  const QString newLines = firstBlock.text().left(first - firstBlock.position()) + span +
                           lastBlock.text().mid(last - lastBlock.position());

  EditInOneStep(caretByte, [&](QTextCursor& cursor) {
    ReplaceSpan(cursor, first, last, span);
    byteIndex_.ReplaceLines(firstLine, oldLastLine, LineByteIndex::LineWidths(newLines));
  });
}

void TRichEdit::ReplaceBytesAt(const std::vector<std::size_t>& occurrences, std::size_t length,
                               std::string_view local, int caretByte) {
  // The editor holds no NUL: a replacement is cut at its first, as any text
  // entering the editor is, and never cuts the text it goes into.
  local = local.substr(0, local.find('\0'));
  const std::string& lines = LinesText();
  const int firstLine = byteIndex_.LineOf(static_cast<int>(occurrences.front()));
  const LocalTextPoint start{
      static_cast<std::size_t>(document()->findBlockByNumber(firstLine).position()),
      static_cast<std::size_t>(byteIndex_.LineStart(firstLine)), firstLine};
  const std::optional<LineReplacements> changes =
      ReplacementsByLine(plainText_, start, occurrences, length, FromLocal(local));
  if (!changes) {
    // Occurrences that take or bring line breaks change whole lines.
    const ReplaceAllResult replaced = ReplaceOccurrences(lines, occurrences, length, local);
    ReplaceLinesTextSpan(replaced.text, static_cast<int>(replaced.changedFrom),
                         static_cast<int>(replaced.changedTo), caretByte);
    return;
  }
  qsizetype grown = 0;
  for (const LineReplacement& line : changes->lines)
    grown += line.text.size() - (line.to - line.from);
  if (CharacterCount() + grown > kCapacity) throw AppError(kInsertErrorMessage);
  EditInOneStep(caretByte, [&](QTextCursor& cursor) {
    // From the last line up, so the positions of the lines above stay put.
    // The editor gives its characters no formats of their own, so the one
    // format Qt would look up for each insertion is looked up once.
    std::optional<QTextCharFormat> format;
    QString text;
    for (auto line = changes->lines.rbegin(); line != changes->lines.rend(); ++line) {
      cursor.setPosition(line->from);
      cursor.setPosition(line->to, QTextCursor::KeepAnchor);
      if (!format) {
        format = cursor.charFormat();
        format->clearProperty(QTextFormat::ObjectType);
      }
      // One buffer serves every line: Qt copies the text in.
      text.resize(0);
      text.append(line->text);
      cursor.insertText(text, *format);
      byteIndex_.ResizeLine(line->line, line->widthChange);
    }
  });
}

void TRichEdit::EditInOneStep(int caretByte, const std::function<void(QTextCursor&)>& edit) {
  // When the caret moves, Qt works out the old caret's rectangle from the
  // view's new top line, laying out every line between them (up to two
  // screens of changed lines once the edit is made). The caret is taken off
  // while the lines on screen are still laid out, so putting it back after
  // the edit has no old caret to find.
  {
    const QSignalBlocker quiet(this);
    setTextCursor(QTextCursor());
  }
  QTextCursor cursor(document());
  suppressChange_ = true;
  indexedByChange_ = true;
  cursor.beginEditBlock();
  edit(cursor);
  cursor.endEditBlock();
  indexedByChange_ = false;
  suppressChange_ = false;
  modify_ = true;
  SelectBytes(caretByte, 0);
  emit Change();
}

void TRichEdit::ClearText() {
  suppressChange_ = true;
  clear();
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
  return byteIndex_.ByteOffsetOf(textCursor().selectionStart());
}

int TRichEdit::SelLength() const {
  return SelectionBytes().length;
}

ByteSelection TRichEdit::SelectionBytes() const {
  const QTextCursor cursor = textCursor();
  const int start = byteIndex_.ByteOffsetOf(cursor.selectionStart());
  const int end = cursor.hasSelection() ? byteIndex_.ByteOffsetOf(cursor.selectionEnd()) : start;
  return {start, end - start};
}

void TRichEdit::SelectBytes(int start, int length) {
  const int from = byteIndex_.PositionOf(start);
  const int to = byteIndex_.PositionOf(byteIndex_.ByteOffsetOf(from) + std::max(length, 0));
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
  cursor.setPosition(byteIndex_.PositionOf(byteOffset));
  setTextCursor(cursor);
}

void TRichEdit::SetSelLength(int length) {
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  const int end = byteIndex_.PositionOf(byteIndex_.ByteOffsetOf(start) + std::max(length, 0));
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
  if (end == block.position() + block.length() - 1) return {line, byteIndex_.LineTextBytes(line)};
  return {line, LocalByteLength(QStringView(block.text()).left(end - block.position()))};
}

void TRichEdit::PressKey(Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  keyPressEvent(&press);
}

int TRichEdit::LineFromChar(int byteOffset) const {
  const int position =
      byteOffset < 0 ? textCursor().selectionStart() : byteIndex_.PositionOf(byteOffset);
  return document()->findBlock(position).blockNumber();
}

int TRichEdit::LineIndex(int line) const {
  const QTextBlock block = document()->findBlockByNumber(line);
  return block.isValid() ? byteIndex_.LineStart(line) : -1;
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
  // Every word key is held with a modifier, so a plain key is none of them.
  if (!(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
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
  if (WordKey(*e)) {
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

void TRichEdit::keyReleaseEvent(QKeyEvent* e) {
  QPlainTextEdit::keyReleaseEvent(e);
  emit KeyDown();
}

void TRichEdit::inputMethodEvent(QInputMethodEvent* e) {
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
