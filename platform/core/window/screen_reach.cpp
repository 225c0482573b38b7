/*
 * Keeps a window's frame reachable by finding a home screen for its title bar. HomeScreen takes
 * the first screen that holds a grip's width and at least one row of the title bar. Failing that,
 * it takes the screen with the smallest summed horizontal and vertical gap. ReachablePlacement
 * then returns the bounds unchanged, or shrinks them to that screen and clamps their corner into
 * it.
 */
#include "platform/core/window/screen_reach.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Coordinates widened, as stored values can be anything a 32-bit integer
// holds.
struct Span {
  std::int64_t from;
  std::int64_t to;  // one past the end
};

std::int64_t Overlap(Span a, Span b) {
  // Spans [0,100) and [60,200) overlap by 40; disjoint spans give 0.
  return std::max<std::int64_t>(0, std::min(a.to, b.to) - std::max(a.from, b.from));
}

std::int64_t Gap(Span a, Span b) {
  // Spans [0,100) and [150,200) are 50 apart; overlapping spans give 0.
  return std::max<std::int64_t>({0, a.from - b.to, b.from - a.to});
}

Span Across(const ScreenArea& screen) {
  return {screen.left, std::int64_t{screen.left} + screen.width};
}
Span Down(const ScreenArea& screen) {
  return {screen.top, std::int64_t{screen.top} + screen.height};
}

int Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
  // high is raised to low so that std::clamp never receives an inverted range, which it does not
  // allow.
  return static_cast<int>(std::clamp(value, low, std::max(low, high)));
}

// The screen whose usable area holds a grip of the title bar, or failing
// that the screen nearest to it; null with no screens.
const ScreenArea* HomeScreen(const WindowBounds& bounds, int titleBarHeight,
                             std::span<const ScreenArea> screens, bool& reached) {
  // Width and height are raised to at least 1, so a zero-sized or negative frame still has a title
  // strip to test.
  const Span titleAcross{bounds.left, std::int64_t{bounds.left} + std::max(bounds.width, 1)};
  const Span titleDown{bounds.top, std::int64_t{bounds.top} + std::max(titleBarHeight, 1)};
  const std::int64_t grip =
      std::min<std::int64_t>(kTitleBarGrip, titleAcross.to - titleAcross.from);
  const ScreenArea* nearest = nullptr;
  std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
  for (const ScreenArea& screen : screens) {
    if (Overlap(titleAcross, Across(screen)) >= grip && Overlap(titleDown, Down(screen)) > 0) {
      reached = true;
      return &screen;
    }
    const std::int64_t distance = Gap(titleAcross, Across(screen)) + Gap(titleDown, Down(screen));
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &screen;
    }
  }
  reached = false;
  return nearest;
}

}  // namespace

WindowBounds ReachablePlacement(WindowBounds bounds, int titleBarHeight,
                                std::span<const ScreenArea> screens) {
  bool reached = false;
  const ScreenArea* home = HomeScreen(bounds, titleBarHeight, screens, reached);
  if (home == nullptr) return bounds;
  if (reached && bounds.width <= home->width && bounds.height <= home->height) return bounds;
  const int width = std::min(bounds.width, home->width);
  const int height = std::min(bounds.height, home->height);
  return WindowBounds{
      .left = Clamp(bounds.left, home->left, Across(*home).to - width),
      .top = Clamp(bounds.top, home->top, Down(*home).to - height),
      .width = width,
      .height = height,
  };
}
