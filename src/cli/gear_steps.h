// What --steps writes: the gears from lowest to highest with their steps,
// duplicates, chain angles and shift sequence, as text with a summary or as CSV.
#pragma once

#include <string>

#include "cli/command_line.h"

std::string GearSteps(const CommandLine &line);
