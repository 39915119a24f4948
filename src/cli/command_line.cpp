#include "cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/constants.h"
#include "model/decimal_text.h"
#include "model/gear_ladder.h"

const char HelpText[] =
    "Usage: razururi [OPTION]...\n"
    "Bicycle gearing calculator for a terminal of 80x24 or larger.\n"
    "\n"
    "Describe a drivetrain (up to 3 chainrings, 7 sprockets, wheel size, cadence\n"
    "range) and see its gears as a chart in inches (G), as road speeds (S) or as a\n"
    "cadence/speed bar graph (C). Without an output option the full-screen program\n"
    "starts with the design given; S and C still ask for the cadence range.\n"
    "--table, --steps and --compare also take up to 13 sprockets and the wheel as\n"
    "a tyre size or a roll-out.\n"
    "\n"
    "Design (what is not given keeps its built-in value):\n"
    "  --front=T[,T[,T]]     1 to 3 chainring tooth counts, 0 to 99 (52,40)\n"
    "  --rear=T[,T...]       1 to 13 sprocket tooth counts, 0 to 99; at most 7 for\n"
    "                        the full screen and --print (13,15,17,20,24)\n"
    "  --wheel=SIZE          the wheel in whole inches, 0 to 99 (27); for --table,\n"
    "                        --steps and --compare also inches to 2 decimals (26.5),\n"
    "                        ISO width-bead seat in mm (28-622), French (700x25c,\n"
    "                        650x47b), decimal inches (29x2.2), a classic size\n"
    "                        (27x1-1/4, 28x1-5/8x1-3/8) or a measured roll-out of\n"
    "                        1000 to 3000 mm (2105mm)\n"
    "  --cadence=LOW[-HIGH]  cadence range in RPM, each 41 to 129 (77-87); one\n"
    "                        value is a range of one (90)\n"
    "  --crank=MM            crank length in millimetres, 100 to 250 to one decimal,\n"
    "                        for the table's gain ratio (170)\n"
    "  --chainstay=MM        chainstay length in millimetres, 300 to 600, for the\n"
    "                        chain angles (430)\n"
    "  --max-angle=DEG       chain angle in degrees above which a gear is\n"
    "                        cross-chained, 1.0 to 5.0 to one decimal (2.6)\n"
    "  --hub=HUB             an internal gear hub behind the sprockets, or a gearbox\n"
    "                        at the cranks, for --table, --steps and --compare:\n"
    "                        none (the default), a name (rohloff-14, alfine-11,\n"
    "                        alfine-8, nexus-8, nexus-7, i-motion-9, aw-3, nexus-3,\n"
    "                        nexus-4, nexus-5, s-rf5, x-rf8, s3x, p5, s7, g8, t3,\n"
    "                        pinion-p1.12) or 2 to 18 ratios from 0.200 to 5.000,\n"
    "                        strictly rising (0.75,1,1.333); --hub=list shows the\n"
    "                        names with their gears, range and ratios\n"
    "\n"
    "Output instead of the full screen:\n"
    "  --print=MODE          print the screen of a display: gear, speed or cadence\n"
    "                        (or g, s, c)\n"
    "  --table[=FORMAT]      print every gear as a table: text (the default) or csv\n"
    "                        (or a beginning of either, as t or c)\n"
    "  --steps[=FORMAT]      print the gears from lowest to highest with their steps,\n"
    "                        speeds, duplicates, chain angles and a shift sequence:\n"
    "                        text (the default, with a summary) or csv, or t or c\n"
    "  --compare             print two designs side by side: the design options after\n"
    "                        it (only --front, --rear, --wheel, --chainstay, --hub)\n"
    "                        change a copy of the first design into the second\n"
    "  --color[=WHEN]        bright and reverse cells in --print output: auto (the\n"
    "                        default: when standard output is a terminal and\n"
    "                        NO_COLOR is unset or empty), always or never\n"
    "  --units=UNITS         the speed unit text outputs lead with: imperial (mph,\n"
    "                        the default) or metric (km/h); CSV keeps both\n"
    "  --for-speed=N[UNIT]   for --steps, the cadence each gear needs for a speed\n"
    "                        of 1 to 150 to one decimal, in kmh, mph or (with no\n"
    "                        unit) the unit of --units (30kmh)\n"
    "  --help                show this help and exit\n"
    "  --version             show the version and exit\n"
    "The words that --print, --table, --steps, --color and --units take may be\n"
    "written in any case and shortened while they stay unique (--steps=c,\n"
    "--color=al).\n"
    "\n"
    "Keys in the full screen:\n"
    "  Title menu:  G, S or C chooses the display; Esc quits.\n"
    "  Cadence:     digits, then Enter (41 to 129 RPM).\n"
    "  Design:      arrow keys move; digits change a count (1 digit) or a tooth\n"
    "               number or wheel size (2 digits, 05 for 5); Ctrl-L redraws;\n"
    "               Esc goes back to the title menu. Ctrl-Z suspends, Ctrl-C\n"
    "               leaves at once.\n"
    "\n"
    "Examples:\n"
    "  razururi --front=50,34 --rear=11,13,15,17,19,21,24 --wheel=26\n"
    "  razururi --front=46 --rear=16 --print=speed --cadence=60-100\n"
    "  razururi --front=52,42 --table=csv > gears.csv\n"
    "  razururi --front=50,34 --rear=11,13,15,17,19,21,24 --steps\n"
    "  razururi --front=50,34 --rear=11,12,13,14,15,17,19,21,24,27,30,34 \\\n"
    "           --wheel=28-622 --steps\n"
    "  razururi --front=38 --rear=16 --wheel=57-584 --hub=rohloff-14 --steps\n"
    "  razururi --front=50,34 --rear=11,12,13,14,15,17,19,21,24,27,30,34 \\\n"
    "           --wheel=28-622 --for-speed=30kmh --steps\n"
    "  razururi --rear=11,13,15,17,19,21,24 --compare --rear=12,14,16,18,21,24,28\n";

namespace {

// In the order of LongOptions; help and version last.
enum OptionId {
  OptionFront = 1000,
  OptionRear,
  OptionWheel,
  OptionCadence,
  OptionCrank,
  OptionPrint,
  OptionTable,
  OptionSteps,
  OptionColor,
  OptionCompare,
  OptionChainstay,
  OptionMaxAngle,
  OptionHub,
  OptionUnits,
  OptionForSpeed,
  OptionHelp,
  OptionVersion
};

// Their order is the order in which an ambiguous abbreviation lists them.
const struct option LongOptions[] = {{"front", required_argument, nullptr, OptionFront},
                                     {"rear", required_argument, nullptr, OptionRear},
                                     {"wheel", required_argument, nullptr, OptionWheel},
                                     {"cadence", required_argument, nullptr, OptionCadence},
                                     {"crank", required_argument, nullptr, OptionCrank},
                                     {"print", required_argument, nullptr, OptionPrint},
                                     {"table", optional_argument, nullptr, OptionTable},
                                     {"steps", optional_argument, nullptr, OptionSteps},
                                     {"color", optional_argument, nullptr, OptionColor},
                                     {"compare", no_argument, nullptr, OptionCompare},
                                     {"chainstay", required_argument, nullptr, OptionChainstay},
                                     {"max-angle", required_argument, nullptr, OptionMaxAngle},
                                     {"hub", required_argument, nullptr, OptionHub},
                                     {"units", required_argument, nullptr, OptionUnits},
                                     {"for-speed", required_argument, nullptr, OptionForSpeed},
                                     {"help", no_argument, nullptr, OptionHelp},
                                     {"version", no_argument, nullptr, OptionVersion},
                                     {nullptr, 0, nullptr, 0}};

// What each option takes, for the messages.
const char *Takes(int id) {
  switch (id) {
  case OptionFront: return "1 to 3 tooth counts from 0 to 99, separated by commas";
  case OptionRear: return "1 to 13 tooth counts from 0 to 99, separated by commas";
  case OptionWheel:
    return "inches from 0 to 99 to 2 decimals (26.5), ISO width-bead seat in mm, 10 to 150 and "
           "100 to 999 (28-622), a French size (700x25c), decimal inches (29x2.2), a classic "
           "fractional size (26x1-3/8) or a roll-out of 1000 to 3000 mm (2105mm)";
  case OptionCadence: return "LOW-HIGH or one cadence, each from 41 to 129 RPM";
  case OptionCrank: return "a crank length in millimetres from 100 to 250, to one decimal";
  case OptionMaxAngle: return "an angle in degrees from 1.0 to 5.0, to one decimal";
  case OptionPrint: return "gear, speed or cadence (or g, s, c)";
  case OptionTable:
  case OptionSteps: return "text or csv";
  case OptionChainstay: return "a chainstay length in millimetres from 300 to 600";
  case OptionColor: return "auto, always or never";
  case OptionHub: return HubTakes;
  case OptionUnits: return UnitsTakes;
  case OptionForSpeed: return SpeedTakes;
  default: return "no value";
  }
}

std::string NameOf(int id) {
  for (const struct option &each : LongOptions) {
    if (each.val == id) return std::string("--") + each.name;
  }
  return "?";
}

// A number written with digits and, when `decimals` allows, a point and up to
// that many digits after it; as a whole number of 10^-decimals within [low, high].
bool ReadScaled(const std::string &name, const std::string &text, int decimals, int low, int high,
                const char *what, int *value, std::string *error) {
  int64_t number = 0;
  if (ReadDecimal(text, decimals, &number) != DecimalFault::None) {
    *error = name + ": '" + text + "' is not a " +
             (decimals == 0 ? "whole number" : "number with at most one decimal") + "; it takes " +
             what;
    return false;
  }
  if (number < low || number > high) {
    *error = name + ": " + text + " is out of range; it takes " + what;
    return false;
  }
  *value = static_cast<int>(number);
  return true;
}

// A whole number written with digits only, within [low, high].
bool ReadNumber(const std::string &name, const std::string &text, int low, int high,
                const char *what, int *value, std::string *error) {
  return ReadScaled(name, text, 0, low, high, what, value, error);
}

// --front and --rear: 1 to slots tooth counts into slots 1 up, and the count in use.
bool ReadTeeth(int id, const std::string &text, int slots, const char *things, int16_t *teeth,
               int16_t *count, std::string *error) {
  std::string name = NameOf(id);
  if (text.empty()) {
    *error = name + ": no tooth counts; it takes " + Takes(id);
    return false;
  }
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    items.push_back(
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (static_cast<int>(items.size()) > slots) {
    *error = name + ": at most " + std::to_string(slots) + " " + things;
    return false;
  }
  int values[MaxSprockets] = {};
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty()) {
      *error = name + ": an empty item in '" + text + "'; it takes " + Takes(id);
      return false;
    }
    if (!ReadNumber(name, items[i], MinTeeth, MaxTeeth, Takes(id), &values[i], error)) return false;
  }
  for (size_t i = 0; i < items.size(); ++i) teeth[i + 1] = static_cast<int16_t>(values[i]);
  *count = static_cast<int16_t>(items.size());
  return true;
}

// LOW-HIGH, or one cadence for both ends.
bool ReadCadence(const std::string &text, Bicycle *design, std::string *error) {
  std::string name = NameOf(OptionCadence);
  size_t dash = text.find('-');
  if (dash == 0 || (dash != std::string::npos && dash + 1 == text.size())) {
    *error = name + ": '" + text + "' does not give both ends; it takes " + Takes(OptionCadence);
    return false;
  }
  int low = 0, high = 0;
  if (!ReadNumber(name, text.substr(0, dash), MinCadence, MaxCadence, Takes(OptionCadence), &low,
                  error)) {
    return false;
  }
  high = low;
  if (dash != std::string::npos && !ReadNumber(name, text.substr(dash + 1), MinCadence, MaxCadence,
                                               Takes(OptionCadence), &high, error)) {
    return false;
  }
  design->LowCadence = low;
  design->HighCadence = high;
  return true;
}

// ASCII letters in lower case: words are taken in any case.
std::string LowerCase(std::string text) {
  for (char &c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

// The word an option takes that the text names, in any case, as its index:
// the word itself or the one word it begins; else -1.
int WordIndex(const std::string &text, const std::vector<const char *> &words) {
  std::string lower = LowerCase(text);
  int found = -1;
  for (size_t i = 0; i < words.size(); ++i) {
    if (lower == words[i]) return static_cast<int>(i);
    if (lower.empty() || std::strncmp(words[i], lower.c_str(), lower.size()) != 0) continue;
    if (found >= 0) return -1;
    found = static_cast<int>(i);
  }
  return found;
}

bool ReadPrintMode(const std::string &text, int *mode, std::string *error) {
  static const int Modes[] = {'G', 'S', 'C'};
  int index = WordIndex(text, {"gear", "speed", "cadence"});
  if (index < 0) {
    *error =
        NameOf(OptionPrint) + ": unknown display '" + text + "'; it takes " + Takes(OptionPrint);
    return false;
  }
  *mode = Modes[index];
  return true;
}

// --table and --steps: text (also without a value) or csv, or a beginning of one.
bool ReadFormat(int id, const char *value, TableFormat *format, std::string *error) {
  std::string text = value != nullptr ? value : "";
  int index = value == nullptr ? 0 : WordIndex(text, {"text", "csv"});
  if (index < 0) {
    *error = NameOf(id) + ": unknown format '" + text + "'; it takes " + Takes(id);
    return false;
  }
  *format = index == 0 ? TableFormat::Text : TableFormat::Csv;
  return true;
}

bool ReadWheelOption(const std::string &text, Wheel *wheel, std::string *error) {
  std::string name = NameOf(OptionWheel);
  switch (ReadWheel(text, wheel)) {
  case WheelReading::Read: return true;
  case WheelReading::Ambiguous:
    *error = name + ": '" + text + "' is ambiguous; give the rim: " + RimChoices(text);
    return false;
  case WheelReading::Unknown:
    *error = name + ": '" + text +
             "' is not a size razururi knows; give the tyre's ISO size, width-bead seat in mm "
             "(such as 37-590)";
    return false;
  case WheelReading::OutOfRange:
    *error = name + ": " + text + " is out of range; it takes " + Takes(OptionWheel);
    return false;
  case WheelReading::Unreadable: break;
  }
  *error = name + ": '" + text + "' is not a wheel size; it takes " + Takes(OptionWheel);
  return false;
}

// After --compare the design options go to the second design.
bool ReadOption(int id, const char *value, bool second, CommandLine *line, std::string *error) {
  std::string text = value != nullptr ? value : "";
  Bicycle &design = second ? line->Second : line->Design;
  switch (id) {
  case OptionFront:
    return ReadTeeth(id, text, MaxChainrings, "chainrings", design.FrontTeeth, &design.FrontCount,
                     error);
  case OptionRear:
    return ReadTeeth(id, text, MaxSprockets, "sprockets", design.RearTeeth, &design.RearCount,
                     error);
  case OptionWheel: return ReadWheelOption(text, &design.RoadWheel, error);
  case OptionCadence: return ReadCadence(text, &design, error);
  case OptionCrank: {
    int tenths = 0;
    if (!ReadScaled(NameOf(id), text, 1, 1000, 2500, Takes(id), &tenths, error)) return false;
    line->CrankMm = tenths / 10.0;
    return true;
  }
  case OptionMaxAngle:
    return ReadScaled(NameOf(id), text, 1, MinMaxAngleTenths, MaxMaxAngleTenths, Takes(id),
                      &line->MaxAngleTenths, error);
  case OptionChainstay:
    return ReadNumber(NameOf(id), text, MinChainstayMm, MaxChainstayMm, Takes(id),
                      second ? &line->SecondChainstayMm : &line->ChainstayMm, error);
  case OptionPrint:
    line->Wanted = Request::Print;
    return ReadPrintMode(text, &line->PrintMode, error);
  case OptionTable:
    line->Wanted = Request::Table;
    return ReadFormat(id, value, &line->Format, error);
  case OptionSteps:
    line->Wanted = Request::Steps;
    return ReadFormat(id, value, &line->Format, error);
  case OptionHub: {
    if (!ReadHub(text, &design.Hub, error)) {
      *error = NameOf(id) + ": " + *error;
      return false;
    }
    return true;
  }
  case OptionUnits: {
    // A beginning stands for its word, as with the other options' words.
    static const char *const Units[] = {"imperial", "metric"};
    int index = WordIndex(text, {Units[0], Units[1]});
    if (!ReadUnits(index >= 0 ? Units[index] : text, &line->Units, error)) {
      *error = NameOf(id) + ": " + *error;
      return false;
    }
    return true;
  }
  case OptionCompare:
    line->Wanted = Request::Compare;
    line->Second = line->Design;
    line->SecondChainstayMm = line->ChainstayMm;
    return true;
  case OptionColor: {
    int index = value == nullptr ? 0 : WordIndex(text, {"auto", "always", "never"});
    if (index < 0) {
      *error = NameOf(id) + ": unknown WHEN '" + text + "'; it takes " + Takes(id);
      return false;
    }
    line->Color = index == 0 ? ColorWhen::Auto : index == 1 ? ColorWhen::Always : ColorWhen::Never;
    return true;
  }
  default: return false;
  }
}

bool IsRequest(int id) {
  return id == OptionPrint || id == OptionTable || id == OptionSteps || id == OptionCompare;
}

// What is wrong with option `id` where it stands, or "" when nothing is.
std::string MisplacedOption(int id, int requestSoFar, bool comparing) {
  if (IsRequest(id) && requestSoFar != 0 && requestSoFar != id) {
    int first = std::min(id, requestSoFar), second = std::max(id, requestSoFar);
    return NameOf(first) + " and " + NameOf(second) + " cannot be used together";
  }
  if (!comparing) return "";
  if (id == OptionCompare) return "--compare can be given only once";
  if (id == OptionCadence || id == OptionCrank || id == OptionMaxAngle) {
    return NameOf(id) + " belongs to both designs and must come before --compare";
  }
  if (id == OptionColor || id == OptionUnits || id == OptionForSpeed) {
    return NameOf(id) +
           " cannot follow --compare; only --front, --rear, --wheel, --chainstay and --hub can";
  }
  return "";
}

// The long options that `given` (--name or --name=value) abbreviates, when it
// abbreviates more than one; as getopt_long takes an exact name before them.
std::vector<std::string> Candidates(const std::string &given) {
  std::vector<std::string> names;
  if (given.compare(0, 2, "--") != 0) return names;
  std::string name = given.substr(2, given.find('=') - 2);
  for (const struct option &each : LongOptions) {
    if (each.name == nullptr || name.empty()) continue;
    if (name == each.name) return {};
    if (std::strncmp(each.name, name.c_str(), name.size()) == 0) {
      names.push_back(std::string("--") + each.name);
    }
  }
  if (names.size() < 2) names.clear();
  return names;
}

// The message for what getopt_long refused in argument `argument`.
std::string RefusedOption(int result, int id, const char *argument) {
  std::string given = argument != nullptr ? argument : "";
  if (result == ':') return NameOf(id) + ": a value is missing; it takes " + Takes(id);
  if (id >= OptionFront && id <= OptionVersion) {
    return NameOf(id) + ": takes no value, but '" + given + "' was given";
  }
  // A short option: getopt_long stays on the argument until its letters are read.
  if (id > 0) return std::string("unknown option '-") + static_cast<char>(id) + "'";
  std::vector<std::string> candidates = Candidates(given);
  if (!candidates.empty()) {
    std::string message = "option '" + given + "' is ambiguous; possibilities:";
    for (const std::string &name : candidates) message += " '" + name + "'";
    return message;
  }
  size_t equals = given.find('=');
  return "unknown option '" + given.substr(0, equals) + "'";
}

// Why the full screen or --print cannot show the design, or "".
std::string PanelRefusal(const CommandLine &line) {
  if (line.Wanted != Request::FullScreen && line.Wanted != Request::Print) return "";
  if (!PanelHoldsSprockets(line.Design)) {
    return "--rear: the full screen and --print show at most " + std::to_string(RearSlots) +
           " sprockets; --table, --steps and --compare take up to " + std::to_string(MaxSprockets);
  }
  if (!PanelHoldsWheel(line.Design)) {
    return "--wheel: the full screen and --print show a wheel in whole inches from 0 to 99; "
           "--table, --steps and --compare take every size";
  }
  if (!PanelHoldsHub(line.Design)) {
    return "--hub: the full screen and --print show no hub gear; --table, --steps and --compare "
           "take one";
  }
  return "";
}

} // namespace

bool ParseCommandLine(int argc, char *const argv[], CommandLine *line, std::string *error) {
  *line = CommandLine{};
  line->Design = BicycleOf(BuiltInDesign());
  line->CrankMm = DefaultCrankMm;
  line->ChainstayMm = DefaultChainstayMm;
  line->MaxAngleTenths = DefaultMaxAngleTenths;
  line->Wanted = Request::FullScreen;
  line->PrintMode = 'G';
  line->Format = TableFormat::Text;
  line->Color = ColorWhen::Auto;
  line->Units = SpeedUnit::Mph;
  line->Second = line->Design;
  line->SecondChainstayMm = line->ChainstayMm;
  // getopt_long keeps its place in globals and may reorder: it works on a copy.
  std::vector<char *> arguments(argv, argv + argc);
  arguments.push_back(nullptr);
  optind = 0; // start afresh, as for a new program
  opterr = 0;
  int requestSoFar = 0; // the option that chose the request, or 0
  bool comparing = false;
  const char *forSpeed = nullptr; // read after --units, wherever that stands
  for (;;) {
    int index = -1;
    optopt = 0;
    int result = getopt_long(argc, arguments.data(), "+:", LongOptions, &index);
    if (result == -1) break;
    if (result == '?' || result == ':') {
      *error = RefusedOption(result, optopt, arguments[static_cast<size_t>(optind - 1)]);
      return false;
    }
    if (result == OptionHelp || result == OptionVersion) {
      line->Wanted = result == OptionHelp ? Request::Help : Request::Version;
      return true;
    }
    if (result == OptionHub && LowerCase(optarg) == "list") {
      line->Wanted = Request::HubList;
      return true;
    }
    *error = MisplacedOption(result, requestSoFar, comparing);
    if (!error->empty()) return false;
    if (result == OptionForSpeed) {
      // Checked now, as every value is; read again at the end, in the unit of
      // a --units that may follow.
      RiderSpeed speed{};
      if (!ReadSpeed(optarg, line->Units, &speed, error)) {
        *error = NameOf(OptionForSpeed) + ": " + *error;
        return false;
      }
      forSpeed = optarg;
      continue;
    }
    if (IsRequest(result)) requestSoFar = result;
    if (!ReadOption(result, optarg, comparing, line, error)) return false;
    comparing = comparing || result == OptionCompare;
  }
  if (optind < argc) {
    *error = std::string("unexpected argument '") + arguments[static_cast<size_t>(optind)] +
             "'; razururi takes only options";
    return false;
  }
  if (forSpeed != nullptr) {
    if (!ReadSpeed(forSpeed, line->Units, &line->ForSpeed, error)) {
      *error = NameOf(OptionForSpeed) + ": " + *error;
      return false;
    }
    line->ForSpeedWanted = true;
  }
  *error = PanelRefusal(*line);
  return error->empty();
}
