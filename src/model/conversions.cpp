#include "model/conversions.h"

#include <cmath>
#include <limits>

namespace {

int64_t Saturate(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(SaturationLimit)) return SaturationLimit;
  if (whole <= -static_cast<double>(SaturationLimit)) return -SaturationLimit;
  return static_cast<int64_t>(whole);
}

} // namespace

int64_t TruncToInt(double x) { return Saturate(std::trunc(x)); }

int64_t RoundToInt(double x) { return Saturate(std::round(x)); }

int16_t ToInt16(int64_t n) {
  if (n > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (n < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(n);
}

double KilometresPerHour(double mph) { return mph * KilometresPerMile; }
