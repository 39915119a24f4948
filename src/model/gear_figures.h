// What the command line's outputs tell of a design, worked out in full before
// a word of them is written: for the table, every pair's gear with its
// development, gain ratio and road speeds.
#pragma once

#include <cstdint>
#include <vector>

#include "model/bicycle.h"

// A pair in use through one hub gear; figures not a number for a pair with
// 0 teeth.
struct PairGear {
  int16_t Front; // teeth
  int16_t Rear;
  int HubGear;         // 1 up through the bicycle's hub, or 0 without one
  double Inches;       // on the bicycle's wheel
  double DevelopmentM; // for one turn of the cranks
  double Gain;         // the gain ratio on the cranks given
  double MphLow;       // at the low cadence
  double MphHigh;      // at the high cadence
};

// Every pair in use, chainring slot order then sprocket slot order, each
// through every gear of the hub in order when there is one.
std::vector<PairGear> EveryPairGear(const Bicycle &bike, double crankMm);
