// The real executable reading keys as terminals send them: every form of the
// special keys, raw bytes and refused keys.
#include <string>

#include <gtest/gtest.h>

#include "screen_harness.h"
#include "terminal_support.h"
#include "tmux_driver.h"

namespace {

TEST(Terminal, ArrowsInBothFormsMoveTheCursorAndADigitEntryRedraws) {
  TmuxSession session(Wrapped());
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendKeys("g");
  ASSERT_TRUE(session.WaitFor(AtDesignPanel));
  session.SendBytes("1b 5b 43");          // Right, normal form
  session.SendBytes("1b 4f 42");          // Down, application form
  session.SendKeys("Down");               // as tmux sends it
  session.SendKeys("1 9");                // third sprocket becomes 19
  session.SendBytes("1b 5b 31 3b 35 41"); // Ctrl-Up: an unknown key, not Escape
  session.SendBytes("1b 78");             // Alt-x: the same
  session.SendBytes("1b 1b 5b 41");       // Alt-Up: the same
  session.SendKeys("Escape Escape");      // two at once are Alt-Escape
  EXPECT_TRUE(ReachesSnapshot(
      session, RunScript({"g", Right, Down, Down, "19", Key{0, ScanUnknown}, Key{0, ScanUnknown},
                          Key{0, ScanUnknown}, Key{0, ScanUnknown}})));
}

TEST(Terminal, HomeDeleteAndF9ChooseAtTheTitleMenuInEveryForm) {
  const struct {
    const char *Bytes;
    const char *Legend;
  } cases[] = {{"1b 5b 48", "Shows GEAR"},     {"1b 4f 48", "Shows GEAR"},
               {"1b 5b 31 7e", "Shows GEAR"},  {"1b 5b 37 7e", "Shows GEAR"},
               {"1b 5b 33 7e", "Shows SPEED"}, {"1b 5b 32 30 7e", "Shading shows"}};
  for (const auto &c : cases) {
    TmuxSession session(Wrapped());
    ASSERT_TRUE(session.WaitFor(AtTitleMenu));
    session.SendBytes(c.Bytes);
    if (std::string(c.Legend) != "Shows GEAR") session.SendKeys("8 0 Enter 9 0 Enter");
    EXPECT_TRUE(session.WaitFor([&](const TerminalScreen &s) { return RowHas(s, 1, c.Legend); }))
        << c.Bytes;
    EXPECT_EQ(session.Bells(), 2) << c.Bytes; // the 0 and the scan code
  }
}

TEST(Terminal, KeysAsTerminalsSendThem) {
  // Each form goes from the first chainring; the cursor shows where it went,
  // columns 65 and 66 of row 12 what the chainring became.
  const struct {
    const char *Bytes;
    int Column;
    int Row;
    const char *Chainring;
  } cases[] = {
      {"1b 5b 41", 65, 10, "52"},
      {"1b 4f 41", 65, 10, "52"},
      {"1b 5b 42", 65, 14, "52"},
      {"1b 4f 42", 65, 14, "52"},
      {"1b 5b 43", 72, 12, "52"},
      {"1b 4f 43", 72, 12, "52"},
      {"1b 5b 44", 65, 12, "52"},
      {"1b 5b 31 3b 32 41", 65, 12, "52"}, // Shift-Up: neither Up nor Escape
      {"1b 4f 71 1b 4f 72", 65, 12, "12"}, // keypad 1 and 2 in application mode
      {"1b 4f 70 1b 4f 77", 65, 12, "7 "}, // keypad 0 and 7
      {"34 0a 1b 5b 42", 65, 14, "52"},    // 4, then Ctrl-J refused as the second key, then Down
  };
  for (const auto &c : cases) {
    TmuxSession session(Wrapped());
    ASSERT_TRUE(session.WaitFor(AtTitleMenu));
    session.SendKeys("g");
    ASSERT_TRUE(session.WaitFor(AtDesignPanel));
    session.SendBytes(c.Bytes);
    EXPECT_TRUE(session.WaitFor([&](const TerminalScreen &s) {
      return s.CursorColumn == c.Column && s.CursorRow == c.Row && AtDesignPanel(s) &&
             s.Text.size() > 11 && s.Text[11].substr(64, 2) == c.Chainring;
    })) << c.Bytes;
  }
}

TEST(Terminal, RefusedKeysRingTheBellAndChangeNothing) {
  TmuxSession session(Wrapped());
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendKeys("x");
  ASSERT_TRUE(session.WaitFor([&](const TerminalScreen &) { return session.Bells() == 1; }));
  session.SendKeys("s 8 BSpace x 0 Enter 9 0 Enter"); // the cadence entry ignores them silently
  ASSERT_TRUE(session.WaitFor(AtDesignPanel));
  EXPECT_TRUE(session.WaitFor([&](const TerminalScreen &) { return session.Bells() == 2; }));
  session.SendKeys("a BSpace Tab Left");
  EXPECT_TRUE(session.WaitFor([&](const TerminalScreen &) { return session.Bells() == 6; }));
  EXPECT_TRUE(ReachesSnapshot(session, RunScript({"s80\r90\r"})));
  EXPECT_EQ(session.Bells(), 6);
}

TEST(Terminal, CtrlLRepaintsTheSameScreen) {
  TmuxSession session(Wrapped());
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendKeys("c 7 7 Enter 8 7 Enter C-l");
  EXPECT_TRUE(ReachesSnapshot(session, RunScript({"c77\r87\r\x0c"})));
}

TEST(Terminal, RawBytesAreDecodedAsWholeKeys) {
  // A UTF-8 character is one refused key: one bell at the menu, one in the editor.
  TmuxSession session(Wrapped());
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendBytes("c3 a9");
  ASSERT_TRUE(session.WaitFor([&](const TerminalScreen &) { return session.Bells() == 1; }));
  // A long sequence is taken through its final byte: its G does not open the gear chart.
  std::string longCsi = "1b 5b";
  for (int i = 0; i < 70; ++i) longCsi += " 31";
  session.SendBytes(longCsi + " 47");
  ASSERT_TRUE(session.WaitFor([&](const TerminalScreen &) { return session.Bells() == 3; }));
  session.SendKeys("g");
  ASSERT_TRUE(session.WaitFor(AtDesignPanel));
  session.SendBytes("e2 82 ac");
  EXPECT_TRUE(ReachesSnapshot(session, RunScript({Key{0, ScanUnknown}, "g", Key{255, 0}})));
  EXPECT_TRUE(session.WaitFor([&](const TerminalScreen &) { return session.Bells() == 5; }));
  // Escape, Escape, Ctrl-C at once still ends the program.
  session.SendBytes("1b 1b 03");
  EXPECT_EQ(session.WaitForFile("status"), "130\n");
  EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before"));
}

} // namespace
