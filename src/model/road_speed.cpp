#include "model/road_speed.h"

#include "model/decimal_text.h"
#include "model/design.h"
#include "model/message_text.h"

const char UnitsTakes[] = "imperial or metric";
const char SpeedTakes[] =
    "a speed from 1 to 150 with at most 1 decimal, then kmh, mph or nothing for the unit of "
    "--units";

bool ReadUnits(const std::string &text, SpeedUnit *unit, std::string *error) {
  std::string lower = AsciiLowered(text);
  if (lower != "imperial" && lower != "metric") {
    *error = "unknown units '" + text + "'; it takes " + UnitsTakes;
    return false;
  }
  *unit = lower == "imperial" ? SpeedUnit::Mph : SpeedUnit::Kmh;
  return true;
}

bool ReadSpeed(const std::string &text, SpeedUnit defaultUnit, RiderSpeed *speed,
               std::string *error) {
  std::string takes = std::string("; it takes ") + SpeedTakes;
  size_t unitAt = text.find_first_not_of("0123456789.");
  std::string number = text.substr(0, unitAt);
  std::string unit = unitAt == std::string::npos ? "" : AsciiLowered(text.substr(unitAt));
  int64_t tenths = 0;
  DecimalFault fault = ReadDecimal(number, 1, &tenths);
  if (text.empty() || fault == DecimalFault::NotANumber) {
    *error = text.empty() ? "no speed given" + takes : "'" + text + "' is not a speed" + takes;
    return false;
  }
  if (unit != "" && unit != "kmh" && unit != "mph") {
    *error = "unknown unit '" + text.substr(unitAt) + "' in '" + text + "'" + takes;
    return false;
  }
  if (fault == DecimalFault::TooManyDecimals) {
    *error = "'" + text + "' has more than 1 decimal" + takes;
    return false;
  }
  if (tenths < MinSpeedTenths || tenths > MaxSpeedTenths) {
    *error = number + " is out of range" + takes;
    return false;
  }
  speed->Tenths = static_cast<int16_t>(tenths);
  speed->Unit = unit == "" ? defaultUnit : unit == "kmh" ? SpeedUnit::Kmh : SpeedUnit::Mph;
  return true;
}

const char *UnitLabel(SpeedUnit unit) { return unit == SpeedUnit::Kmh ? "km/h" : "mph"; }

std::string SpeedText(RiderSpeed speed) {
  std::string figure = std::to_string(speed.Tenths / 10);
  if (speed.Tenths % 10 != 0) figure += "." + std::to_string(speed.Tenths % 10);
  return figure + " " + UnitLabel(speed.Unit);
}

double SpeedMph(RiderSpeed speed) {
  double value = speed.Tenths / 10.0;
  return speed.Unit == SpeedUnit::Kmh ? value / KilometresPerHour(1.0) : value;
}

double SpeedInUnit(double mph, SpeedUnit unit) {
  return unit == SpeedUnit::Kmh ? KilometresPerHour(mph) : mph;
}

int64_t CadenceForSpeed(double gearInches, double mph) {
  // Speeds, wheels and teeth carry a few decimals at most, so a cadence within
  // a hair of a half is a half the reals missed (14 mph on 48/25 x 28 inches is
  // 87.5 exactly, 87.4999... in reals): nudged outward so that it rounds away
  // from zero, as a half does.
  double rpm = mph * 336 / gearInches;
  return RoundToInt(rpm + rpm * 1e-12);
}
