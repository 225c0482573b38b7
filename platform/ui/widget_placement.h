#pragma once
// A top-level widget seen as the settings routines see a window. Bounds are
// the window's area without the frame that the window manager adds, so that
// what is saved reads back to the same window whatever the frame.

#include "platform/core/window_placement.h"

class QWidget;

class WidgetPlacement : public TWindowPlacement {
 public:
  explicit WidgetPlacement(QWidget& window) : window_(window) {}

  int Top() const override;
  int Left() const override;
  int Height() const override;
  int Width() const override;
  TWindowState WindowState() const override;
  void SetTop(int value) override;
  void SetLeft(int value) override;
  void SetHeight(int value) override;
  void SetWidth(int value) override;
  void SetWindowState(TWindowState state) override;

 private:
  QWidget& window_;
};
