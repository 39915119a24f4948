// Whole design screens through the real program: the panel with the chart of
// each mode, with the built-in design and with every slot in use.
#include <gtest/gtest.h>

#include "screen_harness.h"

namespace {

struct ScreenCase {
  std::vector<KeyPiece> Keys;
  const char *Screen;
  long Bells;
};

TEST(DesignScreen, EveryModeWithTheDefaultsAndWithAllSlotsInUse) {
  const ScreenCase cases[] = {
      {{"g"}, "default-gear", 1},
      {{"s77\r87\r"}, "default-speed", 1},
      {{"c77\r87\r"}, "default-cadence", 1},
      // Up, 3 chainrings, Right, 7 sprockets: the cursor stays on the rear count.
      {{"g", Up, "3", Right, "7"}, "all-slots-gear", 1},
      {{"s77\r87\r", Up, "3", Right, "7"}, "all-slots-speed", 1},
      {{"c77\r87\r", Up, "3", Right, "7"}, "all-slots-cadence", 1},
  };
  for (const ScreenCase &c : cases) {
    const Snapshot &shot = RunScript(c.Keys);
    EXPECT_TRUE(ScreenIs(shot, LoadScreen(c.Screen)));
    EXPECT_EQ(shot.Bells, c.Bells) << c.Screen; // the menu's own
  }
}

} // namespace
