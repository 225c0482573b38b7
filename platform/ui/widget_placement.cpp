#include "platform/ui/widget_placement.h"

#include <QWidget>

// normalGeometry() is the window's bounds in the normal state, also while it
// is maximized or minimized.
int WidgetPlacement::Top() const {
  return window_.normalGeometry().top();
}
int WidgetPlacement::Left() const {
  return window_.normalGeometry().left();
}
int WidgetPlacement::Height() const {
  return window_.normalGeometry().height();
}
int WidgetPlacement::Width() const {
  return window_.normalGeometry().width();
}

TWindowState WidgetPlacement::WindowState() const {
  const Qt::WindowStates state = window_.windowState();
  if (state & Qt::WindowMinimized) return wsMinimized;
  if (state & Qt::WindowMaximized) return wsMaximized;
  return wsNormal;
}

void WidgetPlacement::SetTop(int value) {
  QRect bounds = window_.normalGeometry();
  bounds.moveTop(value);
  window_.setGeometry(bounds);
}

void WidgetPlacement::SetLeft(int value) {
  QRect bounds = window_.normalGeometry();
  bounds.moveLeft(value);
  window_.setGeometry(bounds);
}

void WidgetPlacement::SetHeight(int value) {
  QRect bounds = window_.normalGeometry();
  bounds.setHeight(value);
  window_.setGeometry(bounds);
}

void WidgetPlacement::SetWidth(int value) {
  QRect bounds = window_.normalGeometry();
  bounds.setWidth(value);
  window_.setGeometry(bounds);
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
