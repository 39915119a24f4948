// The speed scale of the cadence/speed graph: the speed at cell 0, and how many
// cells and miles per hour lie between ticks.
#pragma once

#include <cstdint>

struct SpeedScale {
  int16_t ScaleBase;   // mph at cell 0
  int16_t ScaleStep;   // mph from one tick to the next: 1, 2 or 5
  int16_t TickSpacing; // cells from one tick to the next: 3, 4 or 5
};

extern SpeedScale Scale; // as the last ChooseSpeedScale left it

// Picks the scale from the design's speed range, by the extremes the panel left.
void ChooseSpeedScale();
