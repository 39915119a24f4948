#include "flow/cadence_entry.h"

#include "console/console.h"
#include "model/constants.h"

double ReadCadence(int column, int row) {
  for (;;) {
    GoToCell(column, row);
    WriteText("      ");
    GoToCell(column, row);
    // A run of digits too long for a double only grows to infinity, out of range.
    double value = 0;
    int key;
    do {
      key = ReadKey();
      if (key >= '0' && key <= '9') {
        WriteChar(static_cast<char>(key));
        value = 10 * value + (key - '0');
      }
    } while (key != KeyEnter && !InputHasEnded());
    if ((value >= MinCadence && value <= MaxCadence) || InputHasEnded()) return value;
  }
}
