// razururi: a full-screen bicycle gearing calculator for the terminal.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/command_line.h"
#include "cli/design_comparison.h"
#include "cli/gear_steps.h"
#include "cli/printed_output.h"
#include "cli/usage_message.h"
#include "console/console.h"
#include "console/terminal.h"
#include "console/terminfo.h"
#include "flow/program.h"
#include "model/bicycle.h"

int main(int argc, char **argv) {
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, &line, &error)) {
    std::fputs(UsageLines(error).c_str(), stderr);
    return 2;
  }
  switch (line.Wanted) {
  case Request::Help: return WriteToStandardOutput(HelpText);
  case Request::Version:
    return WriteToStandardOutput(std::string("razururi ") + ProgramVersion + "\n");
  case Request::Print: {
    // Left to itself, colour also needs a terminal type that has the attributes.
    bool colour = ColourWanted(line.Color) &&
                  (line.Color != ColorWhen::Auto || TypeShowsAttributes(std::getenv("TERM")));
    return WriteToStandardOutput(PrintedDisplay(line, colour));
  }
  case Request::Table: return WriteToStandardOutput(GearTable(line));
  case Request::Steps: return WriteToStandardOutput(GearSteps(line));
  case Request::Compare: return WriteToStandardOutput(DesignComparison(line));
  case Request::HubList: return WriteToStandardOutput(HubList());
  case Request::FullScreen: break;
  }
  if (!StartTerminal()) return 1;
  ResetRun(PanelDesignOf(line.Design));
  AttachView(TerminalView());
  RunProgram();
  return StopTerminal();
}
