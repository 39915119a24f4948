// The command line's options, each declared once: its name, value, help,
// range, words, where it may stand and its reader. getopt_long's table,
// --help, the messages and the shell completions are all made from it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/command_line.h"

// A word an option takes and what it stands for.
struct OptionWord {
  const char *Word;
  int Value;
};

struct WordList {
  const OptionWord *Words; // nullptr for none
  size_t Count;
};

template <size_t N> constexpr WordList WordsOf(const OptionWord (&words)[N]) {
  return WordList{words, N};
}
constexpr WordList NoWords{nullptr, 0};

// A number an option takes: whole 10^-Decimals from Low to High, written in
// messages and --help with Shown decimals (a crank of 1000 to 2500 tenths as
// "100 to 250").
struct ValueRange {
  int Low;
  int High;
  int Decimals;
  int Shown;
};
constexpr ValueRange NoRange{0, 0, 0, 0};

// Where --help lists an option.
enum class HelpSection { Design, Bikes, Output };

// What an option after --compare does.
enum class AfterCompare {
  SecondDesign, // changes the second design alone
  BothDesigns,  // belongs to both, so must come before
  Refused,      // says nothing of a design
  Once,         // --compare itself, which starts the next design
  Anywhere,     // --help, --version
};

// Which outputs take an option, as bits.
enum OutputBit : unsigned {
  FullScreenOutput = 1,
  PrintOutput = 2,
  TableOutput = 4,
  StepsOutput = 8,
  CompareOutput = 16,
  ChartOutput = 32,
};
constexpr unsigned AllOutputs = 63;

struct OptionEntry;

// An option as given: the value (nullptr when none was), and the design it
// changes: 0 for the first, k for the one after the k-th --compare.
struct OptionValue {
  const OptionEntry *Option;
  const char *Text;
  int Design;
};

// Reads the value into the line; false with what is wrong in *error, which
// the caller leads with the option's name.
using OptionReader = bool (*)(const OptionValue &value, CommandLine *line, std::string *error);

struct OptionEntry {
  const char *Name;      // without the dashes
  int Argument;          // getopt's no_argument, required_argument or optional_argument
  const char *ValueName; // what --help writes after the name: "=T[,T[,T]]", "[=FORMAT]"
  HelpSection Section;
  const char *Help;    // lines after the first begin "\n"; %R stands for the range
  const char *Takes;   // what the value may be, for messages, %R the range; nullptr: the words
  WordList Words;      // the words taken, each also by a unique beginning
  const char *Unknown; // what an unknown word is called: "display" in "unknown display 'x'"
  ValueRange Range;
  unsigned Outputs; // OutputBit
  AfterCompare Placing;
  Request Chooses; // the request it makes, or FullScreen
  OptionReader Read;
  const char *Summary;                  // for the shells' completions
  std::vector<std::string> (*Offers)(); // the values completions offer; nullptr: the words
};

// The one short option: -h for --help, as most programs take it.
constexpr char HelpLetter = 'h';

// Every option, in the order --help lists them.
const std::vector<OptionEntry> &Options();
// "--name".
std::string OptionName(const OptionEntry &option);
// "-h" for --help, which has a short name; "" for the others.
std::string ShortName(const OptionEntry &option);
// The range as messages write it: "100 to 250".
std::string RangeText(const ValueRange &range);
// The words the option takes, as a sentence lists them: "text or csv".
std::string WordsText(const OptionEntry &option);
// What the option takes, for messages: "text or csv".
std::string TakesText(const OptionEntry &option);
// The values completions offer after "=".
std::vector<std::string> OffersOf(const OptionEntry &option);
// Whether completions also offer the saved bikes' names, read from their file.
bool OffersSavedBikes(const OptionEntry &option);
