#include "model/design.h"

#include <cmath>
#include <limits>

#include "model/constants.h"

BikeDesign Bike;
GearExtremes Extremes;

BikeDesign BuiltInDesign() {
  return BikeDesign{{0, 13, 15, 17, 20, 24, 28, 33}, {0, 52, 40, 26}, 5, 2, 27, 77.0, 87.0};
}

void ResetDesign() {
  Bike = BuiltInDesign();
  Extremes = GearExtremes{0, 0, 0, 0};
}

GearExtremes ExtremesOf(const BikeDesign &design) {
  GearExtremes found{};
  found.MaxFront = found.MinFront = design.FrontTeeth[1];
  found.MaxRear = found.MinRear = design.RearTeeth[1];
  for (int i = 2; i <= design.FrontCount && i <= FrontSlots; ++i) {
    if (design.FrontTeeth[i] > found.MaxFront) found.MaxFront = design.FrontTeeth[i];
    if (design.FrontTeeth[i] < found.MinFront) found.MinFront = design.FrontTeeth[i];
  }
  for (int j = 2; j <= design.RearCount && j <= RearSlots; ++j) {
    if (design.RearTeeth[j] > found.MaxRear) found.MaxRear = design.RearTeeth[j];
    if (design.RearTeeth[j] < found.MinRear) found.MinRear = design.RearTeeth[j];
  }
  return found;
}

int16_t SpreadOf(const GearExtremes &extremes) {
  return static_cast<int16_t>(extremes.MaxFront - extremes.MinFront + extremes.MaxRear -
                              extremes.MinRear);
}

int16_t ToothDifference() {
  Extremes = ExtremesOf(Bike);
  return SpreadOf(Extremes);
}

double GearInches(int16_t frontTeeth, int16_t rearTeeth) {
  return GearInchesOn(Bike.WheelSize, frontTeeth, rearTeeth);
}

double GearInchesOn(int16_t wheel, int16_t frontTeeth, int16_t rearTeeth) {
  return static_cast<double>(wheel) / rearTeeth * frontTeeth;
}

double RoadSpeed(double gear, double cadence) { return gear * cadence / 336; }

namespace {

constexpr double MetresPerInch = 0.0254;
constexpr double MillimetresPerInch = 25.4;
constexpr double KilometresPerMile = 1.609344;

} // namespace

double DevelopmentMetres(double gear) { return gear * Pi * MetresPerInch; }

// The gear is a wheel diameter; the crank is a radius.
double GainRatio(double gear, double crankMm) { return gear * MillimetresPerInch / (2.0 * crankMm); }

double KilometresPerHour(double mph) { return mph * KilometresPerMile; }

double HighestGear() { return GearInches(Extremes.MaxFront, Extremes.MinRear); }

double LowestGear() { return GearInches(Extremes.MinFront, Extremes.MaxRear); }

namespace {

int64_t Saturate(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(SaturationLimit)) return SaturationLimit;
  if (whole <= -static_cast<double>(SaturationLimit)) return -SaturationLimit;
  return static_cast<int64_t>(whole);
}

} // namespace

int64_t TruncToInt(double x) { return Saturate(std::trunc(x)); }

int64_t RoundToInt(double x) { return Saturate(std::round(x)); }

int16_t ToInt16(int64_t n) {
  if (n > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (n < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(n);
}
