#pragma once
// Keeping a window where the user can reach it: a placement read from the
// settings file may put its title bar beyond every screen, or make it larger
// than the screen (a file from a larger monitor, a larger scale).

#include <span>

struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const ScreenArea&) const = default;
};

// A window's frame: its outer edges, the title bar included.
struct WindowBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const WindowBounds&) const = default;
};

// How much of the title bar must lie on a screen for the user to drag it.
inline constexpr int kTitleBarGrip = 48;

// Where a window with the given frame should be, its title bar the top
// `titleBarHeight` pixels of the frame (none drawn: its top row):
// - exactly where it is when a grip's width of its title bar, however low a
//   strip of it, lies on one of the screens' usable areas and the window is
//   no larger than that screen;
// - otherwise made no larger than the screen its title bar reaches (or,
//   when it reaches none, the screen nearest to its title bar), and moved
//   the least distance that puts it wholly on that screen.
// With no screens, where it is.
WindowBounds ReachablePlacement(WindowBounds bounds, int titleBarHeight,
                                std::span<const ScreenArea> screens);
