#include <string>

#include <gtest/gtest.h>

#include "flow/program.h"
#include "model/design.h"
#include "screen_harness.h"

namespace {

TEST(TitleMenu, IsDrawnOnAClearedScreenAndWaitsForAChoice) {
  const Snapshot shot = RunScript({});
  EXPECT_TRUE(ScreenIs(shot, LoadScreen("title")));
  EXPECT_EQ(shot.Bells, 0);
}

struct ChoiceCase {
  const char *Name;
  std::vector<KeyPiece> Keys;
  int Mode;
  long Bells;
  const char *Legend1;
  const char *Legend2;
};

TEST(TitleMenu, ChoosesByUpperCasedCodeWithABellForEveryKeyRead) {
  const ChoiceCase cases[] = {
      {"G", {"G"}, 'G', 1, "    Shows GEAR in inches", "   for each sprocket pair"},
      {"g", {"g"}, 'G', 1, "    Shows GEAR in inches", "   for each sprocket pair"},
      {"s", {"s77\r87\r"}, 'S', 1, "    Shows SPEED in m.p.h.", "    for low-high cadence"},
      {"C", {"C77\r87\r"}, 'C', 1, "  Shading shows speed range", "  for <low - high> cadence "},
      {"refused keys first", {"x{[1\r", "c77\r87\r"}, 'C', 6,
       "  Shading shows speed range", "  for <low - high> cadence "},
      {"Home is G", {Home}, 'G', 2, "    Shows GEAR in inches", "   for each sprocket pair"},
      {"Delete is S", {Delete, "80\r90\r"}, 'S', 2, "    Shows SPEED in m.p.h.",
       "    for low-high cadence"},
      {"F9 is C", {F9, "80\r90\r"}, 'C', 2, "  Shading shows speed range",
       "  for <low - high> cadence "},
      {"a high byte is refused", {"\xe7", "g"}, 'G', 2, "    Shows GEAR in inches",
       "   for each sprocket pair"},
      {"Escape", {"\x1b"}, 27, 1, "", ""},
  };
  for (const ChoiceCase &c : cases) {
    StartScript(c.Keys);
    ShowTitleMenu();
    EXPECT_EQ(ChartMode, c.Mode) << c.Name;
    EXPECT_EQ(TheConsole.BellCount, c.Bells) << c.Name;
    EXPECT_STREQ(LegendLine1, c.Legend1) << c.Name;
    EXPECT_STREQ(LegendLine2, c.Legend2) << c.Name;
    EXPECT_EQ(Flags.QuitRequested, c.Mode == 27) << c.Name;
    EXPECT_FALSE(InputHasEnded()) << c.Name;
  }
}

TEST(TitleMenu, SpeedModesAskForTheCadenceBelowTheMenu) {
  const Snapshot shot = RunScript({"s"});
  EXPECT_TRUE(ScreenIs(shot, LoadScreen("cadence-prompt")));
}

TEST(TitleMenu, GKeepsTheCadenceRangeAndSOrCAsksForBothAgain) {
  StartScript({"s90\r100\r", "\x1b", "g", "\x1b", "c", "60\r70\r"});
  ShowTitleMenu();
  EXPECT_EQ(Bike.LowCadence, 90);
  EXPECT_EQ(Bike.HighCadence, 100);
  ShowTitleMenu(); // Escape
  ShowTitleMenu(); // g
  EXPECT_EQ(ChartMode, 'G');
  EXPECT_EQ(Bike.HighCadence, 100);
  EXPECT_STREQ(LegendLine1, "    Shows GEAR in inches");
  ShowTitleMenu(); // Escape leaves the legend lines as they were
  EXPECT_EQ(ChartMode, 27);
  EXPECT_STREQ(LegendLine1, "    Shows GEAR in inches");
  ShowTitleMenu();
  EXPECT_EQ(Bike.LowCadence, 60);
  EXPECT_EQ(Bike.HighCadence, 70);
}

TEST(Program, EscapeInTheEditorBringsBackTheFullMenuAndEscapeThereQuits) {
  const Snapshot waiting = RunScript({"g", "\x1b"});
  // The script ran out at the menu, which then read Escape and quit.
  // After a gear chart the menu is cleared in bright: only its low text is normal.
  EXPECT_TRUE(ScreenIs(waiting, LoadScreen("title-after-gear-chart")));
  EXPECT_EQ(waiting.Bells, 1);
  EXPECT_TRUE(Flags.QuitRequested);
  EXPECT_EQ(ChartMode, 27);
  EXPECT_STREQ(LegendLine1, "    Shows GEAR in inches");
  for (const auto &row : TheConsole.Cells) {
    for (const Cell &cell : row) ASSERT_EQ(cell.Char, ' '); // quitting clears the screen
  }
}

TEST(Program, TheDesignLoopStartsWithBackToMenuCleared) {
  // The stale flag from before must not end the new design loop at once.
  StartScript({"g", "\x0c"});
  Flags.BackToMenu = true;
  RunProgram();
  EXPECT_EQ(std::string(LegendLine1), "    Shows GEAR in inches");
  const Snapshot &shot = LastSnapshot();
  EXPECT_NE(ScreenRow(shot, 9).find("FRONT  REAR"), std::string::npos);
}

TEST(Program, EndOfInputWhileTypingACadenceQuitsAndKeepsTheOldRange) {
  StartScript({"s", "12"});
  RunProgram();
  EXPECT_TRUE(Flags.QuitRequested);
  EXPECT_EQ(Bike.LowCadence, 77);
  EXPECT_EQ(Bike.HighCadence, 87);
}

} // namespace
