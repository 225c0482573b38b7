#pragma once
// A top-level widget seen as the settings routines see a window. Top and Left
// place the window's frame; Height and Width are its outer size, the frame
// included. The frame the window manager adds is unknown until the window is
// shown (and may come later still): when it becomes known, the inside is
// made smaller by it, so the outer size stays what was set.
//
// The bounds are those of the normal state: they are followed while the
// window is neither maximized nor minimized and kept while it is. Where the
// platform cannot report a window's position (Wayland), Top and Left stay
// what they were set to; the size is still followed.

#include <QObject>
#include <QRect>

#include "platform/core/window/window_placement.h"

class QWidget;

class WidgetPlacement : public QObject, public TWindowPlacement {
 public:
  explicit WidgetPlacement(QWidget& window);

  int Top() const override { return normal_.top(); }
  int Left() const override { return normal_.left(); }
  int Height() const override { return normal_.height(); }
  int Width() const override { return normal_.width(); }
  TWindowState WindowState() const override;
  void SetTop(int value) override;
  void SetLeft(int value) override;
  void SetHeight(int value) override;
  void SetWidth(int value) override;
  void SetWindowState(TWindowState state) override;

  // Moves the window onto the nearest screen when its title bar (the frame's
  // top edge, as the desktop draws it) lies where the user cannot reach it,
  // and fits it to the screen when it is larger (see ReachablePlacement).
  // Where positions are unknown, only the size is fitted.
  void KeepReachable();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow();
  // The window's size inside a frame of the given outer size.
  QSize InsideOf(QSize outer) const;

  QWidget& window_;
  QRect normal_;         // the frame's position and outer size
  QSize frameExtent_{};  // how much the frame adds, as last seen
  const bool positionKnown_;
};
