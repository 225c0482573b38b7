#include "platform/ui/access/removed_text_events.h"

#include <QAccessible>
#include <QHash>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// The editors followed, by the object Qt's events name.
QHash<const QObject*, RemovedTextEvents*>& Followed() {
  static QHash<const QObject*, RemovedTextEvents*> followed;
  return followed;
}

// Hands `event` on to the screen readers as Qt would have.
void PassOn(QAccessibleEvent* event);

void Rewrite(QAccessibleEvent* event) {
  const RemovedTextEvents* editor = Followed().value(event->object());
  if (editor != nullptr && event->type() == QAccessible::TextRemoved) {
    auto* removal = static_cast<QAccessibleTextRemoveEvent*>(event);
    const QString text =
        editor->RemovedText(removal->changePosition(), int(removal->textRemoved().size()));
    if (!text.isEmpty()) {
      QAccessibleTextRemoveEvent told(event->object(), removal->changePosition(), text);
      told.setCursorPosition(removal->cursorPosition());
      PassOn(&told);
      return;
    }
  } else if (editor != nullptr && event->type() == QAccessible::TextUpdated) {
    auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
    const QString text =
        editor->RemovedText(update->changePosition(), int(update->textRemoved().size()));
    if (!text.isEmpty()) {
      QAccessibleTextUpdateEvent told(event->object(), update->changePosition(), text,
                                      update->textInserted());
      told.setCursorPosition(update->cursorPosition());
      PassOn(&told);
      return;
    }
  }
  PassOn(event);
}

void PassOn(QAccessibleEvent* event) {
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&Rewrite);
}

// Takes a copy of each followed editor's text when a screen reader starts
// listening, and drops it when none listens.
class Activation : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool) override {
    for (RemovedTextEvents* editor : Followed()) editor->Resynchronise();
  }
};

}  // namespace

RemovedTextEvents::RemovedTextEvents(QPlainTextEdit& editor) : QObject(&editor), editor_(&editor) {
  static Activation activation;
  static const bool installed = [] {
    QAccessible::installActivationObserver(&activation);
    QAccessible::installUpdateHandler(&Rewrite);
    return true;
  }();
  (void)installed;
  Followed().insert(&editor, this);
  FollowDocument();
}

void RemovedTextEvents::FollowDocument() {
  if (document_ != nullptr) disconnect(document_, nullptr, this, nullptr);
  document_ = editor_ != nullptr ? editor_->document() : nullptr;
  // Connected after Qt's own handler of the change, which reports it first.
  if (document_ != nullptr)
    connect(document_, &QTextDocument::contentsChange, this, &RemovedTextEvents::Follow);
  Resynchronise();
}

RemovedTextEvents::~RemovedTextEvents() {
  Followed().removeIf([this](auto entry) { return entry.value() == this; });
}

QString RemovedTextEvents::RemovedText(int position, int length) const {
  if (!following_ || position < 0 || position + length > copy_.size()) return {};
  return copy_.mid(position, length);
}

void RemovedTextEvents::Follow(int position, int removed, int added) {
  if (!following_ || editor_ == nullptr) return;
  QTextDocument& document = *editor_->document();
  // A whole new text is reported one character longer than it is: the last
  // line's end, which is no character of the text.
  const int end = std::min(position + added, document.characterCount() - 1);
  QTextCursor inserted(&document);
  inserted.setPosition(std::min(position, end));
  inserted.setPosition(end, QTextCursor::KeepAnchor);
  // The document's own form: a line break is a paragraph separator, as in
  // the positions of Qt's events.
  copy_.replace(position, removed, inserted.selectedText());
  if (copy_.size() != document.characterCount() - 1) Resynchronise();
}

void RemovedTextEvents::Resynchronise() {
  following_ = QAccessible::isActive() && editor_ != nullptr;
  copy_ = following_ ? editor_->document()->toRawText() : QString();
}
