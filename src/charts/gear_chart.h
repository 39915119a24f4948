// The gear chart of modes G and S: every pair in use on a logarithmic scale of
// rows 1 to 24, labelled with its gear in inches (G) or its speed range (S).
#pragma once

// Draws the labels left of the panel; reads the extremes the panel left, leaves high intensity.
void DrawGearChart();
