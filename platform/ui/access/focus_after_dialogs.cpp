#include "platform/ui/access/focus_after_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

bool FocusAfterDialogs::eventFilter(QObject* watched, QEvent* event) {
  // A dialog the window manager minimised is not closed.
  if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
    return false;
  auto* closed = static_cast<QWidget*>(watched);
  if (!closed->isWindow() || closed->windowType() != Qt::Dialog) return false;
  QWidget* owner = closed->parentWidget();
  if (owner == nullptr || !owner->window()->isVisible()) return false;
  // Another window the user went to keeps the focus.
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != closed) return false;
  owner->window()->activateWindow();
  return false;
}
