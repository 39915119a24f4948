// Reals as text, as every display and output writes them: fixed notation with
// halves rounded away from zero.
#pragma once

#include <string>

// x to `decimals` places, right-aligned in `width` columns: "nan", "inf" and
// "-inf" where x is not finite.
std::string FormatReal(double x, int width, int decimals);
