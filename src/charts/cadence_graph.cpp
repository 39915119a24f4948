#include "charts/cadence_graph.h"

#include <cmath>

#include "charts/speed_scale.h"
#include "console/console.h"
#include "model/design.h"

namespace {

constexpr int LastCell = 40;  // the scale and every bar take cells 0 to 40
constexpr int CellColumn = 9; // the screen column of cell 0, after the row label
constexpr int ScaleRows = 2;  // the scale's labels, tens above units; the pairs follow

// A bar end as a cell index; ends beyond the scale act alike, so they are held
// one cell beyond it.
int BarCell(double cells) {
  if (cells <= -1) return -1;
  if (cells >= LastCell + 1) return LastCell + 1;
  return static_cast<int>(RoundToInt(cells));
}

void DrawScaleLabels() {
  for (int c = 0; c <= LastCell; c += Scale.TickSpacing) {
    int v = Scale.ScaleBase + (c / Scale.TickSpacing) * Scale.ScaleStep;
    GoToCell(CellColumn + c, 1);
    WriteInteger(static_cast<int16_t>(v / 10), 1);
    GoToCell(CellColumn + c, 2);
    WriteInteger(static_cast<int16_t>(v % 10), 1);
  }
}

void DrawCadenceLegend() {
  GoToCell(10, 24);
  HighIntensity();
  WriteChar('<');
  WriteChar(' ');
  LowIntensity();
  WriteReal(Bike.LowCadence, 4, 1);
  WriteText(" RPM ------- ");
  WriteReal(Bike.HighCadence, 4, 1);
  WriteText(" RPM ");
  HighIntensity();
  WriteChar('>');
}

// The 41 cells of pair (front slot i, rear slot j) from the cursor; leaves attribute 7.
void DrawSpeedBar(int i, int j) {
  double gear = GearInches(Bike.FrontTeeth[i], Bike.RearTeeth[j]);
  double low = RoadSpeed(gear, Bike.LowCadence);
  double high = RoadSpeed(gear, Bike.HighCadence);
  double startCells = (low - Scale.ScaleBase) * Scale.TickSpacing / Scale.ScaleStep;
  double endCells = (high - Scale.ScaleBase) * Scale.TickSpacing / Scale.ScaleStep;
  int barStart = BarCell(startCells);
  int barEnd = BarCell(endCells);
  if (std::isnan(startCells) || std::isnan(endCells)) {
    // No speed to shade: the row shows the ticks alone.
    barStart = LastCell + 1;
    barEnd = -1;
  }
  for (int c = 0; c <= LastCell; ++c) {
    bool shaded = c >= barStart && c <= barEnd;
    SetAttribute(shaded ? ReverseAttribute : NormalAttribute);
    bool tick = c % Scale.TickSpacing == 0;
    WriteChar(tick ? '+' : c <= barEnd ? '-' : ' ');
  }
  SetAttribute(NormalAttribute);
}

} // namespace

void DrawCadenceGraph() {
  ChooseSpeedScale();
  GoToCell(1, 1);
  WriteText("  SPEED");
  DrawScaleLabels();
  DrawCadenceLegend();
  for (int i = 1; i <= Bike.FrontCount; ++i) {
    for (int j = 1; j <= Bike.RearCount; ++j) {
      GoToCell(1, ScaleRows + (i - 1) * Bike.RearCount + j);
      HighIntensity();
      if (j == 1) {
        WriteInteger(Bike.FrontTeeth[i], 2);
      } else {
        WriteText("  ");
      }
      WriteText("  ");
      // Two cells even below 10 teeth, so the bar lines up with the scale.
      WriteInteger(Bike.RearTeeth[j], 2);
      WriteText("  ");
      DrawSpeedBar(i, j);
    }
  }
}
