// Exact fractions of whole numbers and their order, for gears and the steps
// between them, compared without rounding; percentages of them, rounded exactly.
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
// 10^decimals * (a / b - 1) * 100 rounded to a whole number, halves away from
// zero: a percentage change to `decimals` places, exact on every machine.
int64_t PercentChange(Ratio a, Ratio b, int decimals);
// 10^decimals * 100 * a / b, rounded the same way.
int64_t PercentOf(Ratio a, Ratio b, int decimals);
