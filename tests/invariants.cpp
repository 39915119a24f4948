#include "invariants.h"

#include <cmath>

#include "console/console.h"
#include "editor/design_editor.h"
#include "flow/program.h"
#include "model/constants.h"
#include "model/design.h"

namespace {

bool IsWhole(double x, double low, double high) {
  return std::isfinite(x) && x == std::floor(x) && x >= low && x <= high;
}

} // namespace

std::string BrokenInvariant() {
  if (TheConsole.CursorColumn < 1 || TheConsole.CursorColumn > ScreenColumns ||
      TheConsole.CursorRow < 1 || TheConsole.CursorRow > ScreenRows) {
    return "console cursor off the screen";
  }
  uint8_t attribute = TheConsole.Attribute;
  if (attribute != 7 && attribute != 15 && attribute != 112 && attribute != 120) {
    return "attribute " + std::to_string(attribute);
  }
  if (Bike.FrontCount < 1 || Bike.FrontCount > FrontSlots) return "front count out of range";
  if (Bike.RearCount < 1 || Bike.RearCount > RearSlots) return "rear count out of range";
  for (int i = 1; i <= FrontSlots; ++i) {
    if (Bike.FrontTeeth[i] < MinTeeth || Bike.FrontTeeth[i] > MaxTeeth) {
      return "front teeth out of range";
    }
  }
  for (int j = 1; j <= RearSlots; ++j) {
    if (Bike.RearTeeth[j] < MinTeeth || Bike.RearTeeth[j] > MaxTeeth) {
      return "rear teeth out of range";
    }
  }
  if (Bike.WheelSize < 0 || Bike.WheelSize > 99) return "wheel size out of range";
  if (!IsWhole(Bike.LowCadence, MinCadence, MaxCadence) ||
      !IsWhole(Bike.HighCadence, MinCadence, MaxCadence)) {
    return "cadence out of range";
  }
  int lastRow = Cursor.CursorColumn == 1 ? Bike.FrontCount + 1 : Bike.RearCount;
  if (Cursor.CursorColumn < 1 || Cursor.CursorColumn > 2 || Cursor.CursorRow < 0 ||
      Cursor.CursorRow > lastRow) {
    return "editor cursor outside its column";
  }
  if (ChartMode != GearChart && ChartMode != SpeedChart && ChartMode != CadenceGraph &&
      ChartMode != KeyEscape) {
    return "chart mode " + std::to_string(ChartMode);
  }
  return "";
}
