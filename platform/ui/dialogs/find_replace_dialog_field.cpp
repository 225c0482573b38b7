#include "platform/ui/dialogs/find_replace_dialog_field.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>

#include "platform/core/codepage/local_width.h"
#include "platform/ui/desktop/local_qstring.h"
#include "platform/ui/editor/edit_context_menu.h"
#include "platform/ui/editor/mime_plain_text.h"

namespace {

// The edit as an unchanged head and tail of the previous text around the
// part that was inserted.
struct Edit {
  QStringView head;
  QStringView inserted;
  QStringView tail;
};

// The tail may reach back no further than the cursor, which stands just after
// the inserted part; a surrogate pair is never split.
Edit SplitEdit(const QString& before, const QString& edited, qsizetype cursor) {
  const qsizetype shorter = std::min(before.size(), edited.size());
  qsizetype tail = 0;
  while (tail < shorter && tail < edited.size() - cursor &&
         before[before.size() - 1 - tail] == edited[edited.size() - 1 - tail]) {
    ++tail;
  }
  qsizetype head = 0;
  while (head < shorter - tail && before[head] == edited[head]) ++head;
  if (head > 0 && edited[head - 1].isHighSurrogate()) --head;
  if (tail > 0 && edited[edited.size() - tail].isLowSurrogate()) --tail;
  const QStringView view(edited);
  return {view.first(head), view.sliced(head, edited.size() - head - tail), view.last(tail)};
}

// The inserted text up to its first line break.
QStringView FirstLine(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') return text.first(i);
  }
  return text;
}

// The longest start of the text whose local form takes at most `maxBytes`.
QString CutToLocalBytes(const QString& text, int maxBytes) {
  LocalByteWalk walk(Utf16Units(text));
  walk.WalkTo(static_cast<std::size_t>(maxBytes), true);
  return text.first(static_cast<qsizetype>(walk.Point().position));
}

}  // namespace

LocalTextField::LocalTextField(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, &LocalTextField::KeepWithinLimits);
}

std::string LocalTextField::LocalText() const {
  return ToLocal(text());
}

void LocalTextField::SetLocalText(std::string_view local) {
  accepted_ = FromLocal(local);
  setText(accepted_);
}

void LocalTextField::KeepWithinLimits(const QString& edited) {
  const Edit edit = SplitEdit(accepted_, edited, cursorPosition());
  const int room = std::max(0, kMaxBytes - LocalByteLength(edit.head) - LocalByteLength(edit.tail));
  const QString inserted =
      CutToLocalBytes(ToLocalRepresentable(FirstLine(edit.inserted).toString()), room);
  const QString kept = edit.head.toString() + inserted + edit.tail.toString();
  accepted_ = kept;
  if (kept == edited) return;
  setText(kept);
  setCursorPosition(static_cast<int>(edit.head.size() + inserted.size()));
}

void LocalTextField::PastePlainText() {
  const std::optional<QString> text = PlainTextOf(QGuiApplication::clipboard()->mimeData());
  if (text) insert(*text);  // reported as an edit, so the limits apply
}

void LocalTextField::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    PastePlainText();
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void LocalTextField::contextMenuEvent(QContextMenuEvent* e) {
  EditMenuCommands commands;
  commands.canUndo = isUndoAvailable();
  commands.hasSelection = hasSelectedText();
  commands.canPaste = PlainTextOf(QGuiApplication::clipboard()->mimeData()).has_value();
  commands.deleteKeys = QKeySequence(Qt::Key_Delete);
  commands.undo = [this] { undo(); };
  commands.cut = [this] { cut(); };
  commands.copy = [this] { copy(); };
  commands.paste = [this] { PastePlainText(); };
  commands.remove = [this] { del(); };
  commands.selectAll = [this] { selectAll(); };
  ExecEditContextMenu(commands, this, e->globalPos());
  e->accept();
}
