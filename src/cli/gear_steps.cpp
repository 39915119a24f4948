#include "cli/gear_steps.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "cli/climb_lines.h"
#include "cli/fit_lines.h"
#include "cli/text_table.h"
#include "model/chain_fit.h"
#include "model/gear_ladder.h"
#include "model/road_speed.h"

namespace {

constexpr size_t LineWidth = 80;

bool HasHub(const Bicycle &design) { return design.Hub.Count > 0; }

// Notes in words, or briefly where words would take a row past 80 columns.
std::string Notes(const LadderGear &gear, bool brief) {
  std::string notes;
  auto add = [&](bool holds, const char *word, const char *briefly) {
    if (!holds) return;
    if (!notes.empty()) notes += brief ? "/" : ", ";
    notes += brief ? briefly : word;
  };
  add(gear.Duplicate, "duplicate", "dup");
  add(gear.CrossChained, "cross-chained", "cross");
  add(gear.Slack, "hangs slack", "slack");
  return notes;
}

// A cadence as the headings write it: whole rpm, or a half.
std::string CadenceText(int64_t doubled) {
  return std::to_string(doubled / 2) + (doubled % 2 != 0 ? ".5" : "");
}

int64_t DoubledMiddle(const Bicycle &design) {
  return RoundToInt(design.LowCadence) + RoundToInt(design.HighCadence);
}

bool OneCadence(const Bicycle &design) {
  return RoundToInt(design.LowCadence) == RoundToInt(design.HighCadence);
}

// "77-87", or "90" for one cadence.
std::string CadenceRange(const Bicycle &design) {
  int64_t low = RoundToInt(design.LowCadence), high = RoundToInt(design.HighCadence);
  return std::to_string(low) + (low == high ? "" : "-" + std::to_string(high));
}

// "mph @ 77-87", or "km/h @ 90" for one cadence.
std::string SpeedHeading(const Bicycle &design, SpeedUnit unit) {
  return std::string(UnitLabel(unit)) + " @ " + CadenceRange(design);
}

// The road speeds at the two cadences, "18.2-20.6", or one figure for one cadence.
std::string SpeedCell(const Bicycle &design, double inches, SpeedUnit unit) {
  std::string low = Number(SpeedInUnit(RoadSpeed(inches, design.LowCadence), unit), 1);
  if (design.LowCadence == design.HighCadence) return low;
  return low + "-" + Number(SpeedInUnit(RoadSpeed(inches, design.HighCadence), unit), 1);
}

// The cadence for the line's speed; "" for a gear of no length, which no
// cadence moves.
std::string CadenceCell(const CommandLine &line, double inches) {
  if (!(inches > 0)) return "";
  return std::to_string(CadenceForSpeed(inches, SpeedMph(line.ForSpeed)));
}

// The speed up the line's climb, worked out once for every gear; 0 without one.
double ClimbSpeedOf(const CommandLine &line) {
  return line.ClimbWanted ? ClimbingSpeed(line.ClimbGradeTenths, line.Climber) : 0;
}

std::string Csv(const CommandLine &line, const GearLadder &ladder) {
  const Bicycle &design = line.Design;
  double climbSpeed = ClimbSpeedOf(line);
  TableRow headings = {"rank",          "front",       "rear",         "gear_in",
                       "development_m", "step_pct",    "duplicate",    "chain_angle_deg",
                       "cross_chained", "shift_order", "skid_patches", "skid_patches_ambidextrous",
                       "mph_low",       "mph_high",    "kmh_low",      "kmh_high"};
  if (HasHub(design)) headings.push_back("hub_gear");
  if (HasRearDerailleur(design)) headings.push_back("chain_slack");
  if (line.ClimbWanted) headings.push_back("cadence_on_climb");
  if (line.ForSpeedWanted) headings.push_back("cadence_for_speed");
  std::string text = Joined(headings, ",");
  for (size_t i = 0; i < ladder.Gears.size(); ++i) {
    const LadderGear &gear = ladder.Gears[i];
    double inches = InchesOf(design, gear);
    double mphLow = RoadSpeed(inches, design.LowCadence);
    double mphHigh = RoadSpeed(inches, design.HighCadence);
    TableRow row = {std::to_string(i + 1),
                    std::to_string(gear.Front),
                    std::to_string(gear.Rear),
                    Number(inches, 1),
                    Number(DevelopmentMetres(inches), 2),
                    gear.HasStep ? Tenths(gear.StepTenths) : "",
                    gear.Duplicate ? "1" : "0",
                    Tenths(gear.AngleTenths),
                    gear.CrossChained ? "1" : "0",
                    gear.ShiftOrder > 0 ? std::to_string(gear.ShiftOrder) : "",
                    gear.SkidPatches > 0 ? std::to_string(gear.SkidPatches) : "",
                    gear.SkidPatches > 0 ? std::to_string(gear.SkidPatchesBothFeet) : "",
                    Number(mphLow, 1),
                    Number(mphHigh, 1),
                    Number(KilometresPerHour(mphLow), 1),
                    Number(KilometresPerHour(mphHigh), 1)};
    if (HasHub(design)) row.push_back(std::to_string(gear.HubGear));
    if (HasRearDerailleur(design)) row.push_back(gear.Slack ? "1" : "0");
    if (line.ClimbWanted) row.push_back(ClimbCadenceText(inches, climbSpeed));
    if (line.ForSpeedWanted) row.push_back(CadenceCell(line, inches));
    text += Joined(row, ",");
  }
  return text;
}

// A column of the text table: its heading and a cell for each gear.
struct StepColumn {
  std::string Heading;
  std::vector<std::string> Cells;
};

// Where the rows would pass 80 columns, these are left out, in this order,
// until they fit, and last the speeds, whose heading names the cadences; the
// columns a rider asks for by an option (the hub gear, the cadence on a climb,
// the cadence for a speed) are never among them.
const char *const LeftOutFirst[] = {"Dev. m", "Angle", "Shift", "Step %"};

// The rows under their headings, with notes in words or briefly.
std::vector<std::string> RowLines(const std::vector<StepColumn> &columns,
                                  const std::vector<const LadderGear *> &gears, bool brief) {
  TableRow headings;
  std::vector<TableRow> rows(gears.size());
  for (const StepColumn &column : columns) {
    headings.push_back(column.Heading);
    for (size_t i = 0; i < gears.size(); ++i) rows[i].push_back(column.Cells[i]);
  }
  std::vector<std::string> notes;
  bool anyNotes = false;
  for (const LadderGear *gear : gears) {
    notes.push_back(Notes(*gear, brief));
    anyNotes = anyNotes || !notes.back().empty();
  }
  std::vector<std::string> lines = AlignedLines(headings, rows, "");
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string note = i == 0 ? "Notes" : notes[i - 1];
    lines[i] = TrimmedRight(anyNotes ? lines[i] + "  " + note : lines[i]);
  }
  return lines;
}

bool Fits(const std::vector<std::string> &lines) {
  for (const std::string &each : lines) {
    if (each.size() > LineWidth) return false;
  }
  return true;
}

// The table within 80 columns: notes in words, else briefly, else with the
// columns of LeftOutFirst, then the speeds, left out in turn and a line saying
// which.
std::string FittedTable(std::vector<StepColumn> columns,
                        const std::vector<const LadderGear *> &gears,
                        const std::string &speedHeading) {
  std::vector<std::string> lines = RowLines(columns, gears, false);
  if (!Fits(lines)) lines = RowLines(columns, gears, true);
  std::vector<std::string> leftOut;
  std::vector<std::string> order(std::begin(LeftOutFirst), std::end(LeftOutFirst));
  order.push_back(speedHeading);
  for (const std::string &heading : order) {
    if (Fits(lines)) break;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].Heading != heading) continue;
      columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(i));
      leftOut.push_back(heading);
      lines = RowLines(columns, gears, true);
      break;
    }
  }
  std::string text;
  for (const std::string &each : lines) text += each + "\n";
  if (leftOut.empty()) return text;
  std::string names;
  for (size_t i = 0; i < leftOut.size(); ++i) {
    names += (i == 0 ? "" : i + 1 == leftOut.size() ? " and " : ", ") + leftOut[i];
  }
  return text + Folded(WordsOf("Left out to fit 80 columns: " + names +
                               "; --steps=csv has every column."),
                       LineWidth);
}

// Skid patches only for a fixed gear, which has no step and no shift in their
// place, and notes only when a gear has one, so that every line fits 80 columns.
std::string Rows(const CommandLine &line, const GearLadder &ladder) {
  const Bicycle &design = line.Design;
  double climbSpeed = ClimbSpeedOf(line);
  bool fixed = ladder.Gears.size() == 1;
  bool hub = HasHub(design);
  TableRow headings = {"#", "Front", "Rear"};
  if (hub) headings.push_back("Hub");
  headings.insert(headings.end(), {"Gear in", "Dev. m"});
  if (!fixed) headings.push_back("Step %");
  headings.push_back("Angle");
  if (!fixed) headings.push_back("Shift");
  if (fixed) headings.insert(headings.end(), {"Skids", "Ambidextrous"});
  headings.push_back(SpeedHeading(design, line.Units));
  if (line.ClimbWanted) headings.push_back("rpm @ " + GradeText(line.ClimbGradeTenths));
  if (line.ForSpeedWanted) headings.push_back("rpm @ " + SpeedText(line.ForSpeed));
  std::vector<TableRow> rows;
  std::vector<const LadderGear *> gears;
  for (size_t i = 0; i < ladder.Gears.size(); ++i) {
    const LadderGear &gear = ladder.Gears[i];
    double inches = InchesOf(design, gear);
    TableRow row = {std::to_string(i + 1), std::to_string(gear.Front), std::to_string(gear.Rear)};
    if (hub) row.push_back(std::to_string(gear.HubGear));
    row.insert(row.end(), {Number(inches, 1), Number(DevelopmentMetres(inches), 2)});
    if (!fixed) row.push_back(gear.HasStep ? Tenths(gear.StepTenths) : "");
    row.push_back(Tenths(gear.AngleTenths));
    if (!fixed) row.push_back(gear.ShiftOrder > 0 ? std::to_string(gear.ShiftOrder) : "");
    if (fixed) {
      row.insert(row.end(),
                 {std::to_string(gear.SkidPatches), std::to_string(gear.SkidPatchesBothFeet)});
    }
    row.push_back(SpeedCell(design, inches, line.Units));
    if (line.ClimbWanted) row.push_back(ClimbCadenceText(inches, climbSpeed));
    if (line.ForSpeedWanted) row.push_back(CadenceCell(line, inches));
    rows.push_back(row);
    gears.push_back(&gear);
  }
  std::vector<StepColumn> columns;
  for (size_t c = 0; c < headings.size(); ++c) {
    columns.push_back(StepColumn{headings[c], {}});
    for (const TableRow &row : rows) columns.back().Cells.push_back(row[c]);
  }
  return FittedTable(columns, gears, SpeedHeading(design, line.Units));
}

std::string ShiftSequenceLine(const Bicycle &design, const GearLadder &ladder) {
  if (ladder.ShiftSequenceOmitted) {
    return Folded(WordsOf("Shift sequence: none worked out for a hub with more than one "
                          "chainring or sprocket"),
                  LineWidth);
  }
  if (ladder.ShiftSequence.empty()) return "Shift sequence: none\n";
  // The count stays whole on its line.
  std::vector<std::string> pieces = {"Shift", "sequence:"};
  for (int index : ladder.ShiftSequence) {
    const LadderGear &gear = ladder.Gears[static_cast<size_t>(index)];
    pieces.push_back(HasHub(design) ? std::to_string(gear.HubGear) : PairOf(gear));
  }
  pieces.push_back("(" + Plural(ladder.ShiftSequence.size(), "gear") + ")");
  return Folded(pieces, LineWidth);
}

// The gear whose cadence for the line's speed is nearest the middle of the
// cadence range, the lower of two as near; "" when no gear has a length.
std::string ForSpeedLine(const CommandLine &line, const GearLadder &ladder) {
  int64_t middle = DoubledMiddle(line.Design);
  const LadderGear *nearest = nullptr;
  int64_t nearestRpm = 0;
  for (const LadderGear &gear : ladder.Gears) {
    double inches = InchesOf(line.Design, gear);
    if (!(inches > 0)) continue;
    int64_t rpm = CadenceForSpeed(inches, SpeedMph(line.ForSpeed));
    // A gear above 0 inches is at least 10^-5 inches on any wheel read, so the
    // cadence stays far below 2^62 and doubles safely.
    if (nearest == nullptr || std::llabs(2 * rpm - middle) < std::llabs(2 * nearestRpm - middle)) {
      nearest = &gear;
      nearestRpm = rpm;
    }
  }
  if (nearest == nullptr) return "";
  std::string range = OneCadence(line.Design) ? "" : ", the middle of " + CadenceRange(line.Design);
  return Folded(WordsOf("For " + SpeedText(line.ForSpeed) + ": " + GearName(*nearest) + " at " +
                        std::to_string(nearestRpm) + " rpm is the gear nearest " +
                        CadenceText(middle) + " rpm" + range),
                LineWidth);
}

// Below the maker's least chainring/sprocket ratio: the lowest such pair.
std::string MinimumRatioLine(const Bicycle &design) {
  std::vector<Ratio> pairs;
  for (int f = 1; f <= design.FrontCount && f <= MaxChainrings; ++f) {
    for (int r = 1; r <= design.RearCount && r <= MaxSprockets; ++r) {
      pairs.push_back(Ratio{design.FrontTeeth[f], design.RearTeeth[r]});
    }
  }
  int lowest = LowestPairBelowMinimum(design.Hub, pairs);
  if (lowest < 0) return "";
  return Folded(WordsOf(MinimumRatioWarning(design.Hub, pairs[static_cast<size_t>(lowest)])),
                LineWidth);
}

std::string Summary(const CommandLine &line, const GearLadder &ladder) {
  const Bicycle &design = line.Design;
  const std::vector<LadderGear> &gears = ladder.Gears;
  std::string text;
  // A wheel in whole inches is shown as it always was, in the gears alone.
  if (!IsWholeInches(design.RoadWheel)) {
    text += TrimmedRight("Wheel: " + WheelDiameter(design.RoadWheel) + " inches, roll-out " +
                         Number(RollOutMm(design.RoadWheel), 0) + " mm " +
                         WheelNote(design.RoadWheel)) +
            "\n";
  }
  text += Folded(WordsOf("Range: " + std::to_string(RangePercent(ladder)) + "% (" +
                         Number(InchesOf(design, gears.front()), 1) + " to " +
                         Number(InchesOf(design, gears.back()), 1) + " inches), " +
                         Plural(gears.size(), "gear") + ", " + std::to_string(ladder.Distinct) +
                         " distinct"),
                 LineWidth);
  if (HasHub(design)) text += HubLine(design.Hub) + "\n";
  if (ladder.LargestStepAt < 0) {
    text += "Steps: none\n";
  } else {
    const LadderGear &upper = gears[static_cast<size_t>(ladder.LargestStepAt)];
    const LadderGear &lower = gears[static_cast<size_t>(ladder.LargestStepAt) - 1];
    text += Folded(WordsOf("Steps: average " + Tenths(AverageStepTenths(ladder)) + "%, largest " +
                           Tenths(upper.StepTenths) + "% (" + GearName(lower) + " to " +
                           GearName(upper) + ")"),
                   LineWidth);
  }
  text += ShiftSequenceLine(design, ladder);
  if (line.ForSpeedWanted) text += ForSpeedLine(line, ladder);
  return text;
}

// "" where there is nothing to take up: one chainring and one sprocket.
std::string CapacityLine(const GearLadder &ladder) {
  if (ladder.Capacity == 0) return "";
  const GearExtremes &e = ladder.Extremes;
  return "Capacity: " + TeethCount(ladder.Capacity) + " (front " +
         std::to_string(e.MaxFront - e.MinFront) + ", rear " +
         std::to_string(e.MaxRear - e.MinRear) + ")\n";
}

// The chain's length, and how the design suits the derailleurs it was given.
std::string FitLines(const Bicycle &design) {
  std::string text = ChainLine(ChainLengthOf(design, design.ChainstayMm), design.ChainstayMm);
  if (HasRearDerailleur(design)) {
    text += DerailleurLines(DerailleurFitOf(design, design.Derailleur));
  }
  if (HasFrontDerailleur(design)) {
    text += FrontDerailleurLine(FrontDerailleurFitOf(design, design.FrontDerailleur));
  }
  return text;
}

} // namespace

const char NoGearsLine[] = "No gears: every pair has a chainring or a sprocket of 0 teeth.";

std::string PairOf(const LadderGear &gear) {
  return std::to_string(gear.Front) + "/" + std::to_string(gear.Rear);
}

std::string GearName(const LadderGear &gear) {
  if (gear.HubGear == 0) return PairOf(gear);
  return PairOf(gear) + " hub " + std::to_string(gear.HubGear);
}

std::string GearSteps(const CommandLine &line) {
  GearLadder ladder = BicycleLadder(line.Design, line.MaxAngleTenths);
  if (line.Format == TableFormat::Csv) return Csv(line, ladder);
  if (ladder.Gears.empty()) {
    return std::string(NoGearsLine) + "\n" + CapacityLine(ladder);
  }
  std::string text = Rows(line, ladder) + "\n" + Summary(line, ladder) + CapacityLine(ladder) +
                     MinimumRatioLine(line.Design) + FitLines(line.Design);
  if (line.ClimbWanted) text += ClimbLines(QuestionOf(line), LowestGear(line.Design, ladder));
  return text;
}
