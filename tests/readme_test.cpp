// The README shows the three displays as text blocks; they must be what the
// program draws with the built-in design. It and the manual page name every
// option and hub.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "argument_list.h"
#include "cli/bike_commands.h"
#include "cli/chart_output.h"
#include "cli/command_line.h"
#include "cli/design_comparison.h"
#include "cli/gear_steps.h"
#include "cli/printed_output.h"
#include "model/hub_gears.h"
#include "screen_harness.h"

namespace {

std::string Trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// The rows of the fenced block after the marker line, or nothing.
std::vector<std::string> BlockAfter(const std::string &readme, const std::string &marker) {
  std::vector<std::string> rows;
  size_t at = readme.find(marker);
  if (at == std::string::npos) return rows;
  std::istringstream lines(readme.substr(at + marker.size()));
  std::string line;
  std::getline(lines, line); // the rest of the marker line
  std::getline(lines, line); // the opening fence
  while (std::getline(lines, line) && line.rfind("```", 0) != 0) rows.push_back(line);
  return rows;
}

TEST(Readme, ScreenBlocksAreWhatTheProgramDraws) {
  std::ifstream in(RAZURURI_README);
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(readme.empty());
  const struct {
    const char *Name;
    std::vector<KeyPiece> Keys;
  } cases[] = {
      {"gear-chart", {"g"}}, {"speed-chart", {"s77\r87\r"}}, {"cadence-graph", {"c77\r87\r"}}};
  for (const auto &c : cases) {
    const Snapshot &shot = RunScript(c.Keys);
    std::vector<std::string> drawn;
    for (int row = 1; row <= ScreenRows; ++row) drawn.push_back(Trimmed(ScreenRow(shot, row)));
    while (!drawn.empty() && drawn.back().empty()) drawn.pop_back();
    std::vector<std::string> shown =
        BlockAfter(readme, std::string("<!-- screen: ") + c.Name + " -->");
    for (std::string &row : shown) row = Trimmed(row);
    std::string block;
    for (const std::string &row : drawn) block += row + "\n";
    EXPECT_EQ(shown, drawn) << c.Name << " should read:\n" << block;
  }
}

// What the program writes for the line, as main chooses it.
std::string OutputOf(const CommandLine &line) {
  switch (line.Wanted) {
  case Request::Print: return PrintedDisplay(line, false);
  case Request::Steps: return GearSteps(line);
  case Request::Compare: return DesignComparison(line);
  case Request::HubList: return HubList();
  case Request::Chart: return ChartOfLine(line, false).Text;
  default: return GearTable(line);
  }
}

TEST(Readme, OutputBlocksAreWhatTheProgramPrints) {
  std::ifstream in(RAZURURI_README);
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string Marker = "<!-- output: ";
  int blocks = 0;
  for (size_t at = readme.find(Marker); at != std::string::npos; at = readme.find(Marker, at + 1)) {
    std::string arguments =
        readme.substr(at + Marker.size(), readme.find(" -->", at) - at - Marker.size());
    std::vector<std::string> words;
    std::istringstream split(arguments);
    for (std::string word; split >> word;) words.push_back(word);
    ArgumentList argv(words);
    CommandLine line{};
    std::string error;
    ASSERT_TRUE(ParseCommandLine(argv.Count(), argv.Values(), &line, &error))
        << arguments << ": " << error;
    std::string printed = OutputOf(line);
    std::string shown;
    for (const std::string &row : BlockAfter(readme.substr(at), Marker + arguments + " -->")) {
      shown += row + "\n";
    }
    EXPECT_EQ(shown, printed) << arguments;
    ++blocks;
  }
  EXPECT_EQ(blocks, 19);
}

// The arguments of a command "razururi ARGUMENTS".
std::vector<std::string> WordsOfCommand(const std::string &command) {
  std::vector<std::string> words;
  std::istringstream split(command);
  std::string program;
  split >> program;
  EXPECT_EQ(program, "razururi") << command;
  for (std::string word; split >> word;) words.push_back(word);
  return words;
}

// What the program writes on standard output for the words, as main does
// it, saved bikes and all.
std::string RunLikeMain(const std::vector<std::string> &words) {
  ArgumentList argv(words);
  CommandLine line{};
  std::string error;
  if (!ParseCommandLine(argv.Count(), argv.Values(), &line, &error)) return "refused: " + error;
  BikeOutcome bikes = WithSavedBikes(argv.Count(), argv.Values(), &line);
  if (!bikes.Done) bikes = ChangeSavedBikes(line);
  return bikes.Done ? bikes.Out + bikes.Err : OutputOf(line);
}

// Each "$ razururi ..." of the block (its lines ending in "\" going on in
// lines that start with ">") and what follows it up to the next.
std::vector<std::pair<std::string, std::string>> Session(const std::vector<std::string> &rows) {
  std::vector<std::pair<std::string, std::string>> commands;
  bool goesOn = false;
  for (const std::string &row : rows) {
    if (row.rfind("$ ", 0) == 0 || (goesOn && row.rfind("> ", 0) == 0)) {
      if (!goesOn) commands.emplace_back("", "");
      goesOn = !row.empty() && row.back() == '\\';
      commands.back().first += " " + row.substr(2, row.size() - 2 - (goesOn ? 1 : 0));
    } else if (!commands.empty()) {
      commands.back().second += row + "\n";
    }
  }
  return commands;
}

// The session shows what the program writes, run with a folder of its own for
// the saved bikes, never the rider's.
TEST(Readme, TheSavedBikesSessionIsWhatTheProgramWrites) {
  std::ifstream in(RAZURURI_README);
  std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::pair<std::string, std::string>> commands =
      Session(BlockAfter(readme, "<!-- session -->"));
  ASSERT_EQ(commands.size(), 4u);
  char folder[] = "/tmp/razururi-readme-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const char *configHome = std::getenv("XDG_CONFIG_HOME");
  std::string kept = configHome != nullptr ? configHome : "";
  setenv("XDG_CONFIG_HOME", folder, 1);
  for (const auto &command : commands) {
    EXPECT_EQ(RunLikeMain(WordsOfCommand(command.first)), command.second) << command.first;
  }
  if (configHome != nullptr) {
    setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_EQ(std::system(("rm -rf " + std::string(folder)).c_str()), 0);
}

std::string FileText(const char *path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every option --help lists, and every hub name, in the README and (with its
// hyphens escaped) in the manual page.
TEST(Readme, TheReadmeAndTheManualNameEveryOptionAndHub) {
  std::string readme = FileText(RAZURURI_README), manual = FileText(RAZURURI_MANUAL);
  ASSERT_FALSE(manual.empty());
  std::vector<std::string> names = HubNames();
  std::istringstream help(HelpText);
  for (std::string line; std::getline(help, line);) {
    if (line.rfind("  --", 0) != 0) continue;
    names.push_back(line.substr(2, line.find_first_of("=[ ", 2) - 2));
  }
  ASSERT_GT(names.size(), HubNames().size() + 10);
  for (const std::string &name : names) {
    std::string escaped;
    for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(readme.find(name), std::string::npos) << name;
    EXPECT_NE(manual.find(escaped), std::string::npos) << escaped;
  }
}

} // namespace
