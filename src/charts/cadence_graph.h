// The cadence/speed graph of mode C: a speed scale across the top, one row per
// pair with a 41-cell bar whose reverse-video part spans the pair's speed range.
#pragma once

// Chooses the scale and draws the graph left of the panel; leaves attribute 7.
void DrawCadenceGraph();
