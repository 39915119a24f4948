// The design panel in columns 52 to 79: legend lines, help, the FRONT and REAR
// counts and tooth numbers, wheel size and tooth difference; and where each
// value stands, which is where the editor puts its cursor.
#pragma once

constexpr int PanelLeft = 52; // where the legends, the help and the labelled lines start

// The two columns of values, FRONT and REAR, and their rows: the counts (row
// 0), the slots (row k for slot k) and, in FRONT, the wheel size one row past
// the last chainring.
constexpr int FrontColumn = 1;
constexpr int RearColumn = 2;
constexpr int CountsRow = 10; // on the screen, just below the heading "FRONT  REAR"

// Where a value starts on the screen: column 65 (under the R of FRONT) or 72
// (under the E of REAR), every second row from the counts down.
constexpr int ValueColumn(int column) { return 7 * column + 58; }
constexpr int ValueRow(int row) { return 2 * row + CountsRow; }
constexpr int WheelSizeRow(int frontCount) { return ValueRow(frontCount + 1); }
constexpr int ToothDifferenceRow(int frontCount) { return WheelSizeRow(frontCount) + 4; }

// Clears the screen, draws the panel, refreshes the gear extremes, leaves high intensity.
void DrawDesignPanel();
