// The real executable in a real terminal emulator (tmux), keys sent as a
// terminal sends them, screens read back with their attributes.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include RAZURURI_PTY_HEADER // pty.h, util.h or libutil.h: forkpty
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/printed_output.h"
#include "console/terminfo.h"
#include "flow/program.h"
#include "screen_harness.h"
#include "tmux_driver.h"

namespace {

const std::string Program = RAZURURI_EXECUTABLE;

// The shell around the program keeps the tty settings from before and after,
// the program's pid and its exit status.
std::string Wrapped(const std::string &environment = "", const std::string &arguments = "") {
  return "stty -g > before; " + environment + " sh -c 'echo $$ > pid; exec " + Program + " " +
         arguments + "'; echo $? > status; stty -g > after";
}

// As Wrapped, but a file "how" says whether the program exited or was ended by a
// signal, which the shell's status cannot tell apart. No core files are left.
std::string ReportsHowItEnded(const std::string &command = "exec " + Program) {
  return "ulimit -c 0; stty -g > before; perl -e 'system(@ARGV); $s = $?; open(F, \">\", \"how\");"
         " print F ($s & 127 ? \"signal \" . ($s & 127) : \"exit \" . ($s >> 8)), \"\\n\"'"
         " sh -c 'echo $$ > pid; " +
         command + "'; stty -g > after";
}

// The terminal shows the screen, as far as a rider can see it, and the cursor.
::testing::AssertionResult ShowsScreen(const TerminalScreen &screen, const ExpectedScreen &want) {
  std::string differences;
  for (int row = 1; row <= ScreenRows; ++row) {
    std::string wantText = ExpectedTextRow(want, row);
    std::string gotText = row <= static_cast<int>(screen.Text.size()) ? screen.Text[row - 1] : "";
    std::string gotMask = row <= static_cast<int>(screen.Mask.size()) ? screen.Mask[row - 1] : "";
    gotText = gotText.substr(0, ScreenColumns);
    gotText.resize(ScreenColumns, ' ');
    gotMask = gotMask.substr(0, ScreenColumns);
    gotMask.resize(ScreenColumns, '.');
    std::string wantMask = VisibleMask(wantText, ExpectedMaskRow(want, row));
    gotMask = VisibleMask(gotText, gotMask);
    if (gotText != wantText || gotMask != wantMask) {
      differences += "row " + std::to_string(row) + "\n  want |" + wantText + "|\n       |" +
                     wantMask + "|\n  got  |" + gotText + "|\n       |" + gotMask + "|\n";
    }
  }
  if (screen.CursorColumn != want.CursorColumn || screen.CursorRow != want.CursorRow) {
    differences += "cursor at (" + std::to_string(screen.CursorColumn) + "," +
                   std::to_string(screen.CursorRow) + "), want (" +
                   std::to_string(want.CursorColumn) + "," + std::to_string(want.CursorRow) + ")\n";
  }
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen " << want.Name << " differs:\n" << differences;
}

bool RowHas(const TerminalScreen &screen, int row, const std::string &text) {
  return row <= static_cast<int>(screen.Text.size()) &&
         screen.Text[row - 1].find(text) != std::string::npos;
}

bool AtTitleMenu(const TerminalScreen &screen) { return RowHas(screen, 6, "R A Z U R U R I"); }
bool AtDesignPanel(const TerminalScreen &screen) { return RowHas(screen, 9, "FRONT  REAR"); }

// Waits for the screen; on time-out, tells how the last one differed.
::testing::AssertionResult ReachesScreen(TmuxSession &session, const ExpectedScreen &want) {
  TerminalScreen last{};
  if (session.WaitFor([&](const TerminalScreen &screen) {
        last = screen;
        return static_cast<bool>(ShowsScreen(screen, want));
      })) {
    return ::testing::AssertionSuccess();
  }
  return ShowsScreen(last, want);
}

// Waits for the screen the in-process program shows after the same keys.
::testing::AssertionResult ReachesSnapshot(TmuxSession &session, const Snapshot &shot) {
  return ReachesScreen(session, FromSnapshot(shot));
}

TEST(Terminal, ShowsTheTitleMenuOnTheAlternateScreen) {
  TmuxSession session(Wrapped());
  EXPECT_TRUE(ReachesScreen(session, LoadScreen("title")));
  TerminalScreen screen = session.Capture();
  EXPECT_TRUE(screen.AlternateScreen);
  EXPECT_TRUE(screen.CursorVisible);
  EXPECT_TRUE(screen.KeypadModes); // so keypads send what the program decodes
}

TEST(Terminal, SpeedChartWithATypedCadenceRangeThenEscapeTwiceQuits) {
  TmuxSession session(Wrapped());
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendKeys("s");
  ASSERT_TRUE(ReachesSnapshot(session, RunScript({"s"})));
  session.SendKeys("8 0 Enter 9 0 Enter");
  EXPECT_TRUE(ReachesSnapshot(session, RunScript({"s80\r90\r"})));
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendKeys("Escape");
  EXPECT_EQ(session.WaitForFile("status"), "0\n");
  EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before"));
  TerminalScreen shell = session.Capture();
  EXPECT_FALSE(shell.AlternateScreen);
  EXPECT_TRUE(shell.CursorVisible);
  EXPECT_FALSE(shell.KeypadModes);
}

TEST(Terminal, ASessionThroughTwoModesKeepsTheDesignAndCursor) {
  TmuxSession session(Wrapped());
  ASSERT_TRUE(ReachesScreen(session, LoadScreen("title")));
  session.SendKeys("g");
  EXPECT_TRUE(ReachesScreen(session, LoadScreen("default-gear")));
  session.SendKeys("Up 3 Right 7");
  EXPECT_TRUE(ReachesScreen(session, LoadScreen("all-slots-gear")));
  session.SendKeys("Escape");
  EXPECT_TRUE(ReachesScreen(session, LoadScreen("title-after-gear-chart")));
  session.SendKeys("c");
  EXPECT_TRUE(ReachesScreen(session, LoadScreen("cadence-prompt")));
  session.SendKeys("7 7 Enter 8 7 Enter");
  EXPECT_TRUE(ReachesScreen(session, LoadScreen("all-slots-cadence")));
  session.SendKeys("Escape");
  ASSERT_TRUE(ReachesScreen(session, LoadScreen("title")));
  session.SendKeys("Escape");
  EXPECT_EQ(session.WaitForFile("status"), "0\n");
  EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before"));
}

TEST(Terminal, DefaultDesignInEachModeWithBrightDimAndReverseCells) {
  const struct {
    const char *Keys;
    const char *Screen;
  } cases[] = {{"g", "default-gear"},
               {"s 7 7 Enter 8 7 Enter", "default-speed"},
               {"c 7 7 Enter 8 7 Enter", "default-cadence"}};
  for (const auto &c : cases) {
    TmuxSession session(Wrapped());
    ASSERT_TRUE(session.WaitFor(AtTitleMenu));
    session.SendKeys(c.Keys);
    EXPECT_TRUE(ReachesScreen(session, LoadScreen(c.Screen)));
  }
}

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

TEST(Terminal, CtrlCAndSignalsRestoreTheTerminalAndSetTheStatus) {
  TmuxSession ctrlC(Wrapped());
  ASSERT_TRUE(ctrlC.WaitFor(AtTitleMenu));
  ctrlC.SendKeys("g C-c");
  EXPECT_EQ(ctrlC.WaitForFile("status"), "130\n");
  TmuxSession asSigint(ReportsHowItEnded());
  ASSERT_TRUE(asSigint.WaitFor(AtTitleMenu));
  asSigint.SendKeys("C-c");
  EXPECT_EQ(asSigint.WaitForFile("how"), "signal " + std::to_string(SIGINT) + "\n");
  EXPECT_EQ(ctrlC.WaitForFile("after"), ctrlC.WaitForFile("before"));
  EXPECT_FALSE(ctrlC.Capture().AlternateScreen);

  // Every signal whose default ends the process ends it by that signal, terminal restored.
  const struct {
    const char *Name;
    int Number;
  } cases[] = {{"INT", SIGINT},   {"TERM", SIGTERM}, {"HUP", SIGHUP},   {"QUIT", SIGQUIT},
               {"USR1", SIGUSR1}, {"USR2", SIGUSR2}, {"ALRM", SIGALRM}, {"VTALRM", SIGVTALRM},
               {"PROF", SIGPROF}, {"XCPU", SIGXCPU}, {"XFSZ", SIGXFSZ}, {"PIPE", SIGPIPE}};
  for (const auto &c : cases) {
    TmuxSession session(ReportsHowItEnded());
    ASSERT_TRUE(session.WaitFor(AtTitleMenu));
    std::string pid = session.WaitForFile("pid");
    RunCommand("kill -" + std::string(c.Name) + " " + pid);
    EXPECT_EQ(session.WaitForFile("how"), "signal " + std::to_string(c.Number) + "\n") << c.Name;
    EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before")) << c.Name;
    TerminalScreen shell = session.Capture();
    EXPECT_FALSE(shell.AlternateScreen) << c.Name;
    EXPECT_TRUE(shell.CursorVisible) << c.Name;
    EXPECT_FALSE(shell.KeypadModes) << c.Name;
  }
}

TEST(Terminal, ASmallTerminalShowsTheSizeNeededAndDropsKeys) {
  TmuxSession session(Wrapped());
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.Resize(60, 20);
  EXPECT_TRUE(session.WaitFor(
      [](const TerminalScreen &s) { return RowHas(s, 1, "80x25") && RowHas(s, 1, "60x20"); }));
  session.SendKeys("g");
  session.Resize(80, 25);
  EXPECT_TRUE(ReachesScreen(session, LoadScreen("title")));
  session.Resize(100, 30);
  TerminalScreen large = session.WaitForStable();
  EXPECT_TRUE(ShowsScreen(large, LoadScreen("title")));
  for (int row = 1; row <= 30; ++row) {
    std::string rest = row <= static_cast<int>(large.Text.size()) && large.Text[row - 1].size() > 80
                           ? large.Text[row - 1].substr(80)
                           : "";
    EXPECT_EQ(rest.find_first_not_of(' '), std::string::npos) << "row " << row;
  }
}

TEST(Terminal, RefusesToStartWithoutAUsableTerminal) {
  const struct {
    const char *Environment;
    const char *Says;
  } cases[] = {{"TERM=dumb", "cannot move the cursor"},
               {"TERM=no-such-terminal", "unknown"},
               {"env -u TERM", "TERM is not set"}};
  for (const auto &c : cases) {
    TmuxSession session("stty -g > before; " + std::string(c.Environment) + " " + Program +
                        " 2> err; echo $? > status; stty -g > after");
    EXPECT_EQ(session.WaitForFile("status"), "1\n") << c.Environment;
    std::string said = session.WaitForFile("err");
    EXPECT_NE(said.find(c.Says), std::string::npos) << c.Environment << ": " << said;
    EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before")) << c.Environment;
  }
  int status = -1;
  std::string out = RunCommand(Program + " < /dev/null 2>&1", &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("must be a terminal"), std::string::npos) << out;
}

TEST(Terminal, ArgumentsNeedNoTerminal) {
  int status = -1;
  std::string help = RunCommand(Program + " --help < /dev/null 2>/dev/null", &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(help.find("gearing"), std::string::npos);
  std::string version = RunCommand(Program + " --version < /dev/null 2>/dev/null", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(version, "razururi " RAZURURI_VERSION "\n");
  // Printed displays need neither a terminal nor TERM.
  for (const char *term : {"env -u TERM", "TERM=dumb", "TERM=no-such-terminal"}) {
    std::string printed = RunCommand(std::string(term) + " " + Program +
                                         " --print=speed --front=46 --rear=16 < /dev/null",
                                     &status);
    EXPECT_EQ(status, 0) << term;
    CommandLine line{};
    line.Design = BicycleOf(DesignOf({46}, {16}, 27));
    line.PrintMode = 'S';
    EXPECT_EQ(printed, PrintedDisplay(line, false)) << term;
  }
  std::string coloured = RunCommand(Program + " --print=c --color=always < /dev/null", &status);
  EXPECT_NE(coloured.find("\x1b[7m"), std::string::npos);
  EXPECT_EQ(RunCommand("NO_COLOR=1 " + Program + " --print=c --color=always"), coloured);
  // Output that is not a terminal gets no attributes unless asked.
  std::string plain = RunCommand(Program + " --print=c < /dev/null", &status);
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  EXPECT_EQ(RunCommand(Program + " --table=csv --front=52 --rear=13"),
            "front,rear,gear_in,development_m,gain_ratio,mph_low,mph_high,kmh_low,kmh_high\n"
            "52,13,108.0,8.62,8.07,24.8,28.0,39.8,45.0\n");
}

TEST(Terminal, BadArgumentsSayWhatIsWrongAndLeaveTheTerminalAlone) {
  const struct {
    const char *Arguments;
    const char *Says;
  } cases[] = {
      {"--bogus", "razururi: unknown option '--bogus'\n"},
      {"extra words", "razururi: unexpected argument 'extra'; razururi takes only options\n"},
      {"--rear=1,2,3,4,5,6,7,8",
       "razururi: --rear: the full screen and --print show at most 7 sprockets; --table, --steps "
       "and --compare take up to 13\n"}};
  for (const auto &c : cases) {
    TmuxSession session("stty -g > before; " + Program + " " + c.Arguments +
                        " > out 2> err; echo $? > status; stty -g > after");
    EXPECT_EQ(session.WaitForFile("status"), "2\n") << c.Arguments;
    EXPECT_EQ(session.WaitForFile("err"), std::string(c.Says) + "Try 'razururi --help'.\n");
    EXPECT_EQ(RunCommand("cat " + Quote(session.Directory() + "/out")), "") << c.Arguments;
    EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before")) << c.Arguments;
    EXPECT_EQ(session.Bells(), 0);
    TerminalScreen screen = session.Capture();
    EXPECT_FALSE(screen.AlternateScreen);
    EXPECT_FALSE(screen.KeypadModes);
  }
}

TEST(Terminal, AWriteErrorOnStandardOutputIsReported) {
  for (const char *arguments : {"--help", "--version", "--print=gear", "--table", "--table=csv"}) {
    int status = -1;
    std::string said = RunCommand(Program + " " + arguments + " 2>&1 > /dev/full", &status);
    EXPECT_EQ(status, 1) << arguments;
    EXPECT_EQ(said, "razururi: cannot write to standard output: No space left on device\n")
        << arguments;
  }
}

TEST(Terminal, TheFullScreenStartsWithTheDesignGivenAndStillAsksForTheCadences) {
  TmuxSession session(Wrapped("", "--front=46 --rear=16,19 --wheel=26 --cadence=60-100"));
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendKeys("s");
  ASSERT_TRUE(ReachesScreen(session, LoadScreen("cadence-prompt")));
  session.SendKeys("6 5 Enter 9 5 Enter");
  StartScript({"s65\r95\r"});
  Bike = DesignOf({46}, {16, 19}, 26, 60, 100);
  RunProgram();
  EXPECT_TRUE(ReachesSnapshot(session, LastSnapshot()));
}

// The program under a shell with job control: its prompt is "PROMPT> ".
const char InteractiveShell[] = "PS1='PROMPT> ' bash --norc --noprofile -i";

bool AtPrompt(const TerminalScreen &screen) {
  if (screen.AlternateScreen) return false;
  for (auto row = screen.Text.rbegin(); row != screen.Text.rend(); ++row) {
    std::string line = row->substr(0, row->find_last_not_of(' ') + 1);
    if (!line.empty()) return line == "PROMPT>";
  }
  return false;
}

std::string StartFromShell(TmuxSession &session, const std::string &prefix = "") {
  EXPECT_TRUE(session.WaitFor(AtPrompt));
  session.TypeLine("stty -g > before");
  EXPECT_NE(session.WaitForFile("before"), "");
  session.TypeLine(prefix + "sh -c 'echo $$ > pid; exec " + Program + "'");
  return session.WaitForFile("pid");
}

// Quits from a design screen and checks the shell got the terminal back as it was.
void QuitToShell(TmuxSession &session) {
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor(AtPrompt));
  session.TypeLine("echo $? > status; stty -g > after");
  EXPECT_EQ(session.WaitForFile("status"), "0\n");
  EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before"));
}

TEST(JobControl, CtrlZGivesTheShellTheTerminalAndFgRepaintsTheScreenAsItWas) {
  const struct {
    const char *Keys;  // as tmux sends them, before the suspension
    const char *Typed; // the same keys for the in-process program
    const char *Then;  // after fg
    const char *ThenTyped;
  } cases[] = {
      {"", "", "g", "g"},                              // at the title menu
      {"g 4", "g4", "8", "g48"},                       // the first digit of two is kept
      {"s 8", "s8", "0 Enter 9 0 Enter", "s80\r90\r"}, // at the cadence prompt
  };
  for (const auto &c : cases) {
    TmuxSession session(InteractiveShell);
    StartFromShell(session);
    ASSERT_TRUE(session.WaitFor(AtTitleMenu)) << c.Typed;
    if (*c.Keys != '\0') session.SendKeys(c.Keys);
    const Snapshot before = RunScript({c.Typed});
    ASSERT_TRUE(ReachesSnapshot(session, before)) << c.Typed;
    int bells = session.Bells();
    session.SendKeys("C-z");
    ASSERT_TRUE(session.WaitFor(AtPrompt)) << c.Typed;
    TerminalScreen shell = session.Capture();
    EXPECT_FALSE(shell.KeypadModes);
    EXPECT_TRUE(shell.CursorVisible);
    session.TypeLine("stty -g > during");
    EXPECT_EQ(session.WaitForFile("during"), session.WaitForFile("before")) << c.Typed;
    session.TypeLine("fg");
    EXPECT_TRUE(ReachesSnapshot(session, before)) << c.Typed;
    EXPECT_TRUE(session.Capture().KeypadModes);
    session.SendKeys(c.Then);
    EXPECT_TRUE(ReachesSnapshot(session, RunScript({c.ThenTyped}))) << c.Typed;
    EXPECT_EQ(session.Bells(),
              bells + static_cast<int>(RunScript({c.ThenTyped}).Bells - before.Bells))
        << "no bell for the suspension: " << c.Typed;
    QuitToShell(session);
  }
}

TEST(JobControl, StoppedFromOutsideThenFgRepaintsAndTakesTheModesAgain) {
  // A TSTP is taken as Ctrl-Z is. A STOP cannot be caught: the shell puts its own
  // modes back and prompts over the screen as it was left.
  for (const char *stop : {"TSTP", "STOP"}) {
    TmuxSession session(InteractiveShell);
    std::string pid = StartFromShell(session);
    ASSERT_TRUE(session.WaitFor(AtTitleMenu)) << stop;
    session.SendKeys("g");
    ASSERT_TRUE(ReachesScreen(session, LoadScreen("default-gear"))) << stop;
    RunCommand("kill -" + std::string(stop) + " " + pid);
    ASSERT_TRUE(session.WaitFor([](const TerminalScreen &screen) {
      for (const std::string &row : screen.Text) {
        if (row.find("Stopped") != std::string::npos) return true;
      }
      return false;
    })) << stop;
    session.TypeLine("fg");
    EXPECT_TRUE(ReachesScreen(session, LoadScreen("default-gear"))) << stop;
    session.SendKeys("Right Down Down 1 8"); // raw again: arrows are keys, not echoed text
    EXPECT_TRUE(ReachesSnapshot(session, RunScript({"g", Right, Down, Down, "18"}))) << stop;
    QuitToShell(session);
  }
}

TEST(JobControl, ContinuedAfterAStopSignalTheModesAndScreenAreRestored) {
  for (const char *stop : {"STOP", "TTIN", "TTOU"}) {
    TmuxSession session(Wrapped());
    ASSERT_TRUE(session.WaitFor(AtTitleMenu));
    std::string pid = session.WaitForFile("pid");
    session.SendKeys("c 7 7 Enter 8 7 Enter");
    ASSERT_TRUE(ReachesScreen(session, LoadScreen("default-cadence")));
    RunCommand("kill -" + std::string(stop) + " " + pid);
    // Meanwhile another program puts the terminal back to cooked and clears it.
    std::string tty = Quote(session.PaneTty());
    RunCommand("sleep 0.2; stty sane < " + tty + "; printf '\\033[H\\033[2Jjunk' > " + tty);
    RunCommand("kill -CONT " + pid);
    EXPECT_TRUE(ReachesScreen(session, LoadScreen("default-cadence"))) << stop;
    session.SendKeys("Up 3");
    EXPECT_TRUE(ReachesSnapshot(session, RunScript({"c77\r87\r", Up, "3"}))) << stop;
    session.SendKeys("Escape");
    ASSERT_TRUE(session.WaitFor(AtTitleMenu)) << stop;
    session.SendKeys("Escape");
    EXPECT_EQ(session.WaitForFile("status"), "0\n") << stop;
  }
}

TEST(JobControl, WithoutJobControlCtrlZIsARefusedKey) {
  // SIGTSTP ignored from the start; or the program in the session leader's own
  // process group, which the kernel never stops, as the pane's shell is here.
  for (const std::string &command : {"stty -g > before; sh -c 'trap \"\" TSTP; exec " + Program +
                                         "'; echo $? > status; stty -g > after",
                                     Wrapped()}) {
    TmuxSession session(command);
    ASSERT_TRUE(session.WaitFor(AtTitleMenu));
    session.SendKeys("g C-z");
    EXPECT_TRUE(session.WaitFor([&](const TerminalScreen &) { return session.Bells() == 2; }));
    EXPECT_TRUE(ReachesSnapshot(session, RunScript({"g\x1a"})));
    session.SendKeys("Escape");
    ASSERT_TRUE(session.WaitFor(AtTitleMenu));
    session.SendKeys("Escape");
    EXPECT_EQ(session.WaitForFile("status"), "0\n");
    EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before"));
  }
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

TEST(Terminal, TheSizeComesFromTheTerminalNotFromLinesAndColumns) {
  for (const char *size : {"LINES=30000 COLUMNS=30000", "LINES=10 COLUMNS=10"}) {
    TmuxSession session(Wrapped(size));
    EXPECT_TRUE(ReachesScreen(session, LoadScreen("title"))) << size;
    session.SendKeys("Escape");
    EXPECT_EQ(session.WaitForFile("status"), "0\n") << size;
  }
}

// The program on a pseudo-terminal that the test stops reading from.
TEST(Terminal, ASignalEndsItAtOnceWhileTheTerminalIsNotReading) {
  struct winsize size = {};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    execl(Program.c_str(), "razururi", static_cast<char *>(nullptr));
    _exit(127);
  }
  // Each Ctrl-L sends a whole screen; unread, they fill what the terminal holds.
  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(write(master, "\x0c", 1), 1);
    usleep(2000);
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "still running, blocked on its output";
  kill(pid, SIGTERM);
  pid_t ended = 0;
  for (int tries = 0; tries < 300 && ended == 0; ++tries) {
    ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0) usleep(10000);
  }
  if (ended == 0) kill(pid, SIGKILL), waitpid(pid, &status, 0);
  EXPECT_EQ(ended, pid) << "did not end within 3 s of SIGTERM";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  close(master);
}

TEST(Install, PutsTheProgramAndItsManualUnderThePrefixAndDestdir) {
  char folder[] = "/tmp/razururi-install-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const struct {
    std::string Command;
    std::string Root; // where the prefix ends up
  } cases[] = {
      {"cmake --install " + Quote(RAZURURI_BUILD_DIR) + " --prefix " +
           Quote(std::string(folder) + "/p"),
       std::string(folder) + "/p"},
      {"DESTDIR=" + Quote(std::string(folder) + "/d") + " cmake --install " +
           Quote(RAZURURI_BUILD_DIR) + " --prefix /opt/razururi",
       std::string(folder) + "/d/opt/razururi"},
  };
  for (const auto &c : cases) {
    int status = -1;
    RunCommand(c.Command + " > /dev/null", &status);
    EXPECT_EQ(status, 0) << c.Command;
    std::string version = RunCommand(Quote(c.Root + "/bin/razururi") + " --version", &status);
    EXPECT_EQ(version, "razururi " RAZURURI_VERSION "\n") << c.Command;
    std::string manual =
        RunCommand("gzip -dc " + Quote(c.Root + "/share/man/man1/razururi.1.gz"), &status);
    EXPECT_EQ(status, 0) << c.Command;
    EXPECT_NE(manual.find(".SH EXIT STATUS"), std::string::npos);
    RunCommand("test -f " + Quote(c.Root + "/share/doc/razururi/copyright"), &status);
    EXPECT_EQ(status, 0) << c.Command;
  }
  RunCommand("rm -rf " + Quote(folder));
}

// ---- Ending and stopping, every path ----------------------------------------

// Polls until the test holds or the time is up; false on time-out.
bool WaitUntil(const std::function<bool()> &test, int timeoutMs = 3000) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (test()) return true;
    usleep(20000);
  }
  return test();
}

// The process's state letters as ps shows them ("T" stopped, "Z" ended but not
// yet reaped), or "" once it is gone.
std::string ProcessState(const std::string &pid) {
  return RunCommand("ps -o stat= -p " + std::to_string(std::stoi(pid)) + " 2>/dev/null");
}

bool IsStopped(const std::string &pid) { return ProcessState(pid).find('T') != std::string::npos; }

// Ended, whether or not its parent has reaped it: bash may leave a job that
// ends just after its kill continued it a zombie for a while.
bool HasEnded(const std::string &pid) {
  if (kill(std::stoi(pid), 0) != 0) return true;
  return ProcessState(pid).find('Z') != std::string::npos;
}

bool EndsWithin(const std::string &pid, int timeoutMs = 3000) {
  return WaitUntil([&] { return HasEnded(pid); }, timeoutMs);
}

// Sequences only the program sends: entering the alternate screen and keypad mode.
bool TookTheTerminal(const std::string &sent) {
  return sent.find("\x1b[?1049h") != std::string::npos ||
         sent.find("\x1b[?1h\x1b=") != std::string::npos;
}
// ... and what it sends to give it back.
bool GaveTheTerminalBack(const std::string &sent) {
  return sent.find("\x1b[?1049l") != std::string::npos ||
         sent.find("\x1b[?1l\x1b>") != std::string::npos;
}

TEST(Terminal, FaultsAndEveryOtherEndingSignalGiveTheTerminalBackAndEndByTheSignal) {
  std::vector<std::pair<std::string, int>> cases = {
      {"ABRT", SIGABRT},     {"SEGV", SIGSEGV}, {"BUS", SIGBUS}, {"FPE", SIGFPE},
      {"ILL", SIGILL},       {"TRAP", SIGTRAP}, {"SYS", SIGSYS},
#ifdef SIGPOLL
      {"IO", SIGPOLL},
#endif
#ifdef SIGPWR
      {"PWR", SIGPWR},
#endif
#ifdef SIGSTKFLT
      {"STKFLT", SIGSTKFLT},
#endif
  };
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) {
    cases.push_back({"RTMIN+" + std::to_string(signo - SIGRTMIN), signo});
  }
#endif
  // A dozen sessions at a time: each waits mostly on the others' screens.
  const size_t batch = 12;
  for (size_t first = 0; first < cases.size(); first += batch) {
    size_t end = std::min(cases.size(), first + batch);
    std::vector<std::unique_ptr<TmuxSession>> sessions;
    for (size_t i = first; i < end; ++i) {
      sessions.push_back(std::make_unique<TmuxSession>(ReportsHowItEnded()));
    }
    for (size_t i = first; i < end; ++i) {
      TmuxSession &session = *sessions[i - first];
      const std::string &name = cases[i].first;
      ASSERT_TRUE(session.WaitFor(AtTitleMenu)) << name;
      RunCommand("kill -" + std::to_string(cases[i].second) + " " + session.WaitForFile("pid"));
    }
    for (size_t i = first; i < end; ++i) {
      TmuxSession &session = *sessions[i - first];
      const std::string &name = cases[i].first;
      EXPECT_EQ(session.WaitForFile("how"), "signal " + std::to_string(cases[i].second) + "\n")
          << name;
      EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before")) << name;
      TerminalScreen shell = session.Capture();
      EXPECT_FALSE(shell.AlternateScreen) << name;
      EXPECT_TRUE(shell.CursorVisible) << name;
      EXPECT_FALSE(shell.KeypadModes) << name;
    }
  }
}

bool ShowsText(const TerminalScreen &screen, const std::string &text) {
  for (const std::string &row : screen.Text) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// Runs command under perl, which only reports in the file "how" how it ended:
// perl outlives the signals, and is the job's process group.
std::string ReportedByPerl(const std::string &command) {
  return "perl -e '$SIG{HUP} = $SIG{TERM} = sub {}; system(@ARGV); $s = $?;"
         " open(F, \">\", \"how\"); print F ($s & 127 ? \"signal \" . ($s & 127) :"
         " \"exit \" . ($s >> 8)), \"\\n\"' sh -c '" +
         command + "'";
}

TEST(JobControl, KillEndsAJobStoppedByCtrlZOrStartedInTheBackground) {
  const struct {
    const char *Name;
    const char *Suffix; // after the command line
    bool CtrlZ;
  } cases[] = {{"stopped by Ctrl-Z", "", true}, {"started in the background", " &", false}};
  for (const auto &c : cases) {
    TmuxSession session(InteractiveShell);
    ASSERT_TRUE(session.WaitFor(AtPrompt)) << c.Name;
    session.TypeLine("stty -g > before");
    ASSERT_NE(session.WaitForFile("before"), "") << c.Name;
    // Not told by the shell: bash may miss a job that ends just after its kill continued it.
    session.TypeLine(ReportedByPerl("echo $$ > pid; exec " + Program) + c.Suffix);
    std::string pid = session.WaitForFile("pid");
    if (c.CtrlZ) {
      ASSERT_TRUE(session.WaitFor(AtTitleMenu)) << c.Name;
      session.SendKeys("g C-z");
    }
    // The shell tells of a background job's change only before its next prompt.
    ASSERT_TRUE(WaitUntil([&] { return IsStopped(pid); })) << c.Name;
    session.TypeLine("");
    ASSERT_TRUE(session.WaitFor([](const TerminalScreen &s) { return ShowsText(s, "Stopped"); }))
        << c.Name;
    session.TypeLine("kill %1");
    EXPECT_TRUE(EndsWithin(pid)) << c.Name;
    EXPECT_EQ(session.WaitForFile("how"), "signal " + std::to_string(SIGTERM) + "\n") << c.Name;
    session.TypeLine("stty -g > after");
    EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before")) << c.Name;
    EXPECT_FALSE(session.Capture().AlternateScreen) << c.Name;
    // Never in the foreground, it never set a mode nor wrote a byte.
    if (!c.CtrlZ) {
      EXPECT_FALSE(TookTheTerminal(session.Sent())) << c.Name;
    }
  }
}

TEST(JobControl, TimeoutEndsTheProgramItRunsInTheBackground) {
  TmuxSession session("stty -g > before; sh -c 'timeout 2 " + Program +
                      "; echo $? > status'; stty -g > after");
  EXPECT_EQ(session.WaitForFile("status", 8000), "124\n");
  EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before"));
  EXPECT_FALSE(TookTheTerminal(session.Sent()));
}

TEST(JobControl, ASuspendedJobWhoseShellGoesWritesNothingMore) {
  // Ctrl-Z under an inner shell, which then goes. Told to exit twice, bash
  // ends its stopped jobs with SIGTERM; killed, it leaves them orphaned, and
  // the kernel sends SIGHUP and SIGCONT. The terminal is the outer shell's now.
  const struct {
    const char *Trap;    // in the program's shell
    const char *Leaving; // what the inner shell is told, line by line
    const char *Ends;
  } cases[] = {{"", "exit\nexit", "signal 15\n"},
               {"", "kill -KILL $$", "signal 1\n"},
               {"trap \"\" HUP; ", "kill -KILL $$", "exit 1\n"}};
  for (const auto &c : cases) {
    TmuxSession session(InteractiveShell);
    ASSERT_TRUE(session.WaitFor(AtPrompt)) << c.Ends;
    session.TypeLine("PS1='INNER> ' bash --norc --noprofile -i");
    ASSERT_TRUE(session.WaitFor([](const TerminalScreen &s) { return ShowsText(s, "INNER>"); }));
    session.TypeLine(ReportedByPerl(std::string(c.Trap) + "exec " + Program));
    ASSERT_TRUE(session.WaitFor(AtTitleMenu)) << c.Ends;
    session.SendKeys("g C-z");
    ASSERT_TRUE(session.WaitFor([](const TerminalScreen &s) { return ShowsText(s, "Stopped"); }));
    size_t before = session.Sent().size();
    for (const std::string &line : SplitLines(c.Leaving)) session.TypeLine(line);
    EXPECT_EQ(session.WaitForFile("how"), c.Ends);
    ASSERT_TRUE(session.WaitFor(AtPrompt)) << c.Ends;
    std::string after = session.Sent().substr(before);
    EXPECT_FALSE(GaveTheTerminalBack(after) || TookTheTerminal(after)) << c.Ends;
  }
}

// A pseudo-terminal the test holds and never reads: the program's output fills it.
struct UnreadTerminal {
  int Master = -1;
  int Slave = -1;
  std::string Name;
  UnreadTerminal() {
    struct winsize size = {};
    size.ws_row = 25;
    size.ws_col = 80;
    char name[256] = "";
    if (openpty(&Master, &Slave, name, nullptr, &size) == 0) Name = name;
  }
  ~UnreadTerminal() {
    if (Slave >= 0) close(Slave);
    if (Master >= 0) close(Master);
  }
};

// Whether the program has drawn on the unread terminal, within timeoutMs.
bool HasDrawn(const UnreadTerminal &output, int timeoutMs = 5000) {
  struct pollfd drawn = {output.Master, POLLIN, 0};
  return poll(&drawn, 1, timeoutMs) == 1;
}

// Whether keys wait in the terminal unread, as many after a tenth of a second.
bool KeysLieUnread(const std::string &tty) {
  int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  int first = 0, later = 0;
  bool unread = ioctl(fd, FIONREAD, &first) == 0 && first > 0;
  if (unread) {
    usleep(100000);
    unread = ioctl(fd, FIONREAD, &later) == 0 && later == first;
  }
  close(fd);
  return unread;
}

// Each Ctrl-L repaints the whole screen. Sent one by one, so that each is read
// and drawn by itself, until the program reads no more: its output is blocked.
bool RepaintUntilOutputBlocks(TmuxSession &session) {
  std::string keys = session.PaneTty();
  for (int i = 0; i < 400; ++i) {
    session.SendKeys("C-l");
    if (KeysLieUnread(keys)) return true;
  }
  return false;
}

TEST(JobControl, AnOutsideStopStopsItAtOnceWhileItsOutputIsBlocked) {
  // Keys come from the shell's terminal, the screen goes to one nobody reads.
  UnreadTerminal output;
  ASSERT_FALSE(output.Name.empty());
  TmuxSession session(InteractiveShell);
  ASSERT_TRUE(session.WaitFor(AtPrompt));
  session.TypeLine("sh -c 'echo $$ > pid; exec " + Program + "' > " + output.Name);
  std::string pid = session.WaitForFile("pid");
  ASSERT_TRUE(HasDrawn(output));
  ASSERT_TRUE(RepaintUntilOutputBlocks(session));
  RunCommand("kill -TSTP " + pid);
  // Not from the screen: the shell's line editor takes the Ctrl-Ls left unread and clears it.
  EXPECT_TRUE(WaitUntil([&] { return IsStopped(pid); }, 1000)) << "not stopped within a second";
  session.TypeLine("kill %1");
  EXPECT_TRUE(EndsWithin(pid));
}

// Whether this process can run the program as nobody: root, setpriv, and a
// build that nobody may read.
bool CanRunAsNobody() {
  if (geteuid() != 0) return false;
  int status = -1;
  RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups " + Program +
                 " --version > /dev/null 2>&1",
             &status);
  return status == 0;
}

const std::string AsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

TEST(Terminal, WhenItCannotOpenTheTerminalAgainItStillWorksAndSaysNothing) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root, setpriv and a build nobody can run";
  // The pane is root's, mode 600: nobody can use the descriptors it was given,
  // but not open the terminal again. Descriptor 1 is the shell's own.
  TmuxSession session("stty -g > before; sh -c 'echo $$ > pid; exec " + AsNobody + Program +
                      " 2> err'; echo $? > status; stty -g > after; perl -MFcntl -e "
                      "'print fcntl(STDOUT, F_GETFL, 0) & O_NONBLOCK ? \"non-blocking\\n\" : "
                      "\"blocking\\n\"' > flags");
  ASSERT_TRUE(ReachesScreen(session, LoadScreen("title")));
  session.SendKeys("g");
  EXPECT_TRUE(ReachesScreen(session, LoadScreen("default-gear")));
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendKeys("Escape");
  EXPECT_EQ(session.WaitForFile("status"), "0\n");
  EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before"));
  EXPECT_EQ(session.WaitForFile("flags"), "blocking\n");
  EXPECT_EQ(RunCommand("cat " + Quote(session.Directory() + "/err")), "");
}

TEST(Terminal, WhenItCannotOpenTheTerminalAgainASignalStillEndsItAtOnce) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root, setpriv and a build nobody can run";
  // The screen goes to a terminal of root's that nobody reads; keys come from the pane.
  UnreadTerminal output;
  ASSERT_FALSE(output.Name.empty());
  ASSERT_EQ(fchmod(output.Slave, 0600), 0);
  TmuxSession session(ReportsHowItEnded("exec " + AsNobody + Program + " > " + output.Name));
  std::string pid = session.WaitForFile("pid");
  ASSERT_TRUE(HasDrawn(output));
  ASSERT_TRUE(RepaintUntilOutputBlocks(session));
  RunCommand("kill -TERM " + pid);
  EXPECT_EQ(session.WaitForFile("how", 3000), "signal " + std::to_string(SIGTERM) + "\n");
  EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before"));
}

// ---- Terminfo as input ----------------------------------------------------

TEST(Terminfo, ParametersFitOnlyWhenEveryOneReadIsANumberThatIsPassed) {
  const struct {
    const char *Capability;
    int Count;
    bool Fits;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", 2, true},
      {"\x1b[%p1%dC", 1, true},
      {"\x1b[%p1%02d;%p2%03dH", 2, true},
      {"\x1b[%p1%:-3d", 1, true},
      {"\x1b[%p1%p1%-%d", 1, true},  // %- subtracts
      {"\x1b[%p1%'s'%+%c", 1, true}, // a character constant that happens to be s
      {"%Ps%gs%p1%d", 1, true},      // a variable named s
      {"%{115}%p1%d", 1, true},
      {"\x1b[%p1%d%%s", 1, true}, // a percent sign, then the letter s
      {"\x1b[%d;%dH", 2, true},   // without %p, each conversion takes the next one
      {"\x1b[H", 2, true},
      {"\x1b[%p1%", 1, true},
      {"\x1b[%i%p1%s;%p2%dH", 2, false},
      {"\x1b[%p1%sC", 1, false},
      {"\x1b[%p1%:-5s", 1, false},
      {"\x1b[%p1%5.2s", 1, false},
      {"\x1b[%p1%l%dG", 1, false},
      {"\x1b[%p2%dC", 1, false},
      {"\x1b[%p1%d;%p3%dH", 2, false},
      {"\x1b[%p0%dC", 1, false},
      {"\x1b[%d;%d;%dH", 2, false},
      {"\x1b[%s", 1, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(ParametersFit(c.Capability, c.Count), c.Fits) << c.Capability + 1;
  }
}

// Entries compiled with tic in the build tree: the pane's own type with one
// capability whose parameters the program cannot pass.
std::string HostileTerminfo() {
  std::string folder = std::string(RAZURURI_BUILD_DIR) + "/hostile-terminfo";
  std::string source = folder + "/hostile.src";
  RunCommand("mkdir -p " + Quote(folder));
  FILE *file = std::fopen(source.c_str(), "w");
  if (file == nullptr) return "";
  std::fputs("razururi-cup-string|cup reading a string,\n"
             "\tcup=\\E[%i%p1%s;%p2%dH, use=tmux-256color,\n"
             "razururi-cup-third|cup reading a third parameter,\n"
             "\tcup=\\E[%i%p1%d;%p3%dH, use=tmux-256color,\n"
             "razururi-moves-string|cuf and hpa reading strings,\n"
             "\tcuf=\\E[%p1%sC, hpa=\\E[%i%p1%l%dG, use=tmux-256color,\n",
             file);
  std::fclose(file);
  int status = -1;
  RunCommand("tic -x -o " + Quote(folder) + " " + Quote(source) + " 2>/dev/null", &status);
  return status == 0 ? folder : "";
}

TEST(Terminfo, ACursorMoveThatReadsWhatIsNotPassedIsRefused) {
  std::string folder = HostileTerminfo();
  ASSERT_NE(folder, "");
  for (const char *type : {"razururi-cup-string", "razururi-cup-third"}) {
    TmuxSession session("stty -g > before; TERMINFO=" + Quote(folder) + " TERM=" + type + " " +
                        Program + " 2> err; echo $? > status; stty -g > after");
    EXPECT_EQ(session.WaitForFile("status"), "1\n") << type;
    EXPECT_EQ(session.WaitForFile("err"),
              std::string("razururi: the terminal type '") + type + "' cannot move the cursor\n");
    EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before")) << type;
    EXPECT_FALSE(TookTheTerminal(session.Sent())) << type;
  }
}

TEST(Terminfo, MovesAlongARowThatReadWhatIsNotPassedAreDoneWithout) {
  std::string folder = HostileTerminfo();
  ASSERT_NE(folder, "");
  TmuxSession session(Wrapped("TERMINFO=" + Quote(folder) + " TERM=razururi-moves-string"));
  ASSERT_TRUE(ReachesScreen(session, LoadScreen("title")));
  session.SendKeys("c 7 7 Enter 8 7 Enter");
  EXPECT_TRUE(ReachesScreen(session, LoadScreen("default-cadence")));
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor(AtTitleMenu));
  session.SendKeys("Escape");
  EXPECT_EQ(session.WaitForFile("status"), "0\n");
  EXPECT_EQ(session.WaitForFile("after"), session.WaitForFile("before"));
}

} // namespace
