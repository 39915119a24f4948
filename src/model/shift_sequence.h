// The shift sequence of a drivetrain: the gears a rider shifts through from low
// to high, found exactly among every choice of runs, from the gears' ratios alone.
#pragma once

#include <vector>

#include "model/ratio.h"

struct ShiftGear {
  Ratio Value;       // chainring over sprocket; both above 0, under 50,000 so that
                     // steps compare exactly in 64 bits
  bool CrossChained; // never shifted to: cross-chained, or hanging slack
  int Id;            // what the sequence gives back: its place among the gears
                     // lowest first, which also breaks the last tie
};

// Each chainring's gears, the chainrings fewest teeth first, on each the gears
// on its sprockets fewest sprocket teeth first (so highest gear first).
using ShiftChoices = std::vector<std::vector<ShiftGear>>;

// The ids of the shift sequence in shifting order: the chainrings from the
// first (any may be skipped), on each a run from a sprocket down through its
// smaller neighbours, no cross-chained gear, each gear at least 2% above the
// one before, the most gears. Of the longest, the one whose steps sorted from
// largest to smallest are smaller at the first place they differ; then the one
// whose first differing gear has the smaller id. Empty when no gear may be used.
// Time grows with the cube of the number of gears (3 x 13 well under 1 ms).
std::vector<int> FindShiftSequence(const ShiftChoices &rings);
