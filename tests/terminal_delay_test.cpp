// The real executable against the Escape delay: keys split by pauses longer
// than it, and the delays ESCDELAY gives. Timed, so run with nothing beside.
#include <string>

#include <gtest/gtest.h>

#include "screen_harness.h"
#include "terminal_support.h"
#include "tmux_driver.h"

namespace {

TEST(Terminal, AKeyOrReportSplitAfterItsIntroducerTypesNothing) {
  // Split as a slow link splits it, with a pause longer than the Escape delay:
  // the rest still belongs to the key, so no digit reaches the front count.
  const Key refused{0, ScanUnknown}, f1{0, ScanF1};
  const struct {
    const char *First;
    const char *Rest;
    Key Value;
  } cases[] = {{"1b 5b", "33 7e", Delete},
               {"1b 5b", "31 31 7e", f1},
               {"9b", "31 31 7e", f1},
               {"1b 5b 3c 30 3b", "31 31 3b 31 31 4d", refused}}; // an SGR mouse report
  for (const auto &c : cases) {
    TmuxSession session(Wrapped("ESCDELAY=100"));
    ASSERT_TRUE(session.WaitFor(AtTitleMenu));
    session.SendKeys("g");
    ASSERT_TRUE(session.WaitFor(AtDesignPanel));
    session.SendKeys("Up");
    session.SendBytes(c.First);
    RunCommand("sleep 0.2");
    session.SendBytes(c.Rest);
    session.SendKeys("Down"); // the screen settles only once all of it is read
    EXPECT_TRUE(ReachesSnapshot(session, RunScript({"g", Up, c.Value, Down}))) << c.First;
  }
}

TEST(Terminal, AnEscdelayThatIsNotAWholeNumberUpToTenSecondsMeans25Ms) {
  const struct {
    const char *Value;
    bool EscapeAlone; // ESC, then [A 300 ms later: Escape and two keys, or one Up
  } cases[] = {{"abc", true}, {"-5", true}, {"20000", true}, {"", true}, {"4000", false}};
  for (const auto &c : cases) {
    TmuxSession session(Wrapped("ESCDELAY=" + std::string(c.Value)));
    ASSERT_TRUE(session.WaitFor(AtTitleMenu));
    session.SendKeys("g");
    ASSERT_TRUE(session.WaitFor(AtDesignPanel));
    session.SendBytes("1b");
    RunCommand("sleep 0.3");
    session.SendBytes("5b 41");
    if (c.EscapeAlone) {
      EXPECT_TRUE(session.WaitFor(AtTitleMenu)) << c.Value;
    } else {
      EXPECT_TRUE(ReachesSnapshot(session, RunScript({"g", Up}))) << c.Value;
    }
  }
}

} // namespace
