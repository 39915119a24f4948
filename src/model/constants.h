// The limits and constants that several parts of the program share: what a
// tooth count and a cadence may be, Pi, and which characters are shown as typed.
#pragma once

// A tooth count is two typed digits.
constexpr int MinTeeth = 0;
constexpr int MaxTeeth = 99;
// Cadences taken, in whole RPM.
constexpr int MinCadence = 41;
constexpr int MaxCadence = 129;

constexpr double Pi = 3.14159265358979323846;

// Printable ASCII: every other character is shown as '?'.
constexpr bool IsPrintable(char c) {
  return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127;
}
