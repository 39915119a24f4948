// Internal gear hubs and gearboxes at the cranks: the built-in ones with their
// makers' ratios, a hub as a design holds it, --hub values read exactly, and
// the lines that describe a hub. A gearbox's gear is worked out as a hub's is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ratio.h"

constexpr int MinHubGears = 2;
constexpr int MaxHubGears = 18;
// Hub ratios are whole thousandths, from 0.200 to 5.000.
constexpr int HubRatioScale = 1000;
constexpr int16_t MinHubRatio = 200;
constexpr int16_t MaxHubRatio = 5000;

// No hub when Count is 0; otherwise Count ratios, strictly rising.
struct GearHub {
  const char *Name;            // a built-in hub's name as the rider chose it, or nullptr
  int16_t Count;               // hub gears, 0 or 2 to 18
  int16_t Ratios[MaxHubGears]; // thousandths, lowest gear first
  int16_t MinimumTenths;       // the maker's minimum chainring/sprocket ratio, or 0 for none
};

// What --hub takes, for messages; and what a list of ratios takes.
extern const char HubTakes[];
extern const char RatioListTakes[];

// What is wrong with a --hub value, for the command line to word.
enum class HubFault {
  NoneGiven,
  UnknownName,
  TooManyRatios,
  TooFewRatios,    // one ratio alone
  EmptyItem,       // in Item, the whole list
  NotARatio,       // Item
  TooManyDecimals, // Item
  OutOfRange,      // Item
  NotRising,       // Item, not above Previous
};

struct HubProblem {
  HubFault Fault;
  std::string Item;     // the item at fault, or the whole value
  std::string Previous; // for NotRising
};

// No hub.
GearHub NoHub();
// Every built-in name, aliases after the name they stand for, in table order.
std::vector<std::string> HubNames();
// The built-in hub of that name (ASCII case ignored), false when there is none.
bool FindHub(const std::string &name, GearHub *hub);
// A --hub value other than "list": "none", a built-in name or "R1,R2,...".
// False with what is wrong in *problem.
bool ReadHub(const std::string &text, GearHub *hub, HubProblem *problem);

// A gear through the hub: chainring / sprocket x hub ratio, exactly.
Ratio HubGearRatio(int16_t front, int16_t rear, int16_t hubRatio);
// 100 x last / first ratio, whole percent, halves away from zero; 0 without a hub.
int64_t HubRangePercent(const GearHub &hub);

// Of the chainring/sprocket pairs (Above the chainring's teeth, Below the
// sprocket's; pairs without teeth on both are passed over), the one with the
// lowest ratio below the maker's minimum, the first of equals; -1 when none is.
int LowestPairBelowMinimum(const GearHub &hub, const std::vector<Ratio> &pairs);

// The hub's name, or its ratios as --hub takes them ("0.75,1,1.333"); "none" without a hub.
std::string HubLabel(const GearHub &hub);
// "Hub: rohloff-14, 14 gears, 526%", or "Hub: 3 gears, 178%" for a ratio list; no newline.
std::string HubLine(const GearHub &hub);
// "Warning: 36/20 is 1.80, below the 1.9 that the maker of rohloff-14 sets as the
// least chainring/sprocket ratio" for a pair LowestPairBelowMinimum found; no newline.
// The pair's ratio is cut, not rounded, to 2 decimals, so that it never shows
// as the minimum itself (1.899 as 1.89, not 1.90 below 1.9).
std::string MinimumRatioWarning(const GearHub &hub, Ratio pair);
// --hub=list as headings and rows for an aligned table: each name with its
// gears, range ("526%"), lowest and highest ratio ("0.279", "1.467") and
// whether it is a fixed gear ("yes"), which cannot freewheel.
std::vector<std::string> HubListHeadings();
std::vector<std::vector<std::string>> HubListRows();
