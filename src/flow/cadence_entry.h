// Entry of one pedalling cadence, typed as digits at a cell below the title menu.
#pragma once

// Reads digits at (column, row) until Enter with a value from 41 to 129.
// Returns early, with whatever was typed, only when input has ended.
double ReadCadence(int column, int row);
