#pragma once
// What a screen reader is told of a tool-bar button that runs a command
// whose action has details (see AccessibleDetails): the action's icon text
// for its name (its caption, without the keys its tool tip shows), the
// command's keys as the shortcut of its press action, and, for a button
// with a drop-down, the has-popup state and an action that shows the
// drop-down, whether the drop-down hangs on the button or on its action.
// The actions run once the screen reader's request has been answered, as a
// command may open a modal dialog.

#include <QAccessibleWidget>

class QMenu;
class QToolButton;

class CommandButtonAccessible : public QAccessibleWidget {
 public:
  explicit CommandButtonAccessible(QToolButton* button);

  // A button with a drop-down holds the drop-down, as the menu bar holds its
  // menus: a pop-up window is no window of the application to a screen reader.
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  QToolButton* Button() const;
  QMenu* DropDown() const;
};
