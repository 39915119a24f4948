// A rider on a hill, by the steady-state road-cycling power model: the speed
// up a gradient at a power and mass, the cadence a gear turns at it, the gear
// for a cadence, the steepest gradient a gear holds at a cadence, and the
// gradient, power and mass as riders write them.
#pragma once

#include <cstdint>
#include <string>

// A gradient in tenths of a percent, 0 to 30%: the model is meant for roads,
// and the steepest-gradient search stops at the same top.
constexpr int16_t MinGradeTenths = 0;
constexpr int16_t MaxGradeTenths = 300;
// The rider's power at the pedals, whole watts.
constexpr int16_t MinWatts = 20;
constexpr int16_t MaxWatts = 2000;
constexpr int16_t DefaultWatts = 200;
// Rider, bike and luggage together, in tenths of a kilogram.
constexpr int16_t MinMassTenths = 200;
constexpr int16_t MaxMassTenths = 3000;
constexpr int16_t DefaultMassTenths = 850;

struct Rider {
  int16_t Watts;      // at the pedals
  int16_t MassTenths; // kg, everything that climbs
};

// What reading a gradient, a power or a mass found.
enum class ClimbReading {
  Read,
  Empty,
  NotANumber,      // a sign, a comma decimal, a second %, a unit...
  TooManyDecimals, // a decimal on a power, or two on a gradient or mass
  OutOfRange,
};

// --climb: 0 to 30 with at most 1 decimal and an optional trailing %, as tenths.
// *tenths is set only when the result is Read.
ClimbReading ReadGrade(const std::string &text, int16_t *tenths);
// --power: whole watts, 20 to 2000.
ClimbReading ReadPower(const std::string &text, int16_t *watts);
// --mass: 20 to 300 kg with at most 1 decimal, as tenths.
ClimbReading ReadMass(const std::string &text, int16_t *tenths);

// The steady speed in m/s, without wind, up a gradient of 0 to 30% at the
// rider's power and mass: the one positive root of the model, to 1e-12 m/s.
double ClimbingSpeed(int16_t gradeTenths, Rider rider);
// Metres per second in miles per hour and in kilometres per hour.
double MphOfSpeed(double metresPerSecond);
double KmhOfSpeed(double metresPerSecond);
// The cadence, in whole rpm as --for-speed gives it, at which a gear of
// `gearInches` moves at the speed; false for a gear of no length.
bool CadenceAtSpeed(double gearInches, double metresPerSecond, int64_t *rpm);
// The gear in inches that moves at the speed at `cadence` rpm: any lower gear
// keeps the cadence at least that high.
double GearForCadence(double metresPerSecond, double cadence);

enum class SteepestKind {
  Found,        // within 0 to 30%
  DownhillOnly, // even a flat road takes more than the power at that speed
  AboveLimit,   // more than 30%
};

struct Steepest {
  SteepestKind Kind;
  double Percent; // the gradient, for Found; 0 otherwise
};

// The steepest gradient on which a gear of `gearInches` (above 0) turns at
// `cadence` rpm with the rider's power and mass.
Steepest SteepestGradient(double gearInches, double cadence, Rider rider);
