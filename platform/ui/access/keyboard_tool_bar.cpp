/*
 * Adds keyboard navigation to a tool bar by filtering key presses on the tool buttons the bar
 * holds when this object is built. On each key, Reachable() works out again which of those buttons
 * are enabled and visible. Arrows, Home and End move among those buttons with wrap-around, Down
 * opens a drop-down, Enter clicks and Escape returns the focus to home. A button trigger, or an
 * item chosen from a drop-down, queues the return to home, so it happens after the command and its
 * triggering event are done.
 */
#include "platform/ui/access/keyboard_tool_bar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

QMenu* DropDown(const QToolButton& button) {
  if (QMenu* menu = button.menu()) return menu;
  return button.defaultAction() != nullptr ? button.defaultAction()->menu() : nullptr;
}

}  // namespace

// The bar owns this object. Buttons are kept as QPointers, so one deleted later is skipped rather
// than used.
KeyboardToolBar::KeyboardToolBar(QToolBar& bar, QWidget& home) : QObject(&bar), home_(&home) {
  for (QAction* action : bar.actions()) {
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
    if (button == nullptr) continue;
    // Tab focus only, so a click does not move the focus onto the button.
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(this);
    // Runs after the command the button ran, once the button has handled
    // the key or click that pressed it.
    connect(button, &QToolButton::triggered, this, [this] {
      QMetaObject::invokeMethod(
          this, [this] { GoHome(); }, Qt::QueuedConnection);
    });
    buttons_.append(button);
  }
}

QList<QToolButton*> KeyboardToolBar::Reachable() const {
  QList<QToolButton*> reachable;
  for (const QPointer<QToolButton>& button : buttons_) {
    if (button != nullptr && button->isEnabled() && button->isVisible()) reachable.append(button);
  }
  return reachable;
}

bool KeyboardToolBar::Enter() {
  const QList<QToolButton*> reachable = Reachable();
  if (reachable.isEmpty()) return false;
  reachable.first()->setFocus(Qt::ShortcutFocusReason);
  return true;
}

bool KeyboardToolBar::HasFocus() const {
  QWidget* focus = QApplication::focusWidget();
  for (const QPointer<QToolButton>& button : buttons_) {
    if (button != nullptr && button == focus) return true;
  }
  return false;
}

void KeyboardToolBar::MoveFocus(QToolButton& from, int key) {
  const QList<QToolButton*> reachable = Reachable();
  if (reachable.isEmpty()) return;
  // -1 when from is no longer reachable, for example disabled since the last key. Left then goes
  // to the last button and Right to the first.
  const qsizetype at = reachable.indexOf(&from);
  qsizetype to = 0;
  // With three reachable buttons, Left from index 0 gives 2, Right from 2 gives 0, and Home leaves
  // to at 0.
  switch (key) {
    case Qt::Key_Left:
      to = at <= 0 ? reachable.size() - 1 : at - 1;
      break;
    case Qt::Key_Right:
      to = at < 0 || at + 1 >= reachable.size() ? 0 : at + 1;
      break;
    case Qt::Key_End:
      to = reachable.size() - 1;
      break;
    default:  // Home
      break;
  }
  reachable[to]->setFocus(Qt::TabFocusReason);
}

void KeyboardToolBar::GoHome() {
  if (home_ != nullptr) home_->setFocus(Qt::ShortcutFocusReason);
}

void KeyboardToolBar::OpenDropDown(QToolButton& button) {
  // Told by the items themselves, after their commands: a command may take
  // its item out of the menu (a recent file opened is listed anew), and the
  // menu then reports nothing.
  bool chosen = false;
  QList<QMetaObject::Connection> choices;
  // eventFilter calls this only after finding a drop-down, so it is not null here. chosen lives on
  // this stack frame, which is why every connection is removed before returning.
  for (QAction* item : DropDown(button)->actions())
    choices.append(connect(item, &QAction::triggered, this, [&chosen] { chosen = true; }));
  button.showMenu();  // returns once the drop-down has closed
  for (const QMetaObject::Connection& choice : choices) disconnect(choice);
  // Once the window has the keyboard back from the drop-down.
  if (chosen) QMetaObject::invokeMethod(this, &KeyboardToolBar::GoHome, Qt::QueuedConnection);
}

bool KeyboardToolBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* button = static_cast<QToolButton*>(watched);
  const auto* key = static_cast<QKeyEvent*>(event);
  // The keypad flag is dropped so the keypad's arrows, Home, End and Enter act like the main keys.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      // With any modifier, the key is left to the button's own handling.
      if (modifiers != Qt::NoModifier) return false;
      MoveFocus(*button, key->key());
      return true;
    case Qt::Key_Down:
      if ((modifiers != Qt::NoModifier && modifiers != Qt::AltModifier) ||
          DropDown(*button) == nullptr)
        return false;
      OpenDropDown(*button);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (modifiers != Qt::NoModifier) return false;
      button->click();
      return true;
    case Qt::Key_Escape:
      // Once home is gone, Escape is passed on unhandled.
      if (modifiers != Qt::NoModifier || home_ == nullptr) return false;
      GoHome();
      return true;
    default:
      return false;
  }
}
