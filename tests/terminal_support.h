// What the tests of the real executable in a terminal share: the shells it is
// started from, what they record, and waiting for screens, files and processes.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "screen_harness.h"
#include "tmux_driver.h"

extern const std::string Program;

// The shell around the program keeps the tty settings from before and after,
// the program's pid and its exit status.
std::string Wrapped(const std::string &environment = "", const std::string &arguments = "");
// As Wrapped, but a file "how" says whether the program exited or was ended by a
// signal, which the shell's status cannot tell apart. No core files are left.
std::string ReportsHowItEnded(const std::string &command = "exec " + Program);
// Runs command under perl, which only reports in the file "how" how it ended:
// perl outlives the signals, and is the job's process group.
std::string ReportedByPerl(const std::string &command);

// The terminal shows the screen, as far as a rider can see it, and the cursor;
// a terminal of fewer rows its first rows, a cursor below them at the end of the last.
::testing::AssertionResult ShowsScreen(const TerminalScreen &screen, const ExpectedScreen &want,
                                       int rows = ScreenRows);
bool RowHas(const TerminalScreen &screen, int row, const std::string &text);
bool ShowsText(const TerminalScreen &screen, const std::string &text);
bool AtTitleMenu(const TerminalScreen &screen);
bool AtDesignPanel(const TerminalScreen &screen);
// Waits for the screen; on time-out, tells how the last one differed.
::testing::AssertionResult ReachesScreen(TmuxSession &session, const ExpectedScreen &want,
                                         int rows = ScreenRows);
// Waits for the screen the in-process program shows after the same keys.
::testing::AssertionResult ReachesSnapshot(TmuxSession &session, const Snapshot &shot);

// The program under a shell with job control: its prompt is "PROMPT> ".
extern const char InteractiveShell[];
bool AtPrompt(const TerminalScreen &screen);
// Starts the program from the shell's prompt, its modes kept in "before"; its pid.
std::string StartFromShell(TmuxSession &session, const std::string &prefix = "");
// Quits from a design screen and checks the shell got the terminal back as it was.
void QuitToShell(TmuxSession &session);

// Polls until the test holds or the time is up; false on time-out.
bool WaitUntil(const std::function<bool()> &test, int timeoutMs = 3000);
// The process's state letters as ps shows them ("T" stopped, "Z" ended but not
// yet reaped), or "" once it is gone.
std::string ProcessState(const std::string &pid);
bool IsStopped(const std::string &pid);
// Ended, whether or not its parent has reaped it.
bool HasEnded(const std::string &pid);
bool EndsWithin(const std::string &pid, int timeoutMs = 3000);

// Sequences only the program sends: entering the alternate screen and keypad mode.
bool TookTheTerminal(const std::string &sent);
// ... and what it sends to give it back.
bool GaveTheTerminalBack(const std::string &sent);

// A pseudo-terminal the test holds and never reads: the program's output fills it.
struct UnreadTerminal {
  int Master = -1;
  int Slave = -1;
  std::string Name;
  UnreadTerminal();
  ~UnreadTerminal();
  UnreadTerminal(const UnreadTerminal &) = delete;
  UnreadTerminal &operator=(const UnreadTerminal &) = delete;
};
// Whether the program has drawn on the unread terminal, within timeoutMs.
bool HasDrawn(const UnreadTerminal &output, int timeoutMs = 5000);
// Whether keys wait in the terminal unread, as many after a tenth of a second.
bool KeysLieUnread(const std::string &tty);
// Ctrl-Ls, each a whole repaint, until the program reads no more: its output is blocked.
bool RepaintUntilOutputBlocks(TmuxSession &session);

// Whether this process can run the program as nobody: root, setpriv, and a
// build that nobody may read.
bool CanRunAsNobody();
extern const std::string AsNobody;

// Entries compiled with tic in the build tree: the pane's own type with one
// capability the program must not trust as it stands. The folder, or "".
std::string HostileTerminfo();

// Output on the pane's terminal stopped from outside, as XOFF stops it, or started again.
void StopOutput(TmuxSession &session, bool stop);
