/*
 * Describes a tool button to screen readers as a Qt accessible widget. Each query looks the
 * drop-down up again, on the button or on its default action. With a drop-down, the button reports
 * the ButtonMenu role, the has-popup state, the menu's interface as its one child and a show-menu
 * action. Without one, it is a plain button with no children. Name, description and press-action
 * keys come from the default action's AccessibleDetails when it has them. Press and show-menu
 * requests are queued, so they run after the screen reader's call returns.
 */
#include "platform/ui/access/command_button_accessible.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "platform/ui/access/accessible_details.h"

CommandButtonAccessible::CommandButtonAccessible(QToolButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QToolButton* CommandButtonAccessible::Button() const {
  return static_cast<QToolButton*>(object());
}

// The button's own menu comes before its default action's. nullptr when neither has one, which
// every method here takes as "no drop-down".
QMenu* CommandButtonAccessible::DropDown() const {
  if (QMenu* menu = Button()->menu()) return menu;
  const QAction* action = Button()->defaultAction();
  return action != nullptr ? action->menu() : nullptr;
}

int CommandButtonAccessible::childCount() const {
  return DropDown() != nullptr ? 1 : 0;
}

QAccessibleInterface* CommandButtonAccessible::child(int index) const {
  QMenu* menu = DropDown();
  return index == 0 && menu != nullptr ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int CommandButtonAccessible::indexOfChild(const QAccessibleInterface* child) const {
  QMenu* menu = DropDown();
  // Returns 0 only for the menu's interface, matching child(). Anything else, nullptr included,
  // gives -1.
  return child != nullptr && menu != nullptr && child->object() == menu ? 0 : -1;
}

QAccessible::Role CommandButtonAccessible::role() const {
  return DropDown() != nullptr ? QAccessible::ButtonMenu : QAccessible::Button;
}

QAccessible::State CommandButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.pressed = Button()->isDown();
  state.hasPopup = DropDown() != nullptr;
  return state;
}

QString CommandButtonAccessible::text(QAccessible::Text t) const {
  const QAction* action = Button()->defaultAction();
  const AccessibleDetails* details = AccessibleDetailsOf(action);
  switch (t) {
    case QAccessible::Name:
      // The details' name callback comes first, then an accessible name set on the button, then
      // the action's icon text.
      if (details != nullptr && details->name) return details->name();
      return Button()->accessibleName().isEmpty() ? action->iconText() : Button()->accessibleName();
    case QAccessible::Description:
      // The tool tip repeats the name with the keys, which the press action
      // carries.
      return details != nullptr && details->description ? details->description() : QString();
    default:
      return QAccessibleWidget::text(t);
  }
}

QStringList CommandButtonAccessible::actionNames() const {
  // A disabled button offers only the base actions, and doAction ignores requests while it is
  // disabled.
  if (!Button()->isEnabled()) return QAccessibleWidget::actionNames();
  QStringList names{pressAction()};
  if (DropDown() != nullptr) names << showMenuAction();
  return names + QAccessibleWidget::actionNames();
}

void CommandButtonAccessible::doAction(const QString& actionName) {
  if (!Button()->isEnabled()) return;
  if (actionName == pressAction()) {
    QMetaObject::invokeMethod(Button(), &QAbstractButton::click, Qt::QueuedConnection);
  } else if (actionName == showMenuAction()) {
    if (DropDown() != nullptr)
      QMetaObject::invokeMethod(Button(), &QToolButton::showMenu, Qt::QueuedConnection);
  } else {
    QAccessibleWidget::doAction(actionName);
  }
}

QStringList CommandButtonAccessible::keyBindingsForAction(const QString& actionName) const {
  if (actionName != pressAction()) return QAccessibleWidget::keyBindingsForAction(actionName);
  const AccessibleDetails* details = AccessibleDetailsOf(Button()->defaultAction());
  // A command without keys reports no binding at all, not the base class's.
  if (details == nullptr || details->keys.isEmpty()) return {};
  return {details->keys.toString(QKeySequence::NativeText)};
}
