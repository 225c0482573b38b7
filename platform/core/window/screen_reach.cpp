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
  return std::max<std::int64_t>(0, std::min(a.to, b.to) - std::max(a.from, b.from));
}

std::int64_t Gap(Span a, Span b) {
  return std::max<std::int64_t>({0, a.from - b.to, b.from - a.to});
}

Span Across(const ScreenArea& screen) {
  return {screen.left, std::int64_t{screen.left} + screen.width};
}
Span Down(const ScreenArea& screen) {
  return {screen.top, std::int64_t{screen.top} + screen.height};
}

int Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
  return static_cast<int>(std::clamp(value, low, std::max(low, high)));
}

}  // namespace

WindowOrigin ReachableOrigin(WindowOrigin origin, int width, std::span<const ScreenArea> screens) {
  const Span titleAcross{origin.left, std::int64_t{origin.left} + std::max(width, 1)};
  const Span titleDown{origin.top, std::int64_t{origin.top} + kTitleBarHeight};
  const std::int64_t grip =
      std::min<std::int64_t>(kTitleBarGrip, titleAcross.to - titleAcross.from);
  const ScreenArea* nearest = nullptr;
  std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
  for (const ScreenArea& screen : screens) {
    if (Overlap(titleAcross, Across(screen)) >= grip && Overlap(titleDown, Down(screen)) > 0) {
      return origin;
    }
    const std::int64_t distance = Gap(titleAcross, Across(screen)) + Gap(titleDown, Down(screen));
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &screen;
    }
  }
  if (nearest == nullptr) return origin;
  return WindowOrigin{
      .left = Clamp(origin.left, nearest->left, Across(*nearest).to - width),
      .top = Clamp(origin.top, nearest->top, Down(*nearest).to - kTitleBarHeight),
  };
}
