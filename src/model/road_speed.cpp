#include "model/road_speed.h"

#include "model/decimal_text.h"
#include "model/conversions.h"
#include "model/message_text.h"

void SplitSpeed(const std::string &text, std::string *number, std::string *unit) {
  size_t unitAt = text.find_first_not_of("0123456789.");
  *number = text.substr(0, unitAt);
  *unit = unitAt == std::string::npos ? "" : text.substr(unitAt);
}

SpeedReading ReadSpeed(const std::string &text, SpeedUnit defaultUnit, RiderSpeed *speed) {
  std::string number, written;
  SplitSpeed(text, &number, &written);
  std::string unit = AsciiLowerCase(written);
  int64_t tenths = 0;
  DecimalFault fault = ReadDecimal(number, 1, &tenths);
  if (text.empty()) return SpeedReading::Empty;
  if (fault == DecimalFault::NotANumber) return SpeedReading::NotASpeed;
  if (unit != "" && unit != "kmh" && unit != "mph") return SpeedReading::UnknownUnit;
  if (fault == DecimalFault::TooManyDecimals) return SpeedReading::TooManyDecimals;
  if (tenths < MinSpeedTenths || tenths > MaxSpeedTenths) return SpeedReading::OutOfRange;
  speed->Tenths = static_cast<int16_t>(tenths);
  speed->Unit = unit == "" ? defaultUnit : unit == "kmh" ? SpeedUnit::Kmh : SpeedUnit::Mph;
  return SpeedReading::Read;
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
  double rpm = mph * GearCadencePerMph / gearInches;
  return RoundToInt(rpm + rpm * 1e-12);
}
