#include "platform/ui/access/accessible_details.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QObject>
#include <QToolButton>

#include "platform/ui/access/command_button_accessible.h"
#include "platform/ui/access/label_accessible.h"
#include "platform/ui/access/menu_item_accessible.h"

namespace {

// Holds the details as a child of the object they describe, so they go
// with it.
class DetailsHolder : public QObject {
  Q_OBJECT

 public:
  DetailsHolder(QObject& owner, AccessibleDetails details)
      : QObject(&owner), details_(std::move(details)) {}
  AccessibleDetails& Details() { return details_; }

 private:
  AccessibleDetails details_;
};

DetailsHolder* HolderOf(const QObject* object) {
  return object == nullptr
             ? nullptr
             : object->findChild<DetailsHolder*>(QString(), Qt::FindDirectChildrenOnly);
}

// Asked by Qt for every object a screen reader meets, before Qt's own
// accounts; null leaves the object to them.
QAccessibleInterface* DetailedAccount(const QString&, QObject* object) {
  if (auto* button = qobject_cast<QToolButton*>(object)) {
    return HolderOf(button->defaultAction()) != nullptr ? new CommandButtonAccessible(button)
                                                        : nullptr;
  }
  if (HolderOf(object) == nullptr) return nullptr;
  if (auto* action = qobject_cast<QAction*>(object)) return new MenuItemAccessible(action);
  if (auto* label = qobject_cast<QLabel*>(object)) return new LabelAccessible(label);
  return nullptr;
}

}  // namespace

void SetAccessibleDetails(QObject& object, AccessibleDetails details) {
  static const bool installed = [] {
    QAccessible::installFactory(&DetailedAccount);
    return true;
  }();
  (void)installed;
  if (DetailsHolder* holder = HolderOf(&object)) {
    holder->Details() = std::move(details);
    return;
  }
  new DetailsHolder(object, std::move(details));
  // Qt gives an account of a widget as soon as the widget announces its
  // first text, and keeps it: that account is dropped, so the next one
  // asked for is ours.
  if (!object.isWidgetType()) return;
  QAccessibleInterface* earlier = QAccessible::queryAccessibleInterface(&object);
  if (earlier != nullptr && dynamic_cast<LabelAccessible*>(earlier) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
  }
}

const AccessibleDetails* AccessibleDetailsOf(const QObject* object) {
  DetailsHolder* holder = HolderOf(object);
  return holder != nullptr ? &holder->Details() : nullptr;
}

#include "accessible_details.moc"
