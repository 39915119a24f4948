#include "cli/command_line.h"

#include <getopt.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "cli/option_table.h"
#include "model/gear_ladder.h"

namespace {

// getopt_long gives an option as the value FirstId + its place in the table.
constexpr int FirstId = 1000;

const OptionSpec *OptionOf(int id) {
  const std::vector<OptionSpec> &options = Options();
  if (id < FirstId || id >= FirstId + static_cast<int>(options.size())) return nullptr;
  return &options[static_cast<size_t>(id - FirstId)];
}

const struct option *LongOptions() {
  static const std::vector<struct option> table = [] {
    std::vector<struct option> made;
    int id = FirstId;
    for (const OptionSpec &each : Options()) {
      made.push_back({each.Name, each.Argument, nullptr, id++});
    }
    made.push_back({nullptr, 0, nullptr, 0});
    return made;
  }();
  return table.data();
}

// Options that choose an output, of which one may be given.
bool IsOutput(const OptionSpec &option) {
  Request chosen = option.Chooses;
  return chosen == Request::Print || chosen == Request::Table || chosen == Request::Steps ||
         chosen == Request::Compare || chosen == Request::Chart;
}

// Requests that end the reading of the line where they stand.
bool EndsReading(Request request) {
  return request == Request::Help || request == Request::Version || request == Request::HubList;
}

// "--front, --rear and --hub": the options that may follow --compare.
std::string SecondDesignOptions() {
  std::vector<std::string> names;
  for (const OptionSpec &each : Options()) {
    if (each.Placing == AfterCompare::SecondDesign) names.push_back(OptionName(each));
  }
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return text;
}

// What is wrong with the option where it stands, or "" when nothing is.
std::string MisplacedOption(const OptionSpec &option, const OptionSpec *outputSoFar,
                            bool comparing) {
  if (IsOutput(option) && outputSoFar != nullptr && outputSoFar != &option) {
    bool before = &option < outputSoFar;
    return OptionName(before ? option : *outputSoFar) + " and " +
           OptionName(before ? *outputSoFar : option) + " cannot be used together";
  }
  if (!comparing) return "";
  switch (option.Placing) {
  case AfterCompare::Once: return OptionName(option) + " can be given only once";
  case AfterCompare::BothDesigns:
    return OptionName(option) + " belongs to both designs and must come before --compare";
  case AfterCompare::Refused:
    return OptionName(option) + " cannot follow --compare; only " + SecondDesignOptions() +
           " can";
  case AfterCompare::SecondDesign:
  case AfterCompare::Anywhere: break;
  }
  return "";
}

// Ambiguous abbreviations list the options in the order the first options
// had in getopt_long's table, which messages keep; later ones follow them.
constexpr const char *FirstOptionsOrder[] = {
    "front", "rear",      "wheel",     "cadence", "crank", "print",     "table", "steps",  "color",
    "compare", "chainstay", "max-angle", "hub",     "units", "for-speed", "help",  "version"};

size_t ListingPlace(const char *name) {
  size_t place = 0;
  for (const char *each : FirstOptionsOrder) {
    if (std::strcmp(each, name) == 0) return place;
    ++place;
  }
  return place;
}

// The long options that `given` (--name or --name=value) abbreviates, when it
// abbreviates more than one; as getopt_long takes an exact name before them.
std::vector<std::string> Candidates(const std::string &given) {
  std::vector<const OptionSpec *> found;
  if (given.compare(0, 2, "--") != 0) return {};
  std::string name = given.substr(2, given.find('=') - 2);
  for (const OptionSpec &each : Options()) {
    if (name.empty()) continue;
    if (name == each.Name) return {};
    if (std::strncmp(each.Name, name.c_str(), name.size()) == 0) found.push_back(&each);
  }
  std::vector<std::string> names;
  if (found.size() < 2) return names;
  for (size_t place = 0; place <= std::size(FirstOptionsOrder); ++place) {
    for (const OptionSpec *each : found) {
      if (ListingPlace(each->Name) == place) names.push_back(OptionName(*each));
    }
  }
  return names;
}

// The message for what getopt_long refused in argument `argument`.
std::string RefusedOption(int result, int id, const char *argument) {
  std::string given = argument != nullptr ? argument : "";
  const OptionSpec *option = OptionOf(id);
  if (result == ':' && option != nullptr) {
    return OptionName(*option) + ": a value is missing; it takes " + TakesText(*option);
  }
  if (option != nullptr) return OptionName(*option) + ": takes no value, but '" + given + "' was given";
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

// Options of the chain, which the full screen and --print do not show.
bool IsChainOption(const OptionSpec &option) {
  for (const char *name : {"chainstay", "derailleur", "front-derailleur"}) {
    if (std::strcmp(option.Name, name) == 0) return true;
  }
  return false;
}

// Why the full screen or --print cannot show the design, or ""; chainOption
// is the first chain option given, or null.
std::string PanelRefusal(const CommandLine &line, const OptionSpec *chainOption) {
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
  if (chainOption != nullptr) {
    return OptionName(*chainOption) + ": the full screen and --print do not take it";
  }
  return "";
}

CommandLine DefaultLine() {
  CommandLine line{};
  line.Design = BicycleOf(BuiltInDesign());
  line.CrankMm = DefaultCrankMm;
  line.MaxAngleTenths = DefaultMaxAngleTenths;
  line.Wanted = Request::FullScreen;
  line.PrintMode = 'G';
  line.ChartKind = 'G';
  line.Format = TableFormat::Text;
  line.Color = ColorWhen::Auto;
  line.Units = SpeedUnit::Mph;
  line.Second = line.Design;
  return line;
}

} // namespace

bool ParseCommandLine(int argc, char *const argv[], CommandLine *line, std::string *error) {
  *line = DefaultLine();
  // getopt_long keeps its place in globals and may reorder: it works on a copy.
  std::vector<char *> arguments(argv, argv + argc);
  arguments.push_back(nullptr);
  optind = 0; // start afresh, as for a new program
  opterr = 0;
  const OptionSpec *outputSoFar = nullptr; // the option that chose the output
  const OptionSpec *chainOption = nullptr;
  bool comparing = false;
  for (;;) {
    int id = -1;
    optopt = 0;
    int result = getopt_long(argc, arguments.data(), "+:", LongOptions(), &id);
    if (result == -1) break;
    const OptionSpec *option = OptionOf(result);
    if (result == '?' || result == ':' || option == nullptr) {
      *error = RefusedOption(result, optopt, arguments[static_cast<size_t>(optind - 1)]);
      return false;
    }
    *error = MisplacedOption(*option, outputSoFar, comparing);
    if (!error->empty()) return false;
    if (option->Chooses != Request::FullScreen) line->Wanted = option->Chooses;
    if (IsOutput(*option)) outputSoFar = option;
    if (chainOption == nullptr && IsChainOption(*option)) chainOption = option;
    if (!option->Read(OptionValue{option, optarg, comparing}, line, error)) {
      *error = OptionName(*option) + ": " + *error;
      return false;
    }
    if (EndsReading(line->Wanted)) return true;
    comparing = comparing || option->Placing == AfterCompare::Once;
  }
  if (optind < argc) {
    *error = std::string("unexpected argument '") + arguments[static_cast<size_t>(optind)] +
             "'; razururi takes only options";
    return false;
  }
  if (line->ForSpeedInUnits) line->ForSpeed.Unit = line->Units;
  *error = PanelRefusal(*line, chainOption);
  return error->empty();
}
