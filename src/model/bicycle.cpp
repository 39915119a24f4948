#include "model/bicycle.h"

#include <algorithm>

#include "model/chain_fit.h"

Bicycle BicycleOf(const BikeDesign &design) {
  Bicycle bike{};
  std::copy(std::begin(design.RearTeeth), std::end(design.RearTeeth), bike.RearTeeth);
  std::copy(std::begin(design.FrontTeeth), std::end(design.FrontTeeth), bike.FrontTeeth);
  bike.RearCount = design.RearCount;
  bike.FrontCount = design.FrontCount;
  bike.RoadWheel = WheelOfInches(design.WheelSize);
  bike.Hub = NoHub();
  bike.LowCadence = design.LowCadence;
  bike.HighCadence = design.HighCadence;
  bike.ChainstayMm = DefaultChainstayMm;
  return bike;
}

bool PanelHoldsSprockets(const Bicycle &bike) { return bike.RearCount <= RearSlots; }

bool PanelHoldsWheel(const Bicycle &bike) { return IsWholeInches(bike.RoadWheel); }

bool PanelHoldsHub(const Bicycle &bike) { return bike.Hub.Count == 0; }

BikeDesign PanelDesignOf(const Bicycle &bike) {
  BikeDesign design{};
  std::copy(bike.RearTeeth, bike.RearTeeth + RearSlots + 1, design.RearTeeth);
  std::copy(std::begin(bike.FrontTeeth), std::end(bike.FrontTeeth), design.FrontTeeth);
  design.RearCount = bike.RearCount;
  design.FrontCount = bike.FrontCount;
  design.WheelSize = ToInt16(RoundToInt(bike.RoadWheel.Diameter));
  design.LowCadence = bike.LowCadence;
  design.HighCadence = bike.HighCadence;
  return design;
}

double GearInchesOf(const Bicycle &bike, int16_t frontTeeth, int16_t rearTeeth) {
  return bike.RoadWheel.Diameter / rearTeeth * frontTeeth;
}

double HubGearInchesOf(const Bicycle &bike, int16_t frontTeeth, int16_t rearTeeth,
                       int16_t hubRatio) {
  return GearInchesOf(bike, frontTeeth, rearTeeth) *
         (static_cast<double>(hubRatio) / HubRatioScale);
}

GearExtremes ExtremesOf(const Bicycle &bike) {
  GearExtremes found{};
  found.MaxFront = found.MinFront = bike.FrontTeeth[1];
  found.MaxRear = found.MinRear = bike.RearTeeth[1];
  for (int i = 2; i <= bike.FrontCount && i <= MaxChainrings; ++i) {
    found.MaxFront = std::max(found.MaxFront, bike.FrontTeeth[i]);
    found.MinFront = std::min(found.MinFront, bike.FrontTeeth[i]);
  }
  for (int j = 2; j <= bike.RearCount && j <= MaxSprockets; ++j) {
    found.MaxRear = std::max(found.MaxRear, bike.RearTeeth[j]);
    found.MinRear = std::min(found.MinRear, bike.RearTeeth[j]);
  }
  return found;
}
