#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "console/console.h"
#include "model/number_format.h"
#include "screen_harness.h"

namespace {

struct RealCase {
  double Value;
  const char *Text;
};

TEST(WriteReal, RoundsTheExactValueHalvesAwayFromZero) {
  const RealCase cases[] = {
      {29.25, "29.3"},     {5, " 5.0"},          {108, "108.0"},     {1234.56, "1234.6"},
      {0, " 0.0"},         {0.05, " 0.1"},       {0.25, " 0.3"},     {99.95, "100.0"},
      {9.95, " 9.9"},      {9.96, "10.0"},       {-4.25, "-4.3"},    {-0.04, " 0.0"},
      {24.75, "24.8"},     {21.45, "21.4"},      {7.5, " 7.5"},      {1e20, "100000000000000000000.0"},
      {0.04999999999999999, " 0.0"}, {std::numeric_limits<double>::denorm_min(), " 0.0"},
  };
  for (const RealCase &c : cases) {
    EXPECT_EQ(FormatReal(c.Value, 4, 1), c.Text) << "value " << c.Value;
  }
  // 9.95 and 21.45 are stored a little below the half, so they go down.
  EXPECT_EQ(FormatReal(std::nan(""), 4, 1), " nan");
  EXPECT_EQ(FormatReal(-INFINITY, 4, 1), "-inf");
  EXPECT_EQ(FormatReal(2.5, 0, 0), "3");
}

TEST(WriteReal, ComputedSpeedsLandJustAboveTheirHalves) {
  // 27 / 13 * 52 * 77 / 336 is 24.75 exactly in theory; in doubles a hair above.
  EXPECT_EQ(FormatReal(27.0 / 13 * 52 * 77 / 336, 4, 1), "24.8");
  EXPECT_EQ(FormatReal(27.0 / 15 * 52 * 77 / 336, 4, 1), "21.5");
}

struct IntegerCase {
  int16_t Value;
  int Width;
  const char *Text;
};

TEST(WriteInteger, RightAlignsWithoutCutting) {
  const IntegerCase cases[] = {
      {5, 2, " 5"}, {27, 2, "27"}, {178, 2, "178"}, {0, 0, "0"},
      {-3, 1, "-3"}, {-32768, 2, "-32768"}, {7, 0, "7"}, {12, 1, "12"},
  };
  for (const IntegerCase &c : cases) {
    StartScript({});
    GoToCell(1, 1);
    WriteInteger(c.Value, c.Width);
    std::string written = ScreenRow(LastSnapshot(), 1).substr(0, std::string(c.Text).size() + 1);
    EXPECT_EQ(written, std::string(c.Text) + " ") << "value " << c.Value << " width " << c.Width;
    EXPECT_EQ(TheConsole.CursorColumn, 1 + static_cast<int>(std::string(c.Text).size()));
  }
}

TEST(Console, WritesWrapFromColumn80AndStayPutPastTheLastCell) {
  StartScript({});
  GoToCell(79, 3);
  WriteText("abc");
  EXPECT_EQ(ScreenRow(LastSnapshot(), 3).substr(78), "ab");
  EXPECT_EQ(ScreenRow(LastSnapshot(), 4)[0], 'c');
  EXPECT_EQ(TheConsole.CursorColumn, 2);
  EXPECT_EQ(TheConsole.CursorRow, 4);

  GoToCell(79, 25);
  WriteText("xyz");
  EXPECT_EQ(TheConsole.CursorColumn, 80);
  EXPECT_EQ(TheConsole.CursorRow, 25);
  EXPECT_EQ(TheConsole.Cells[24][78].Char, 'x');
  EXPECT_EQ(TheConsole.Cells[24][79].Char, 'z'); // later writes land on the last cell
}

TEST(Console, AttributesFollowTheIntensityBitAndClearUsesTheCurrentOne) {
  StartScript({});
  EXPECT_EQ(TheConsole.Attribute, NormalAttribute);
  HighIntensity();
  EXPECT_EQ(TheConsole.Attribute, 15);
  HighIntensity();
  EXPECT_EQ(TheConsole.Attribute, 15);
  SetAttribute(ReverseAttribute);
  HighIntensity();
  EXPECT_EQ(TheConsole.Attribute, 120);
  LowIntensity();
  EXPECT_EQ(TheConsole.Attribute, 112);
  GoToCell(40, 12);
  WriteChar('q');
  EXPECT_EQ(TheConsole.Cells[11][39].Attribute, 112);
  HighIntensity();
  ClearScreen();
  EXPECT_EQ(TheConsole.CursorColumn, 1);
  EXPECT_EQ(TheConsole.CursorRow, 1);
  for (const auto &row : TheConsole.Cells) {
    for (const Cell &cell : row) {
      ASSERT_EQ(cell.Char, ' ');
      ASSERT_EQ(cell.Attribute, 120);
    }
  }
}

TEST(Console, ASpecialKeyIsZeroThenItsScanCodeWhoeverReads) {
  StartScript({"a", Up, "b"});
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), ScanUp);
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_FALSE(InputHasEnded());
  EXPECT_EQ(ReadKey(), KeyEscape); // the script is used up
  EXPECT_TRUE(InputHasEnded());
  EXPECT_EQ(ReadKey(), KeyEscape);
}

TEST(Console, BeepCountsTheBellAndLeavesCellsAndCursor) {
  StartScript({});
  GoToCell(10, 10);
  WriteChar('x');
  Beep();
  Beep();
  EXPECT_EQ(TheConsole.BellCount, 2);
  EXPECT_EQ(TheConsole.CursorColumn, 11);
  EXPECT_EQ(TheConsole.Cells[9][9].Char, 'x');
  EXPECT_EQ(TheConsole.Cells[9][10].Char, ' ');
}

} // namespace
