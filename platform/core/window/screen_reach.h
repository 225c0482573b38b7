#pragma once
// Keeping a window's title bar where the user can reach it: a placement
// read from the settings file may put it beyond every screen.

#include <span>

struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const ScreenArea&) const = default;
};

struct WindowOrigin {
  int left = 0;
  int top = 0;

  bool operator==(const WindowOrigin&) const = default;
};

// The strip along the top of a window that counts as its title bar.
inline constexpr int kTitleBarHeight = 30;
// How much of the title bar must lie on a screen for the user to drag it.
inline constexpr int kTitleBarGrip = 48;

// Where a window of the given width whose frame starts at `origin` should
// be: where it is when a grip's width of its title bar, however low a strip
// of it, lies on one of the screens' usable areas; otherwise moved the least distance into the
// screen nearest to its title bar, so that its title bar lies wholly on that screen (its left edge
// on the screen's left edge when it is wider). With no screens, where it is.
WindowOrigin ReachableOrigin(WindowOrigin origin, int width, std::span<const ScreenArea> screens);
