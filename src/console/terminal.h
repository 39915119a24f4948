// The real terminal as a view of the console, and what it does when: the cells
// that changed sent when a key is awaited, keys decoded from the bytes it
// sends, and what signals, suspension, resizes and a lost terminal mean for the run.
#pragma once

#include "console/console.h"

// Takes over the terminal. When it cannot be used, says why on stderr, leaves
// it untouched and returns false.
bool StartTerminal();
// The view to attach to the console while the terminal is started.
ConsoleView TerminalView();
// Gives the terminal back as it was found; safe to call twice. After Ctrl-C or a
// signal that ends the program, ends it by that signal; otherwise returns the
// exit status: 0, or 1 when the terminal stopped being this job's. A hang-up
// ends it by SIGHUP, or with status 1 when SIGHUP was ignored at start.
int StopTerminal();
