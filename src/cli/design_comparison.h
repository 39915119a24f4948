// What --compare writes: two designs side by side, one labelled row per
// quantity with the first design's value, the second's and, where it means
// something, the change.
#pragma once

#include <string>

#include "cli/command_line.h"

std::string DesignComparison(const CommandLine &line);
