#include "charts/speed_scale.h"

#include <cmath>

#include "model/design.h"

SpeedScale Scale;

namespace {

// The top speed is estimated 4 % low (336/350 of the road speed drawn): the
// table's bounds are set against this estimate, and 336 would move a design near
// a bound on to the next, coarser scale.
constexpr double EstimateDivisor = 350;

// 0 to 40 mph, for a range too wide or too odd for the rows that start at the lowest speed.
constexpr SpeedScale WidestScale{0, 5, 5};

} // namespace

void ChooseSpeedScale() {
  double lowestSpeed = RoadSpeed(LowestGear(), Bike.LowCadence);
  double highSpeedEstimate = HighestGear() * Bike.HighCadence / EstimateDivisor;
  // A sprocket or wheel of 0 leaves no speed to measure from: take the widest scale.
  if (!std::isfinite(lowestSpeed) || !std::isfinite(highSpeedEstimate)) {
    Scale = WidestScale;
    return;
  }
  int64_t speedRange = RoundToInt(highSpeedEstimate - lowestSpeed);
  int16_t base = ToInt16(RoundToInt(lowestSpeed));
  if (speedRange >= 0 && speedRange <= 9) {
    Scale = SpeedScale{base, 1, 4};
  } else if (speedRange >= 10 && speedRange <= 12) {
    Scale = SpeedScale{base, 1, 3};
  } else if (speedRange >= 13 && speedRange <= 15) {
    Scale = SpeedScale{base, 2, 5};
  } else if (speedRange >= 16 && speedRange <= 19) {
    Scale = SpeedScale{base, 2, 4};
  } else if (speedRange >= 20 && speedRange <= 25) {
    Scale = SpeedScale{base, 2, 3};
  } else {
    Scale = WidestScale;
  }
}
