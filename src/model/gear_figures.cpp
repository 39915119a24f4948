#include "model/gear_figures.h"

std::vector<PairGear> EveryPairGear(const Bicycle &bike, double crankMm) {
  std::vector<PairGear> gears;
  const GearHub &hub = bike.Hub;
  for (int f = 1; f <= bike.FrontCount; ++f) {
    for (int r = 1; r <= bike.RearCount; ++r) {
      int16_t front = bike.FrontTeeth[f], rear = bike.RearTeeth[r];
      // Hub gear 0 stands for no hub.
      for (int h = hub.Count > 0 ? 1 : 0; h <= hub.Count; ++h) {
        double inches = h == 0 ? GearInchesOf(bike, front, rear)
                               : HubGearInchesOf(bike, front, rear, hub.Ratios[h - 1]);
        gears.push_back(PairGear{front, rear, h, inches, DevelopmentMetres(inches),
                                 GainRatio(inches, crankMm), RoadSpeed(inches, bike.LowCadence),
                                 RoadSpeed(inches, bike.HighCadence)});
      }
    }
  }
  return gears;
}
