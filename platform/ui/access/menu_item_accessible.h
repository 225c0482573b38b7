#pragma once
// What a screen reader is told of a menu item with details (see
// AccessibleDetails): its caption for its name, the description they work
// out (a recent file's whole path, where the caption may be shortened), and
// a press action that runs it. The item stands in the first menu that shows
// it.

#include <QAccessibleObject>

class QAction;
class QMenu;

class MenuItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit MenuItemAccessible(QAction* item);

  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text t) const override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  QAction* Item() const;
  QMenu* Menu() const;
};
