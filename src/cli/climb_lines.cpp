#include "cli/climb_lines.h"

#include <algorithm>
#include <vector>

#include "cli/gear_steps.h"
#include "cli/text_table.h"
#include "model/design.h"

namespace {

constexpr size_t LineWidth = 80;

// A figure stays on one line with its unit, and a gear with its hub gear.
using Pieces = std::vector<std::string>;

std::string WattsText(Rider rider) { return std::to_string(rider.Watts) + " W"; }

std::string CadenceText(const ClimbQuestion &question) {
  return std::to_string(RoundToInt(question.LowCadence)) + " rpm";
}

// "6.0 mph", "(9.7 km/h)", or the other way round for metric.
Pieces SpeedsText(double metresPerSecond, SpeedUnit units) {
  std::string mph = Number(MphOfSpeed(metresPerSecond), 1) + " " + UnitLabel(SpeedUnit::Mph);
  std::string kmh = Number(KmhOfSpeed(metresPerSecond), 1) + " " + UnitLabel(SpeedUnit::Kmh);
  if (units == SpeedUnit::Kmh) return {kmh, "(" + mph + ")"};
  return {mph, "(" + kmh + ")"};
}

std::string ClimbLine(const ClimbQuestion &question, const NamedGear &lowest, double speed) {
  Pieces pieces = {"Climb:", GradeText(question.GradeTenths), "at", WattsText(question.Effort),
                   "with", Tenths(question.Effort.MassTenths) + " kg:"};
  Pieces speeds = SpeedsText(speed, question.Units);
  pieces.insert(pieces.end(), speeds.begin(), speeds.end());
  int64_t rpm = 0;
  if (CadenceAtSpeed(lowest.Inches, speed, &rpm)) {
    pieces.back() += ";";
    pieces.insert(pieces.end(), {lowest.Name, "gives", std::to_string(rpm) + " rpm"});
  }
  return Folded(pieces, LineWidth);
}

std::string GearLine(const ClimbQuestion &question, double speed) {
  return Folded({"For", CadenceText(question), "on", GradeText(question.GradeTenths) + ":", "a",
                 "gear", "of", Number(GearForCadence(speed, question.LowCadence), 1) + " in", "or",
                 "lower"},
                LineWidth);
}

std::string SteepestLine(const ClimbQuestion &question, const NamedGear &lowest) {
  Steepest steepest = SteepestGradient(lowest.Inches, question.LowCadence, question.Effort);
  Pieces pieces = {"Steepest", "at", CadenceText(question), "in", lowest.Name + ":"};
  if (steepest.Kind == SteepestKind::DownhillOnly) {
    pieces.insert(pieces.end(), {"none,", WattsText(question.Effort), "holds", "that", "speed",
                                 "only", "downhill"});
  } else {
    pieces.insert(pieces.end(), {SteepestText(steepest), "at", WattsText(question.Effort)});
  }
  return Folded(pieces, LineWidth);
}

} // namespace

ClimbQuestion QuestionOf(const CommandLine &line) {
  const Bicycle &design = line.Design;
  return ClimbQuestion{line.ClimbGradeTenths, line.Climber,
                       std::min(design.LowCadence, design.HighCadence), line.Units};
}

NamedGear LowestGear(const Bicycle &design, const GearLadder &ladder) {
  const LadderGear &lowest = ladder.Gears.front();
  return NamedGear{GearName(lowest), InchesOf(design, lowest)};
}

std::string ClimbCadenceText(double inches, double metresPerSecond) {
  int64_t rpm = 0;
  return CadenceAtSpeed(inches, metresPerSecond, &rpm) ? std::to_string(rpm) : "";
}

std::string GradeText(int16_t tenths) { return Tenths(tenths) + "%"; }

std::string SteepestText(Steepest steepest) {
  switch (steepest.Kind) {
  case SteepestKind::DownhillOnly: return "none";
  case SteepestKind::AboveLimit: return "over " + std::to_string(MaxGradeTenths / 10) + "%";
  case SteepestKind::Found: break;
  }
  return Number(steepest.Percent, 1) + "%";
}

std::string ClimbLines(const ClimbQuestion &question, const NamedGear &lowest) {
  double speed = ClimbingSpeed(question.GradeTenths, question.Effort);
  std::string text = ClimbLine(question, lowest, speed) + GearLine(question, speed);
  if (lowest.Inches > 0) text += SteepestLine(question, lowest);
  return text;
}
