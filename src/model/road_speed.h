// Road speeds a rider names: the unit text outputs lead with, a speed as
// written, and the cadence a gear needs for a speed.
#pragma once

#include <cstdint>
#include <string>

enum class SpeedUnit { Mph, Kmh };

// A speed from 1 to 150 in its unit, in tenths.
constexpr int16_t MinSpeedTenths = 10;
constexpr int16_t MaxSpeedTenths = 1500;

struct RiderSpeed {
  int16_t Tenths;
  SpeedUnit Unit;
};

// What reading a speed found.
enum class SpeedReading { Read, Empty, NotASpeed, UnknownUnit, TooManyDecimals, OutOfRange };

// A speed as written: N[kmh|mph], N from 1 to 150 with at most 1 decimal,
// the unit (ASCII case ignored) `defaultUnit` when none is written. *speed is
// set only when the result is Read.
SpeedReading ReadSpeed(const std::string &text, SpeedUnit defaultUnit, RiderSpeed *speed);
// The figure and the unit of a speed as written: "30" and "kmh" of "30kmh".
void SplitSpeed(const std::string &text, std::string *number, std::string *unit);
// The unit as outputs write it: "mph" or "km/h".
const char *UnitLabel(SpeedUnit unit);
// The speed as outputs write it: "30 km/h", "18.5 mph".
std::string SpeedText(RiderSpeed speed);
// The speed in miles per hour.
double SpeedMph(RiderSpeed speed);
// Miles per hour in the unit.
double SpeedInUnit(double mph, SpeedUnit unit);
// The cadence in whole rpm that a gear of `gearInches` needs for `mph`:
// mph x 336 / gear inches, halves away from zero; saturating, NaN gives 0.
int64_t CadenceForSpeed(double gearInches, double mph);
