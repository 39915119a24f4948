#include "cli/printed_output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "cli/text_table.h"
#include "console/console.h"
#include "console/screen_writer.h"
#include "flow/program.h"
#include "model/bicycle.h"
#include "model/constants.h"

bool ColorWanted(ColorWhen when) {
  if (when != ColorWhen::Auto) return when == ColorWhen::Always;
  const char *noColor = std::getenv("NO_COLOR");
  return isatty(STDOUT_FILENO) == 1 && (noColor == nullptr || *noColor == '\0');
}

namespace {

// SGR that takes the terminal from showing `from` to showing `to`.
std::string AttributeChange(uint8_t from, uint8_t to) {
  AttributeSwitches switches = SwitchesBetween(true, from, to);
  if (!switches.Normal && !switches.Bold && !switches.Reverse) return "";
  std::string codes = switches.Normal ? "0" : "";
  auto add = [&](const char *code) { codes += (codes.empty() ? "" : ";") + std::string(code); };
  if (switches.Bold) add("1");
  if (switches.Reverse) add("7");
  return "\x1b[" + codes + "m";
}

std::string PrintedRow(int row, bool color) {
  const Cell *cells = TheConsole.Cells[row];
  int length = ScreenColumns;
  while (length > 0 && IsPlainBlank(cells[length - 1])) --length;
  std::string text;
  uint8_t inForce = NormalAttribute;
  for (int column = 0; column < length; ++column) {
    const Cell &cell = cells[column];
    if (color) {
      // A blank that is not reversed looks the same in any intensity: keep the one in force.
      uint8_t wanted = IsPlainBlank(cell) ? VisibleAttribute(inForce & IntensityBit)
                                          : VisibleAttribute(cell.Attribute);
      text += AttributeChange(inForce, wanted);
      inForce = wanted;
    }
    text += IsPrintable(cell.Char) ? cell.Char : '?';
  }
  text += AttributeChange(inForce, NormalAttribute);
  return text + "\n";
}

// Every pair in use, in the chart's order, through each hub gear when there is
// a hub (its number last); a value that is not a number is "".
std::vector<TableRow> GearRows(const Bicycle &design, double crankMm) {
  std::vector<TableRow> rows;
  const GearHub &hub = design.Hub;
  for (int f = 1; f <= design.FrontCount; ++f) {
    for (int r = 1; r <= design.RearCount; ++r) {
      int16_t front = design.FrontTeeth[f], rear = design.RearTeeth[r];
      // Hub gear 0 stands for no hub.
      for (int h = hub.Count > 0 ? 1 : 0; h <= hub.Count; ++h) {
        double gear = h == 0 ? GearInchesOf(design, front, rear)
                             : HubGearInchesOf(design, front, rear, hub.Ratios[h - 1]);
        double mphLow = RoadSpeed(gear, design.LowCadence);
        double mphHigh = RoadSpeed(gear, design.HighCadence);
        rows.push_back({std::to_string(front), std::to_string(rear), Number(gear, 1),
                        Number(DevelopmentMetres(gear), 2), Number(GainRatio(gear, crankMm), 2),
                        Number(mphLow, 1), Number(mphHigh, 1), Number(KilometresPerHour(mphLow), 1),
                        Number(KilometresPerHour(mphHigh), 1)});
        if (h > 0) rows.back().push_back(std::to_string(h));
      }
    }
  }
  return rows;
}

// The text table's order of columns: the hub gear beside the pair, and the
// speeds of the unit of --units first.
TableRow TextOrder(const TableRow &row, bool hub, SpeedUnit units) {
  TableRow text = {row[0], row[1]};
  if (hub) text.push_back(row[9]);
  text.insert(text.end(), {row[2], row[3], row[4]});
  if (units == SpeedUnit::Kmh) {
    text.insert(text.end(), {row[7], row[8], row[5], row[6]});
  } else {
    text.insert(text.end(), {row[5], row[6], row[7], row[8]});
  }
  return text;
}

} // namespace

std::string PrintedDisplay(const CommandLine &line, bool color) {
  // The screen the design loop draws right after the title menu (and the cadence prompt).
  ResetRun(PanelDesignOf(line.Design));
  ChooseDisplay(line.PrintMode);
  DrawDesignScreen();
  std::string text;
  for (int row = 0; row < ScreenRows; ++row) text += PrintedRow(row, color);
  return text;
}

std::string GearTable(const CommandLine &line) {
  const Bicycle &design = line.Design;
  bool hub = design.Hub.Count > 0;
  std::vector<TableRow> rows = GearRows(design, line.CrankMm);
  if (line.Format == TableFormat::Csv) {
    TableRow headings = {"front",   "rear",     "gear_in", "development_m", "gain_ratio",
                         "mph_low", "mph_high", "kmh_low", "kmh_high"};
    if (hub) headings.push_back("hub_gear");
    std::string text = Joined(headings, ",");
    for (const TableRow &row : rows) text += Joined(row, ",");
    return text;
  }
  // Short headings, so that the text fits a terminal of 80 columns.
  std::string low = std::to_string(RoundToInt(design.LowCadence));
  std::string high = std::to_string(RoundToInt(design.HighCadence));
  TableRow headings = {"Front",      "Rear",        "Gear in",     "Dev. m",      "Gain",
                       "mph " + low, "mph " + high, "km/h " + low, "km/h " + high};
  if (hub) headings.push_back("Hub");
  std::vector<TableRow> ordered;
  for (const TableRow &row : rows) ordered.push_back(TextOrder(row, hub, line.Units));
  return AlignedTable(TextOrder(headings, hub, line.Units), ordered, "-");
}

// The names read down the left, as a list of words does.
std::string HubList() {
  TableRow headings = HubListHeadings();
  std::vector<TableRow> rows = HubListRows();
  size_t width = headings[0].size();
  for (const TableRow &row : rows) width = std::max(width, row[0].size());
  headings[0].resize(width, ' ');
  for (TableRow &row : rows) row[0].resize(width, ' ');
  return AlignedTable(headings, rows, "");
}

int WriteToStandardOutput(const std::string &text) {
  size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  int flushed = std::fflush(stdout);
  if (written == text.size() && flushed == 0 && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "razururi: cannot write to standard output: %s\n", std::strerror(errno));
  return 1;
}
