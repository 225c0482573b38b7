#include "platform/ui/desktop/widget_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/core/window/screen_reach.h"

WidgetPlacement::WidgetPlacement(QWidget& window) : QObject(&window), window_(window) {
  normal_ = window_.frameGeometry();
  frameExtent_ = normal_.size() - window_.size();
  window_.installEventFilter(this);
}

namespace {

// With no window manager's frame extents to read, the X platform works the
// frame out from the X server's size of the window and its own; while a
// resize is on its way the difference is the resize, not a frame. No frame
// is that wide.
bool PlausibleFrame(QSize extent) {
  constexpr int kWidest = 100;
  constexpr int kTallest = 200;
  return extent.width() >= 0 && extent.height() >= 0 && extent.width() <= kWidest &&
         extent.height() <= kTallest;
}

}  // namespace

QSize WidgetPlacement::InsideOf(QSize outer) const {
  return outer - frameExtent_;
}

void WidgetPlacement::Follow() {
  // Hidden, the window keeps the bounds it was given: the moves and sizes a
  // show brings before the window is visible are those bounds on their way.
  if (!window_.isVisible()) return;
  if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) return;
  const QSize extent = window_.frameGeometry().size() - window_.size();
  if (extent != frameExtent_ && PlausibleFrame(extent)) {
    // The frame has come (or changed): the outer size stays as it was set.
    frameExtent_ = extent;
    const QRect wanted(window_.pos(), normal_.size());
    window_.resize(InsideOf(wanted.size()));
    // A resize asks for the inside's position as well, which the platform
    // may adjust (Qt's offscreen platform moves an inside that starts above
    // its frame's margin down by that margin): the frame goes back to where
    // it was.
    if (QWindow* handle = window_.windowHandle()) handle->setFramePosition(wanted.topLeft());
    return;
  }
  normal_ = QRect(window_.pos(), window_.size() + frameExtent_);
}

bool WidgetPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                              event->type() == QEvent::Show)) {
    Follow();
  }
  return false;
}

TWindowState WidgetPlacement::WindowState() const {
  const Qt::WindowStates state = window_.windowState();
  if (state & Qt::WindowMinimized) return wsMinimized;
  if (state & Qt::WindowMaximized) return wsMaximized;
  return wsNormal;
}

void WidgetPlacement::SetTop(int value) {
  normal_.moveTop(value);
  window_.move(normal_.topLeft());
}

void WidgetPlacement::SetLeft(int value) {
  normal_.moveLeft(value);
  window_.move(normal_.topLeft());
}

void WidgetPlacement::SetHeight(int value) {
  normal_.setHeight(value);
  window_.resize(InsideOf(normal_.size()));
}

void WidgetPlacement::SetWidth(int value) {
  normal_.setWidth(value);
  window_.resize(InsideOf(normal_.size()));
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
  if (reachable != origin) window_.move(reachable.left, reachable.top);
}
