// What --chart writes: the chart of the line's design, with the gears its
// ladder marks slack, or why that design has none.
#pragma once

#include <string>

#include "cli/command_line.h"

struct ChartOutput {
  std::string Refusal; // ready to follow "razururi: "; "" when drawn
  std::string Text;
};

ChartOutput ChartOfLine(const CommandLine &line, bool color);
