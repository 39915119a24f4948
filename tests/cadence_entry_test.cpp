#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "flow/cadence_entry.h"
#include "screen_harness.h"

namespace {

struct CadenceCase {
  const char *Name;
  std::string Keys;
  double Value;
  const char *Row; // columns 49 to 60 of row 23 afterwards
  int CursorColumn;
};

TEST(ReadCadence, TakesOnlyValuesAbove40AndBelow130) {
  const CadenceCase cases[] = {
      {"plain", "77\r", 77, "77", 51},
      {"Enter alone restarts", "\r41\r", 41, "41", 51},
      {"40 and 130 refused", "40\r130\r129\r", 129, "129", 52},
      {"leading zeros are digits", "077\r", 77, "077", 52},
      {"other keys ignored", "7x\b\x1b\t5\r", 75, "75", 51},
      {"old digits past six cells stay", "12345678\r80\r", 80, "80    78", 51},
      {"too many digits for a double", std::string(400, '9') + "\r50\r", 50, "50    999999", 51},
  };
  for (const CadenceCase &c : cases) {
    StartScript({c.Keys.c_str()});
    EXPECT_EQ(ReadCadence(49, 23), c.Value) << c.Name;
    std::string row = ScreenRow(LastSnapshot(), 23).substr(48, 12);
    std::string want = c.Row;
    want.resize(12, ' ');
    EXPECT_EQ(row, want) << c.Name;
    EXPECT_EQ(TheConsole.CursorColumn, c.CursorColumn) << c.Name;
    EXPECT_EQ(TheConsole.CursorRow, 23) << c.Name;
    EXPECT_EQ(TheConsole.BellCount, 0) << c.Name;
  }
}

TEST(ReadCadence, AScanCodeCountsAsADigitWhenItIsOne) {
  StartScript({"8", Key{0, '5'}, Up, "\r"});
  EXPECT_EQ(ReadCadence(49, 24), 85);
  EXPECT_EQ(ScreenRow(LastSnapshot(), 24).substr(48, 3), "85 ");
}

TEST(ReadCadence, EchoesInTheAttributeInForce) {
  StartScript({"99\r"});
  HighIntensity();
  ReadCadence(49, 23);
  EXPECT_EQ(MaskRow(LastSnapshot(), 23).substr(48, 3), "BBB"); // blanks and digits alike
}

} // namespace
