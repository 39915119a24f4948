#include "model/climbing.h"

#include <cmath>

#include "model/conversions.h"
#include "model/decimal_text.h"
#include "model/design.h"
#include "model/road_speed.h"

namespace {

// The model: Martin, Milliken, Cobb, McFadden and Coggan, "Validation of a
// mathematical model for road cycling power", Journal of Applied Biomechanics
// 14 (1998), at a steady speed without wind:
//   P x Efficiency = v m g (sin t + Crr cos t) + 1/2 AirDensity CdA v^3.
// The drivetrain efficiency that paper measured.
constexpr double Efficiency = 0.976;
// Standard gravity (CGPM 1901), m/s^2.
constexpr double Gravity = 9.80665;
// Air at sea level in the ICAO standard atmosphere (15 C), kg/m^3.
constexpr double AirDensity = 1.225;
// Drag area, m^2: a figure typical of a rider upright with hands on the tops,
// as riders sit on a long climb.
constexpr double DragArea = 0.40;
// Rolling resistance coefficient: a figure typical of a road tyre on asphalt.
constexpr double Rolling = 0.005;

constexpr double KmhPerMetrePerSecond = 3.6;

double MassKg(Rider rider) { return rider.MassTenths / 10.0; }

double AvailablePower(Rider rider) { return rider.Watts * Efficiency; }

double AeroPower(double v) { return 0.5 * AirDensity * DragArea * v * v * v; }

// Power against gravity and the tyres, per m/s, on a slope of `angle` radians.
double SlopeForce(double massKg, double angle) {
  return massKg * Gravity * (std::sin(angle) + Rolling * std::cos(angle));
}

double AngleOfGrade(double percent) { return std::atan(percent / 100); }

ClimbReading ReadScaledValue(const std::string &text, int decimals, int16_t low, int16_t high,
                             int16_t *value) {
  if (text.empty()) return ClimbReading::Empty;
  int64_t scaled = 0;
  switch (ReadDecimal(text, decimals, &scaled)) {
  case DecimalFault::NotANumber: return ClimbReading::NotANumber;
  case DecimalFault::TooManyDecimals: return ClimbReading::TooManyDecimals;
  case DecimalFault::None: break;
  }
  if (scaled < low || scaled > high) return ClimbReading::OutOfRange;
  *value = static_cast<int16_t>(scaled);
  return ClimbReading::Read;
}

} // namespace

ClimbReading ReadGrade(const std::string &text, int16_t *tenths) {
  if (text.empty()) return ClimbReading::Empty;
  bool sign = text.back() == '%';
  // A lone "%" is no number rather than an empty value.
  std::string number = sign ? text.substr(0, text.size() - 1) : text;
  if (number.empty()) return ClimbReading::NotANumber;
  return ReadScaledValue(number, 1, MinGradeTenths, MaxGradeTenths, tenths);
}

ClimbReading ReadPower(const std::string &text, int16_t *watts) {
  return ReadScaledValue(text, 0, MinWatts, MaxWatts, watts);
}

ClimbReading ReadMass(const std::string &text, int16_t *tenths) {
  return ReadScaledValue(text, 1, MinMassTenths, MaxMassTenths, tenths);
}

double ClimbingSpeed(int16_t gradeTenths, Rider rider) {
  double force = SlopeForce(MassKg(rider), AngleOfGrade(gradeTenths / 10.0));
  double available = AvailablePower(rider);
  // The power needed rises with v from 0, and the air alone takes all of it at
  // `high`, so the root lies between; halving the bracket a fixed way gives the
  // same digits everywhere.
  double low = 0;
  double high = std::cbrt(available / (0.5 * AirDensity * DragArea));
  for (int i = 0; i < 200 && high - low > 1e-12; ++i) {
    double middle = (low + high) / 2;
    if (middle * force + AeroPower(middle) < available) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return (low + high) / 2;
}

double MphOfSpeed(double metresPerSecond) {
  return metresPerSecond * KmhPerMetrePerSecond / KilometresPerHour(1.0);
}

double KmhOfSpeed(double metresPerSecond) { return metresPerSecond * KmhPerMetrePerSecond; }

bool CadenceAtSpeed(double gearInches, double metresPerSecond, int64_t *rpm) {
  if (!(gearInches > 0)) return false;
  *rpm = CadenceForSpeed(gearInches, MphOfSpeed(metresPerSecond));
  return true;
}

double GearForCadence(double metresPerSecond, double cadence) {
  return MphOfSpeed(metresPerSecond) * GearCadencePerMph / cadence;
}

Steepest SteepestGradient(double gearInches, double cadence, Rider rider) {
  double v = KilometresPerHour(RoadSpeed(gearInches, cadence)) / KmhPerMetrePerSecond;
  // A gear of no length stands still whatever the hill.
  if (!(v > 0)) return Steepest{SteepestKind::AboveLimit, 0};
  double massKg = MassKg(rider);
  // What the slope may take per m/s once the air has its share:
  // sin t + Rolling cos t = sqrt(1 + Rolling^2) sin(t + atan Rolling).
  double slope = (AvailablePower(rider) - AeroPower(v)) / v;
  if (slope < SlopeForce(massKg, 0)) return Steepest{SteepestKind::DownhillOnly, 0};
  if (slope > SlopeForce(massKg, AngleOfGrade(MaxGradeTenths / 10.0))) {
    return Steepest{SteepestKind::AboveLimit, 0};
  }
  double shifted = slope / (massKg * Gravity * std::sqrt(1 + Rolling * Rolling));
  double angle = std::asin(shifted) - std::atan(Rolling);
  return Steepest{SteepestKind::Found, 100 * std::tan(angle)};
}
