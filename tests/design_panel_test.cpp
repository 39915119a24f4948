#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "editor/design_panel.h"
#include "flow/program.h"
#include "model/design.h"
#include "screen_harness.h"

namespace {

struct PanelCase {
  const char *Name;
  BikeDesign Design;
  const char *Rows[16]; // rows 9 to 24 from column 52
};

TEST(DesignPanel, ListsTheSlotsInUseWithWheelAndToothDifferenceBelow) {
  const PanelCase cases[] = {
      {"three chainrings, seven sprockets",
       {{0, 13, 15, 17, 20, 24, 28, 33}, {0, 52, 40, 26}, 7, 3, 27, 77, 87},
       {"            FRONT  REAR", "            (3)    (7)", "", "             52     13", "",
        "             40     15", "", "             26     17", "", "Wheel Size = 27     20", "",
        "                    24", "", "Tooth Diff = 46     28", "", "                    33"}},
      {"one chainring, stored slots hidden",
       {{0, 13, 15, 17, 20, 24, 28, 33}, {0, 52, 40, 26}, 5, 1, 27, 77, 87},
       {"            FRONT  REAR", "            (1)    (5)", "", "             52     13", "",
        "Wheel Size = 27     15", "", "                    17", "", "Tooth Diff = 11     20", "",
        "                    24", "", "", "", ""}},
      {"one-digit tooth and wheel",
       {{0, 13, 15, 17, 20, 9, 28, 33}, {0, 5, 40, 26}, 5, 2, 7, 77, 87},
       {"            FRONT  REAR", "            (2)    (5)", "", "             5      13", "",
        "             40     15", "", "Wheel Size =  7     17", "", "                    20", "",
        "Tooth Diff = 46     9", "", "", "", ""}},
      {"three-digit tooth difference",
       {{0, 99, 10, 17, 20, 24, 28, 33}, {0, 99, 10, 26}, 2, 2, 27, 77, 87},
       {"            FRONT  REAR", "            (2)    (2)", "", "             99     99", "",
        "             10     10", "", "Wheel Size = 27", "", "", "", "Tooth Diff = 178", "", "", "",
        ""}},
  };
  for (const PanelCase &c : cases) {
    StartScript({});
    Bike = c.Design;
    DrawDesignPanel();
    for (int row = 9; row <= 24; ++row) {
      std::string want = c.Rows[row - 9];
      want.resize(29, ' ');
      EXPECT_EQ(ScreenRow(LastSnapshot(), row).substr(51), want) << c.Name << ", row " << row;
    }
    EXPECT_EQ(TheConsole.Attribute, 15) << c.Name; // the chart starts from high intensity
  }
}

TEST(DesignPanel, ClearsInTheAttributeInForceAndRefreshesTheExtremes) {
  StartScript({});
  SetAttribute(15);
  Bike.FrontTeeth[1] = 60;
  Extremes = GearExtremes{0, 0, 0, 0};
  LegendLine1 = "    Shows GEAR in inches";
  DrawDesignPanel();
  EXPECT_EQ(Extremes.MaxFront, 60);
  EXPECT_EQ(Extremes.MinRear, 13);
  EXPECT_EQ(MaskRow(LastSnapshot(), 25), std::string(80, 'B'));
  EXPECT_EQ(MaskRow(LastSnapshot(), 1).substr(0, 51), std::string(51, 'B'));
  EXPECT_EQ(ScreenRow(LastSnapshot(), 20).substr(51, 15), "Tooth Diff = 31");
}

} // namespace
