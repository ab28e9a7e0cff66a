// A window's kept place comes back where its screen still holds it, and
// whole in view on a screen that is there otherwise.
#include "system/window_place.h"

#include <gtest/gtest.h>

namespace octaro::system {
namespace {

// A laptop's screen with a panel at the top, and a monitor to its left.
const TScreenRoom kScreens[] = {{"eDP-1", 0, 24, 1920, 1056}, {"HDMI-1", -2560, 0, 2560, 1440}};
constexpr int kFrameWidth = 2, kFrameHeight = 30;

TEST(PlacedOnScreens, KeepsWhatStillFitsAndBringsTheRestIntoView) {
  const struct {
    const char* what;
    TWindowPlace kept, placed;
  } cases[] = {
      {"where it was", {100, 200, 400, 300, "eDP-1"}, {100, 200, 400, 300, "eDP-1"}},
      {"on the monitor to the left", {-2000, 100, 600, 500, "HDMI-1"}, {-2000, 100, 600, 500, "HDMI-1"}},
      {"its screen gone: on the primary one, at the same offset where it fits",
       {-2000, 100, 600, 500, "DP-3"},
       {0, 100, 600, 500, "eDP-1"}},
      {"partly past the right edge", {1700, 200, 400, 300, "eDP-1"}, {1518, 200, 400, 300, "eDP-1"}},
      {"under the panel", {100, 0, 400, 300, "eDP-1"}, {100, 24, 400, 300, "eDP-1"}},
      {"past the bottom", {100, 1000, 400, 300, "eDP-1"}, {100, 750, 400, 300, "eDP-1"}},
      {"larger than the screen: made smaller", {0, 0, 5000, 4000, "eDP-1"}, {0, 24, 1918, 1026, "eDP-1"}},
      {"no screen named", {100, 200, 400, 300, ""}, {100, 200, 400, 300, "eDP-1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlacedOnScreens(c.kept, kScreens, kFrameWidth, kFrameHeight), c.placed);
  }
}

TEST(PlacedOnScreens, LeavesThePlaceAsItIsWithoutScreens) {
  const TWindowPlace kept{-5000, -5000, 10, 10, "gone"};
  EXPECT_EQ(PlacedOnScreens(kept, {}, kFrameWidth, kFrameHeight), kept);
}

}  // namespace
}  // namespace octaro::system
