// Every form of wheel size a rider writes, read into its diameter, and the
// sizes that are refused and why.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "model/constants.h"
#include "model/wheel_size.h"

namespace {

// A tyre's diameter: the bead seat plus twice the width, in inches.
double Tyre(double widthMm, int beadSeatMm) { return (beadSeatMm + 2 * widthMm) / 25.4; }

TEST(WheelSize, EveryFormGivesItsDiameter) {
  const struct {
    const char *Text;
    double Diameter;
    WheelForm Form;
    int WidthMm, BeadSeatMm; // for a tyre size
  } cases[] = {
      {"27", 27, WheelForm::Inches, 0, 0},
      {"26.5", 26.5, WheelForm::Inches, 0, 0},
      {"28.94", 28.94, WheelForm::Inches, 0, 0},
      {"0", 0, WheelForm::Inches, 0, 0},
      {"99", 99, WheelForm::Inches, 0, 0},
      {"05", 5, WheelForm::Inches, 0, 0},
      {"28-622", Tyre(28, 622), WheelForm::Iso, 28, 622},
      {"37-349", Tyre(37, 349), WheelForm::Iso, 37, 349},
      {"57-584", Tyre(57, 584), WheelForm::Iso, 57, 584},
      {"10-100", Tyre(10, 100), WheelForm::Iso, 10, 100},
      {"150-999", Tyre(150, 999), WheelForm::Iso, 150, 999},
      // French: 700 alone is 700c.
      {"700x25c", Tyre(25, 622), WheelForm::Iso, 25, 622},
      {"700x28C", Tyre(28, 622), WheelForm::Iso, 28, 622},
      {"700x32", Tyre(32, 622), WheelForm::Iso, 32, 622},
      {"650x47b", Tyre(47, 584), WheelForm::Iso, 47, 584},
      {"650x23c", Tyre(23, 571), WheelForm::Iso, 23, 571},
      {"650x35a", Tyre(35, 590), WheelForm::Iso, 35, 590},
      {"700X25C", Tyre(25, 622), WheelForm::Iso, 25, 622},
      {"700x35b", Tyre(35, 635), WheelForm::Iso, 35, 635},
      {"700x32a", Tyre(32, 642), WheelForm::Iso, 32, 642},
      {"600x35a", Tyre(35, 541), WheelForm::Iso, 35, 541},
      {"550x35A", Tyre(35, 490), WheelForm::Iso, 35, 490},
      {"500x35a", Tyre(35, 440), WheelForm::Iso, 35, 440},
      {"450x32a", Tyre(32, 390), WheelForm::Iso, 32, 390},
      {"400x32a", Tyre(32, 340), WheelForm::Iso, 32, 340},
      // Decimal inches: the width shown to a whole mm, the diameter from the exact one.
      {"29x2.2", Tyre(2.2 * 25.4, 622), WheelForm::Iso, 56, 622},
      {"28x1.6", Tyre(1.6 * 25.4, 622), WheelForm::Iso, 41, 622},
      {"27.5x2.35", Tyre(2.35 * 25.4, 584), WheelForm::Iso, 60, 584},
      {"26x1.95", Tyre(1.95 * 25.4, 559), WheelForm::Iso, 50, 559},
      {"26x2", Tyre(2 * 25.4, 559), WheelForm::Iso, 51, 559},
      {"24x1.5", Tyre(1.5 * 25.4, 507), WheelForm::Iso, 38, 507},
      {"20x1.75", Tyre(1.75 * 25.4, 406), WheelForm::Iso, 44, 406},
      {"18x1.5", Tyre(1.5 * 25.4, 355), WheelForm::Iso, 38, 355},
      {"16x1.5", Tyre(1.5 * 25.4, 305), WheelForm::Iso, 38, 305},
      {"14x1.5", Tyre(1.5 * 25.4, 254), WheelForm::Iso, 38, 254},
      {"12x2.125", Tyre(2.125 * 25.4, 203), WheelForm::Iso, 54, 203},
      {"29X2.20", Tyre(2.2 * 25.4, 622), WheelForm::Iso, 56, 622},
      {"12.5x2.25", Tyre(2.25 * 25.4, 203), WheelForm::Iso, 57, 203},
      // A width of one inch written with decimals is decimal; 28 and 29 have
      // no fractional size of one inch.
      {"24x1.0", Tyre(25.4, 507), WheelForm::Iso, 25, 507},
      {"24x1.00", Tyre(25.4, 507), WheelForm::Iso, 25, 507},
      {"26x1.0", Tyre(25.4, 559), WheelForm::Iso, 25, 559},
      {"20x1.00", Tyre(25.4, 406), WheelForm::Iso, 25, 406},
      {"28x1", Tyre(25.4, 622), WheelForm::Iso, 25, 622},
      {"29x1", Tyre(25.4, 622), WheelForm::Iso, 25, 622},
      // The classic sizes: the width is the last fraction.
      {"27x1-1/4", Tyre(1.25 * 25.4, 630), WheelForm::Iso, 32, 630},
      {"27x1-3/8", Tyre(1.375 * 25.4, 630), WheelForm::Iso, 35, 630},
      {"26x1-1/4", Tyre(1.25 * 25.4, 597), WheelForm::Iso, 32, 597},
      {"26x1-3/8", Tyre(1.375 * 25.4, 590), WheelForm::Iso, 35, 590},
      {"26x1 3/8", Tyre(1.375 * 25.4, 590), WheelForm::Iso, 35, 590},
      {"26x1-1/2", Tyre(1.5 * 25.4, 584), WheelForm::Iso, 38, 584},
      {"28x1-1/2", Tyre(1.5 * 25.4, 635), WheelForm::Iso, 38, 635},
      {"28x1-5/8x1-3/8", Tyre(1.375 * 25.4, 622), WheelForm::Iso, 35, 622},
      {"28x1-5/8x1-1/8", Tyre(1.125 * 25.4, 622), WheelForm::Iso, 29, 622},
      {"28X1 5/8X1 3/8", Tyre(1.375 * 25.4, 622), WheelForm::Iso, 35, 622},
      {"24x1-3/8", Tyre(1.375 * 25.4, 540), WheelForm::Iso, 35, 540},
      {"20x1-3/8", Tyre(1.375 * 25.4, 451), WheelForm::Iso, 35, 451},
      {"20x1-1/8", Tyre(1.125 * 25.4, 451), WheelForm::Iso, 29, 451},
      {"16x1-3/8", Tyre(1.375 * 25.4, 349), WheelForm::Iso, 35, 349},
      {"27x1", Tyre(25.4, 630), WheelForm::Iso, 25, 630},
      {"24x1-1/4", Tyre(1.25 * 25.4, 547), WheelForm::Iso, 32, 547},
      {"17x1-1/4", Tyre(1.25 * 25.4, 369), WheelForm::Iso, 32, 369},
      {"16x1-1/2", Tyre(1.5 * 25.4, 349), WheelForm::Iso, 38, 349},
      {"22x1-3/8", Tyre(1.375 * 25.4, 501), WheelForm::Iso, 35, 501},
      {"2105mm", 2105 / Pi / 25.4, WheelForm::RollOut, 0, 0},
      {"1000MM", 1000 / Pi / 25.4, WheelForm::RollOut, 0, 0},
      {"3000mm", 3000 / Pi / 25.4, WheelForm::RollOut, 0, 0},
  };
  for (const auto &c : cases) {
    Wheel wheel{};
    ASSERT_EQ(ReadWheel(c.Text, &wheel), WheelReading::Read) << c.Text;
    EXPECT_NEAR(wheel.Diameter, c.Diameter, 1e-12) << c.Text;
    EXPECT_EQ(wheel.Form, c.Form) << c.Text;
    if (c.Form == WheelForm::Iso) {
      EXPECT_EQ(wheel.WidthMm, c.WidthMm) << c.Text;
      EXPECT_EQ(wheel.BeadSeatMm, c.BeadSeatMm) << c.Text;
    }
  }
}

TEST(WheelSize, SizesOutsideTheFormsAreRefusedWithTheReason) {
  const struct {
    const char *Text;
    WheelReading Reading;
  } cases[] = {
      {"650x40", WheelReading::Ambiguous},
      {"650X40", WheelReading::Ambiguous},
      // A fractional and a decimal-inch rim of the same name.
      {"24x1", WheelReading::Ambiguous},
      {"26X1", WheelReading::Ambiguous},
      {"20x1", WheelReading::Ambiguous},
      // French sizes need a width, and a rim class where one size has several.
      {"700b", WheelReading::Unreadable},
      {"600a", WheelReading::Unreadable},
      {"600x35", WheelReading::Unreadable},
      {"600x35c", WheelReading::Unreadable},
      {"550x35b", WheelReading::Unreadable},
      {"100", WheelReading::OutOfRange},
      {"99.01", WheelReading::OutOfRange},
      {"30-30", WheelReading::OutOfRange},
      {"9-622", WheelReading::OutOfRange},
      {"151-622", WheelReading::OutOfRange},
      {"28-99", WheelReading::OutOfRange},
      {"28-1000", WheelReading::OutOfRange},
      {"999mm", WheelReading::OutOfRange},
      {"99999mm", WheelReading::OutOfRange},
      {"700x9c", WheelReading::OutOfRange},
      {"29x0.3", WheelReading::OutOfRange},
      {"29x6", WheelReading::OutOfRange},
      // Fractional sizes that are not among the classic ones.
      {"26x1-3/4", WheelReading::Unknown},
      {"28x1-5/8", WheelReading::Unknown},
      {"27x1-1/4x1-1/8", WheelReading::Unknown},
      {"22x1-1/4", WheelReading::Unknown},
      // Decimal inches of no nominal size known.
      {"27x1.25", WheelReading::Unknown},
      {"", WheelReading::Unreadable},
      {"abc", WheelReading::Unreadable},
      {"26.555", WheelReading::Unreadable},
      {"26.", WheelReading::Unreadable},
      {".5", WheelReading::Unreadable},
      {"-5", WheelReading::Unreadable},
      {" 27", WheelReading::Unreadable},
      {"28-622-1", WheelReading::Unreadable},
      {"700x25e", WheelReading::Unreadable},
      {"700x25cc", WheelReading::Unreadable},
      {"650x", WheelReading::Unreadable},
      {"600x25c", WheelReading::Unreadable},
      {"29x2.2x1", WheelReading::Unreadable},
      {"29x2.2222", WheelReading::Unreadable},
      {"26x1-3/3", WheelReading::Unreadable},
      {"26x1-0/8", WheelReading::Unreadable},
      {"26x1-3/0", WheelReading::Unreadable},
      {"26x3/8", WheelReading::Unreadable},
      {"2105.5mm", WheelReading::Unreadable},
      {"mm", WheelReading::Unreadable},
      {"99999999999999999999-622", WheelReading::OutOfRange},
      {"99999999999999999999999mm", WheelReading::OutOfRange},
      {"ax1-3/8", WheelReading::Unreadable},
      {"26x1-3/100", WheelReading::Unreadable},
  };
  for (const auto &c : cases) {
    Wheel wheel{123, WheelForm::RollOut, 1, 2};
    EXPECT_EQ(ReadWheel(c.Text, &wheel), c.Reading) << "'" << c.Text << "'";
    EXPECT_EQ(wheel.Diameter, 123) << "'" << c.Text << "' changed the wheel";
  }
}

TEST(WheelSize, AnAmbiguousSizeNamesEachRimItMayMean) {
  const struct {
    const char *Text;
    const char *Choices;
  } cases[] = {
      {"650x40", "650x40a, 650x40b or 650x40c"},
      {"650X40", "650x40a, 650x40b or 650x40c"},
      {"24x1", "25-520 or 25-507"},
      {"26x1", "25-571 or 25-559"},
      {"20X1", "25-451 or 25-406"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.Choices, RimChoices(c.Text)) << c.Text;
}

TEST(WheelSize, WholeInchesAreWhatThePanelShowsAndRollOutsComeBack) {
  const struct {
    const char *Text;
    bool Whole;
  } cases[] = {{"27", true},    {"0", true},       {"99", true},      {"27.00", true},
               {"26.5", false}, {"28-622", false}, {"2155mm", false}, {"700x32", false}};
  for (const auto &c : cases) {
    Wheel wheel{};
    ASSERT_EQ(ReadWheel(c.Text, &wheel), WheelReading::Read) << c.Text;
    EXPECT_EQ(IsWholeInches(wheel), c.Whole) << c.Text;
  }
  // 28-622 rolls pi * 678 mm; a measured roll-out comes back as it was measured.
  Wheel iso{}, measured{};
  ASSERT_EQ(ReadWheel("28-622", &iso), WheelReading::Read);
  EXPECT_NEAR(RollOutMm(iso), Pi * 678, 1e-9);
  ASSERT_EQ(ReadWheel("2105mm", &measured), WheelReading::Read);
  EXPECT_NEAR(RollOutMm(measured), 2105, 1e-9);
  EXPECT_FALSE(IsWholeInches(WheelOfInches(100)));
  EXPECT_FALSE(IsWholeInches(WheelOfInches(-1)));
}

} // namespace
