// The design panel in columns 52 to 79: legend lines, help, the FRONT and REAR
// counts and tooth numbers, wheel size and tooth difference.
#pragma once

// Clears the screen, draws the panel, refreshes the gear extremes, leaves high intensity.
void DrawDesignPanel();
