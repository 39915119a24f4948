#include "cli/design_comparison.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/fit_lines.h"
#include "cli/text_table.h"
#include "model/gear_ladder.h"
#include "model/hub_gears.h"
#include "model/road_speed.h"

namespace {

// A design with its ladder and the unit speeds lead with: what each row reads.
struct Side {
  const Bicycle *Design;
  GearLadder Ladder;
  SpeedUnit Units;
};

// A cassette of 7 sprockets fits its column; a longer one goes on in lines of 7.
constexpr int TeethPerLine = 7;

// The tooth counts of slots from..to, at most `count`.
std::string Teeth(const int16_t *teeth, int from, int to, int count) {
  std::string text;
  for (int slot = from; slot <= std::min(to, count); ++slot) {
    text += (slot > from ? " " : "") + std::to_string(teeth[slot]);
  }
  return text;
}

// The second design's wheel over the first's as a ratio of whole numbers,
// when it is one: 1 for equal wheels, and the figures typed for two wheels
// written in inches.
bool WheelRatio(const Side &first, const Side &second, Ratio *ratio) {
  const Wheel &from = first.Design->RoadWheel, &to = second.Design->RoadWheel;
  if (from.Diameter == to.Diameter) {
    *ratio = Ratio{1, 1};
    return true;
  }
  int64_t fromHundredths = 0, toHundredths = 0;
  if (!InchesInHundredths(from, &fromHundredths) || !InchesInHundredths(to, &toHundredths) ||
      fromHundredths <= 0) {
    return false;
  }
  *ratio = Ratio{toHundredths, fromHundredths};
  return true;
}

double Inches(const Side &side, bool highest) {
  return InchesOf(*side.Design, highest ? side.Ladder.Gears.back() : side.Ladder.Gears.front());
}

std::string GearText(const Side &side, bool highest) {
  return side.Ladder.Gears.empty() ? "-" : Number(Inches(side, highest), 1) + " in";
}

// 100 * (second / first - 1), signed; none when either has no gear or the
// first is 0. Exact on the tooth counts where the wheels allow, else from the
// gears in inches.
std::string Change(const Side &first, const Side &second, bool highest) {
  if (first.Ladder.Gears.empty() || second.Ladder.Gears.empty()) return "";
  if (first.Design->RoadWheel.Diameter == 0) return "";
  const LadderGear &a = highest ? first.Ladder.Gears.back() : first.Ladder.Gears.front();
  const LadderGear &b = highest ? second.Ladder.Gears.back() : second.Ladder.Gears.front();
  Ratio wheels{};
  int64_t tenths = 0;
  if (WheelRatio(first, second, &wheels)) {
    // Through hubs the terms stay under 10^8, so PercentChange's products fit.
    Ratio from = RatioOf(a), to = RatioOf(b);
    tenths = PercentChange(Ratio{wheels.Above * to.Above, to.Below},
                           Ratio{wheels.Below * from.Above, from.Below}, 1);
  } else {
    tenths = RoundToInt((Inches(second, highest) / Inches(first, highest) - 1) * 1000);
  }
  return (tenths > 0 ? "+" : "") + Tenths(tenths) + "%";
}

// As the panel showed it in whole inches; else the diameter to a tenth and how
// it was written.
std::string WheelText(const Side &side) {
  const Wheel &wheel = side.Design->RoadWheel;
  if (IsWholeInches(wheel)) return std::to_string(RoundToInt(wheel.Diameter)) + " in";
  return TrimmedRight(WheelDiameter(wheel) + " in " + WheelNote(wheel));
}

std::string DevelopmentText(const Side &side) {
  if (side.Ladder.Gears.empty()) return "-";
  return Number(DevelopmentMetres(Inches(side, false)), 2) + " to " +
         Number(DevelopmentMetres(Inches(side, true)), 2) + " m";
}

std::string ShiftSequenceText(const Side &side) {
  if (side.Ladder.ShiftSequenceOmitted) return "none worked out";
  return Plural(side.Ladder.ShiftSequence.size(), "gear");
}

std::string RangeText(const Side &side) {
  return side.Ladder.Gears.empty() ? "-" : std::to_string(RangePercent(side.Ladder)) + "%";
}

std::string LargestStepText(const Side &side) {
  const GearLadder &ladder = side.Ladder;
  return Tenths(ladder.Gears[static_cast<size_t>(ladder.LargestStepAt)].StepTenths) + "%";
}

// The lowest gear at the lower cadence, or the highest at the higher one.
std::string SpeedText(const Side &side, bool highest) {
  if (side.Ladder.Gears.empty()) return "-";
  double low = side.Design->LowCadence, high = side.Design->HighCadence;
  double cadence = highest ? std::max(low, high) : std::min(low, high);
  double mph = RoadSpeed(Inches(side, highest), cadence);
  std::string imperial = Number(mph, 1) + " mph",
              metric = Number(KilometresPerHour(mph), 1) + " km/h";
  return side.Units == SpeedUnit::Kmh ? metric + ", " + imperial : imperial + ", " + metric;
}

// "fits", the failures, or "-" without a derailleur.
std::string DerailleurText(const Side &side) {
  if (!HasRearDerailleur(*side.Design)) return "-";
  return DerailleurCell(DerailleurFitOf(*side.Design, side.Design->Derailleur));
}

// A cell of items joined by ", " in lines as wide as one of 7 sprockets, so
// that a long one does not push the next column past 80.
std::vector<std::string> CellLines(const std::string &text) {
  const size_t width = 20;
  std::vector<std::string> lines = {""};
  for (size_t start = 0; start != std::string::npos;) {
    size_t comma = text.find(", ", start);
    std::string item = comma == std::string::npos ? text.substr(start)
                                                  : text.substr(start, comma - start) + ",";
    start = comma == std::string::npos ? comma : comma + 2;
    std::string &line = lines.back();
    if (!line.empty() && line.size() + 1 + item.size() > width) {
      lines.push_back(item);
    } else {
      line += (line.empty() ? "" : " ") + item;
    }
  }
  return lines;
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
  const Side first{&line.Design, BicycleLadder(line.Design, line.MaxAngleTenths), line.Units};
  const Side second{&line.Second, BicycleLadder(line.Second, line.MaxAngleTenths), line.Units};
  std::vector<TableRow> rows;
  // A row with the value of each side and no change.
  auto add = [&](const char *label, auto valueOf) {
    rows.push_back({label, valueOf(first), valueOf(second)});
  };
  add("Chainrings", [](const Side &s) {
    return Teeth(s.Design->FrontTeeth, 1, s.Design->FrontCount, s.Design->FrontCount);
  });
  int sprockets = std::max(first.Design->RearCount, second.Design->RearCount);
  for (int from = 1; from <= sprockets; from += TeethPerLine) {
    auto teeth = [&](const Side &s) {
      return Teeth(s.Design->RearTeeth, from, from + TeethPerLine - 1, s.Design->RearCount);
    };
    rows.push_back({from == 1 ? "Sprockets" : "", teeth(first), teeth(second)});
  }
  // Only where a hub is, so that designs without one compare as they always did.
  if (first.Design->Hub.Count > 0 || second.Design->Hub.Count > 0) {
    add("Hub", [](const Side &s) { return HubLabel(s.Design->Hub); });
  }
  add("Wheel", WheelText);
  for (bool highest : {false, true}) {
    rows.push_back({highest ? "Highest gear" : "Lowest gear", GearText(first, highest),
                    GearText(second, highest), Change(first, second, highest)});
  }
  add("Development", DevelopmentText);
  add("Range", RangeText);
  add("Gears", [](const Side &s) {
    return std::to_string(s.Ladder.Gears.size()) + ", " + std::to_string(s.Ladder.Distinct) +
           " distinct";
  });
  if (first.Ladder.LargestStepAt >= 0 && second.Ladder.LargestStepAt >= 0) {
    add("Largest step", LargestStepText);
  }
  add("Shift sequence", ShiftSequenceText);
  add("Slowest speed", [](const Side &s) { return SpeedText(s, false); });
  add("Top speed", [](const Side &s) { return SpeedText(s, true); });
  add("Capacity", [](const Side &s) { return TeethCount(s.Ladder.Capacity); });
  add("Chain", [](const Side &s) {
    std::string links = ChainCell(ChainLengthOf(*s.Design, s.Design->ChainstayMm));
    return links == "-" ? links : links + " links";
  });
  if (HasRearDerailleur(*first.Design) || HasRearDerailleur(*second.Design)) {
    std::vector<std::string> a = CellLines(DerailleurText(first)),
                             b = CellLines(DerailleurText(second));
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      rows.push_back({i == 0 ? "Derailleur" : "", i < a.size() ? a[i] : "",
                      i < b.size() ? b[i] : ""});
    }
  }
  return LeftAligned(rows);
}
