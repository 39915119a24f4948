// Exact fractions of whole numbers and their order, for gears and the steps
// between them, compared without rounding.
#pragma once

#include <cstdint>

// A fraction of whole numbers; Below > 0.
struct Ratio {
  int64_t Above;
  int64_t Below;
};

// Whether a < b, exactly, for any terms a Ratio holds: no product of terms is
// formed, so steps between gears through a hub (terms near 10^10) compare too.
bool RatioLess(Ratio a, Ratio b);
// The same fraction in lowest terms.
Ratio Reduced(Ratio r);
