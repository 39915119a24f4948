#include "console/console.h"

#include <cstdio>
#include <cstring>

#include "model/number_format.h"

ConsoleState TheConsole;

namespace {

void RingNoBell() {}
bool NoKeys(Key *) { return false; }

} // namespace

bool IsPlainBlank(const Cell &cell) { return cell.Char == ' ' && !IsReversed(cell.Attribute); }

bool LooksDifferent(const Cell &first, const Cell &second) {
  if (IsPlainBlank(first) && IsPlainBlank(second)) return false;
  return first.Char != second.Char ||
         VisibleAttribute(first.Attribute) != VisibleAttribute(second.Attribute);
}

void ResetConsole() {
  TheConsole.Attribute = NormalAttribute;
  TheConsole.PendingScan = -1;
  TheConsole.BellCount = 0;
  TheConsole.InputEnded = false;
  TheConsole.View = ConsoleView{RingNoBell, NoKeys};
  ClearScreen();
}

void AttachView(ConsoleView view) { TheConsole.View = view; }

bool InputHasEnded() { return TheConsole.InputEnded; }

void ClearScreen() {
  for (auto &row : TheConsole.Cells) {
    for (Cell &cell : row) {
      cell = Cell{' ', TheConsole.Attribute};
    }
  }
  TheConsole.CursorColumn = 1;
  TheConsole.CursorRow = 1;
}

void GoToCell(int column, int row) {
  // Callers pass only cells of the screen; clamping keeps a slip inside it.
  TheConsole.CursorColumn = column < 1 ? 1 : column > ScreenColumns ? ScreenColumns : column;
  TheConsole.CursorRow = row < 1 ? 1 : row > ScreenRows ? ScreenRows : row;
}

void HighIntensity() { TheConsole.Attribute |= IntensityBit; }

void LowIntensity() { TheConsole.Attribute &= static_cast<uint8_t>(~IntensityBit); }

void SetAttribute(uint8_t value) { TheConsole.Attribute = value; }

void WriteChar(char c) {
  TheConsole.Cells[TheConsole.CursorRow - 1][TheConsole.CursorColumn - 1] =
      Cell{c, TheConsole.Attribute};
  if (TheConsole.CursorColumn < ScreenColumns) {
    ++TheConsole.CursorColumn;
  } else if (TheConsole.CursorRow < ScreenRows) {
    TheConsole.CursorColumn = 1;
    ++TheConsole.CursorRow;
  }
  // Past the last cell the cursor stays there: the screen never scrolls.
}

void WriteText(const char *s) {
  for (; *s != '\0'; ++s) {
    WriteChar(*s);
  }
}

void WriteInteger(int16_t n, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, static_cast<int>(n));
  WriteText(text);
}

void WriteReal(double x, int width, int decimals) {
  WriteText(FormatReal(x, width, decimals).c_str());
}

int ReadKey() {
  if (TheConsole.PendingScan >= 0) {
    int scan = TheConsole.PendingScan;
    TheConsole.PendingScan = -1;
    return scan;
  }
  Key key{};
  if (TheConsole.InputEnded || !TheConsole.View.NextKey(&key)) {
    // With no keys left, Escape leads every screen back out to the end.
    TheConsole.InputEnded = true;
    return KeyEscape;
  }
  if (key.Code == 0) TheConsole.PendingScan = key.Scan;
  return key.Code;
}

void Beep() {
  ++TheConsole.BellCount;
  if (!TheConsole.InputEnded) TheConsole.View.RingBell();
}
