// The real terminal as a view of the console: curses output of what changed,
// keys decoded from the bytes the terminal sends, signals and resizes.
#pragma once

#include "console/console.h"

// Takes over the terminal. When it cannot be used, says why on stderr, leaves
// it untouched and returns false.
bool StartTerminal();
// The view to attach to the console while the terminal is started.
ConsoleView TerminalView();
// Gives the terminal back as it was found; safe to call twice. Returns the exit
// status: 0, or 130 / 128 + signal for an interrupt, 1 when the terminal went away.
int StopTerminal();
