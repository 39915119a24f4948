// razururi: a full-screen bicycle gearing calculator for the terminal.
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/terminal.h"
#include "flow/program.h"

namespace {

const char HelpText[] =
    "razururi - bicycle gearing calculator for an 80x25 terminal\n"
    "\n"
    "Describe a drivetrain (up to 3 chainrings, 7 sprockets, wheel size, cadence range)\n"
    "and see its gears as a chart in inches (G), as road speeds (S) or as a\n"
    "cadence/speed bar graph (C).\n"
    "\n"
    "Title menu:  G, S or C chooses the display; Esc quits.\n"
    "Cadence:     digits, then Enter (41 to 129 RPM).\n"
    "Design:      arrow keys move; digits change a count (1 digit) or a tooth\n"
    "             number or wheel size (2 digits, 05 for 5); Ctrl-L redraws;\n"
    "             Esc goes back to the title menu. Ctrl-C leaves at once.\n"
    "\n"
    "Options:     --help, --version\n";

} // namespace

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(HelpText, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("razururi %s\n", ProgramVersion);
    return 0;
  }
  if (argc > 1) {
    std::fputs("usage: razururi [--help | --version]\n", stderr);
    return 2;
  }
  if (!StartTerminal()) return 1;
  ResetConsole();
  ResetProgramState();
  AttachView(TerminalView());
  RunProgram();
  return StopTerminal();
}
