#include <string>

#include <gtest/gtest.h>

#include "editor/design_editor.h"
#include "flow/program.h"
#include "model/design.h"
#include "screen_harness.h"

namespace {

// The design in one line: front teeth/count, rear teeth/count, wheel.
std::string DesignText() {
  std::string text = "F";
  for (int i = 1; i <= FrontSlots; ++i) text += (i > 1 ? "," : "") + std::to_string(Bike.FrontTeeth[i]);
  text += "/" + std::to_string(Bike.FrontCount) + " R";
  for (int j = 1; j <= RearSlots; ++j) text += (j > 1 ? "," : "") + std::to_string(Bike.RearTeeth[j]);
  text += "/" + std::to_string(Bike.RearCount) + " W" + std::to_string(Bike.WheelSize);
  return text;
}

const char Defaults[] = "F52,40,26/2 R13,15,17,20,24,28,33/5 W27";

struct EditCase {
  const char *Name;
  std::vector<KeyPiece> Keys; // after G at the title menu (one bell)
  const char *Design;
  int Column;
  int Row;
  long Bells;
};

TEST(DesignEditor, KeysMovesAndEntries) {
  const EditCase cases[] = {
      {"Up to the front count, 3 chainrings", {Up, "3"}, "F52,40,26/3 R13,15,17,20,24,28,33/5 W27", 1, 0, 1},
      {"0 and 4 refused on the front count", {Up, "04"}, Defaults, 1, 0, 3},
      {"7 taken, 8 refused on the rear count", {Right, Up, "78"}, "F52,40,26/2 R13,15,17,20,24,28,33/7 W27", 2, 0, 2},
      {"two digits on a chainring", {"48"}, "F48,40,26/2 R13,15,17,20,24,28,33/5 W27", 1, 1, 1},
      {"a letter as second digit", {"4x"}, Defaults, 1, 1, 2},
      {"00 on a sprocket", {Right, "00"}, "F52,40,26/2 R0,15,17,20,24,28,33/5 W27", 2, 1, 1},
      {"wheel size", {Down, Down, "26"}, "F52,40,26/2 R13,15,17,20,24,28,33/5 W26", 1, 3, 1},
      {"one chainring: Down lands on the wheel", {Up, "1", Down, Down, "26"},
       "F52,40,26/1 R13,15,17,20,24,28,33/5 W26", 1, 2, 1},
      {"Escape as second key only beeps", {"4\x1b"}, Defaults, 1, 1, 2},
      {"a cursor key as second key beeps twice", {"4", Down}, Defaults, 1, 1, 3},
      {"Down on the wheel cell", {Down, Down, Down}, Defaults, 1, 3, 2},
      {"Down on the last sprocket", {Right, Down, Down, Down, Down, Down}, Defaults, 2, 5, 2},
      {"Up on a count", {Up, Up, Right, Up}, Defaults, 2, 0, 3},
      {"Left in FRONT, Right in REAR", {Left, Right, Right}, Defaults, 2, 1, 3},
      {"Right from the wheel cell to the same slot", {Down, Down, Right}, Defaults, 2, 3, 1},
      {"Right from the wheel cell past the sprockets", {Up, "3", Right, "3", Left, Down, Down, Down, Down, Right},
       "F52,40,26/3 R13,15,17,20,24,28,33/3 W27", 1, 4, 2},
      {"Left from a sprocket below the wheel", {Right, Down, Down, Down, Left}, Defaults, 2, 4, 2},
      {"Left from a sprocket to its chainring", {Right, Down, Left}, Defaults, 1, 2, 1},
      {"other keys refused", {"a\t\b", Home}, Defaults, 1, 1, 5},
      {"lowering a count keeps the teeth", {Right, Up, "3", "7"}, "F52,40,26/2 R13,15,17,20,24,28,33/7 W27", 2, 0, 1},
      {"stored as typed, unsorted", {Right, Down, "05", Down, "99"}, "F52,40,26/2 R13,5,99,20,24,28,33/5 W27", 2, 3, 1},
      {"Ctrl-L changes nothing", {"\x0c"}, Defaults, 1, 1, 1},
  };
  for (const EditCase &c : cases) {
    std::vector<KeyPiece> keys{"g"};
    keys.insert(keys.end(), c.Keys.begin(), c.Keys.end());
    const Snapshot *shot = &RunScript(keys);
    EXPECT_EQ(DesignText(), c.Design) << c.Name;
    EXPECT_EQ(Cursor.CursorColumn, c.Column) << c.Name;
    EXPECT_EQ(Cursor.CursorRow, c.Row) << c.Name;
    EXPECT_EQ(shot->Bells, c.Bells) << c.Name;
    EXPECT_EQ(shot->CursorColumn, 7 * c.Column + 58) << c.Name;
    EXPECT_EQ(shot->CursorRow, 2 * c.Row + 10) << c.Name;
  }
}

TEST(DesignEditor, ThreeChainringsRedrawWithTheStoredThirdSlot) {
  const Snapshot shot = RunScript({"g", Up, "3"});
  EXPECT_EQ(ScreenRow(shot, 10).substr(63, 10), "(3)    (5)");
  EXPECT_EQ(ScreenRow(shot, 16).substr(64, 2), "26");
  EXPECT_EQ(ScreenRow(shot, 18).substr(51, 15), "Wheel Size = 27");
  EXPECT_EQ(ScreenRow(shot, 22).substr(51, 15), "Tooth Diff = 37");
  EXPECT_EQ(ScreenRow(shot, 24).substr(26, 8), "__29.3__"); // 26/24, now the lowest gear
}

TEST(DesignEditor, EchoesTheFirstDigitInTheAttributeTheChartLeft) {
  const struct {
    const char *Mode;
    const char *Mask;
  } cases[] = {{"g", "BB"}, {"c77\r87\r", ".B"}};
  for (const auto &c : cases) {
    const Snapshot shot = RunScript({c.Mode, "4"});
    EXPECT_EQ(ScreenRow(shot, 12).substr(64, 2), "42") << c.Mode;
    EXPECT_EQ(MaskRow(shot, 12).substr(64, 2), c.Mask) << c.Mode;
    EXPECT_EQ(shot.CursorColumn, 66) << c.Mode;
  }
}

TEST(DesignEditor, TheCursorAndDesignSurviveTheTitleMenuAndModes) {
  const Snapshot shot = RunScript({"g", Right, Down, "19", "\x1b", "c80\r90\r"});
  EXPECT_EQ(Cursor.CursorColumn, 2);
  EXPECT_EQ(Cursor.CursorRow, 2);
  EXPECT_EQ(shot.CursorColumn, 72);
  EXPECT_EQ(shot.CursorRow, 14);
  EXPECT_EQ(ScreenRow(shot, 4).substr(0, 8), "    19  ");
}

} // namespace
