// Conversions every part of the program shares: reals to integers safely for
// infinities and NaN, and between the units of length and speed.
#pragma once

#include <cstdint>

// Conversions saturate at +-2^62, so a sum or difference of two results cannot overflow.
constexpr int64_t SaturationLimit = int64_t{1} << 62;
// Real to integer, trunc toward zero, saturating; NaN gives 0.
int64_t TruncToInt(double x);
// Real to nearest integer, halves away from zero, saturating; NaN gives 0.
int64_t RoundToInt(double x);
// Integer to 16 bits, saturating.
int16_t ToInt16(int64_t n);

constexpr double MetresPerInch = 0.0254;
constexpr double MillimetresPerInch = 25.4;
constexpr double KilometresPerMile = 1.609344;
// Road speed in mph is gear inches x cadence / this: 63360 inches a mile over
// pi and 60 minutes an hour, rounded as the classic formula has it.
constexpr double GearCadencePerMph = 336;

// Miles per hour in kilometres per hour.
double KilometresPerHour(double mph);
