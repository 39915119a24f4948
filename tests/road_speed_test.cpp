// Speeds a rider names: values good and bad and what is wrong with them, the speed in mph and as text, and the cadence a gear needs.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "model/design.h"
#include "model/road_speed.h"

namespace {

TEST(RiderSpeed, ReadsSpeedsInEitherUnitOrTheDefault) {
  const struct {
    const char *Given;
    SpeedUnit Default;
    int Tenths;
    SpeedUnit Unit;
    const char *Text;
  } cases[] = {
      {"30", SpeedUnit::Kmh, 300, SpeedUnit::Kmh, "30 km/h"},
      {"30", SpeedUnit::Mph, 300, SpeedUnit::Mph, "30 mph"},
      {"30kmh", SpeedUnit::Mph, 300, SpeedUnit::Kmh, "30 km/h"},
      {"30KMH", SpeedUnit::Mph, 300, SpeedUnit::Kmh, "30 km/h"},
      {"18.5mph", SpeedUnit::Kmh, 185, SpeedUnit::Mph, "18.5 mph"},
      {"18.5Mph", SpeedUnit::Kmh, 185, SpeedUnit::Mph, "18.5 mph"},
      {"1", SpeedUnit::Mph, 10, SpeedUnit::Mph, "1 mph"},
      {"1.0", SpeedUnit::Mph, 10, SpeedUnit::Mph, "1 mph"},
      {"150", SpeedUnit::Kmh, 1500, SpeedUnit::Kmh, "150 km/h"},
      {"150.0kmh", SpeedUnit::Mph, 1500, SpeedUnit::Kmh, "150 km/h"},
      {"0030.2", SpeedUnit::Mph, 302, SpeedUnit::Mph, "30.2 mph"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Given);
    RiderSpeed speed{};
    ASSERT_EQ(SpeedReading::Read, ReadSpeed(c.Given, c.Default, &speed));
    EXPECT_EQ(c.Tenths, speed.Tenths);
    EXPECT_EQ(c.Unit, speed.Unit);
    EXPECT_EQ(c.Text, SpeedText(speed));
  }
}

TEST(RiderSpeed, RefusesBadSpeedsSayingWhy) {
  const struct {
    const char *Given;
    SpeedReading Found;
  } cases[] = {
      {"0", SpeedReading::OutOfRange},
      {"0.9kmh", SpeedReading::OutOfRange},
      {"150.1", SpeedReading::OutOfRange},
      {"99999999999999999999999mph", SpeedReading::OutOfRange},
      {"150.05", SpeedReading::TooManyDecimals},
      {"30.25kmh", SpeedReading::TooManyDecimals},
      {"30knots", SpeedReading::UnknownUnit},
      {"30 kmh", SpeedReading::UnknownUnit},
      {"30km/h", SpeedReading::UnknownUnit},
      {"30kmhmph", SpeedReading::UnknownUnit},
      {"kmh", SpeedReading::NotASpeed},
      {"-5", SpeedReading::NotASpeed},
      {"30.", SpeedReading::NotASpeed},
      {".5", SpeedReading::NotASpeed},
      {"1.2.3", SpeedReading::NotASpeed},
      {"", SpeedReading::Empty},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Given);
    RiderSpeed speed{300, SpeedUnit::Kmh};
    EXPECT_EQ(c.Found, ReadSpeed(c.Given, SpeedUnit::Mph, &speed));
    EXPECT_EQ(300, speed.Tenths) << "a refused value leaves the speed as it was";
  }
}

TEST(RiderSpeed, InMilesPerHour) {
  EXPECT_EQ(18.5, SpeedMph(RiderSpeed{185, SpeedUnit::Mph}));
  // Back through the program's own conversion to the figure written.
  double mph = SpeedMph(RiderSpeed{300, SpeedUnit::Kmh});
  EXPECT_NEAR(18.6411, mph, 0.0001);
  EXPECT_DOUBLE_EQ(30.0, KilometresPerHour(mph));
}

TEST(RiderSpeed, CadenceForSpeedRoundsHalvesAwayFromZero) {
  const struct {
    double GearInches;
    double Mph;
    int64_t Rpm;
  } cases[] = {
      {64, 10, 53},   // 52.5
      {64, 2, 11},    // 10.5
      {128, 1, 3},    // 2.625
      {64, 9.9, 52},  // 51.975
      {80, 10, 42},   // exactly
      {96, 10, 35},   // exactly
      {336, 0.5, 1},  // 0.5
      {-64, 10, -53}, // -52.5: away from zero
      {0, 10, SaturationLimit},
      {std::numeric_limits<double>::infinity(), 10, 0},
      {std::nan(""), 10, 0},
      {64, std::nan(""), 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.GearInches) + " in at " + std::to_string(c.Mph) + " mph");
    EXPECT_EQ(c.Rpm, CadenceForSpeed(c.GearInches, c.Mph));
  }
  // Halves that the reals miss: 14 mph on 48/25 x 28 inches is 87.5 exactly, and
  // 6.5 mph on 24/11 x 26 is 38.5; both come out a hair below in doubles.
  EXPECT_EQ(88, CadenceForSpeed(28.0 / 25 * 48, 14));
  EXPECT_EQ(39, CadenceForSpeed(26.0 / 11 * 24, 6.5));
  // 50/17 on a 28-622 wheel (26.69 in) is 78.51 in; 30 km/h there needs 79.8 rpm.
  double gear = (622 + 2 * 28) / 25.4 / 17 * 50;
  EXPECT_EQ(80, CadenceForSpeed(gear, SpeedMph(RiderSpeed{300, SpeedUnit::Kmh})));
}

} // namespace
