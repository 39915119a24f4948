#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/cadence_graph.h"
#include "console/console.h"
#include "editor/design_panel.h"
#include "flow/program.h"
#include "model/design.h"
#include "screen_harness.h"

namespace {

struct GraphRow {
  int Row;
  const char *Text; // columns 1 to 49
  const char *Mask;
};

struct GraphCase {
  const char *Name;
  std::vector<int16_t> Front;
  std::vector<int16_t> Rear;
  int16_t Wheel;
  double Low;
  double High;
  std::vector<GraphRow> Rows;
};

void DrawGraphOf(const GraphCase &c) {
  StartScript({});
  Bike = DesignOf(c.Front, c.Rear, c.Wheel, c.Low, c.High);
  ChartMode = CadenceGraph;
  DrawDesignPanel();
  DrawCadenceGraph();
}

void ExpectRows(const GraphCase &c) {
  for (const GraphRow &row : c.Rows) {
    EXPECT_EQ(ScreenRow(LastSnapshot(), row.Row).substr(0, 49), row.Text) << c.Name << ", row " << row.Row;
    EXPECT_EQ(MaskRow(LastSnapshot(), row.Row).substr(0, 49), row.Mask) << c.Name << ", row " << row.Row;
  }
}

TEST(CadenceGraph, BarsAgainstTheScale) {
  const GraphCase cases[] = {
      {"77 to 95: the bar runs past the last cell", {52, 40}, {13, 15, 17, 20, 24}, 27, 77, 95,
       {{3, "52  13  +---+---+---+---+---+---+---+---+---+---+", "BBBBBBBB..............................RRRRRRRRRRR"}}},
      {"80 to 90: the bar starts left of the first cell", {52, 40}, {13, 15, 17, 20, 24}, 27, 80, 90,
       {{1, "  SPEED 1   1   1   1   1   2   2   2   2   2   3", "BBBBBBB.B...B...B...B...B...B...B...B...B...B...B"},
        {2, "        1   3   5   7   9   1   3   5   7   9   1", "........B...B...B...B...B...B...B...B...B...B...B"},
        {12, "    24  +-- +   +   +   +   +   +   +   +   +   +", "BBBBBBBBRRR......................................"}}},
      {"low cadence above the high one shades nothing", {52, 40}, {13, 15, 17, 20, 24}, 27, 87, 77,
       {{3, "52  13  +--+--+--+--+--+--+--+--+--+--+--+--+--+ ", "BBBBBBBB........................................."},
        {4, "    15  +--+--+--+--+--+--+--+--+--+- +  +  +  + ", "BBBBBBBB........................................."},
        {5, "    17  +--+--+--+--+--+--+--+  +  +  +  +  +  + ", "BBBBBBBB........................................."},
        {6, "    20  +--+--+--+--+  +  +  +  +  +  +  +  +  + ", "BBBBBBBB........................................."},
        {7, "    24  +--+- +  +  +  +  +  +  +  +  +  +  +  + ", "BBBBBBBB........................................."},
        {8, "40  13  +--+--+--+--+--+--+--+  +  +  +  +  +  + ", "BBBBBBBB........................................."},
        {9, "    15  +--+--+--+--+--+  +  +  +  +  +  +  +  + ", "BBBBBBBB........................................."},
        {10, "    17  +--+--+--+  +  +  +  +  +  +  +  +  +  + ", "BBBBBBBB........................................."},
        {11, "    20  +- +  +  +  +  +  +  +  +  +  +  +  +  + ", "BBBBBBBB........................................."},
        {12, "    24  +  +  +  +  +  +  +  +  +  +  +  +  +  + ", "BBBBBBBB........................................."},
        {24, "         < 87.0 RPM ------- 77.0 RPM >           ", ".........BB..........................B..........."}}},
      {"three chainrings and seven sprockets, spacing 3", {52, 40, 26}, {13, 15, 17, 20, 24, 28, 33}, 27, 77, 87,
       {{1, "  SPEED 0  0  0  1  1  1  1  1  2  2  2  2  2  3 ", "BBBBBBB.B..B..B..B..B..B..B..B..B..B..B..B..B..B."},
        {2, "        5  7  9  1  3  5  7  9  1  3  5  7  9  1 ", "........B..B..B..B..B..B..B..B..B..B..B..B..B..B."},
        {3, "52  13  +--+--+--+--+--+--+--+--+--+--+--+- +  + ", "BBBBBBBB..............................RRRRR......"},
        {9, "    33  +--+--+--+  +  +  +  +  +  +  +  +  +  + ", "BBBBBBBB.......RRR..............................."},
        {10, "40  13  +--+--+--+--+--+--+--+--+- +  +  +  +  + ", "BBBBBBBB.....................RRRRR..............."},
        {17, "26  13  +--+--+--+--+- +  +  +  +  +  +  +  +  + ", "BBBBBBBB...........RRR..........................."},
        {23, "    33  +- +  +  +  +  +  +  +  +  +  +  +  +  + ", "BBBBBBBBRR......................................."},
        {24, "         < 77.0 RPM ------- 87.0 RPM >           ", ".........BB..........................B..........."}}},
      {"a sprocket below 10 teeth lines up", {52, 40}, {9, 15, 17, 20, 24}, 27, 77, 87,
       {{3, "52   9  +----+----+----+----+----+----+----+----+", "BBBBBBBB....................................RRRRR"}}},
      {"speeds and cadences of 100 and more", {99}, {10}, 99, 120, 129,
       {{1, "  SPEED 35 35 35 35 35 35 35 35 35 35 36 36 36 36", "BBBBBBB.BB.BB.BB.BB.BB.BB.BB.BB.BB.BB.BB.BB.BB.BB"},
        {2, "        0  1  2  3  4  5  6  7  8  9  0  1  2  3 ", "........B..B..B..B..B..B..B..B..B..B..B..B..B..B."},
        {3, "99  10  +--+--+--+--+--+--+--+--+--+--+--+--+--+-", "BBBBBBBBRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR"},
        {24, "         < 120.0 RPM ------- 129.0 RPM >         ", ".........BB............................B........."}}},
  };
  for (const GraphCase &c : cases) {
    DrawGraphOf(c);
    ExpectRows(c);
    EXPECT_EQ(TheConsole.Attribute, NormalAttribute) << c.Name; // the editor echoes in it
  }
}

TEST(CadenceGraph, DesignsWithAZero) {
  const GraphCase cases[] = {
      {"a sprocket of 0: its bar lies beyond the scale", {52, 40}, {13, 15, 17, 20, 0}, 27, 77, 87,
       {{3, "52  13  +----+----+----+----+----+--- +    +    +", "BBBBBBBB.........................RRRR............"},
        {7, "     0  +----+----+----+----+----+----+----+----+", "BBBBBBBB........................................."},
        {12, "     0  +----+----+----+----+----+----+----+----+", "BBBBBBBB........................................."}}},
      {"a wheel of 0, and 0/0 with no speed at all", {52, 40}, {13, 0}, 0, 77, 87,
       {{3, "52  13  +    +    +    +    +    +    +    +    +", "BBBBBBBBR........................................"},
        {4, "     0  +    +    +    +    +    +    +    +    +", "BBBBBBBB........................................."},
        {5, "40  13  +    +    +    +    +    +    +    +    +", "BBBBBBBBR........................................"},
        {6, "     0  +    +    +    +    +    +    +    +    +", "BBBBBBBB........................................."}}},
      {"a chainring and a sprocket of 0", {0}, {0}, 27, 77, 87,
       {{3, " 0   0  +    +    +    +    +    +    +    +    +", "BBBBBBBB........................................."}}},
  };
  for (const GraphCase &c : cases) {
    DrawGraphOf(c);
    ExpectRows(c);
  }
}

} // namespace
