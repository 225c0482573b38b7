/*
 * Keeps a top-level widget's normal bounds in normal_, updated by an event filter on each move and
 * resize, and lets the settings routines set bounds and state. Each setter changes normal_ first
 * and then moves or resizes the widget. While maximized or minimized, normal_ keeps the bounds the
 * window returns to.
 */
#include "platform/ui/widget_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "platform/core/screen_reach.h"

WidgetPlacement::WidgetPlacement(QWidget& window) : QObject(&window), window_(window) {
  normal_ = QRect(window_.pos(), window_.size());
  window_.installEventFilter(this);
}

void WidgetPlacement::Follow() {
  // A maximized or minimized window's pos and size are not its normal bounds, so they are not
  // taken.
  if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) return;
  normal_ = QRect(window_.pos(), window_.size());
}

bool WidgetPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    Follow();
  }
  // False lets the Move or Resize still reach the window itself.
  return false;
}

TWindowState WidgetPlacement::WindowState() const {
  const Qt::WindowStates state = window_.windowState();
  if (state & Qt::WindowMinimized) return wsMinimized;
  if (state & Qt::WindowMaximized) return wsMaximized;
  return wsNormal;
}

void WidgetPlacement::SetTop(int value) {
  // Only the top changes; left, width and height stay as normal_ held them.
  normal_.moveTop(value);
  window_.move(normal_.topLeft());
}

void WidgetPlacement::SetLeft(int value) {
  normal_.moveLeft(value);
  window_.move(normal_.topLeft());
}

void WidgetPlacement::SetHeight(int value) {
  normal_.setHeight(value);
  window_.resize(normal_.size());
}

void WidgetPlacement::SetWidth(int value) {
  normal_.setWidth(value);
  window_.resize(normal_.size());
}

void WidgetPlacement::SetWindowState(TWindowState state) {
  switch (state) {
    case wsMinimized:
      window_.setWindowState(Qt::WindowMinimized);
      break;
    case wsMaximized:
      window_.setWindowState(Qt::WindowMaximized);
      break;
    case wsNormal:
      window_.setWindowState(Qt::WindowNoState);
      break;
  }
}

void WidgetPlacement::KeepTitleBarReachable() {
  std::vector<ScreenArea> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const WindowOrigin origin{normal_.left(), normal_.top()};
  const WindowOrigin reachable = ReachableOrigin(origin, normal_.width(), screens);
  // Screens count by their available geometry, and the window is moved only when ReachableOrigin
  // gives a different origin.
  if (reachable != origin) window_.move(reachable.left, reachable.top);
}
