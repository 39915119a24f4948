#include "cli/option_table.h"

#include <getopt.h>

#include "cli/option_readers.h"
#include "model/chain_fit.h"
#include "model/climbing.h"
#include "model/constants.h"
#include "model/gear_ladder.h"
#include "model/hub_gears.h"
#include "model/road_speed.h"

namespace {

constexpr OptionWord PrintWords[] = {{"gear", 'G'}, {"speed", 'S'}, {"cadence", 'C'}};
constexpr OptionWord ChartWords[] = {{"gear", 'G'}, {"speed", 'S'}};
constexpr OptionWord FormatWords[] = {{"text", static_cast<int>(TableFormat::Text)},
                                      {"csv", static_cast<int>(TableFormat::Csv)}};
constexpr OptionWord ColorWords[] = {{"auto", static_cast<int>(ColorWhen::Auto)},
                                     {"always", static_cast<int>(ColorWhen::Always)},
                                     {"never", static_cast<int>(ColorWhen::Never)}};
constexpr OptionWord UnitWords[] = {{"imperial", static_cast<int>(SpeedUnit::Mph)},
                                    {"metric", static_cast<int>(SpeedUnit::Kmh)}};

// Common sizes, written each way the option takes.
std::vector<std::string> WheelOffers() {
  return {"700x25c", "700x28c", "28-622", "29x2.2", "27.5x2.35", "26x1.95", "27"};
}

std::vector<std::string> HubOffers() {
  std::vector<std::string> offers = {"none", "list"};
  for (const std::string &name : HubNames()) offers.push_back(name);
  return offers;
}

// --bike's word; the saved names come from the file when completing.
std::vector<std::string> BikeOffers() { return {"list"}; }
std::vector<std::string> NoOffers() { return {}; }

constexpr unsigned LongOutputs = TableOutput | StepsOutput | CompareOutput | ChartOutput;

// Each entry: name, argument, value name, section, help, takes, words, what
// an unknown word is, range, outputs, after --compare, request, reader,
// summary, offers.
const std::vector<OptionEntry> Table = {
    {"front", required_argument, "=T[,T[,T]]", HelpSection::Design,
     "1 to 3 chainring tooth counts, %R (52,40)",
     "1 to 3 tooth counts from %R, separated by commas", NoWords, nullptr,
     ValueRange{MinTeeth, MaxTeeth, 0, 0}, AllOutputs, AfterCompare::SecondDesign,
     Request::FullScreen, ReadChainrings, "chainring tooth counts, 1 to 3 of %R", nullptr},
    {"rear", required_argument, "=T[,T...]", HelpSection::Design,
     "1 to 13 sprocket tooth counts, %R; at most 7 for\n"
     "the full screen and --print (13,15,17,20,24)",
     "1 to 13 tooth counts from %R, separated by commas", NoWords, nullptr,
     ValueRange{MinTeeth, MaxTeeth, 0, 0}, AllOutputs, AfterCompare::SecondDesign,
     Request::FullScreen, ReadSprockets, "sprocket tooth counts, 1 to 13 of %R", nullptr},
    {"wheel", required_argument, "=SIZE", HelpSection::Design,
     "the wheel in whole inches, 0 to 99 (27); for --table,\n"
     "--steps, --compare and --chart also inches to 2\n"
     "decimals (26.5), ISO width-bead seat in mm (28-622),\n"
     "French (700x25c, 650x47b), decimal inches (29x2.2), a\n"
     "classic size (27x1-1/4, 28x1-5/8x1-3/8) or a measured\n"
     "roll-out of 1000 to 3000 mm (2105mm)",
     "inches from 0 to 99 to 2 decimals (26.5), ISO width-bead seat in mm, 10 to 150 and 100 to "
     "999 (28-622), a French size (700x25c), decimal inches (29x2.2), a classic fractional size "
     "(26x1-3/8) or a roll-out of 1000 to 3000 mm (2105mm)",
     NoWords, nullptr, NoRange, AllOutputs, AfterCompare::SecondDesign, Request::FullScreen,
     ReadWheelSize, "wheel size", WheelOffers},
    {"cadence", required_argument, "=LOW[-HIGH]", HelpSection::Design,
     "cadence range in RPM, each %R (77-87); one\n"
     "value is a range of one (90)",
     "LOW-HIGH or one cadence, each from %R RPM", NoWords, nullptr,
     ValueRange{MinCadence, MaxCadence, 0, 0}, AllOutputs, AfterCompare::BothDesigns,
     Request::FullScreen, ReadCadenceRange, "cadence range in RPM, each %R", nullptr},
    {"crank", required_argument, "=MM", HelpSection::Design,
     "crank length in millimetres, %R to one decimal,\n"
     "for the table's gain ratio (170)",
     "a crank length in millimetres from %R, to one decimal", NoWords, nullptr,
     ValueRange{1000, 2500, 1, 0}, TableOutput, AfterCompare::BothDesigns, Request::FullScreen,
     ReadCrank, "crank length in millimetres, %R", nullptr},
    {"chainstay", required_argument, "=MM", HelpSection::Design,
     "chainstay length in millimetres, %R to one\n"
     "decimal, for the chain angles and length (430)",
     "%R mm to one decimal", NoWords, nullptr,
     ValueRange{10 * MinChainstayMm, 10 * MaxChainstayMm, 1, 0}, LongOutputs,
     AfterCompare::SecondDesign, Request::FullScreen, ReadChainstay,
     "chainstay length in millimetres, %R", nullptr},
    {"max-angle", required_argument, "=DEG", HelpSection::Design,
     "chain angle in degrees above which a gear is\n"
     "cross-chained, %R to one decimal (2.6)",
     "an angle in degrees from %R, to one decimal", NoWords, nullptr,
     ValueRange{MinMaxAngleTenths, MaxMaxAngleTenths, 1, 1},
     StepsOutput | CompareOutput | ChartOutput, AfterCompare::BothDesigns, Request::FullScreen,
     ReadMaxAngle, "chain angle above which a gear is cross-chained, %R", nullptr},
    {"hub", required_argument, "=HUB", HelpSection::Design,
     "an internal gear hub behind the sprockets, or a gearbox\n"
     "at the cranks, for --table, --steps, --compare and\n"
     "--chart: none (the default), a name (rohloff-14,\n"
     "alfine-11, alfine-8, nexus-8, nexus-7, i-motion-9, aw-3,\n"
     "nexus-3, nexus-4, nexus-5, s-rf5, x-rf8, s3x, p5, s7,\n"
     "g8, t3, pinion-p1.12) or 2 to 18 ratios from 0.200 to\n"
     "5.000, strictly rising (0.75,1,1.333); --hub=list shows\n"
     "the names with their gears, range and ratios",
     HubTakes, NoWords, nullptr, NoRange, LongOutputs, AfterCompare::SecondDesign,
     Request::FullScreen, ReadHubOption,
     "internal gear hub or gearbox: a name or 2 to 18 ratios from 0.200 to 5.000", HubOffers},
    {"derailleur", required_argument, "=CAPACITY[/LARGEST[/SMALLEST]]", HelpSection::Design,
     "the rear derailleur as its maker states it, for\n"
     "--steps, --compare and --chart: its capacity in teeth,\n"
     "10 to 60, then the largest sprocket it takes, 10 to 60,\n"
     "and the smallest, 8 to 20 (39/34, 47/51/10); a gear that\n"
     "needs more teeth taken up than the capacity hangs slack",
     "10-60[/10-60[/8-20]]", NoWords, nullptr, NoRange, LongOutputs, AfterCompare::SecondDesign,
     Request::FullScreen, ReadDerailleur,
     "rear derailleur: capacity, largest and smallest sprocket in teeth", nullptr},
    {"front-derailleur", required_argument, "=CAPACITY", HelpSection::Design,
     "for --steps, the largest difference between chainrings\n"
     "that the front derailleur takes, %R teeth (16)",
     "%R teeth", NoWords, nullptr,
     ValueRange{MinFrontDerailleurCapacity, MaxFrontDerailleurCapacity, 0, 0}, LongOutputs,
     AfterCompare::SecondDesign, Request::FullScreen, ReadFrontDerailleurOption,
     "largest chainring difference the front derailleur takes, %R", nullptr},
    {"print", required_argument, "=MODE", HelpSection::Output,
     "print the screen of a display: gear, speed or cadence\n"
     "(or g, s, c)",
     "gear, speed or cadence (or g, s, c)", WordsOf(PrintWords), "display", NoRange, PrintOutput,
     AfterCompare::Refused, Request::Print, ReadPrintMode, "write a display to standard output",
     nullptr},
    {"table", optional_argument, "[=FORMAT]", HelpSection::Output,
     "print every gear as a table: text (the default) or csv\n"
     "(or a beginning of either, as t or c)",
     nullptr, WordsOf(FormatWords), "format", NoRange, TableOutput, AfterCompare::Refused,
     Request::Table, ReadFormat, "write every gear as a table", nullptr},
    {"steps", optional_argument, "[=FORMAT]", HelpSection::Output,
     "print the gears from lowest to highest with their steps,\n"
     "speeds, duplicates, chain angles and a shift sequence:\n"
     "text (the default, with a summary) or csv, or t or c",
     nullptr, WordsOf(FormatWords), "format", NoRange, StepsOutput, AfterCompare::Refused,
     Request::Steps, ReadFormat, "write the gears in order with their steps", nullptr},
    {"chart", optional_argument, "[=KIND]", HelpSection::Output,
     "draw every gear as a mark on one log scale (gear, the\n"
     "default) or each gear's speed band at the cadence range\n"
     "(speed), or g or s; dim marks or '-' bands are the\n"
     "cross-chained gears",
     nullptr, WordsOf(ChartWords), "chart", NoRange, ChartOutput, AfterCompare::Refused,
     Request::Chart, ReadChartKind, "draw every gear on a log scale, or its speed band", nullptr},
    {"compare", no_argument, "", HelpSection::Output,
     "print two designs side by side, or up to four with\n"
     "--compare up to 3 times: the design options after each\n"
     "(only --front, --rear, --wheel, --chainstay, --hub,\n"
     "--derailleur, --front-derailleur, --bike) change a copy\n"
     "of the first design into the next",
     nullptr, NoWords, nullptr, NoRange, CompareOutput, AfterCompare::Once, Request::Compare,
     ReadCompare, "write designs side by side; the design options after each give the next",
     nullptr},
    {"color", optional_argument, "[=WHEN]", HelpSection::Output,
     "attributes in --print and --chart output: auto (the\n"
     "default: when standard output is a terminal and\n"
     "NO_COLOR is unset or empty), always or never",
     nullptr, WordsOf(ColorWords), "WHEN", NoRange, PrintOutput | ChartOutput,
     AfterCompare::Refused, Request::FullScreen, ReadColor,
     "attributes in --print and --chart output", nullptr},
    {"units", required_argument, "=UNITS", HelpSection::Output,
     "the speed unit text outputs lead with: imperial (mph,\n"
     "the default) or metric (km/h); CSV keeps both",
     nullptr, WordsOf(UnitWords), "units", NoRange, LongOutputs, AfterCompare::Refused,
     Request::FullScreen, ReadUnitsOption, "the speed unit text outputs lead with", nullptr},
    {"for-speed", required_argument, "=N[UNIT]", HelpSection::Output,
     "for --steps, the cadence each gear needs for a speed\n"
     "of %R to one decimal, in kmh, mph or (with no\n"
     "unit) the unit of --units (30kmh)",
     "a speed from %R with at most 1 decimal, then kmh, mph or nothing for the unit of --units",
     NoWords, nullptr, ValueRange{MinSpeedTenths, MaxSpeedTenths, 1, 0}, StepsOutput,
     AfterCompare::Refused, Request::FullScreen, ReadForSpeed,
     "for --steps, the cadence each gear needs for a speed of %R", nullptr},
    {"climb", required_argument, "=GRADE", HelpSection::Output,
     "for --steps and --compare, the cadence each gear turns\n"
     "up a gradient of %R percent to one decimal (8 or\n"
     "8.5%) at --power and --mass, and the steepest gradient\n"
     "the lowest gear holds at the low cadence: a steady\n"
     "speed without wind, by the power model of Martin et al.\n"
     "(1998); the manual gives its figures",
     "%R%, at most 1 decimal", NoWords, nullptr, ValueRange{MinGradeTenths, MaxGradeTenths, 1, 0},
     StepsOutput | CompareOutput, AfterCompare::BothDesigns, Request::FullScreen, ReadClimbOption,
     "for --steps and --compare, the cadence each gear turns up a gradient in percent, %R",
     nullptr},
    {"power", required_argument, "=W", HelpSection::Output,
     "the rider's power at the pedals for --climb, %R\n"
     "whole watts (200)",
     "whole watts from %R", NoWords, nullptr, ValueRange{MinWatts, MaxWatts, 0, 0},
     StepsOutput | CompareOutput, AfterCompare::BothDesigns, Request::FullScreen, ReadPowerOption,
     "power at the pedals for --climb in watts, %R", nullptr},
    {"mass", required_argument, "=KG", HelpSection::Output,
     "rider, bike and luggage together for --climb, %R\n"
     "kg to one decimal (85)",
     "%R kg, at most 1 decimal", NoWords, nullptr, ValueRange{MinMassTenths, MaxMassTenths, 1, 0},
     StepsOutput | CompareOutput, AfterCompare::BothDesigns, Request::FullScreen, ReadMassOption,
     "rider, bike and luggage for --climb in kg, %R", nullptr},
    {"save", required_argument, "=NAME", HelpSection::Bikes,
     "save the design (the first with --compare) as NAME, in\n"
     "place of a bike of that name: 1 to 32 letters, digits,\n"
     "-, _ or ., not starting with -",
     "a name of 1 to 32 letters, digits, -, _ or ., not starting with -", NoWords, nullptr, NoRange,
     AllOutputs, AfterCompare::Anywhere, Request::FullScreen, ReadSave,
     "save the design under a name", NoOffers},
    {"bike", required_argument, "=NAME", HelpSection::Bikes,
     "start the design from the bike saved as NAME; after\n"
     "--compare, the next design (with the first's --cadence,\n"
     "--crank and --max-angle); --bike=list lists the bikes",
     "a saved bike's name, or list", NoWords, nullptr, NoRange, AllOutputs,
     AfterCompare::SecondDesign, Request::FullScreen, ReadBike,
     "start the design from a saved bike", BikeOffers},
    {"forget", required_argument, "=NAME", HelpSection::Bikes, "remove the bike saved as NAME",
     "a saved bike's name", NoWords, nullptr, NoRange, 0, AfterCompare::Refused, Request::Forget,
     ReadForget, "remove a saved bike", NoOffers},
    {"help", no_argument, "", HelpSection::Output, "show this help and exit", nullptr, NoWords,
     nullptr, NoRange, 0, AfterCompare::Anywhere, Request::Help, ReadNothing,
     "show the help and exit", nullptr},
    {"version", no_argument, "", HelpSection::Output, "show the version and exit", nullptr,
     NoWords, nullptr, NoRange, 0, AfterCompare::Anywhere, Request::Version, ReadNothing,
     "show the version and exit", nullptr},
};

std::string Filled(const char *text, const ValueRange &range) {
  std::string filled = text;
  size_t at = filled.find("%R");
  if (at != std::string::npos) filled.replace(at, 2, RangeText(range));
  return filled;
}

std::string Scaled(int value, const ValueRange &range) {
  int scale = 1;
  for (int i = range.Decimals; i > range.Shown; --i) scale *= 10;
  int whole = value / scale;
  if (range.Shown == 0) return std::to_string(whole);
  int unit = 1;
  for (int i = 0; i < range.Shown; ++i) unit *= 10;
  std::string decimals = std::to_string(whole % unit);
  decimals.insert(0, static_cast<size_t>(range.Shown) - decimals.size(), '0');
  return std::to_string(whole / unit) + "." + decimals;
}

// Column 24, where every option's help begins.
constexpr size_t HelpColumn = 24;

std::string HelpLines(HelpSection section) {
  std::string text;
  for (const OptionEntry &option : Table) {
    if (option.Section != section) continue;
    std::string shortName = ShortName(option);
    std::string left =
        "  " + (shortName.empty() ? "" : shortName + ", ") + OptionName(option) + option.ValueName;
    // A name too long for its column has a line of its own.
    if (left.size() + 2 > HelpColumn) {
      left += "\n" + std::string(HelpColumn, ' ');
    } else {
      left.resize(HelpColumn, ' ');
    }
    std::string help = Filled(option.Help, option.Range);
    for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1)) {
      help.insert(at + 1, HelpColumn, ' ');
    }
    text += left + help + "\n";
  }
  return text;
}

// Words joined as a sentence lists them: "a, b or c".
std::string Listed(const std::vector<std::string> &items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == items.size() ? " or " : ", ") + items[i];
  }
  return text;
}

// Words joined by spaces into lines of at most 80 columns.
std::string Wrapped(const std::string &text) {
  std::string wrapped, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t space = text.find(' ', start);
    std::string word = text.substr(start, space == std::string::npos ? space : space - start);
    if (!line.empty() && line.size() + 1 + word.size() > 80) {
      wrapped += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = space == std::string::npos ? text.size() : space + 1;
  }
  return wrapped + line + "\n";
}

std::string WordOptionsNote() {
  std::vector<std::string> names;
  for (const OptionEntry &option : Table) {
    if (option.Words.Count > 0) names.push_back(OptionName(option));
  }
  std::string list = Listed(names);
  size_t last = list.rfind(" or ");
  if (last != std::string::npos) list.replace(last, 4, " and ");
  return Wrapped("The words that " + list +
                 " take may be written in any case and shortened while they stay unique "
                 "(--steps=c, --color=al).");
}

std::string MakeHelpText() {
  return "Usage: razururi [OPTION]...\n"
         "Bicycle gearing calculator for a terminal of 80x24 or larger.\n"
         "\n"
         "Describe a drivetrain (up to 3 chainrings, 7 sprockets, wheel size, cadence\n"
         "range) and see its gears as a chart in inches (G), as road speeds (S) or as a\n"
         "cadence/speed bar graph (C). Without an output option the full-screen program\n"
         "starts with the design given; S and C still ask for the cadence range.\n"
         "--table, --steps, --compare and --chart also take up to 13 sprockets and the\n"
         "wheel as a tyre size or a roll-out.\n"
         "\n"
         "Design (what is not given keeps its built-in value):\n" +
         HelpLines(HelpSection::Design) +
         "\n"
         "Saved bikes, one a line in $XDG_CONFIG_HOME/razururi/bikes (when that is an\n"
         "absolute path) or else ~/.config/razururi/bikes:\n" +
         HelpLines(HelpSection::Bikes) +
         "\n"
         "Output instead of the full screen:\n" +
         HelpLines(HelpSection::Output) + WordOptionsNote() +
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
         "  razururi --front=50,34 --rear=11,12,13,14,15,17,19,21,24,27,30,34 \\\n"
         "           --wheel=28-622 --climb=8 --steps\n"
         "  razururi --front=50,34 --rear=11,12,13,14,15,17,19,21,24,27,30,34 \\\n"
         "           --wheel=28-622 --chart=speed\n"
         "  razururi --rear=11,13,15,17,19,21,24 --compare --rear=12,14,16,18,21,24,28\n"
         "  razururi --save=road --front=50,34 --rear=11,12,13,14,15,17,19,21,24,27,30,34\n"
         "  razururi --bike=road --compare --bike=gravel\n";
}

} // namespace

const std::vector<OptionEntry> &Options() { return Table; }

std::string OptionName(const OptionEntry &option) { return std::string("--") + option.Name; }

std::string ShortName(const OptionEntry &option) {
  return option.Chooses == Request::Help ? std::string("-") + HelpLetter : "";
}

std::string RangeText(const ValueRange &range) {
  return Scaled(range.Low, range) + " to " + Scaled(range.High, range);
}

std::string WordsText(const OptionEntry &option) {
  std::vector<std::string> words;
  for (size_t i = 0; i < option.Words.Count; ++i) words.push_back(option.Words.Words[i].Word);
  return Listed(words);
}

std::string TakesText(const OptionEntry &option) {
  if (option.Takes != nullptr) return Filled(option.Takes, option.Range);
  if (option.Words.Count == 0) return "no value";
  return WordsText(option);
}


bool OffersSavedBikes(const OptionEntry &option) {
  return option.Offers == BikeOffers || option.Offers == NoOffers;
}

std::vector<std::string> OffersOf(const OptionEntry &option) {
  if (option.Offers != nullptr) return option.Offers();
  std::vector<std::string> words;
  for (size_t i = 0; i < option.Words.Count; ++i) words.push_back(option.Words.Words[i].Word);
  return words;
}

const std::string HelpText = MakeHelpText();
