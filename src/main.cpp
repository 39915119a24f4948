// razururi: a full-screen bicycle gearing calculator for the terminal.
#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "cli/design_comparison.h"
#include "cli/gear_steps.h"
#include "cli/printed_output.h"
#include "console/console.h"
#include "console/terminal.h"
#include "flow/program.h"
#include "model/bicycle.h"

int main(int argc, char **argv) {
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, &line, &error)) {
    std::fprintf(stderr, "razururi: %s\nTry 'razururi --help'.\n", error.c_str());
    return 2;
  }
  switch (line.Wanted) {
  case Request::Help: return WriteToStandardOutput(HelpText);
  case Request::Version:
    return WriteToStandardOutput(std::string("razururi ") + ProgramVersion + "\n");
  case Request::Print: return WriteToStandardOutput(PrintedDisplay(line, ColourWanted(line.Color)));
  case Request::Table: return WriteToStandardOutput(GearTable(line));
  case Request::Steps: return WriteToStandardOutput(GearSteps(line));
  case Request::Compare: return WriteToStandardOutput(DesignComparison(line));
  case Request::HubList: return WriteToStandardOutput(HubList());
  case Request::FullScreen: break;
  }
  if (!StartTerminal()) return 1;
  ResetConsole();
  ResetProgramState();
  Bike = PanelDesignOf(line.Design);
  AttachView(TerminalView());
  RunProgram();
  return StopTerminal();
}
