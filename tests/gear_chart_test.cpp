#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/gear_chart.h"
#include "console/console.h"
#include "editor/design_panel.h"
#include "flow/program.h"
#include "model/design.h"
#include "screen_harness.h"

namespace {

struct Label {
  int Column;
  int Row;
  const char *Text;
  char Mask; // of every cell of the label
};

struct ChartCase {
  const char *Name;
  BikeDesign Design;
  int Mode;
  std::vector<Label> Labels; // all that shows left of the panel
};

// The label's cells show its text, all in its attribute.
void ExpectLabel(const char *name, const Label &label) {
  const Snapshot &shot = LastSnapshot();
  std::string text = label.Text;
  EXPECT_EQ(ScreenRow(shot, label.Row).substr(label.Column - 1, text.size()), text)
      << name << " at (" << label.Column << "," << label.Row << ")";
  EXPECT_EQ(MaskRow(shot, label.Row).substr(label.Column - 1, text.size()),
            std::string(text.size(), label.Mask))
      << name << " at (" << label.Column << "," << label.Row << ")";
}

// The chart side (columns 1 to 51) holds the labels and nothing else.
void ExpectChart(const char *name, const std::vector<Label> &labels) {
  const Snapshot &shot = LastSnapshot();
  bool covered[ScreenRows][51] = {};
  for (const Label &label : labels) {
    ExpectLabel(name, label);
    std::string text = label.Text;
    for (size_t k = 0; k < text.size(); ++k) covered[label.Row - 1][label.Column - 1 + k] = true;
  }
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= 51; ++column) {
      if (!covered[row - 1][column - 1]) {
        EXPECT_EQ(shot.Cells[row - 1][column - 1].Char, ' ')
            << name << ": stray cell at (" << column << "," << row << ")";
      }
    }
  }
}

void DrawChartOf(const BikeDesign &design, int mode) {
  StartScript({});
  Bike = design;
  ChartMode = mode;
  DrawDesignPanel();
  DrawGearChart();
}

TEST(GearChart, WorkedDesigns) {
  const ChartCase cases[] = {
      {"one chainring", DesignOf({52}, {13, 15, 17, 20, 24}, 27), 'G',
       {{9, 1, "--108.0--", 'B'}, {9, 6, "__93.6__", 'B'}, {9, 11, "--82.6--", 'B'},
        {9, 17, "__70.2__", 'B'}, {9, 24, "--58.5--", 'B'}}},
      {"two pairs on one row: the later wins",
       DesignOf({53, 39, 26}, {11, 13, 15, 17, 20, 30, 32}, 27), 'G',
       {{9, 1, "--130.1--", 'B'}, {9, 3, "--110.1--", 'B'}, {9, 5, "--95.4--", 'B'},
        {9, 6, "__84.2__", 'B'}, {9, 8, "__71.6__", 'B'}, {9, 14, "__44.7__", '.'},
        {18, 5, "--95.7--", 'B'}, {18, 7, "--81.0--", 'B'}, {18, 9, "--70.2--", 'B'},
        {18, 10, "__61.9__", 'B'}, {18, 12, "__52.7__", 'B'}, {18, 18, "__32.9__", 'B'},
        {27, 10, "--63.8--", '.'}, {27, 12, "--54.0--", 'B'}, {27, 14, "--46.8--", 'B'},
        {27, 15, "__41.3__", 'B'}, {27, 18, "--35.1--", 'B'}, {27, 23, "--23.4--", 'B'},
        {27, 24, "--21.9--", 'B'}}},
      {"a longer earlier label leaves its tail", DesignOf({71, 1}, {14, 15, 99}, 21), 'G',
       {{9, 1, "__99.4___", 'B'}, {9, 8, "__15.1__", '.'}, {18, 17, "__ 1.4__", 'B'},
        {18, 23, "-- 0.2--", 'B'}}},
      {"gears below one inch", DesignOf({1}, {1, 2, 3, 4, 5, 6, 7}, 2), 'G',
       {{9, 1, "__ 2.0__", 'B'}, {9, 9, "__ 1.0__", 'B'}, {9, 13, "-- 0.7--", 'B'},
        {9, 17, "__ 0.5__", 'B'}, {9, 19, "-- 0.4--", 'B'}, {9, 21, "-- 0.3--", 'B'},
        {9, 23, "-- 0.3--", 'B'}}},
      {"low cadence above the high one", DesignOf({52, 40}, {13, 15, 17, 20, 24}, 27, 87, 77), 'S',
       {{2, 1, "__28.0-24.8__", 'B'}, {2, 5, "__24.2-21.5__", 'B'}, {2, 9, "--21.4-18.9--", 'B'},
        {2, 13, "--18.2-16.1--", 'B'}, {2, 18, "--15.1-13.4--", '.'}, {18, 8, "__21.5-19.0__", '.'},
        {18, 12, "__18.6-16.5__", 'B'}, {18, 15, "__16.4-14.6__", 'B'}, {18, 20, "--14.0-12.4--", 'B'},
        {18, 24, "__11.7-10.3__", 'B'}}},
  };
  for (const ChartCase &c : cases) {
    DrawChartOf(c.Design, c.Mode);
    ExpectChart(c.Name, c.Labels);
    EXPECT_EQ(TheConsole.Attribute, 15) << c.Name;
  }
}

TEST(GearChart, AllSlotsInUse) {
  const struct {
    int Mode;
    std::vector<Label> Cells;
  } cases[] = {
      {'G', {{9, 14, "__42.5__", '.'}, {27, 11, "__54.0__", '.'}, {27, 20, "--29.3--", 'B'}}},
      {'S', {{2, 14, "__ 9.8-11.0__", '.'}, {34, 11, "__12.4-14.0__", '.'}, {18, 18, "__ 7.5- 8.5__", 'B'}}},
  };
  for (const auto &c : cases) {
    DrawChartOf(DesignOf({52, 40, 26}, {13, 15, 17, 20, 24, 28, 33}, 27), c.Mode);
    for (const Label &label : c.Cells) ExpectLabel(c.Mode == 'G' ? "G" : "S", label);
  }
}

TEST(GearChart, ReadsTheExtremesAsLeftAndHoldsRowsOutsideThem) {
  StartScript({});
  ChartMode = 'G';
  DrawDesignPanel();
  Extremes = GearExtremes{40, 40, 20, 15}; // a scale from 54 to 72 inches only
  DrawGearChart();
  ExpectChart("stale extremes",
              {{9, 1, "^^82.6^^^", 'B'}, {9, 3, "--70.2--", 'B'}, {9, 17, "__58.5__", '.'},
               {18, 1, "--72.0--", 'B'}, {18, 11, "--63.5--", 'B'}, {18, 24, "__45.0__", 'B'}});
}

TEST(GearChart, DesignsWithNoPlaceOnALogScale) {
  const ChartCase cases[] = {
      {"a sprocket of 0", DesignOf({52, 40}, {13, 15, 17, 20, 0}, 27), 'G',
       {{9, 1, "__108.0__", 'B'}, {9, 6, "--93.6--", 'B'}, {9, 10, "__82.6__", 'B'},
        {9, 15, "__70.2__", 'B'}, {18, 10, "--83.1--", '.'}, {18, 15, "--72.0--", 'B'},
        {18, 19, "--63.5--", 'B'}, {18, 24, "__54.0__", 'B'}}},
      {"a sprocket of 0, speeds", DesignOf({52, 40}, {13, 15, 17, 20, 0}, 27), 'S',
       {{2, 1, "__24.8-28.0__", 'B'}, {2, 6, "--21.5-24.2--", 'B'}, {2, 10, "__18.9-21.4__", 'B'},
        {2, 15, "__16.1-18.2__", 'B'}, {18, 10, "--19.0-21.5--", '.'}, {18, 15, "--16.5-18.6--", 'B'},
        {18, 19, "--14.6-16.4--", 'B'}, {18, 24, "__12.4-14.0__", 'B'}}},
      {"a chainring of 0", DesignOf({52, 0}, {13, 15, 17, 20, 24}, 27), 'G',
       {{9, 1, "--108.0--", 'B'}, {9, 6, "__93.6__", 'B'}, {9, 11, "--82.6--", 'B'},
        {9, 17, "__70.2__", 'B'}, {9, 24, "--58.5--", '.'}}},
      {"a chainring of 0, speeds", DesignOf({0, 40}, {13, 24}, 27), 'S',
       {{18, 1, "--19.0-21.5--", '.'}, {18, 24, "--10.3-11.7--", 'B'}}},
      {"a wheel of 0", DesignOf({52, 40}, {13, 15, 17, 20, 24}, 0), 'G', {}},
      {"a wheel of 0, speeds", DesignOf({52, 40}, {13, 15, 17, 20, 24}, 0), 'S', {}},
      {"all teeth 0", DesignOf({0, 0}, {0, 0}, 27), 'G', {}},
      {"sprockets of 0 only", DesignOf({52}, {0}, 27), 'S', {}},
      {"a single pair", DesignOf({52}, {13}, 27), 'G', {{9, 1, "__108.0__", 'B'}}},
      {"a single pair, speeds", DesignOf({52}, {13}, 27), 'S', {{2, 1, "__24.8-28.0__", 'B'}}},
      {"equal gears", DesignOf({40, 40}, {20, 20}, 27), 'S',
       {{2, 1, "__12.4-14.0__", '.'}, {18, 1, "__12.4-14.0__", 'B'}}},
      {"equal gears left once a 0 is dropped", DesignOf({40, 40}, {20, 0}, 27), 'G',
       {{9, 1, "__54.0__", 'B'}, {18, 1, "__54.0__", '.'}}},
  };
  for (const ChartCase &c : cases) {
    DrawChartOf(c.Design, c.Mode);
    ExpectChart(c.Name, c.Labels);
    EXPECT_EQ(TheConsole.Attribute, 15) << c.Name;
  }
}

} // namespace
