#pragma once
// What the settings routines need of a window: its bounds and state. Setting
// a bound moves or resizes the window at once.

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

class TWindowPlacement {
 public:
  virtual ~TWindowPlacement() = default;
  virtual int Top() const = 0;
  virtual int Left() const = 0;
  virtual int Height() const = 0;
  virtual int Width() const = 0;
  virtual TWindowState WindowState() const = 0;
  virtual void SetTop(int value) = 0;
  virtual void SetLeft(int value) = 0;
  virtual void SetHeight(int value) = 0;
  virtual void SetWidth(int value) = 0;
  virtual void SetWindowState(TWindowState state) = 0;
};
