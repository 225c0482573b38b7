#include "platform/ui/desktop/widget_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/core/window/screen_reach.h"
#include "platform/ui/desktop/window_frame.h"

namespace {

// Wayland tells a client nothing of where its windows are, nor lets it
// place them: the compositor does.
bool PlatformKnowsPositions() {
  return !QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"));
}

}  // namespace

WidgetPlacement::WidgetPlacement(QWidget& window)
    : QObject(&window), window_(window), positionKnown_(PlatformKnowsPositions()) {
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
    // The frame has come (or changed): the outer size stays as it was set,
    // and so does the frame's place. Where the frame has just come, the
    // window's position meanwhile is not its place: X11 reports the inside
    // at the frame's corner while the window manager puts the frame around
    // it, and a resize asks for the inside's position as well, which the
    // platform may adjust (Qt's offscreen platform moves an inside that
    // starts above its frame's margin down by that margin).
    frameExtent_ = extent;
    window_.resize(InsideOf(normal_.size()));
    if (QWindow* handle = window_.windowHandle()) handle->setFramePosition(normal_.topLeft());
    return;
  }
  const QPoint position = positionKnown_ ? window_.pos() : normal_.topLeft();
  normal_ = QRect(position, window_.size() + frameExtent_);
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

void WidgetPlacement::KeepReachable() {
  std::vector<ScreenArea> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const WindowBounds bounds{normal_.left(), normal_.top(), normal_.width(), normal_.height()};
  // Where positions are unknown, only the size is the program's to fit.
  const int titleBar = positionKnown_ ? ExpectedFrame(window_).top() : 0;
  const WindowBounds reachable = ReachablePlacement(bounds, titleBar, screens);
  if (reachable.width != bounds.width || reachable.height != bounds.height) {
    normal_.setSize(QSize(reachable.width, reachable.height));
    window_.resize(InsideOf(normal_.size()));
  }
  if (positionKnown_ && (reachable.left != bounds.left || reachable.top != bounds.top)) {
    normal_.moveTo(reachable.left, reachable.top);
    window_.move(normal_.topLeft());
  }
}
