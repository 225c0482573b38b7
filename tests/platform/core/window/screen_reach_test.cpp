/*
 * Checks ReachablePlacement against two screens. A window keeps its bounds while some row of its
 * title bar lies on a screen. Otherwise it is moved onto the nearest screen. It is shrunk only in
 * a dimension that is larger than that screen. PrintTo lets a failing row print its bounds
 * readably.
 */
#include "platform/core/window/screen_reach.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// How a failing row shows its bounds (found by GoogleTest beside the type).
void PrintTo(const WindowBounds& b, std::ostream* out) {
  *out << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

namespace {

// Two screens side by side, the right one lower and smaller.
const std::vector<ScreenArea> kScreens = {{0, 0, 1920, 1080}, {1920, 200, 1280, 800}};

// Worked edges: at top -20 an 18-pixel bar covers rows -20 to -3, all above 0, so it moves to 0.
// At -17 it covers row 0 and stays. With a titleBar of 0, the window's top row decides. Far up and
// right ends at 3200-640=2560 on the second screen's top 200. Far down and left ends at
// 1080-480=600. A window 50 pixels on screen stays, while one 20 pixels on moves to 0.
TEST(ReachablePlacement, MovesOnlyATitleBarThatCannotBeReachedAndFitsOnlyWhatIsTooLarge) {
  const struct {
    const char* name;
    WindowBounds bounds;
    int titleBar;
    WindowBounds expected;
  } rows[] = {
      {"on the first screen", {100, 100, 640, 480}, 30, {100, 100, 640, 480}},
      {"mostly off to the left, a grip still on", {-590, 10, 640, 480}, 30, {-590, 10, 640, 480}},
      {"partly below, half the title bar still on",
       {100, 1065, 640, 480},
       30,
       {100, 1065, 640, 480}},
      {"20 above, a strip of a 30-pixel bar still on",
       {100, -20, 640, 480},
       30,
       {100, -20, 640, 480}},
      {"20 above, an 18-pixel bar wholly off", {100, -20, 640, 480}, 18, {100, 0, 640, 480}},
      {"17 above, a row of an 18-pixel bar still on",
       {100, -17, 640, 480},
       18,
       {100, -17, 640, 480}},
      {"18 above, an 18-pixel bar just off", {100, -18, 640, 480}, 18, {100, 0, 640, 480}},
      {"no bar drawn, its top row above", {100, -1, 640, 480}, 0, {100, 0, 640, 480}},
      {"no bar drawn, its top row on", {100, 0, 640, 480}, 0, {100, 0, 640, 480}},
      {"on the second screen", {2000, 300, 640, 480}, 30, {2000, 300, 640, 480}},
      {"far up and right", {99999999, -99999999, 640, 480}, 30, {2560, 200, 640, 480}},
      {"far down and left", {-99999999, 99999999, 640, 480}, 30, {0, 600, 640, 480}},
      {"extremes of a 32-bit value",
       {2147483647, -2147483647 - 1, 640, 480},
       30,
       {2560, 200, 640, 480}},
      {"above the lower screen, nearer to it", {2500, 50, 640, 480}, 30, {2500, 200, 640, 480}},
      {"only a sliver left of the title bar", {-620, 100, 640, 480}, 30, {0, 100, 640, 480}},
      {"wider than the screen it is moved to", {-5000, 100, 3000, 480}, 30, {0, 100, 1920, 480}},
      {"larger than the screen it stands on", {10, 10, 3000, 2000}, 30, {0, 0, 1920, 1080}},
      {"taller than the screen alone", {100, 100, 640, 1500}, 30, {100, 0, 640, 1080}},
      {"larger than the second screen, its bar on it",
       {2000, 300, 1500, 900},
       30,
       {1920, 200, 1280, 800}},
      {"as large as the screen", {0, 0, 1920, 1080}, 30, {0, 0, 1920, 1080}},
  };
  // The row's name is streamed with each failure so the failing case can be identified.
  for (const auto& row : rows) {
    EXPECT_EQ(ReachablePlacement(row.bounds, row.titleBar, kScreens), row.expected) << row.name;
  }
}

// With an empty list of screens there is nowhere to move the window, so even far-off, oversized
// bounds come back unchanged.
TEST(ReachablePlacement, WithoutScreensLeavesTheWindowAsItIs) {
  EXPECT_EQ(ReachablePlacement({-99999, 5, 9000, 9000}, 30, {}),
            (WindowBounds{-99999, 5, 9000, 9000}));
}

}  // namespace
