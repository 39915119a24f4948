#include <cmath>

#include <gtest/gtest.h>

#include "model/design.h"

namespace {

struct ToothCase {
  const char *Name;
  BikeDesign Design;
  int16_t Difference;
  GearExtremes Extremes;
};

TEST(ToothDifference, SpreadsOverTheSlotsInUseOnly) {
  const ToothCase cases[] = {
      {"defaults", {{0, 13, 15, 17, 20, 24, 28, 33}, {0, 52, 40, 26}, 5, 2, 27, 77, 87}, 23, {52, 40, 24, 13}},
      {"one chainring", {{0, 13, 15, 17, 20, 24, 28, 33}, {0, 52, 10, 99}, 5, 1, 27, 77, 87}, 11, {52, 52, 24, 13}},
      {"unsorted", {{0, 20, 13, 24, 17, 15, 28, 33}, {0, 40, 52, 26}, 5, 2, 27, 77, 87}, 23, {52, 40, 24, 13}},
      {"all slots", {{0, 13, 15, 17, 20, 24, 28, 33}, {0, 52, 40, 26}, 7, 3, 27, 77, 87}, 46, {52, 26, 33, 13}},
      {"three digits", {{0, 99, 10, 1, 1, 1, 1, 1}, {0, 99, 10, 0}, 2, 2, 27, 77, 87}, 178, {99, 10, 99, 10}},
      {"counts of one", {{0, 0, 15, 17, 20, 24, 28, 33}, {0, 0, 40, 26}, 1, 1, 27, 77, 87}, 0, {0, 0, 0, 0}},
  };
  for (const ToothCase &c : cases) {
    Bike = c.Design;
    Extremes = GearExtremes{-1, -1, -1, -1};
    EXPECT_EQ(ToothDifference(), c.Difference) << c.Name;
    EXPECT_EQ(Extremes.MaxFront, c.Extremes.MaxFront) << c.Name;
    EXPECT_EQ(Extremes.MinFront, c.Extremes.MinFront) << c.Name;
    EXPECT_EQ(Extremes.MaxRear, c.Extremes.MaxRear) << c.Name;
    EXPECT_EQ(Extremes.MinRear, c.Extremes.MinRear) << c.Name;
  }
}

TEST(GearInches, DividesFirstThenMultiplies) {
  ResetDesign();
  EXPECT_EQ(GearInches(40, 24), 45.0);
  EXPECT_EQ(GearInches(52, 13), 27.0 / 13 * 52);
  EXPECT_EQ(GearInches(26, 24), 29.25);
  ToothDifference();
  EXPECT_EQ(HighestGear(), 27.0 / 13 * 52); // a hair above 108
  EXPECT_GT(HighestGear(), 108.0);
  EXPECT_EQ(LowestGear(), 45.0);
}

TEST(RoadSpeed, MultipliesFirstThenDividesBy336) {
  EXPECT_EQ(RoadSpeed(45.0, 77), 10.3125);
  double gear = 27.0 / 13 * 52;
  EXPECT_EQ(RoadSpeed(gear, 77), gear * 77 / 336);
  EXPECT_GT(RoadSpeed(gear, 77), 24.75); // the order leaves it just above the half
}

TEST(Conversions, SaturateInsteadOfOverflowing) {
  EXPECT_EQ(TruncToInt(-3.4), -3);
  EXPECT_EQ(TruncToInt(3.99), 3);
  EXPECT_EQ(TruncToInt(NAN), 0);
  EXPECT_EQ(TruncToInt(INFINITY), SaturationLimit);
  EXPECT_EQ(TruncToInt(-INFINITY), -SaturationLimit);
  EXPECT_EQ(TruncToInt(1e300), SaturationLimit);
  EXPECT_EQ(RoundToInt(16.5), 17);
  EXPECT_EQ(RoundToInt(-4.5), -5);
  EXPECT_EQ(RoundToInt(-0.4), 0);
  EXPECT_EQ(RoundToInt(NAN), 0);
  EXPECT_EQ(ToInt16(40000), 32767);
  EXPECT_EQ(ToInt16(-40000), -32768);
}

} // namespace
