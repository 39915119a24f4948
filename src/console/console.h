// The text console: an 80x25 screen of cells held in memory, the current
// attribute, the cursor, the bell and the keyboard. A view (the real terminal,
// or a script in tests) shows the screen and supplies the keys.
#pragma once

#include <cstdint>
#include <string>

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;

// An attribute byte: bits 0 to 3 the foreground, 0x08 of them the intensity,
// bits 4 to 6 the background. A terminal shows only intensity and whether there
// is a background at all, as reverse video.
constexpr uint8_t NormalAttribute = 7;    // light grey on black
constexpr uint8_t ReverseAttribute = 112; // black on light grey
constexpr uint8_t IntensityBit = 0x08;
constexpr uint8_t BackgroundBits = 0x70;

constexpr bool IsBright(uint8_t attribute) { return (attribute & IntensityBit) != 0; }
constexpr bool IsReversed(uint8_t attribute) { return (attribute & BackgroundBits) != 0; }
// The attribute as a terminal shows it: 7 or 112, with the intensity bit or not.
constexpr uint8_t VisibleAttribute(uint8_t attribute) {
  return static_cast<uint8_t>((IsReversed(attribute) ? ReverseAttribute : NormalAttribute) |
                              (attribute & IntensityBit));
}

// Key codes the program acts on.
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int KeyCtrlL = 12;
constexpr int KeyBackspace = 8;
constexpr int KeyCtrlC = 3;
// Scan codes, read after a 0 from ReadKey.
constexpr int ScanUp = 72;
constexpr int ScanDown = 80;
constexpr int ScanLeft = 75;
constexpr int ScanRight = 77;
constexpr int ScanHome = 71;
constexpr int ScanEnd = 79;
constexpr int ScanPageUp = 73;
constexpr int ScanPageDown = 81;
constexpr int ScanInsert = 82;
constexpr int ScanDelete = 83;
constexpr int ScanF1 = 59;       // F1 to F10 are 59 to 68
constexpr int ScanUnknown = 255; // any other special key: nothing accepts it

struct Cell {
  char Char;
  uint8_t Attribute;
};

// One key as the keyboard gives it: a character, or Code 0 with a scan code.
struct Key {
  uint8_t Code;
  uint8_t Scan;
};

// Where the screen is shown and the keys come from.
struct ConsoleView {
  // Sound the bell; the screen itself goes out when a key is awaited.
  void (*RingBell)();
  // Next key, the view brought up to date first if it must wait for one;
  // false when input has ended for good.
  bool (*NextKey)(Key *key);
};

struct ConsoleState {
  Cell Cells[ScreenRows][ScreenColumns]; // [row - 1][column - 1]
  uint8_t Attribute;
  int CursorColumn; // 1 to 80
  int CursorRow;    // 1 to 25
  int PendingScan;  // scan code owed by the last ReadKey, or -1
  long BellCount;   // bells sounded since the last reset
  bool InputEnded;  // the view has no more keys; ReadKey returns Escape
  ConsoleView View;
};

extern ConsoleState TheConsole;

// Blank screen in the normal attribute, cursor at (1,1), no view attached.
void ResetConsole();
// Show the screen through this view and read keys from it from now on.
void AttachView(ConsoleView view);
// True once the view has run out of keys (terminal gone, interrupt, end of script).
bool InputHasEnded();

// The console operations the program draws and reads with.
void ClearScreen();
void GoToCell(int column, int row);
void HighIntensity();
void LowIntensity();
void SetAttribute(uint8_t value);
void WriteChar(char c);
void WriteText(const char *s);
void WriteInteger(int16_t n, int width);
void WriteReal(double x, int width, int decimals);
int ReadKey();
void Beep();

// A space that is not reversed: its intensity cannot be seen.
bool IsPlainBlank(const Cell &cell);
// Whether a rider would see a difference between the two cells.
bool LooksDifferent(const Cell &first, const Cell &second);
