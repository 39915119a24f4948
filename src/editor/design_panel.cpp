#include "editor/design_panel.h"

#include "console/console.h"
#include "flow/program.h"
#include "model/design.h"

void DrawDesignPanel() {
  ClearScreen();
  HighIntensity();
  GoToCell(52, 1);
  WriteText(LegendLine1);
  GoToCell(52, 2);
  WriteText(LegendLine2);
  LowIntensity();
  GoToCell(57, 4);
  WriteText("Press ESC to EXIT");
  GoToCell(52, 6);
  WriteText(" To change design of bike,");
  GoToCell(52, 7);
  WriteText("use cursor keys and numbers.");
  HighIntensity();
  GoToCell(64, 9);
  WriteText("FRONT  REAR");
  GoToCell(64, 10);
  WriteChar('(');
  WriteInteger(Bike.FrontCount, 0);
  WriteText(")    (");
  WriteInteger(Bike.RearCount, 0);
  WriteChar(')');
  for (int k = 1; k <= Bike.FrontCount; ++k) {
    GoToCell(65, 2 * k + 10);
    WriteInteger(Bike.FrontTeeth[k], 0);
  }
  for (int k = 1; k <= Bike.RearCount; ++k) {
    GoToCell(72, 2 * k + 10);
    WriteInteger(Bike.RearTeeth[k], 0);
  }
  LowIntensity();
  GoToCell(52, 2 * Bike.FrontCount + 12);
  WriteText("Wheel Size = ");
  WriteInteger(Bike.WheelSize, 2);
  GoToCell(52, 2 * Bike.FrontCount + 16);
  WriteText("Tooth Diff = ");
  WriteInteger(ToothDifference(), 2);
  HighIntensity();
}
