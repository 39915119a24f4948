// The command line: the design and what to do with it, read from the options,
// or the one thing wrong with them. A pure function of the arguments.
#pragma once

#include <string>

#include "model/bicycle.h"
#include "model/road_speed.h"

enum class Request { FullScreen, Print, Table, Steps, Compare, HubList, Help, Version, Chart };
enum class TableFormat { Text, Csv };
enum class ColorWhen { Auto, Always, Never };

constexpr int DefaultCrankMm = 170;

struct CommandLine {
  Bicycle Design;     // the built-in design with the options applied
  double CrankMm;     // for the table's gain ratio
  int MaxAngleTenths; // above it a gear is cross-chained, for both designs
  Request Wanted;
  int PrintMode;      // 'G', 'S' or 'C' for Print
  TableFormat Format; // for Table and Steps
  int ChartKind;      // 'G' or 'S' for Chart
  ColorWhen Color;    // for Print and Chart
  Bicycle Second;     // for Compare: the first design with the options after --compare
  SpeedUnit Units; // the unit text outputs lead with
  // For Steps: the cadence each gear needs for ForSpeed.
  bool ForSpeedWanted;
  RiderSpeed ForSpeed;
  bool ForSpeedInUnits; // written without a unit: in that of Units, once all is read
};

// What --help prints: every option, with an example.
extern const std::string HelpText;

// Reads argv[1] on. False when an argument is wrong, with what is wrong in
// *error, ready to follow "razururi: ".
bool ParseCommandLine(int argc, char *const argv[], CommandLine *line, std::string *error);
