// The figures the outputs are written from, worked out by hand on the
// built-in design (52,40 x 13,15,17,20,24 on 27 inches at 77-87 rpm): every
// pair's gear, the ladder's summary, the gear nearest a cadence for a speed,
// the pair below a hub maker's least ratio, the change between two designs.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "model/gear_figures.h"

namespace {

Bicycle BuiltIn() { return BicycleOf(BuiltInDesign()); }

LadderQuestion Plain() {
  LadderQuestion question{};
  question.MaxAngleTenths = DefaultMaxAngleTenths;
  return question;
}

TEST(GearFigures, EveryPairThroughEveryHubGearInSlotOrder) {
  Bicycle bike = BuiltIn();
  bike.RearTeeth[2] = 0;
  ASSERT_TRUE(FindHub("aw-3", &bike.Hub));
  std::vector<PairGear> gears = EveryPairGear(bike, 170);
  ASSERT_EQ(gears.size(), 30u);
  // 52/13 through 0.75: 27 / 13 x 52 x 0.75 = 81 in, 81 x 77 / 336 mph.
  EXPECT_EQ(gears[0].HubGear, 1);
  EXPECT_DOUBLE_EQ(gears[0].Inches, 81);
  EXPECT_DOUBLE_EQ(gears[0].MphLow, 81.0 * 77 / 336);
  EXPECT_DOUBLE_EQ(gears[0].Gain, 81 * 25.4 / 340);
  EXPECT_EQ(gears[2].HubGear, 3);
  // A sprocket of 0 teeth has no gear.
  EXPECT_EQ(gears[3].Rear, 0);
  EXPECT_FALSE(std::isfinite(gears[3].DevelopmentM));
  EXPECT_EQ(gears[29].Front, 40);
  EXPECT_EQ(gears[29].Rear, 24);
}

TEST(GearFigures, TheLaddersSummaryAndTheGearNearestTheMiddleForASpeed) {
  LadderQuestion question = Plain();
  question.ForSpeedWanted = true;
  question.ForSpeedMph = 20;
  LadderFigures figures = LadderFiguresOf(BuiltIn(), question);
  ASSERT_EQ(figures.Gears.size(), 10u);
  EXPECT_EQ(figures.RangePercent, 240);
  EXPECT_EQ(figures.AverageStepTenths, 102);
  EXPECT_DOUBLE_EQ(figures.SlowestMph, 45.0 * 77 / 336);
  EXPECT_DOUBLE_EQ(figures.TopMph, 108.0 * 87 / 336);
  // 20 mph wants 81.4 rpm in 52/17 and 80.9 in 40/13, both 81: as near the
  // middle of 82 as each other, the lower gear is taken.
  EXPECT_EQ(figures.DoubledMiddle, 164);
  ASSERT_EQ(figures.NearestForSpeed, 6);
  EXPECT_EQ(figures.Ladder.Gears[6].Front, 52);
  EXPECT_EQ(figures.Ladder.Gears[6].Rear, 17);
  EXPECT_EQ(figures.Gears[6].ForSpeedRpm, 81);
  EXPECT_EQ(figures.Gears[7].ForSpeedRpm, 81);
  EXPECT_FALSE(figures.BelowMinimum);
  EXPECT_EQ(LadderFiguresOf(BuiltIn(), Plain()).NearestForSpeed, -1);
}

TEST(GearFigures, ThePairBelowTheHubMakersLeastRatio) {
  Bicycle bike = BuiltIn();
  bike.FrontCount = 1;
  bike.FrontTeeth[1] = 36;
  bike.RearCount = 2;
  bike.RearTeeth[1] = 18;
  bike.RearTeeth[2] = 20;
  ASSERT_TRUE(FindHub("rohloff-14", &bike.Hub));
  LadderFigures figures = LadderFiguresOf(bike, Plain());
  ASSERT_TRUE(figures.BelowMinimum);
  EXPECT_EQ(figures.LowestBelowMinimum.Above, 36);
  EXPECT_EQ(figures.LowestBelowMinimum.Below, 20);
}

TEST(GearFigures, TheClimbInTheLowestGear) {
  LadderQuestion question = Plain();
  question.ClimbWanted = true;
  question.ClimbGradeTenths = 80;
  question.Climber = Rider{200, 850};
  question.ClimbCadence = 77;
  LadderFigures figures = LadderFiguresOf(BuiltIn(), question);
  double speed = ClimbingSpeed(80, question.Climber);
  int64_t rpm = 0;
  ASSERT_TRUE(CadenceAtSpeed(45, speed, &rpm));
  EXPECT_TRUE(figures.Climb.LowestTurns);
  EXPECT_EQ(figures.Climb.LowestRpm, rpm);
  EXPECT_EQ(figures.Gears[0].ClimbRpm, rpm);
  EXPECT_DOUBLE_EQ(figures.Climb.GearForCadence, GearForCadence(speed, 77));
  EXPECT_EQ(figures.Climb.LowestSteepest.Percent,
            SteepestGradient(45, 77, question.Climber).Percent);
  // A gear of no length turns at no cadence and holds no gradient.
  EXPECT_FALSE(ClimbFiguresOf(80, question.Climber, 77, 0).LowestTurns);
}

TEST(GearFigures, ChangesAreExactOnEqualWheelsAndFromTheDiametersOtherwise) {
  Bicycle from = BuiltIn(), to = BuiltIn();
  to.FrontTeeth[2] = 30;
  LadderFigures a = LadderFiguresOf(from, Plain()), b = LadderFiguresOf(to, Plain());
  int64_t tenths = 0;
  // 30/24 over 40/24: -25%; the highest gear, 52/13, stays.
  ASSERT_TRUE(GearChangeTenths(from, a, to, b, false, &tenths));
  EXPECT_EQ(tenths, -250);
  ASSERT_TRUE(GearChangeTenths(from, a, to, b, true, &tenths));
  EXPECT_EQ(tenths, 0);
  // A wheel of a tyre size has no exact ratio to 27 inches: the inches decide.
  Wheel wheel{};
  ASSERT_EQ(ReadWheel("700x25c", &wheel), WheelReading::Read);
  to.RoadWheel = wheel;
  b = LadderFiguresOf(to, Plain());
  ASSERT_TRUE(GearChangeTenths(from, a, to, b, true, &tenths));
  EXPECT_EQ(tenths, RoundToInt((b.Gears.back().Inches / 108 - 1) * 1000));
  // None without gears on either side, or from a wheel of 0.
  Bicycle none = BuiltIn();
  none.FrontTeeth[1] = none.FrontTeeth[2] = 0;
  EXPECT_FALSE(GearChangeTenths(from, a, none, LadderFiguresOf(none, Plain()), true, &tenths));
  from.RoadWheel.Diameter = 0;
  EXPECT_FALSE(GearChangeTenths(from, LadderFiguresOf(from, Plain()), to, b, true, &tenths));
}

} // namespace
