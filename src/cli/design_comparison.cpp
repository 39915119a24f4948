#include "cli/design_comparison.h"

#include <string>
#include <vector>

#include "cli/text_table.h"
#include "model/gear_ladder.h"

namespace {

// A design with its ladder: what each row reads.
struct Side {
  const BikeDesign *Design;
  GearLadder Ladder;
};

std::string Teeth(const int16_t *teeth, int count) {
  std::string text;
  for (int slot = 1; slot <= count; ++slot) {
    text += (slot > 1 ? " " : "") + std::to_string(teeth[slot]);
  }
  return text;
}

// The lowest or the highest gear as a ratio of whole numbers: wheel * front / rear.
Ratio InchesRatio(const Side &side, bool highest) {
  const LadderGear &gear = highest ? side.Ladder.Gears.back() : side.Ladder.Gears.front();
  return Ratio{int64_t{side.Design->WheelSize} * gear.Front, gear.Rear};
}

double Inches(const Side &side, bool highest) {
  return InchesOf(*side.Design, highest ? side.Ladder.Gears.back() : side.Ladder.Gears.front());
}

std::string GearText(const Side &side, bool highest) {
  return side.Ladder.Gears.empty() ? "-" : Number(Inches(side, highest), 1) + " in";
}

// 100 * (second / first - 1), signed; none when either has no gear or the first is 0.
std::string Change(const Side &first, const Side &second, bool highest) {
  if (first.Ladder.Gears.empty() || second.Ladder.Gears.empty()) return "";
  Ratio from = InchesRatio(first, highest), to = InchesRatio(second, highest);
  if (from.Above == 0) return "";
  int64_t tenths = PercentChange(to, from, 1);
  return (tenths > 0 ? "+" : "") + Tenths(tenths) + "%";
}

std::string RangeText(const Side &side) {
  return side.Ladder.Gears.empty() ? "-" : std::to_string(RangePercent(side.Ladder)) + "%";
}

std::string LargestStepText(const Side &side) {
  const GearLadder &ladder = side.Ladder;
  return Tenths(ladder.Gears[static_cast<size_t>(ladder.LargestStepAt)].StepTenths) + "%";
}

// The lowest gear at the low cadence, or the highest at the high one.
std::string SpeedText(const Side &side, bool highest) {
  if (side.Ladder.Gears.empty()) return "-";
  double cadence = highest ? side.Design->HighCadence : side.Design->LowCadence;
  double mph = RoadSpeed(Inches(side, highest), cadence);
  return Number(mph, 1) + " mph, " + Number(KilometresPerHour(mph), 1) + " km/h";
}

// Rows of words, each column as wide as its widest cell, two spaces apart.
std::string LeftAligned(const std::vector<TableRow> &rows) {
  std::vector<size_t> widths;
  for (const TableRow &row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i >= widths.size()) widths.push_back(0);
      if (row[i].size() > widths[i]) widths[i] = row[i].size();
    }
  }
  std::string text;
  for (const TableRow &row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i] + std::string(widths[i] - row[i].size() + 2, ' ');
    }
    text += TrimmedRight(line) + "\n";
  }
  return text;
}

} // namespace

std::string DesignComparison(const CommandLine &line) {
  const Side first{&line.Design, BuildGearLadder(line.Design, line.ChainstayMm)};
  const Side second{&line.Second, BuildGearLadder(line.Second, line.SecondChainstayMm)};
  std::vector<TableRow> rows;
  // A row with the value of each side and no change.
  auto add = [&](const char *label, auto valueOf) {
    rows.push_back({label, valueOf(first), valueOf(second)});
  };
  add("Chainrings",
      [](const Side &s) { return Teeth(s.Design->FrontTeeth, s.Design->FrontCount); });
  add("Sprockets", [](const Side &s) { return Teeth(s.Design->RearTeeth, s.Design->RearCount); });
  add("Wheel", [](const Side &s) { return std::to_string(s.Design->WheelSize) + " in"; });
  for (bool highest : {false, true}) {
    rows.push_back({highest ? "Highest gear" : "Lowest gear", GearText(first, highest),
                    GearText(second, highest), Change(first, second, highest)});
  }
  add("Range", RangeText);
  add("Gears", [](const Side &s) {
    return std::to_string(s.Ladder.Gears.size()) + ", " + std::to_string(s.Ladder.Distinct) +
           " distinct";
  });
  if (first.Ladder.LargestStepAt >= 0 && second.Ladder.LargestStepAt >= 0) {
    add("Largest step", LargestStepText);
  }
  add("Shift sequence",
      [](const Side &s) { return Plural(s.Ladder.ShiftSequence.size(), "gear"); });
  add("Slowest speed", [](const Side &s) { return SpeedText(s, false); });
  add("Top speed", [](const Side &s) { return SpeedText(s, true); });
  add("Capacity", [](const Side &s) { return TeethCount(s.Ladder.Capacity); });
  return LeftAligned(rows);
}
