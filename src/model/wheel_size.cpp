#include "model/wheel_size.h"

#include <cmath>
#include <vector>

#include "model/constants.h"
#include "model/decimal_text.h"
#include "model/conversions.h"
#include "model/message_text.h"

namespace {

constexpr int MinWidthMm = 10, MaxWidthMm = 150;
constexpr int MinBeadSeatMm = 100, MaxBeadSeatMm = 999;
constexpr int MinRollOutMm = 1000, MaxRollOutMm = 3000;
constexpr int64_t MaxHundredthsOfInch = 9900;

// Bead seat diameters, in mm, from the ISO 5775-1 and ETRTO tables of rim sizes.
constexpr int Rim700c = 622, Rim650a = 590, Rim650b = 584, Rim650c = 571;

// The bead seat of each nominal size of the decimal-inch tyres (ISO 5775-1,
// ETRTO): 29 and 28 inch on 622, 27.5 on 584, and so on.
struct NominalSeat {
  int64_t TenthsOfInch;
  int BeadSeatMm;
};
constexpr NominalSeat DecimalSeats[] = {{290, 622}, {280, 622}, {275, 584}, {260, 559}, {240, 507},
                                        {200, 406}, {180, 355}, {160, 305}, {140, 254}, {120, 203}};

// A width in inches as a fraction, whole part included: 1-3/8 is 11/8.
struct Fraction {
  int64_t Above;
  int64_t Below;
};

bool SameFraction(Fraction a, Fraction b) { return a.Above * b.Below == b.Above * a.Below; }

// The classic fractional sizes with their bead seats (ISO 5775-1, ETRTO): the
// nominal inches, the first fraction ({0, 0} for any) and whether a second
// fraction follows it.
struct ClassicSize {
  int Nominal;
  Fraction First;
  bool ThreeParts;
  int BeadSeatMm;
};
constexpr ClassicSize ClassicSizes[] = {
    {28, {3, 2}, false, 635},  {28, {13, 8}, true, 622},  {27, {0, 0}, false, 630},
    {26, {5, 4}, false, 597},  {26, {11, 8}, false, 590}, {26, {3, 2}, false, 584},
    {24, {11, 8}, false, 540}, {20, {0, 0}, false, 451},  {16, {11, 8}, false, 349},
};

// Digits only, as a whole number (saturating, as ReadDecimal does).
bool ReadWhole(const std::string &text, int64_t *value) {
  return ReadDecimal(text, 0, value) == DecimalFault::None;
}

// "1-3/8" or "1 3/8".
bool ReadFraction(const std::string &text, Fraction *width) {
  size_t gap = text.find_first_of("- ");
  size_t slash = text.find('/');
  if (gap == std::string::npos || slash == std::string::npos || slash < gap) return false;
  int64_t whole = 0, a = 0, b = 0;
  if (!ReadWhole(text.substr(0, gap), &whole) ||
      !ReadWhole(text.substr(gap + 1, slash - gap - 1), &a) ||
      !ReadWhole(text.substr(slash + 1), &b) || a == 0 || a >= b || whole > 99 || b > 99) {
    return false;
  }
  *width = Fraction{whole * b + a, b};
  return true;
}

std::vector<std::string> SplitAt(const std::string &text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// A tyre of widthMm on a rim of beadSeatMm.
WheelReading IsoWheel(double widthMm, int64_t beadSeatMm, Wheel *wheel) {
  int64_t shownWidth = RoundToInt(widthMm);
  if (shownWidth < MinWidthMm || shownWidth > MaxWidthMm || beadSeatMm < MinBeadSeatMm ||
      beadSeatMm > MaxBeadSeatMm) {
    return WheelReading::OutOfRange;
  }
  *wheel = Wheel{(beadSeatMm + 2 * widthMm) / MillimetresPerInch, WheelForm::Iso,
                 static_cast<int16_t>(shownWidth), static_cast<int16_t>(beadSeatMm)};
  return WheelReading::Read;
}

// 700x25c, 650x47b: the width in mm and the rim's class, none for 700c.
WheelReading FrenchWheel(const std::string &nominal, std::string width, Wheel *wheel) {
  char rim = 0;
  if (!width.empty() && width.back() >= 'a' && width.back() <= 'z') {
    rim = width.back();
    width.pop_back();
  }
  int64_t widthMm = 0;
  if (!ReadWhole(width, &widthMm)) return WheelReading::Unreadable;
  int seat = 0;
  if (nominal == "700") {
    seat = rim == 0 || rim == 'c' ? Rim700c : 0;
  } else {
    if (rim == 0) return WheelReading::Ambiguous;
    seat = rim == 'a' ? Rim650a : rim == 'b' ? Rim650b : rim == 'c' ? Rim650c : 0;
  }
  if (seat == 0) return WheelReading::Unreadable;
  return IsoWheel(static_cast<double>(widthMm), seat, wheel);
}

// 27x1-1/4, 28x1-5/8x1-3/8: a classic size, its width the last fraction.
WheelReading FractionalWheel(const std::vector<std::string> &parts, Wheel *wheel) {
  std::vector<Fraction> widths;
  for (size_t i = 1; i < parts.size(); ++i) {
    Fraction width{};
    if (!ReadFraction(parts[i], &width)) return WheelReading::Unreadable;
    widths.push_back(width);
  }
  int64_t tenths = 0;
  if (ReadDecimal(parts[0], 1, &tenths) != DecimalFault::None) return WheelReading::Unreadable;
  for (const ClassicSize &size : ClassicSizes) {
    bool anyFirst = size.First.Below == 0;
    if (10 * size.Nominal == tenths && (widths.size() == 2) == size.ThreeParts &&
        (anyFirst || SameFraction(size.First, widths[0]))) {
      Fraction last = widths.back();
      return IsoWheel(static_cast<double>(last.Above) * MillimetresPerInch /
                          static_cast<double>(last.Below),
                      size.BeadSeatMm, wheel);
    }
  }
  return WheelReading::Unknown;
}

// 29x2.2, 26x1.95: the nominal size picks the bead seat; the width in inches.
WheelReading DecimalInchWheel(const std::string &nominal, const std::string &width, Wheel *wheel) {
  int64_t tenths = 0, thousandths = 0;
  if (ReadDecimal(nominal, 1, &tenths) != DecimalFault::None ||
      ReadDecimal(width, 3, &thousandths) != DecimalFault::None) {
    return WheelReading::Unreadable;
  }
  for (const NominalSeat &seat : DecimalSeats) {
    if (seat.TenthsOfInch == tenths) {
      return IsoWheel(static_cast<double>(thousandths) / 1000 * MillimetresPerInch, seat.BeadSeatMm,
                      wheel);
    }
  }
  return WheelReading::Unknown;
}

// Any size with an x: French, fractional or decimal inches.
WheelReading TyreWheel(const std::string &text, Wheel *wheel) {
  std::vector<std::string> parts = SplitAt(text, 'x');
  if (parts.size() > 3) return WheelReading::Unreadable;
  if (parts.size() == 2 && (parts[0] == "700" || parts[0] == "650")) {
    return FrenchWheel(parts[0], parts[1], wheel);
  }
  if (text.find('/') != std::string::npos) return FractionalWheel(parts, wheel);
  if (parts.size() != 2) return WheelReading::Unreadable;
  return DecimalInchWheel(parts[0], parts[1], wheel);
}

} // namespace

WheelReading ReadWheel(const std::string &given, Wheel *wheel) {
  std::string text = AsciiLowerCase(given);
  if (text.find('x') != std::string::npos) return TyreWheel(text, wheel);
  std::vector<std::string> iso = SplitAt(text, '-');
  if (iso.size() == 2) {
    int64_t width = 0, seat = 0;
    if (!ReadWhole(iso[0], &width) || !ReadWhole(iso[1], &seat)) return WheelReading::Unreadable;
    return IsoWheel(static_cast<double>(width), seat, wheel);
  }
  if (text.size() > 2 && text.compare(text.size() - 2, 2, "mm") == 0) {
    int64_t rollOut = 0;
    if (!ReadWhole(text.substr(0, text.size() - 2), &rollOut)) return WheelReading::Unreadable;
    if (rollOut < MinRollOutMm || rollOut > MaxRollOutMm) return WheelReading::OutOfRange;
    *wheel =
        Wheel{static_cast<double>(rollOut) / Pi / MillimetresPerInch, WheelForm::RollOut, 0, 0};
    return WheelReading::Read;
  }
  int64_t hundredths = 0;
  if (ReadDecimal(text, 2, &hundredths) != DecimalFault::None) return WheelReading::Unreadable;
  if (hundredths > MaxHundredthsOfInch) return WheelReading::OutOfRange;
  *wheel = WheelOfInches(static_cast<double>(hundredths) / 100);
  return WheelReading::Read;
}

Wheel WheelOfInches(double inches) { return Wheel{inches, WheelForm::Inches, 0, 0}; }

bool IsWholeInches(const Wheel &wheel) {
  return wheel.Form == WheelForm::Inches && wheel.Diameter >= 0 &&
         wheel.Diameter <= MaxHundredthsOfInch / 100 &&
         std::floor(wheel.Diameter) == wheel.Diameter;
}

bool InchesInHundredths(const Wheel &wheel, int64_t *hundredths) {
  if (wheel.Form != WheelForm::Inches) return false;
  *hundredths = RoundToInt(wheel.Diameter * 100);
  return true;
}

double RollOutMm(const Wheel &wheel) { return Pi * wheel.Diameter * MillimetresPerInch; }
