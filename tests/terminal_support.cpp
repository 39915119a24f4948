#include "terminal_support.h"

#include <fcntl.h>
#include <poll.h>
#include RAZURURI_PTY_HEADER // pty.h, util.h or libutil.h: openpty
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

const std::string Program = RAZURURI_EXECUTABLE;

// The shell around the program keeps the tty settings from before and after,
// the program's pid and its exit status.
std::string Wrapped(const std::string &environment, const std::string &arguments) {
  return "stty -g > before; " + environment + " sh -c 'echo $$ > pid; exec " + Program + " " +
         arguments + "'; echo $? > status; stty -g > after";
}

// As Wrapped, but a file "how" says whether the program exited or was ended by a
// signal, which the shell's status cannot tell apart. No core files are left.
std::string ReportsHowItEnded(const std::string &command) {
  return "ulimit -c 0; stty -g > before; perl -e 'system(@ARGV); $s = $?; open(F, \">\", \"how\");"
         " print F ($s & 127 ? \"signal \" . ($s & 127) : \"exit \" . ($s >> 8)), \"\\n\"'"
         " sh -c 'echo $$ > pid; " +
         command + "'; stty -g > after";
}

// The terminal shows the screen, as far as a rider can see it, and the cursor.
::testing::AssertionResult ShowsScreen(const TerminalScreen &screen, const ExpectedScreen &want,
                                       int rows) {
  std::string differences;
  for (int row = 1; row <= rows; ++row) {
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
  int wantColumn = want.CursorRow > rows ? ScreenColumns : want.CursorColumn;
  int wantRow = std::min(want.CursorRow, rows);
  if (screen.CursorColumn != wantColumn || screen.CursorRow != wantRow) {
    differences += "cursor at (" + std::to_string(screen.CursorColumn) + "," +
                   std::to_string(screen.CursorRow) + "), want (" + std::to_string(wantColumn) +
                   "," + std::to_string(wantRow) + ")\n";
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
::testing::AssertionResult ReachesScreen(TmuxSession &session, const ExpectedScreen &want,
                                         int rows) {
  TerminalScreen last{};
  if (session.WaitFor([&](const TerminalScreen &screen) {
        last = screen;
        return static_cast<bool>(ShowsScreen(screen, want, rows));
      })) {
    return ::testing::AssertionSuccess();
  }
  return ShowsScreen(last, want, rows);
}

// Waits for the screen the in-process program shows after the same keys.
::testing::AssertionResult ReachesSnapshot(TmuxSession &session, const Snapshot &shot) {
  return ReachesScreen(session, FromSnapshot(shot));
}

const char InteractiveShell[] = "PS1='PROMPT> ' bash --norc --noprofile -i";

bool AtPrompt(const TerminalScreen &screen) {
  if (screen.AlternateScreen) return false;
  for (auto row = screen.Text.rbegin(); row != screen.Text.rend(); ++row) {
    std::string line = row->substr(0, row->find_last_not_of(' ') + 1);
    if (!line.empty()) return line == "PROMPT>";
  }
  return false;
}

std::string StartFromShell(TmuxSession &session, const std::string &prefix) {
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

bool WaitUntil(const std::function<bool()> &test, int timeoutMs) {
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

bool EndsWithin(const std::string &pid, int timeoutMs) {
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

UnreadTerminal::UnreadTerminal() {
  struct winsize size = {};
  size.ws_row = 25;
  size.ws_col = 80;
  char name[256] = "";
  if (openpty(&Master, &Slave, name, nullptr, &size) == 0) Name = name;
}

UnreadTerminal::~UnreadTerminal() {
  if (Slave >= 0) close(Slave);
  if (Master >= 0) close(Master);
}

// Whether the program has drawn on the unread terminal, within timeoutMs.
bool HasDrawn(const UnreadTerminal &output, int timeoutMs) {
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

bool CanRunAsNobody() {
  if (geteuid() != 0) return false;
  int status = -1;
  RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups " + Program +
                 " --version > /dev/null 2>&1",
             &status);
  return status == 0;
}

const std::string AsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

namespace {

// A folder of this process's own, so that tests running side by side never
// read entries another is still writing; removed when the process ends.
struct OwnFolder {
  std::string Path = std::string(RAZURURI_BUILD_DIR) + "/hostile-terminfo-" +
                     std::to_string(getpid());
  ~OwnFolder() { RunCommand("rm -rf " + Quote(Path)); }
};

} // namespace

// Entries compiled with tic in the build tree: the pane's own type with one
// capability whose parameters the program cannot pass.
std::string HostileTerminfo() {
  static OwnFolder own;
  const std::string &folder = own.Path;
  std::string source = folder + "/hostile.src";
  RunCommand("mkdir -p " + Quote(folder));
  FILE *file = std::fopen(source.c_str(), "w");
  if (file == nullptr) return "";
  std::fputs("razururi-cup-string|cup reading a string,\n"
             "\tcup=\\E[%i%p1%s;%p2%dH, use=tmux-256color,\n"
             "razururi-cup-third|cup reading a third parameter,\n"
             "\tcup=\\E[%i%p1%d;%p3%dH, use=tmux-256color,\n"
             "razururi-moves-string|cuf and hpa reading strings,\n"
             "\tcuf=\\E[%p1%sC, hpa=\\E[%i%p1%l%dG, use=tmux-256color,\n"
             "razururi-slow-cup|a cursor move padded as no terminal needs it,\n"
             "\tcup=\\E[%i%p1%d;%p2%dH$<300/>, use=tmux-256color,\n"
             "razururi-endless-cup|a cursor move asking for a delay of days,\n"
             "\tcup=\\E[%i%p1%d;%p2%dH$<9999999999999999999999/>, use=tmux-256color,\n"
             "razururi-slow-cup-npc|the same without a pad character,\n"
             "\tnpc, use=razururi-slow-cup,\n"
             "razururi-no-sgr0|nothing that switches attributes off,\n"
             "\tsgr0@, sgr@, use=tmux-256color,\n"
             "razururi-no-rmcup|an alternate screen with no way off it,\n"
             "\trmcup@, use=tmux-256color,\n"
             "razururi-no-rmkx|a keypad mode with no way out of it,\n"
             "\trmkx@, use=tmux-256color,\n",
             file);
  // A give-back longer than any fixed buffer would hold.
  std::string rmcup;
  for (int i = 0; i < 200; ++i) rmcup += "\\E[m";
  std::fputs(("razururi-long-rmcup|a long way off the alternate screen,\n\trmcup=" + rmcup +
              "\\E[?1049l, use=tmux-256color,\n")
                 .c_str(),
             file);
  std::fclose(file);
  int status = -1;
  RunCommand("tic -x -o " + Quote(folder) + " " + Quote(source) + " 2>/dev/null", &status);
  return status == 0 ? folder : "";
}

void StopOutput(TmuxSession &session, bool stop) {
  RunCommand("perl -MPOSIX -e 'open(my $t, \"+<\", $ARGV[0]) or die;"
             " POSIX::tcflow(fileno($t), $ARGV[1] ? POSIX::TCOOFF : POSIX::TCOON)' " +
             Quote(session.PaneTty()) + (stop ? " 1" : " 0"));
}
