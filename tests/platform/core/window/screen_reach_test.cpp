#include "platform/core/window/screen_reach.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two screens side by side, the right one lower and smaller.
const std::vector<ScreenArea> kScreens = {{0, 0, 1920, 1080}, {1920, 200, 1280, 800}};

TEST(ReachableOrigin, MovesOnlyATitleBarThatCannotBeReached) {
  const struct {
    const char* name;
    WindowOrigin origin;
    int width;
    WindowOrigin expected;
  } rows[] = {
      {"on the first screen", {100, 100}, 640, {100, 100}},
      {"mostly off to the left, a grip still on", {-590, 10}, 640, {-590, 10}},
      {"partly below, half the title bar still on", {100, 1065}, 640, {100, 1065}},
      {"partly above, a strip of the title bar still on", {100, -20}, 640, {100, -20}},
      {"just above, the title bar wholly off", {100, -30}, 640, {100, 0}},
      {"on the second screen", {2000, 300}, 640, {2000, 300}},
      {"far up and right", {99999999, -99999999}, 640, {2560, 200}},
      {"far down and left", {-99999999, 99999999}, 640, {0, 1050}},
      {"extremes of a 32-bit value", {2147483647, -2147483647 - 1}, 640, {2560, 200}},
      {"above the lower screen, nearer to it", {2500, 50}, 640, {2500, 200}},
      {"wider than the screen it is moved to", {-5000, 100}, 3000, {0, 100}},
      {"only a sliver left of the title bar", {-620, 100}, 640, {0, 100}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ReachableOrigin(row.origin, row.width, kScreens), row.expected) << row.name;
  }
}

TEST(ReachableOrigin, WithoutScreensLeavesTheWindowWhereItIs) {
  EXPECT_EQ(ReachableOrigin({-99999, 5}, 640, {}), (WindowOrigin{-99999, 5}));
}

}  // namespace
