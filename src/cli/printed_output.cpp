#include "cli/printed_output.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "console/console.h"
#include "console/screen_writer.h"
#include "flow/program.h"
#include "model/design.h"

bool ColourWanted(ColorWhen when) {
  if (when != ColorWhen::Auto) return when == ColorWhen::Always;
  const char *noColour = std::getenv("NO_COLOR");
  return isatty(STDOUT_FILENO) == 1 && (noColour == nullptr || *noColour == '\0');
}

namespace {

constexpr double Pi = 3.14159265358979323846;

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

std::string PrintedRow(int row, bool colour) {
  const Cell *cells = TheConsole.Cells[row];
  int length = ScreenColumns;
  while (length > 0 && IsPlainBlank(cells[length - 1])) --length;
  std::string text;
  uint8_t inForce = NormalAttribute;
  for (int column = 0; column < length; ++column) {
    const Cell &cell = cells[column];
    if (colour) {
      // A blank that is not reversed looks the same in any intensity: keep the one in force.
      uint8_t wanted = IsPlainBlank(cell) ? VisibleAttribute(inForce & IntensityBit)
                                          : VisibleAttribute(cell.Attribute);
      text += AttributeChange(inForce, wanted);
      inForce = wanted;
    }
    auto c = static_cast<unsigned char>(cell.Char);
    text += (c >= 32 && c < 127) ? cell.Char : '?';
  }
  text += AttributeChange(inForce, NormalAttribute);
  return text + "\n";
}

std::string Number(double value, int decimals) {
  return std::isfinite(value) ? FormatReal(value, 0, decimals) : "";
}

using TableRow = std::vector<std::string>;

std::string Joined(const TableRow &cells, const char *separator) {
  std::string text;
  for (size_t i = 0; i < cells.size(); ++i) text += (i > 0 ? separator : "") + cells[i];
  return text + "\n";
}

// Every pair in use, in the chart's order; a value that is not a number is "".
std::vector<TableRow> GearRows(int crankMm) {
  std::vector<TableRow> rows;
  for (int f = 1; f <= Bike.FrontCount; ++f) {
    for (int r = 1; r <= Bike.RearCount; ++r) {
      double gear = GearInches(Bike.FrontTeeth[f], Bike.RearTeeth[r]);
      double mphLow = RoadSpeed(gear, Bike.LowCadence);
      double mphHigh = RoadSpeed(gear, Bike.HighCadence);
      rows.push_back({std::to_string(Bike.FrontTeeth[f]), std::to_string(Bike.RearTeeth[r]),
                      Number(gear, 1), Number(gear * Pi * 0.0254, 2),
                      Number(gear * 25.4 / (2.0 * crankMm), 2), Number(mphLow, 1),
                      Number(mphHigh, 1), Number(mphLow * 1.609344, 1),
                      Number(mphHigh * 1.609344, 1)});
    }
  }
  return rows;
}

// Right-aligned columns two spaces apart, "-" for a value that is not a number.
std::string AlignedTable(const TableRow &headings, std::vector<TableRow> rows) {
  std::vector<size_t> widths;
  for (const std::string &heading : headings) widths.push_back(heading.size());
  for (TableRow &row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i].empty()) row[i] = "-";
      if (row[i].size() > widths[i]) widths[i] = row[i].size();
    }
  }
  auto aligned = [&](TableRow cells) {
    for (size_t i = 0; i < cells.size(); ++i) cells[i].insert(0, widths[i] - cells[i].size(), ' ');
    return Joined(cells, "  ");
  };
  std::string text = aligned(headings);
  for (const TableRow &row : rows) text += aligned(row);
  return text;
}

} // namespace

std::string PrintedDisplay(const CommandLine &line, bool colour) {
  // The screen the design loop draws right after the title menu (and the cadence prompt).
  ResetConsole();
  ResetProgramState();
  Bike = line.Design;
  ChooseDisplay(line.PrintMode);
  DrawDesignScreen();
  std::string text;
  for (int row = 0; row < ScreenRows; ++row) text += PrintedRow(row, colour);
  return text;
}

std::string GearTable(const CommandLine &line) {
  Bike = line.Design;
  std::vector<TableRow> rows = GearRows(line.CrankMm);
  if (line.Format == TableFormat::Csv) {
    std::string text = Joined({"front", "rear", "gear_in", "development_m", "gain_ratio", "mph_low",
                               "mph_high", "kmh_low", "kmh_high"},
                              ",");
    for (const TableRow &row : rows) text += Joined(row, ",");
    return text;
  }
  // Short headings, so that the text fits a terminal of 80 columns.
  std::string low = std::to_string(RoundToInt(Bike.LowCadence));
  std::string high = std::to_string(RoundToInt(Bike.HighCadence));
  return AlignedTable({"Front", "Rear", "Gear in", "Dev. m", "Gain", "mph " + low, "mph " + high,
                       "km/h " + low, "km/h " + high},
                      rows);
}

int WriteToStandardOutput(const std::string &text) {
  size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  int flushed = std::fflush(stdout);
  if (written == text.size() && flushed == 0 && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "razururi: cannot write to standard output: %s\n", std::strerror(errno));
  return 1;
}
