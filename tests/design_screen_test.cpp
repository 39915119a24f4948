// Whole design screens through the real program: the panel with the chart of
// each mode, as the rider first sees them with the built-in design.
#include <gtest/gtest.h>

#include "screen_harness.h"

namespace {

const char DefaultGearScreenText[] = R"(
        __108.0__                                      Shows GEAR in inches
                                                      for each sprocket pair

                                                        Press ESC to EXIT
        __93.6__
                                                    To change design of bike,
                                                   use cursor keys and numbers.
                 __83.1__
        --82.6--                                               FRONT  REAR
                                                               (2)    (5)

                 __72.0__                                       52     13
        --70.2--
                                                                40     15
                 __63.5__
                                                   Wheel Size = 27     17

        --58.5--                                                       20

                 --54.0--                          Tooth Diff = 23     24



                 __45.0__
)";
const char DefaultGearScreenMask[] = R"(
        BBBBBBBBB                                  BBBBBBBBBBBBBBBBBBBBBBBB
                                                   BBBBBBBBBBBBBBBBBBBBBBBBB


        BBBBBBBB



        BBBBBBBB                                               BBBBBBBBBBB
                                                               BBBBBBBBBB

                 BBBBBBBB                                       BB     BB
        BBBBBBBB
                                                                BB     BB
                 BBBBBBBB
                                                                       BB

                                                                       BB

                 BBBBBBBB                                              BB



                 BBBBBBBB
)";
const char DefaultSpeedScreenText[] = R"(
 __24.8-28.0__                                         Shows SPEED in m.p.h.
                                                       for low-high cadence

                                                        Press ESC to EXIT
 __21.5-24.2__
                                                    To change design of bike,
                                                   use cursor keys and numbers.
                 __19.0-21.5__
 --18.9-21.4--                                                 FRONT  REAR
                                                               (2)    (5)

                 __16.5-18.6__                                  52     13
 --16.1-18.2--
                                                                40     15
                 __14.6-16.4__
                                                   Wheel Size = 27     17

 --13.4-15.1--                                                         20

                 --12.4-14.0--                     Tooth Diff = 23     24



                 __10.3-11.7__
)";
const char DefaultSpeedScreenMask[] = R"(
 BBBBBBBBBBBBB                                     BBBBBBBBBBBBBBBBBBBBBBBBB
                                                   BBBBBBBBBBBBBBBBBBBBBBBB


 BBBBBBBBBBBBB



 BBBBBBBBBBBBB                                                 BBBBBBBBBBB
                                                               BBBBBBBBBB

                 BBBBBBBBBBBBB                                  BB     BB
 BBBBBBBBBBBBB
                                                                BB     BB
                 BBBBBBBBBBBBB
                                                                       BB

                                                                       BB

                 BBBBBBBBBBBBB                                         BB



                 BBBBBBBBBBBBB
)";
const char DefaultCadenceScreenText[] = R"(
  SPEED 1   1   1   1   1   2   2   2   2   2   3    Shading shows speed range
        0   2   4   6   8   0   2   4   6   8   0    for <low - high> cadence
52  13  +---+---+---+---+---+---+---+---+---+   +
    15  +---+---+---+---+---+---+---+   +   +   +       Press ESC to EXIT
    17  +---+---+---+---+---+---+   +   +   +   +
    20  +---+---+---+---+   +   +   +   +   +   +   To change design of bike,
    24  +---+---+-- +   +   +   +   +   +   +   +  use cursor keys and numbers.
40  13  +---+---+---+---+---+---+   +   +   +   +
    15  +---+---+---+---+-  +   +   +   +   +   +              FRONT  REAR
    17  +---+---+---+-  +   +   +   +   +   +   +              (2)    (5)
    20  +---+---+   +   +   +   +   +   +   +   +
    24  +---+   +   +   +   +   +   +   +   +   +               52     13

                                                                40     15

                                                   Wheel Size = 27     17

                                                                       20

                                                   Tooth Diff = 23     24



         < 77.0 RPM ------- 87.0 RPM >
)";
const char DefaultCadenceScreenMask[] = R"(
BBBBBBB B   B   B   B   B   B   B   B   B   B   B  BBBBBBBBBBBBBBBBBBBBBBBBBBB
        B   B   B   B   B   B   B   B   B   B   B  BBBBBBBBBBBBBBBBBBBBBBBBBBB
BBBBBBBB                              RRRRRRR
BBBBBBBB                       RRRRRR
BBBBBBBB                  RRRRRR
BBBBBBBB            RRRRR
BBBBBBBB       RRRR
BBBBBBBB                  RRRRRR
BBBBBBBB             RRRRR                                     BBBBBBBBBBB
BBBBBBBB         RRRRR                                         BBBBBBBBBB
BBBBBBBB     RRRR
BBBBBBBB RRR                                                    BB     BB

                                                                BB     BB

                                                                       BB

                                                                       BB

                                                                       BB



         BB                          B
)";

struct ScreenCase {
  const char *Name;
  std::vector<KeyPiece> Keys;
  const char *Text;
  const char *Mask;
};

TEST(DesignScreen, DefaultDesignInEachMode) {
  const ScreenCase cases[] = {
      {"G", {"g"}, DefaultGearScreenText, DefaultGearScreenMask},
      {"S", {"s77\r87\r"}, DefaultSpeedScreenText, DefaultSpeedScreenMask},
      {"C", {"c77\r87\r"}, DefaultCadenceScreenText, DefaultCadenceScreenMask},
  };
  for (const ScreenCase &c : cases) {
    const Snapshot &shot = RunScript(c.Keys);
    EXPECT_TRUE(ScreenIs(shot, c.Text, c.Mask, '.')) << c.Name;
    EXPECT_EQ(shot.CursorColumn, 65) << c.Name; // the first chainring
    EXPECT_EQ(shot.CursorRow, 12) << c.Name;
    EXPECT_EQ(shot.Bells, 1) << c.Name; // the menu's own
  }
}

} // namespace
