// Exact fractions of whole numbers and their order, for gears and the steps
// between them, compared without rounding.
#pragma once

#include <cstdint>

// A fraction of whole numbers; Below > 0.
struct Ratio {
  int64_t Above;
  int64_t Below;
};

// Whether a < b, exactly.
bool RatioLess(Ratio a, Ratio b);
