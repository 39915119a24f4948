#include "cli/gear_steps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cli/text_table.h"
#include "model/gear_ladder.h"

namespace {

constexpr size_t LineWidth = 80;

std::string PairOf(const LadderGear &gear) {
  return std::to_string(gear.Front) + "/" + std::to_string(gear.Rear);
}

std::string Notes(const LadderGear &gear) {
  if (gear.Duplicate && gear.CrossChained) return "duplicate, cross-chained";
  if (gear.Duplicate) return "duplicate";
  return gear.CrossChained ? "cross-chained" : "";
}

std::string Csv(const Bicycle &design, const GearLadder &ladder) {
  std::string text = Joined({"rank", "front", "rear", "gear_in", "development_m", "step_pct",
                             "duplicate", "chain_angle_deg", "cross_chained", "shift_order",
                             "skid_patches", "skid_patches_ambidextrous"},
                            ",");
  for (size_t i = 0; i < ladder.Gears.size(); ++i) {
    const LadderGear &gear = ladder.Gears[i];
    double inches = InchesOf(design, gear);
    text += Joined({std::to_string(i + 1), std::to_string(gear.Front), std::to_string(gear.Rear),
                    Number(inches, 1), Number(DevelopmentMetres(inches), 2),
                    gear.HasStep ? Tenths(gear.StepTenths) : "", gear.Duplicate ? "1" : "0",
                    Tenths(gear.AngleTenths), gear.CrossChained ? "1" : "0",
                    gear.ShiftOrder > 0 ? std::to_string(gear.ShiftOrder) : "",
                    std::to_string(gear.SkidPatches), std::to_string(gear.SkidPatchesBothFeet)},
                   ",");
  }
  return text;
}

// The rows under their headings. Skid patches only for a fixed gear, and notes
// only when a gear has one, so that every line fits 80 columns.
std::string Rows(const Bicycle &design, const GearLadder &ladder) {
  bool fixed = ladder.Gears.size() == 1;
  TableRow headings = {"#", "Front", "Rear", "Gear in", "Dev. m", "Step %", "Angle", "Shift"};
  if (fixed) headings.insert(headings.end(), {"Skids", "Ambidextrous"});
  std::vector<TableRow> rows;
  std::vector<std::string> notes;
  bool anyNotes = false;
  for (size_t i = 0; i < ladder.Gears.size(); ++i) {
    const LadderGear &gear = ladder.Gears[i];
    double inches = InchesOf(design, gear);
    TableRow row = {std::to_string(i + 1),
                    std::to_string(gear.Front),
                    std::to_string(gear.Rear),
                    Number(inches, 1),
                    Number(DevelopmentMetres(inches), 2),
                    gear.HasStep ? Tenths(gear.StepTenths) : "",
                    Tenths(gear.AngleTenths),
                    gear.ShiftOrder > 0 ? std::to_string(gear.ShiftOrder) : ""};
    if (fixed) {
      row.insert(row.end(),
                 {std::to_string(gear.SkidPatches), std::to_string(gear.SkidPatchesBothFeet)});
    }
    rows.push_back(row);
    notes.push_back(Notes(gear));
    anyNotes = anyNotes || !notes.back().empty();
  }
  std::vector<std::string> lines = AlignedLines(headings, rows, "");
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string note = i == 0 ? "Notes" : notes[i - 1];
    text += TrimmedRight(anyNotes ? lines[i] + "  " + note : lines[i]) + "\n";
  }
  return text;
}

std::string Summary(const Bicycle &design, const GearLadder &ladder) {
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
  if (ladder.LargestStepAt < 0) {
    text += "Steps: none\n";
  } else {
    const LadderGear &upper = gears[static_cast<size_t>(ladder.LargestStepAt)];
    const LadderGear &lower = gears[static_cast<size_t>(ladder.LargestStepAt) - 1];
    text += Folded(WordsOf("Steps: average " + Tenths(AverageStepTenths(ladder)) + "%, largest " +
                           Tenths(upper.StepTenths) + "% (" + PairOf(lower) + " to " +
                           PairOf(upper) + ")"),
                   LineWidth);
  }
  if (ladder.ShiftSequence.empty()) return text + "Shift sequence: none\n";
  // The count stays whole on its line.
  std::vector<std::string> pieces = {"Shift", "sequence:"};
  for (int index : ladder.ShiftSequence)
    pieces.push_back(PairOf(gears[static_cast<size_t>(index)]));
  pieces.push_back("(" + Plural(ladder.ShiftSequence.size(), "gear") + ")");
  return text + Folded(pieces, LineWidth);
}

std::string CapacityLine(const GearLadder &ladder) {
  const GearExtremes &e = ladder.Extremes;
  return "Capacity: " + TeethCount(ladder.Capacity) + " (front " +
         std::to_string(e.MaxFront - e.MinFront) + ", rear " +
         std::to_string(e.MaxRear - e.MinRear) + ")\n";
}

} // namespace

std::string GearSteps(const CommandLine &line) {
  GearLadder ladder = BuildGearLadder(line.Design, line.ChainstayMm, line.MaxAngleTenths);
  if (line.Format == TableFormat::Csv) return Csv(line.Design, ladder);
  if (ladder.Gears.empty()) {
    return "No gears: every pair has a chainring or a sprocket of 0 teeth.\n" +
           CapacityLine(ladder);
  }
  return Rows(line.Design, ladder) + "\n" + Summary(line.Design, ladder) + CapacityLine(ladder);
}
