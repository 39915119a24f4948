#include "cli/design_comparison.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/climb_lines.h"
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

// A cassette of 7 sprockets fits its column; a longer one goes on in lines of
// 7, or of as many as a narrower column holds.
constexpr int TeethPerLine = 7;
constexpr size_t Width = 80;
constexpr size_t Gap = 2; // between columns

// A quantity's row: its label, each design's value and, where the row has
// one, each later design's change against the first ("" for the first).
struct CompareRow {
  std::string Label;
  std::vector<std::string> Values;
  std::vector<std::string> Changes; // none when the row has no change
};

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

// The row of how each design suits its derailleur. Two designs' cells go on
// in lines of their own; more designs' are folded with every other row.
void AddDerailleurRows(const std::vector<Side> &sides, std::vector<CompareRow> *rows) {
  std::vector<std::vector<std::string>> cells;
  size_t lines = 0;
  for (const Side &side : sides) {
    std::string text = DerailleurText(side);
    cells.push_back(sides.size() == 2 ? CellLines(text) : std::vector<std::string>{text});
    lines = std::max(lines, cells.back().size());
  }
  for (size_t i = 0; i < lines; ++i) {
    CompareRow row{i == 0 ? "Derailleur" : "", {}, {}};
    for (const auto &cell : cells) row.Values.push_back(i < cell.size() ? cell[i] : "");
    rows->push_back(row);
  }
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

// The design's lowest gear, when it has one that turns.
bool TurningLowest(const Side &side, NamedGear *lowest) {
  if (side.Ladder.Gears.empty()) return false;
  *lowest = LowestGear(*side.Design, side.Ladder);
  return lowest->Inches > 0;
}

// "34/34 76 rpm": the lowest gear and its cadence up the climb.
std::string ClimbText(const Side &side, double metresPerSecond) {
  NamedGear lowest;
  if (!TurningLowest(side, &lowest)) return "-";
  return lowest.Name + " " + ClimbCadenceText(lowest.Inches, metresPerSecond) + " rpm";
}

// The steepest gradient the lowest gear holds at the low cadence, in brief,
// and in *tenths when it is one of 0 to 30%.
std::string SteepestCell(const Side &side, const ClimbQuestion &question, int64_t *tenths,
                         bool *found) {
  NamedGear lowest;
  *found = false;
  if (!TurningLowest(side, &lowest)) return "-";
  Steepest steepest = SteepestGradient(lowest.Inches, question.LowCadence, question.Effort);
  *found = steepest.Kind == SteepestKind::Found;
  *tenths = RoundToInt(steepest.Percent * 10);
  return SteepestText(steepest);
}

// The rows of the climb: each design's lowest gear up it, and the steepest
// gradient that gear holds with the change in points between the gradients
// as shown, to a tenth.
void AddClimbRows(const CommandLine &line, const std::vector<Side> &sides,
                  std::vector<CompareRow> *rows) {
  ClimbQuestion question = QuestionOf(line);
  double speed = ClimbingSpeed(question.GradeTenths, question.Effort);
  CompareRow climb{"Climb " + GradeText(question.GradeTenths), {}, {}};
  CompareRow steepest{"Steepest at " + std::to_string(RoundToInt(question.LowCadence)) + " rpm",
                      {}, {}};
  std::vector<int64_t> tenths(sides.size(), 0);
  std::vector<char> found(sides.size(), 0);
  for (size_t i = 0; i < sides.size(); ++i) {
    climb.Values.push_back(ClimbText(sides[i], speed));
    bool turns = false;
    steepest.Values.push_back(SteepestCell(sides[i], question, &tenths[i], &turns));
    found[i] = turns;
  }
  bool anyChange = false;
  steepest.Changes.push_back("");
  for (size_t i = 1; i < sides.size(); ++i) {
    bool both = found[0] && found[i];
    anyChange = anyChange || both;
    int64_t points = tenths[i] - tenths[0];
    steepest.Changes.push_back(both ? (points > 0 ? "+" : "") + Tenths(points) + " pt" : "");
  }
  if (!anyChange) steepest.Changes.clear();
  rows->push_back(climb);
  rows->push_back(steepest);
}

// The sprockets' rows at `at`: the designs' tooth counts in lines of perLine.
void InsertSprockets(const std::vector<Side> &sides, int perLine, size_t at,
                     std::vector<CompareRow> *rows) {
  int sprockets = 0;
  for (const Side &side : sides) sprockets = std::max<int>(sprockets, side.Design->RearCount);
  std::vector<CompareRow> lines;
  for (int from = 1; from <= sprockets; from += perLine) {
    CompareRow row{from == 1 ? "Sprockets" : "", {}, {}};
    for (const Side &side : sides) {
      row.Values.push_back(
          Teeth(side.Design->RearTeeth, from, from + perLine - 1, side.Design->RearCount));
    }
    lines.push_back(row);
  }
  rows->insert(rows->begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());
}

// Two designs as they always stood: the label, both values and the change.
std::string TwoColumns(const std::vector<CompareRow> &rows) {
  std::vector<TableRow> table;
  for (const CompareRow &row : rows) {
    TableRow cells = {row.Label, row.Values[0], row.Values[1]};
    if (!row.Changes.empty()) cells.push_back(row.Changes[1]);
    table.push_back(cells);
  }
  return LeftAligned(table);
}

// The text in lines of at most width, broken after a comma or at a blank
// where it can be, else where it must.
std::vector<std::string> GreedyFolded(std::string text, size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    size_t blank = text.rfind(' ', width), comma = text.rfind(',', width - 1);
    size_t cut = blank != std::string::npos && blank > 0 ? blank : 0;
    if (comma != std::string::npos && comma + 1 > cut) cut = comma + 1;
    if (cut == 0) cut = width;
    lines.push_back(TrimmedRight(text.substr(0, cut)));
    text.erase(0, text[cut] == ' ' ? cut + 1 : cut);
  }
  lines.push_back(text);
  return lines;
}

// The same in lines as even as their number allows: "0.40 to" and "14.20 m"
// rather than "0.40 to 14.20" and "m".
std::vector<std::string> FoldedCell(const std::string &text, size_t width) {
  std::vector<std::string> lines = GreedyFolded(text, width);
  for (size_t narrower = width - 1; lines.size() > 1 && narrower > 0; --narrower) {
    std::vector<std::string> tried = GreedyFolded(text, narrower);
    if (tried.size() > lines.size()) break;
    lines = tried;
  }
  return lines;
}

// The cells in lines of columns of at most width, the first cell (the label)
// on the first line only.
void AddFolded(const std::string &label, const std::vector<std::string> &cells, size_t width,
               std::vector<TableRow> *table) {
  std::vector<std::vector<std::string>> folded;
  size_t lines = 1;
  for (const std::string &cell : cells) {
    folded.push_back(FoldedCell(cell, width));
    lines = std::max(lines, folded.back().size());
  }
  for (size_t i = 0; i < lines; ++i) {
    TableRow row = {i == 0 ? label : ""};
    for (const auto &pieces : folded) row.push_back(i < pieces.size() ? pieces[i] : "");
    table->push_back(row);
  }
}

// More designs than two: a column each, cells folded to fit 80 columns, and
// each row's changes on a line of their own under the values.
std::string ManyColumns(const std::vector<CompareRow> &rows, size_t width) {
  std::vector<TableRow> table;
  for (const CompareRow &row : rows) {
    AddFolded(row.Label, row.Values, width, &table);
    if (!row.Changes.empty()) AddFolded("", row.Changes, width, &table);
  }
  return LeftAligned(table);
}

size_t LabelWidth(const std::vector<CompareRow> &rows) {
  size_t widest = 0;
  for (const CompareRow &row : rows) widest = std::max(widest, row.Label.size());
  return widest;
}

} // namespace

std::string DesignComparison(const CommandLine &line) {
  std::vector<Side> sides = {
      Side{&line.Design, BicycleLadder(line.Design, line.MaxAngleTenths),
           line.Units}};
  for (const DesignValues &values : line.Compared) {
    sides.push_back(Side{&values.Design,
                         BicycleLadder(values.Design, line.MaxAngleTenths),
                         line.Units});
  }
  const Side &first = sides.front();
  std::vector<CompareRow> rows;
  auto each = [&](auto valueOf) {
    std::vector<std::string> values;
    for (const Side &side : sides) values.push_back(valueOf(side));
    return values;
  };
  // A row with the value of each side and no change.
  auto add = [&](const char *label, auto valueOf) { rows.push_back({label, each(valueOf), {}}); };
  // A row with the value of each side and each later one's change against the first.
  auto addChanged = [&](const char *label, auto valueOf, auto changeOf) {
    std::vector<std::string> changes = {""};
    for (size_t i = 1; i < sides.size(); ++i) changes.push_back(changeOf(first, sides[i]));
    rows.push_back({label, each(valueOf), changes});
  };
  add("Chainrings", [](const Side &s) {
    return Teeth(s.Design->FrontTeeth, 1, s.Design->FrontCount, s.Design->FrontCount);
  });
  // The sprockets' rows go here once the width of a column is known.
  size_t sprocketsAt = rows.size();
  // Only where a hub is, so that designs without one compare as they always did.
  if (std::any_of(sides.begin(), sides.end(),
                  [](const Side &s) { return s.Design->Hub.Count > 0; })) {
    add("Hub", [](const Side &s) { return HubLabel(s.Design->Hub); });
  }
  add("Wheel", WheelText);
  for (bool highest : {false, true}) {
    addChanged(
        highest ? "Highest gear" : "Lowest gear",
        [&](const Side &s) { return GearText(s, highest); },
        [&](const Side &a, const Side &b) { return Change(a, b, highest); });
  }
  add("Development", DevelopmentText);
  add("Range", RangeText);
  add("Gears", [](const Side &s) {
    return std::to_string(s.Ladder.Gears.size()) + ", " + std::to_string(s.Ladder.Distinct) +
           " distinct";
  });
  if (std::all_of(sides.begin(), sides.end(),
                  [](const Side &s) { return s.Ladder.LargestStepAt >= 0; })) {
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
  bool derailleurs = std::any_of(sides.begin(), sides.end(),
                                 [](const Side &s) { return HasRearDerailleur(*s.Design); });
  if (derailleurs) AddDerailleurRows(sides, &rows);
  if (line.ClimbWanted) AddClimbRows(line, sides, &rows);
  if (sides.size() == 2) {
    InsertSprockets(sides, TeethPerLine, sprocketsAt, &rows);
    return TwoColumns(rows);
  }
  size_t label = std::max(LabelWidth(rows), sizeof "Sprockets" - 1);
  size_t width = (Width - label - Gap * sides.size()) / sides.size();
  InsertSprockets(sides, static_cast<int>((width + 1) / 3), sprocketsAt, &rows);
  return ManyColumns(rows, width);
}
