#include "cli/option_readers.h"

#include <cstring>
#include <vector>

#include "model/chain_fit.h"
#include "model/climbing.h"
#include "model/constants.h"
#include "model/decimal_text.h"
#include "model/gear_ladder.h"
#include "model/hub_gears.h"
#include "model/message_text.h"
#include "model/road_speed.h"

namespace {

std::string TextOf(const OptionValue &value) { return value.Text != nullptr ? value.Text : ""; }

Bicycle &BikeOf(const OptionValue &value, CommandLine *line) {
  return value.Design == 0 ? line->Design
                           : line->Compared[static_cast<size_t>(value.Design - 1)].Design;
}

// A saved bike's name into *name.
bool ReadBikeName(const OptionValue &value, std::string *name, std::string *error) {
  *error = BikeNameProblem(TextOf(value));
  if (!error->empty()) return false;
  *name = TextOf(value);
  return true;
}

// The option's range as a number written with digits and, where the range
// has decimals, a point and at most that many digits after it.
bool ReadInRange(const OptionValue &value, const std::string &text, int *number,
                 std::string *error) {
  const ValueRange &range = value.Option->Range;
  std::string takes = "; it takes " + TakesText(*value.Option);
  int64_t scaled = 0;
  if (ReadDecimal(text, range.Decimals, &scaled) != DecimalFault::None) {
    *error = "'" + text + "' is not a " +
             (range.Decimals == 0 ? "whole number" : "number with at most one decimal") + takes;
    return false;
  }
  if (scaled < range.Low || scaled > range.High) {
    *error = text + " is out of range" + takes;
    return false;
  }
  *number = static_cast<int>(scaled);
  return true;
}

// 1 to slots tooth counts into slots 1 up, and the count in use.
bool ReadTeeth(const OptionValue &value, int slots, const char *things, int16_t *teeth,
               int16_t *count, std::string *error) {
  std::string text = TextOf(value), takes = "; it takes " + TakesText(*value.Option);
  if (text.empty()) {
    *error = "no tooth counts" + takes;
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
    *error = "at most " + std::to_string(slots) + " " + things;
    return false;
  }
  int values[MaxSprockets] = {};
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty()) {
      *error = "an empty item in '" + text + "'" + takes;
      return false;
    }
    if (!ReadInRange(value, items[i], &values[i], error)) return false;
  }
  for (size_t i = 0; i < items.size(); ++i) teeth[i + 1] = static_cast<int16_t>(values[i]);
  *count = static_cast<int16_t>(items.size());
  return true;
}

// The word of the option's words that the text names, in any case: the word
// itself or the one word it begins. Without a value, the first word.
bool ReadWord(const OptionValue &value, int *found, std::string *error) {
  const WordList &words = value.Option->Words;
  if (value.Text == nullptr) {
    *found = words.Words[0].Value;
    return true;
  }
  std::string lower = AsciiLowerCase(value.Text);
  const OptionWord *begun = nullptr;
  bool twice = false;
  for (size_t i = 0; i < words.Count; ++i) {
    const OptionWord &word = words.Words[i];
    if (lower == word.Word) {
      *found = word.Value;
      return true;
    }
    if (lower.empty() || std::strncmp(word.Word, lower.c_str(), lower.size()) != 0) continue;
    twice = twice || begun != nullptr;
    begun = &word;
  }
  if (begun != nullptr && !twice) {
    *found = begun->Value;
    return true;
  }
  *error = std::string("unknown ") + value.Option->Unknown + " '" + value.Text + "'; it takes " +
           TakesText(*value.Option);
  return false;
}

// What is wrong with a chain option's value, `outOfRange` saying so of the
// first figure. The value is not echoed: with the option's name and what it
// takes, an echo would pass 80 columns.
std::string FitFaultText(const OptionValue &value, FitReading reading, const char *outOfRange) {
  bool empty = TextOf(value).empty();
  switch (reading) {
  case FitReading::Read: break;
  case FitReading::NotANumber:
    if (empty) return "a value is missing";
    return value.Option->Range.Decimals > 0 ? "not a number" : "not a whole number";
  case FitReading::OutOfRange: return outOfRange;
  case FitReading::LargestOutOfRange: return "largest out of range";
  case FitReading::SmallestOutOfRange: return "smallest out of range";
  case FitReading::TooManyParts: return "more than 3 figures";
  case FitReading::EmptyPart: return empty ? "a value is missing" : "an empty figure";
  case FitReading::LargestBelowSmallest: return "largest below smallest";
  }
  return "";
}

bool FitFault(const OptionValue &value, FitReading reading, const char *outOfRange,
              std::string *error) {
  *error = FitFaultText(value, reading, outOfRange) + "; it takes " + TakesText(*value.Option);
  return false;
}

// A value as messages quote it: at most its first 20 characters, then "...".
std::string Echoed(const std::string &text) {
  constexpr size_t Shown = 20;
  return text.size() > Shown ? text.substr(0, Shown) + "..." : text;
}

// What --climb, --power and --mass found wrong, in words short enough that the
// line keeps to 80 columns whatever was given: `thing` is what the value is,
// `unit` follows the range.
std::string ClimbValueFault(const OptionValue &value, ClimbReading reading, const char *thing,
                            const char *unit) {
  std::string text = TextOf(value), quoted = "'" + Echoed(text) + "'";
  std::string range = RangeText(value.Option->Range) + unit;
  switch (reading) {
  case ClimbReading::Empty:
    return std::string("no ") + thing + " given; it takes " + TakesText(*value.Option);
  case ClimbReading::NotANumber: return quoted + " is not a " + thing + " of " + range;
  case ClimbReading::TooManyDecimals:
    if (value.Option->Range.Decimals == 0) return quoted + " is not a whole number";
    return quoted + " has more than 1 decimal";
  case ClimbReading::OutOfRange: return Echoed(text) + " is outside " + range;
  case ClimbReading::Read: break;
  }
  return "";
}

} // namespace

bool ReadChainrings(const OptionValue &value, CommandLine *line, std::string *error) {
  Bicycle &bike = BikeOf(value, line);
  return ReadTeeth(value, MaxChainrings, "chainrings", bike.FrontTeeth, &bike.FrontCount, error);
}

bool ReadSprockets(const OptionValue &value, CommandLine *line, std::string *error) {
  Bicycle &bike = BikeOf(value, line);
  return ReadTeeth(value, MaxSprockets, "sprockets", bike.RearTeeth, &bike.RearCount, error);
}

bool ReadWheelSize(const OptionValue &value, CommandLine *line, std::string *error) {
  std::string text = TextOf(value);
  switch (ReadWheel(text, &BikeOf(value, line).RoadWheel)) {
  case WheelReading::Read: return true;
  case WheelReading::Ambiguous:
    *error = "'" + text + "' is ambiguous; give the rim: " + RimChoices(text);
    return false;
  case WheelReading::Unknown:
    *error = "'" + text +
             "' is not a size razururi knows; give the tyre's ISO size, width-bead seat in mm "
             "(such as 37-590)";
    return false;
  case WheelReading::OutOfRange:
    *error = text + " is out of range; it takes " + TakesText(*value.Option);
    return false;
  case WheelReading::Unreadable: break;
  }
  *error = "'" + text + "' is not a wheel size; it takes " + TakesText(*value.Option);
  return false;
}

// LOW-HIGH, or one cadence for both ends.
bool ReadCadenceRange(const OptionValue &value, CommandLine *line, std::string *error) {
  std::string text = TextOf(value);
  size_t dash = text.find('-');
  if (dash == 0 || (dash != std::string::npos && dash + 1 == text.size())) {
    *error = "'" + text + "' does not give both ends; it takes " + TakesText(*value.Option);
    return false;
  }
  int low = 0, high = 0;
  if (!ReadInRange(value, text.substr(0, dash), &low, error)) return false;
  high = low;
  if (dash != std::string::npos && !ReadInRange(value, text.substr(dash + 1), &high, error)) {
    return false;
  }
  Bicycle &bike = BikeOf(value, line);
  bike.LowCadence = low;
  bike.HighCadence = high;
  return true;
}

bool ReadCrank(const OptionValue &value, CommandLine *line, std::string *error) {
  int tenths = 0;
  if (!ReadInRange(value, TextOf(value), &tenths, error)) return false;
  line->CrankMm = tenths / 10.0;
  return true;
}

bool ReadChainstay(const OptionValue &value, CommandLine *line, std::string *error) {
  double mm = 0;
  FitReading reading = ReadChainstay(TextOf(value), &mm);
  if (reading != FitReading::Read) return FitFault(value, reading, "out of range", error);
  BikeOf(value, line).ChainstayMm = mm;
  return true;
}

bool ReadDerailleur(const OptionValue &value, CommandLine *line, std::string *error) {
  RearDerailleur derailleur{};
  FitReading reading = ReadRearDerailleur(TextOf(value), &derailleur);
  if (reading != FitReading::Read) return FitFault(value, reading, "capacity out of range", error);
  BikeOf(value, line).Derailleur = derailleur;
  return true;
}

bool ReadFrontDerailleurOption(const OptionValue &value, CommandLine *line, std::string *error) {
  int16_t capacity = 0;
  FitReading reading = ReadFrontDerailleur(TextOf(value), &capacity);
  if (reading != FitReading::Read) return FitFault(value, reading, "out of range", error);
  BikeOf(value, line).FrontDerailleur = capacity;
  return true;
}

bool ReadMaxAngle(const OptionValue &value, CommandLine *line, std::string *error) {
  return ReadInRange(value, TextOf(value), &line->MaxAngleTenths, error);
}

const char HubTakes[] = "none, a hub name (--hub=list shows them) or 2 to 18 ratios from 0.200 "
                        "to 5.000, strictly rising, separated by commas";

namespace {

std::string HubFaultText(const HubReading &reading, const std::string &text) {
  const char list[] = "; it takes 2 to 18 ratios from 0.200 to 5.000 with at most 3 decimals, "
                      "strictly rising, separated by commas";
  const std::string &item = reading.Item;
  switch (reading.Fault) {
  case HubFault::None: break;
  case HubFault::Empty: return std::string("no hub given; it takes ") + HubTakes;
  case HubFault::Unknown: return "unknown hub '" + text + "'; it takes " + HubTakes;
  case HubFault::TooManyRatios: return "at most " + std::to_string(MaxHubGears) + " ratios";
  case HubFault::TooFewRatios: return "only 1 ratio in '" + text + "'" + list;
  case HubFault::EmptyItem: return "an empty item in '" + text + "'" + list;
  case HubFault::NotARatio: return "'" + item + "' is not a ratio" + list;
  case HubFault::TooManyDecimals: return "'" + item + "' has more than 3 decimals" + list;
  case HubFault::OutOfRange: return item + " is out of range" + list;
  case HubFault::NotRising: return item + " does not rise above " + reading.Previous + list;
  }
  return "";
}

} // namespace

// "list" asks for the list of hubs instead of any output.
bool ReadHubOption(const OptionValue &value, CommandLine *line, std::string *error) {
  std::string text = TextOf(value);
  if (AsciiLowerCase(text) == "list") {
    line->Wanted = Request::HubList;
    return true;
  }
  HubReading reading = ReadHub(text, &BikeOf(value, line).Hub);
  if (reading.Fault == HubFault::None) return true;
  *error = HubFaultText(reading, text);
  return false;
}

bool ReadPrintMode(const OptionValue &value, CommandLine *line, std::string *error) {
  return ReadWord(value, &line->PrintMode, error);
}

bool ReadChartKind(const OptionValue &value, CommandLine *line, std::string *error) {
  return ReadWord(value, &line->ChartKind, error);
}

bool ReadFormat(const OptionValue &value, CommandLine *line, std::string *error) {
  int format = 0;
  if (!ReadWord(value, &format, error)) return false;
  line->Format = static_cast<TableFormat>(format);
  return true;
}

// The next design starts as a copy of the first.
bool ReadCompare(const OptionValue &, CommandLine *line, std::string *) {
  line->Compared.push_back(DesignValues{line->Design});
  line->Bikes.emplace_back();
  return true;
}

bool ReadColor(const OptionValue &value, CommandLine *line, std::string *error) {
  int when = 0;
  if (!ReadWord(value, &when, error)) return false;
  line->Color = static_cast<ColorWhen>(when);
  return true;
}

bool ReadUnitsOption(const OptionValue &value, CommandLine *line, std::string *error) {
  int unit = 0;
  if (!ReadWord(value, &unit, error)) return false;
  line->Units = static_cast<SpeedUnit>(unit);
  return true;
}

// Checked now, as every value is; a speed written without a unit takes that
// of --units, wherever --units stands, when the whole line is read.
bool ReadForSpeed(const OptionValue &value, CommandLine *line, std::string *error) {
  std::string text = TextOf(value), number, unit;
  SplitSpeed(text, &number, &unit);
  std::string takes = "; it takes " + TakesText(*value.Option);
  switch (ReadSpeed(text, line->Units, &line->ForSpeed)) {
  case SpeedReading::Read:
    line->ForSpeedWanted = true;
    line->ForSpeedInUnits = unit.empty();
    return true;
  case SpeedReading::Empty: *error = "no speed given" + takes; break;
  case SpeedReading::NotASpeed: *error = "'" + text + "' is not a speed" + takes; break;
  case SpeedReading::UnknownUnit:
    *error = "unknown unit '" + unit + "' in '" + text + "'" + takes;
    break;
  case SpeedReading::TooManyDecimals: *error = "'" + text + "' has more than 1 decimal" + takes; break;
  case SpeedReading::OutOfRange: *error = number + " is out of range" + takes; break;
  }
  return false;
}

// Each value read as the model reads it; a power or mass without --climb
// changes nothing.
bool ReadClimbOption(const OptionValue &value, CommandLine *line, std::string *error) {
  ClimbReading reading = ReadGrade(TextOf(value), &line->ClimbGradeTenths);
  *error = ClimbValueFault(value, reading, "gradient", "%");
  line->ClimbWanted = line->ClimbWanted || reading == ClimbReading::Read;
  return reading == ClimbReading::Read;
}

bool ReadPowerOption(const OptionValue &value, CommandLine *line, std::string *error) {
  ClimbReading reading = ReadPower(TextOf(value), &line->Climber.Watts);
  *error = ClimbValueFault(value, reading, "power", " W");
  return reading == ClimbReading::Read;
}

bool ReadMassOption(const OptionValue &value, CommandLine *line, std::string *error) {
  ClimbReading reading = ReadMass(TextOf(value), &line->Climber.MassTenths);
  *error = ClimbValueFault(value, reading, "mass", " kg");
  return reading == ClimbReading::Read;
}

bool ReadSave(const OptionValue &value, CommandLine *line, std::string *error) {
  return ReadBikeName(value, &line->SaveName, error);
}

// "list" asks for the saved bikes instead of any output.
bool ReadBike(const OptionValue &value, CommandLine *line, std::string *error) {
  if (TextOf(value) == "list") {
    line->Wanted = Request::BikeList;
    return true;
  }
  std::string &bike = line->Bikes[static_cast<size_t>(value.Design)];
  if (!bike.empty()) {
    *error = "one bike per design; " + bike + " is this one's";
    return false;
  }
  return ReadBikeName(value, &bike, error);
}

bool ReadForget(const OptionValue &value, CommandLine *line, std::string *error) {
  return ReadBikeName(value, &line->ForgetName, error);
}

bool ReadNothing(const OptionValue &, CommandLine *, std::string *) { return true; }
