/*
 * Exposes one menu action to screen readers as a childless object placed under the first QMenu
 * among the action's associated objects. Its window, parent, on-screen rectangle and visibility
 * are all derived from that menu on each query. An action in no menu therefore reports no window,
 * an empty rectangle and the invisible state. The name drops the access-key marks, and the single
 * press action is queued, only for an enabled item.
 */
#include "platform/ui/access/menu_item_accessible.h"

#include <QAction>
#include <QMenu>
#include <QWindow>

#include "platform/ui/access/accessible_details.h"

namespace {

// A caption as it reads: "&&" is an "&", a single "&" marks the access key.
QString WithoutAccessKeyMarks(const QString& caption) {
  QString text;
  text.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // A "&" skips to the next character, which is kept, so "&&Save" reads "&Save" and "&Open"
    // reads "Open". A trailing "&" stays.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

}  // namespace

MenuItemAccessible::MenuItemAccessible(QAction* item) : QAccessibleObject(item) {}

QAction* MenuItemAccessible::Item() const {
  return static_cast<QAction*>(object());
}

QMenu* MenuItemAccessible::Menu() const {
  for (QObject* owner : Item()->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(owner)) return menu;
  }
  return nullptr;
}

QWindow* MenuItemAccessible::window() const {
  QMenu* menu = Menu();
  return menu != nullptr ? menu->window()->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const {
  return QAccessible::queryAccessibleInterface(Menu());
}

QAccessibleInterface* MenuItemAccessible::child(int) const {
  return nullptr;
}

int MenuItemAccessible::childCount() const {
  return 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface*) const {
  return -1;
}

QString MenuItemAccessible::text(QAccessible::Text t) const {
  const AccessibleDetails* details = AccessibleDetailsOf(Item());
  switch (t) {
    case QAccessible::Name:
      if (details != nullptr && details->name) return details->name();
      return WithoutAccessKeyMarks(Item()->text());
    case QAccessible::Description:
      return details != nullptr && details->description ? details->description() : QString();
    default:
      return QString();
  }
}

QRect MenuItemAccessible::rect() const {
  QMenu* menu = Menu();
  if (menu == nullptr) return {};
  const QRect area = menu->actionGeometry(Item());
  // actionGeometry is in the menu's coordinates; moving it by the menu's global origin gives
  // screen coordinates.
  return area.translated(menu->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessible::role() const {
  return QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const {
  QAccessible::State state;
  QMenu* menu = Menu();
  state.invisible = menu == nullptr || !menu->isVisible() || !Item()->isVisible();
  // Focused follows the menu's highlighted action, which moves as the user arrows through the
  // menu.
  state.focused = menu != nullptr && menu->activeAction() == Item();
  state.focusable = true;
  state.disabled = !Item()->isEnabled();
  return state;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type) {
  // Only the action interface is offered; other interface types get nullptr.
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                              : nullptr;
}

QStringList MenuItemAccessible::actionNames() const {
  return {pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName) {
  // The item may open a modal dialog: it runs once the request is answered.
  if (actionName == pressAction() && Item()->isEnabled())
    QMetaObject::invokeMethod(Item(), &QAction::trigger, Qt::QueuedConnection);
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString&) const {
  return {};
}
