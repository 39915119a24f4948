#include "model/design.h"

#include <cmath>
#include <limits>

BikeDesign Bike;
GearExtremes Extremes;

BikeDesign BuiltInDesign() {
  return BikeDesign{{0, 13, 15, 17, 20, 24, 28, 33}, {0, 52, 40, 26}, 5, 2, 27, 77.0, 87.0};
}

void ResetDesign() {
  Bike = BuiltInDesign();
  Extremes = GearExtremes{0, 0, 0, 0};
}

int16_t ToothDifference() {
  Extremes.MaxFront = Extremes.MinFront = Bike.FrontTeeth[1];
  Extremes.MaxRear = Extremes.MinRear = Bike.RearTeeth[1];
  for (int i = 2; i <= Bike.FrontCount && i <= FrontSlots; ++i) {
    if (Bike.FrontTeeth[i] > Extremes.MaxFront) Extremes.MaxFront = Bike.FrontTeeth[i];
    if (Bike.FrontTeeth[i] < Extremes.MinFront) Extremes.MinFront = Bike.FrontTeeth[i];
  }
  for (int j = 2; j <= Bike.RearCount && j <= RearSlots; ++j) {
    if (Bike.RearTeeth[j] > Extremes.MaxRear) Extremes.MaxRear = Bike.RearTeeth[j];
    if (Bike.RearTeeth[j] < Extremes.MinRear) Extremes.MinRear = Bike.RearTeeth[j];
  }
  return static_cast<int16_t>(Extremes.MaxFront - Extremes.MinFront + Extremes.MaxRear -
                              Extremes.MinRear);
}

double GearInches(int16_t frontTeeth, int16_t rearTeeth) {
  return static_cast<double>(Bike.WheelSize) / rearTeeth * frontTeeth;
}

double RoadSpeed(double gear, double cadence) { return gear * cadence / 336; }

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
