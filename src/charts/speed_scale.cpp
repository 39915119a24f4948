#include "charts/speed_scale.h"

#include <cmath>

#include "model/design.h"

SpeedScale Scale;

namespace {

// The top speed is estimated 4 % low (336/350 of the road speed drawn): the
// table's bounds are set against this estimate, and 336 would move a design near
// a bound on to the next, coarser scale.
constexpr double EstimateDivisor = 350;

// Step and spacing by the rounded speed range, both bounds taken; these scales
// start at the lowest speed.
struct ScaleRow {
  int64_t LowestRange, HighestRange;
  int16_t Step, Spacing;
};
constexpr ScaleRow ScaleRows[] = {
    {0, 9, 1, 4}, {10, 12, 1, 3}, {13, 15, 2, 5}, {16, 19, 2, 4}, {20, 25, 2, 3}};

// 0 to 40 mph, for a range that no row takes.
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
  for (const ScaleRow &row : ScaleRows) {
    if (speedRange >= row.LowestRange && speedRange <= row.HighestRange) {
      Scale = SpeedScale{ToInt16(RoundToInt(lowestSpeed)), row.Step, row.Spacing};
      return;
    }
  }
  Scale = WidestScale;
}
