// The program driver and its title menu: the mode, the run flags and the
// legend lines that the menu sets, and the one control loop of the program.
#pragma once

#include "model/design.h"

constexpr int GearChart = 'G';
constexpr int SpeedChart = 'S';
constexpr int CadenceGraph = 'C';

extern const char *const ProgramVersion;

struct RunFlags {
  bool QuitRequested;
  bool BackToMenu;
};

extern int ChartMode; // the upper-cased key that ended the title menu, or 27 (Escape)
extern RunFlags Flags;
extern const char *LegendLine1; // shown by the design panel, set with the mode
extern const char *LegendLine2;

// A run from its start, as every run begins: the console blank with no view,
// the run state reset, and this design.
void ResetRun(const BikeDesign &design);
// Sets the mode (G, S, C or Escape) and, for a display, its legend lines.
void ChooseDisplay(int mode);
// The design panel, then the chart of the mode: the screen of the design loop.
void DrawDesignScreen();
// Title menu, then the design loop, until Escape at the menu; ends on a cleared screen.
void RunProgram();
// Draws the title menu, reads the choice, sets mode and legends, asks for cadences on S and C.
void ShowTitleMenu();
