#include <vector>

#include <gtest/gtest.h>

#include "charts/speed_scale.h"
#include "model/design.h"
#include "screen_harness.h"

namespace {

struct ScaleCase {
  const char *Name;
  std::vector<int16_t> Front;
  std::vector<int16_t> Rear;
  int16_t Wheel;
  double Low;
  double High;
  SpeedScale Want;
};

TEST(ChooseSpeedScale, PicksTheRowOfTheRoundedSpeedRange) {
  const ScaleCase cases[] = {
      {"defaults (range 17)", {52, 40}, {13, 15, 17, 20, 24}, 27, 77, 87, {10, 2, 4}},
      {"77 to 95 (19; with 336 it would be 20)", {52, 40}, {13, 15, 17, 20, 24}, 27, 77, 95, {10, 2, 4}},
      {"all slots (22)", {52, 40, 26}, {13, 15, 17, 20, 24, 28, 33}, 27, 77, 87, {5, 2, 3}},
      {"all slots, first sprocket 11 (27)", {52, 40, 26}, {11, 15, 17, 20, 24, 28, 33}, 27, 77, 87, {0, 5, 5}},
      {"low above high (12)", {52, 40}, {13, 15, 17, 20, 24}, 27, 87, 77, {12, 1, 3}},
      {"low far above high (-5)", {52, 40}, {13, 15, 17, 20, 24}, 27, 129, 41, {0, 5, 5}},
      {"lowest speed on a half (10.5)", {42}, {28}, 28, 84, 96, {11, 1, 4}},
      {"range 9", {43}, {27}, 27, 47, 119, {6, 1, 4}},
      {"range 10", {58}, {18}, 26, 75, 120, {19, 1, 3}},
      {"range 12", {57}, {22}, 28, 57, 116, {12, 1, 3}},
      {"range 13", {48}, {10}, 27, 74, 111, {29, 2, 5}},
      {"range 15", {47}, {11}, 28, 43, 88, {15, 2, 5}},
      {"range 16", {57}, {16}, 27, 65, 127, {19, 2, 4}},
      {"range 19", {41}, {10}, 27, 51, 112, {17, 2, 4}},
      {"range 20", {43}, {12}, 28, 53, 125, {16, 2, 3}},
      {"range 25", {60}, {11}, 27, 55, 117, {24, 2, 3}},
      {"range 26", {56}, {10}, 27, 62, 124, {0, 5, 5}},
      {"range -1", {24}, {30}, 26, 107, 90, {0, 5, 5}},
      {"a sprocket of 0", {52, 40}, {13, 0}, 27, 77, 87, {0, 5, 5}},
      {"a wheel of 0", {52, 40}, {13, 24}, 0, 77, 87, {0, 1, 4}},
      {"wheel and sprocket of 0", {52, 40}, {0, 24}, 0, 77, 87, {0, 5, 5}},
      {"all sprockets 0", {52}, {0, 0}, 27, 77, 87, {0, 5, 5}},
  };
  for (const ScaleCase &c : cases) {
    Bike = DesignOf(c.Front, c.Rear, c.Wheel, c.Low, c.High);
    ToothDifference();
    Scale = SpeedScale{-1, -1, -1};
    ChooseSpeedScale();
    EXPECT_EQ(Scale.ScaleBase, c.Want.ScaleBase) << c.Name;
    EXPECT_EQ(Scale.ScaleStep, c.Want.ScaleStep) << c.Name;
    EXPECT_EQ(Scale.TickSpacing, c.Want.TickSpacing) << c.Name;
  }
}

} // namespace
