// The power model on hills against figures worked out apart from the program,
// from P x 0.976 = v m g (sin t + 0.005 cos t) + 1/2 x 1.225 x 0.40 x v^3, and
// the gradient, power and mass as riders write them.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/bicycle.h"
#include "model/climbing.h"
#include "model/design.h"
#include "model/gear_ladder.h"
#include "model/hub_gears.h"

namespace {

// A 28-622 tyre's diameter in inches, and the gear of a pair on it.
constexpr double Wheel28x622 = (622 + 2 * 28) / 25.4;
double On622(int front, int rear) { return Wheel28x622 * front / rear; }

constexpr Rider Usual{200, 850};

TEST(Climbing, SpeedIsTheModelsRoot) {
  // v, then the 34/34 cadence on 28-622 at it (rpm = mph x 336 / gear inches).
  const struct {
    const char *Road;
    int16_t GradeTenths;
    Rider Effort;
    double MetresPerSecond, Mph, Kmh;
    int64_t Rpm;
  } cases[] = {
      {"flat", 0, Usual, 8.659805360676, 19.3714, 31.1753, 244},
      {"8%", 80, Usual, 2.695836750914, 6.0304, 9.7050, 76},
      {"12% loaded touring", 120, {200, 1300}, 1.230815163269, 2.7533, 4.4309, 35},
      {"30%", 300, Usual, 0.801075255124, 1.7920, 2.8839, 23},
      {"8% at 2000 W", 80, {2000, 850}, 15.274894655428, 34.1690, 54.9896, 430},
      {"flat at 20 W", 0, {20, 850}, 3.036956665724, 6.7935, 10.9330, 86},
      {"30% at 20 W with 300 kg", 300, {20, 3000}, 0.022711782934, 0.05081, 0.08176, 1},
      {"flat at 2000 W with 20 kg", 0, {2000, 200}, 19.905949342775, 44.5283, 71.6614, 561},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Road);
    double v = ClimbingSpeed(c.GradeTenths, c.Effort);
    EXPECT_NEAR(c.MetresPerSecond, v, 1e-9);
    EXPECT_NEAR(c.Mph, MphOfSpeed(v), 5e-5);
    EXPECT_NEAR(c.Kmh, KmhOfSpeed(v), 5e-5);
    int64_t rpm = -1;
    ASSERT_TRUE(CadenceAtSpeed(On622(34, 34), v, &rpm));
    EXPECT_EQ(c.Rpm, rpm);
  }
}

// 50,34 x 11-34 on 28-622, cadence 77-87, up 8% at 200 W with 85 kg.
TEST(Climbing, TheLowGearOfACompactDoubleUpEightPercent) {
  double v = ClimbingSpeed(80, Usual);
  EXPECT_NEAR(6.0304, MphOfSpeed(v), 5e-5);
  EXPECT_NEAR(9.7050, KmhOfSpeed(v), 5e-5);
  int64_t rpm = 0;
  ASSERT_TRUE(CadenceAtSpeed(On622(34, 34), v, &rpm));
  EXPECT_EQ(76, rpm); // 75.91
  EXPECT_NEAR(26.3145, GearForCadence(v, 77), 5e-5);
  Steepest steepest = SteepestGradient(On622(34, 34), 77, Usual);
  EXPECT_EQ(SteepestKind::Found, steepest.Kind);
  EXPECT_NEAR(7.8694, steepest.Percent, 5e-5);
}

TEST(Climbing, SteepestGradientUpToThirtyPercent) {
  const struct {
    const char *Gear;
    double Inches, Cadence;
    Rider Effort;
    SteepestKind Kind;
    double Percent;
  } cases[] = {
      {"34/34 at 77 rpm", On622(34, 34), 77, Usual, SteepestKind::Found, 7.8694},
      {"34/34 at 41 rpm, 300 W", On622(34, 34), 41, {300, 850}, SteepestKind::Found, 24.2593},
      {"34/34 at 41 rpm, 350 W", On622(34, 34), 41, {350, 850}, SteepestKind::Found, 28.7170},
      {"34/34 at 77 rpm, 20 W", On622(34, 34), 77, {20, 850}, SteepestKind::Found, 0.1365},
      {"loaded, 34/34 at 70 rpm, 150 W", On622(34, 34), 70, {150, 1300}, SteepestKind::Found,
       4.0041},
      // 12.43 m/s: the air alone takes 470 W.
      {"50/11 at 77 rpm", On622(50, 11), 77, Usual, SteepestKind::DownhillOnly, 0},
      {"34/34 at 41 rpm, 500 W", On622(34, 34), 41, {500, 850}, SteepestKind::AboveLimit, 0},
      {"22/51 at 41 rpm, 500 W", On622(22, 51), 41, {500, 850}, SteepestKind::AboveLimit, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Gear);
    Steepest steepest = SteepestGradient(c.Inches, c.Cadence, c.Effort);
    EXPECT_EQ(c.Kind, steepest.Kind);
    EXPECT_NEAR(c.Percent, steepest.Percent, 5e-5);
  }
}

TEST(Climbing, AHubsLowestGearClimbsThroughItsRatio) {
  Bicycle bike = BicycleOf(BuiltInDesign());
  bike.FrontTeeth[1] = 38;
  bike.FrontCount = 1;
  bike.RearTeeth[1] = 16;
  bike.RearCount = 1;
  bike.RoadWheel = WheelOfInches(26);
  ASSERT_TRUE(FindHub("aw-3", &bike.Hub));
  GearLadder ladder = BuildGearLadder(bike, DefaultChainstayMm, DefaultMaxAngleTenths);
  const LadderGear &lowest = ladder.Gears.front();
  EXPECT_EQ(1, lowest.HubGear);
  double inches = InchesOf(bike, lowest); // 26 x 38 / 16 x 0.75 = 46.3125
  int64_t rpm = 0;
  ASSERT_TRUE(CadenceAtSpeed(inches, ClimbingSpeed(80, Usual), &rpm));
  EXPECT_EQ(44, rpm); // 43.75
  Steepest steepest = SteepestGradient(inches, 77, Usual);
  EXPECT_EQ(SteepestKind::Found, steepest.Kind);
  EXPECT_NEAR(3.7771, steepest.Percent, 5e-5);
}

TEST(Climbing, AGearOfNoLengthHasNoCadence) {
  int64_t rpm = 12345;
  EXPECT_FALSE(CadenceAtSpeed(0, ClimbingSpeed(80, Usual), &rpm));
  EXPECT_EQ(12345, rpm);
  EXPECT_EQ(SteepestKind::AboveLimit, SteepestGradient(0, 77, Usual).Kind);
}

using Reader = ClimbReading (*)(const std::string &, int16_t *);

struct ReadCase {
  const char *Given;
  ClimbReading Reading;
  int16_t Value;
};

void ExpectReadings(Reader read, const std::vector<ReadCase> &cases) {
  for (const ReadCase &c : cases) {
    SCOPED_TRACE(c.Given);
    int16_t value = -1;
    EXPECT_EQ(c.Reading, read(c.Given, &value));
    EXPECT_EQ(c.Reading == ClimbReading::Read ? c.Value : -1, value);
  }
}

TEST(ClimbValues, ReadsGradients) {
  ExpectReadings(ReadGrade, {
                                {"8", ClimbReading::Read, 80},
                                {"8%", ClimbReading::Read, 80},
                                {"8.5%", ClimbReading::Read, 85},
                                {"8.5", ClimbReading::Read, 85},
                                {"0", ClimbReading::Read, 0},
                                {"30", ClimbReading::Read, 300},
                                {"30.0%", ClimbReading::Read, 300},
                                {"012.3", ClimbReading::Read, 123},
                                {"", ClimbReading::Empty, 0},
                                {"%", ClimbReading::NotANumber, 0},
                                {"8%%", ClimbReading::NotANumber, 0},
                                {"%8", ClimbReading::NotANumber, 0},
                                {"8,5", ClimbReading::NotANumber, 0},
                                {"8,5%", ClimbReading::NotANumber, 0},
                                {"steep", ClimbReading::NotANumber, 0},
                                {"-1", ClimbReading::NotANumber, 0},
                                {"+8", ClimbReading::NotANumber, 0},
                                {" 8", ClimbReading::NotANumber, 0},
                                {"8 %", ClimbReading::NotANumber, 0},
                                {".5", ClimbReading::NotANumber, 0},
                                {"8.", ClimbReading::NotANumber, 0},
                                {"8.25", ClimbReading::TooManyDecimals, 0},
                                {"8.25%", ClimbReading::TooManyDecimals, 0},
                                {"30.1", ClimbReading::OutOfRange, 0},
                                {"31%", ClimbReading::OutOfRange, 0},
                                {"99999999999999999999", ClimbReading::OutOfRange, 0},
                            });
}

TEST(ClimbValues, ReadsPowers) {
  ExpectReadings(ReadPower, {
                                {"200", ClimbReading::Read, 200},
                                {"20", ClimbReading::Read, 20},
                                {"2000", ClimbReading::Read, 2000},
                                {"0350", ClimbReading::Read, 350},
                                {"", ClimbReading::Empty, 0},
                                {"19", ClimbReading::OutOfRange, 0},
                                {"2001", ClimbReading::OutOfRange, 0},
                                {"0", ClimbReading::OutOfRange, 0},
                                {"99999999999999999999", ClimbReading::OutOfRange, 0},
                                {"200.5", ClimbReading::TooManyDecimals, 0},
                                {"200.0", ClimbReading::TooManyDecimals, 0},
                                {"200,5", ClimbReading::NotANumber, 0},
                                {"200W", ClimbReading::NotANumber, 0},
                                {"200%", ClimbReading::NotANumber, 0},
                                {"-200", ClimbReading::NotANumber, 0},
                                {"lots", ClimbReading::NotANumber, 0},
                            });
}

TEST(ClimbValues, ReadsMasses) {
  ExpectReadings(ReadMass, {
                               {"85", ClimbReading::Read, 850},
                               {"85.5", ClimbReading::Read, 855},
                               {"20", ClimbReading::Read, 200},
                               {"300", ClimbReading::Read, 3000},
                               {"300.0", ClimbReading::Read, 3000},
                               {"", ClimbReading::Empty, 0},
                               {"19.9", ClimbReading::OutOfRange, 0},
                               {"300.1", ClimbReading::OutOfRange, 0},
                               {"99999999999999999999", ClimbReading::OutOfRange, 0},
                               {"85.25", ClimbReading::TooManyDecimals, 0},
                               {"85,5", ClimbReading::NotANumber, 0},
                               {"85kg", ClimbReading::NotANumber, 0},
                               {"85%", ClimbReading::NotANumber, 0},
                               {"-85", ClimbReading::NotANumber, 0},
                               {"heavy", ClimbReading::NotANumber, 0},
                           });
}

} // namespace
