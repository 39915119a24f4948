// The program on a pseudo-terminal the test writes to with its own timing:
// replies split as a slow link splits them, and the stream of resizes a
// window-border drag sends, which must not stretch the Escape delay.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include <poll.h>
#include RAZURURI_PTY_HEADER // pty.h, util.h or libutil.h: forkpty
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a loaded machine; what fails takes it whole, what passes far less.
constexpr int PatienceMs = 10000;
// The title menu reads a refused key, a special one, as 0 and then its scan
// code, and rings the bell for each.
constexpr int BellsPerRefusedKey = 2;

// The program at the title menu of a terminal of its own, all it sends kept.
class PtyRun {
public:
  PtyRun() {
    struct winsize size = {};
    size.ws_row = 30;
    size.ws_col = 100;
    Pid = forkpty(&Master, nullptr, nullptr, &size);
    if (Pid == 0) {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("ESCDELAY"); // the default delay, 25 ms
      execl(RAZURURI_EXECUTABLE, "razururi", static_cast<char *>(nullptr));
      _exit(127);
    }
  }
  ~PtyRun() {
    if (Pid > 0 && !Ended) {
      kill(Pid, SIGKILL);
      waitpid(Pid, nullptr, 0);
    }
    if (Master >= 0) close(Master);
  }
  PtyRun(const PtyRun &) = delete;
  PtyRun &operator=(const PtyRun &) = delete;

  bool Started() const { return Pid > 0 && Master >= 0; }

  void Send(const std::string &bytes) {
    ASSERT_EQ(write(Master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads what the program sends until the test holds or timeoutMs is up;
  // meanwhile calls between (if any) every 10 ms. False on time-out.
  bool ReadUntil(const std::function<bool()> &test, int timeoutMs = PatienceMs,
                 const std::function<void()> &between = nullptr) {
    const auto step = std::chrono::milliseconds(10);
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Clock::time_point next = Clock::now();
    while (!test()) {
      Clock::time_point now = Clock::now();
      if (now >= end) return false;
      if (between && now >= next) {
        between();
        next = now + step;
      }
      ReadFor(between ? std::chrono::duration_cast<std::chrono::milliseconds>(next - now) : step);
    }
    return true;
  }

  // Once the whole title menu is drawn, the program waits for a key.
  bool AtTitleMenu() {
    return ReadUntil([&] {
      Shown = Output.size();
      return Output.find("to quit") != std::string::npos;
    });
  }

  // Bells rung since the title menu was drawn.
  int Bells() const {
    int bells = 0;
    for (size_t i = Shown; i < Output.size(); ++i) bells += Output[i] == '\a';
    return bells;
  }

  // Whether the program has exited with status 0; reaped once it ends.
  bool QuitNormally() {
    if (!Ended && waitpid(Pid, &Status, WNOHANG) == Pid) Ended = true;
    return Ended && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
  }
  bool HasEnded() {
    QuitNormally();
    return Ended;
  }

  // One step of a window-border drag: the width changes, and with it comes SIGWINCH.
  void DragStep() {
    struct winsize size = {};
    size.ws_row = 30;
    size.ws_col = static_cast<unsigned short>(Wide ? 100 : 101);
    Wide = !Wide;
    ioctl(Master, TIOCSWINSZ, &size);
  }

private:
  void ReadFor(std::chrono::milliseconds most) {
    int ms = static_cast<int>(std::max<long long>(0, most.count()));
    struct pollfd ready = {Master, POLLIN, 0};
    if (poll(&ready, 1, ms) != 1) return;
    char buffer[4096];
    ssize_t count = read(Master, buffer, sizeof buffer);
    if (count > 0) Output.append(buffer, static_cast<size_t>(count));
    if (count <= 0) usleep(static_cast<useconds_t>(ms) * 1000); // the program is gone
  }

  pid_t Pid = -1;
  int Master = -1;
  bool Ended = false;
  int Status = 0;
  bool Wide = true;
  std::string Output;
  size_t Shown = 0;
};

TEST(TerminalTiming, EscapeQuitsAfterItsDelayWhileAWindowIsDragged) {
  PtyRun run;
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AtTitleMenu());
  run.Send("\x1b");
  EXPECT_TRUE(run.ReadUntil([&] { return run.HasEnded(); }, PatienceMs, [&] { run.DragStep(); }))
      << "Escape not taken while resizes kept coming";
  EXPECT_TRUE(run.QuitNormally());
}

TEST(TerminalTiming, AnUnfinishedStringEndsWhileAWindowIsDraggedAndEscapeThenQuits) {
  PtyRun run;
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AtTitleMenu());
  auto drag = [&] { run.DragStep(); };
  run.Send("\x1b]0;x");
  // Its patience spent, the string is one refused key: the menu rings the bell.
  ASSERT_TRUE(run.ReadUntil([&] { return run.Bells() >= BellsPerRefusedKey; }, PatienceMs, drag))
      << "the string never ended while resizes kept coming";
  run.Send("\x1b");
  EXPECT_TRUE(run.ReadUntil([&] { return run.HasEnded(); }, PatienceMs, drag));
  EXPECT_TRUE(run.QuitNormally());
  EXPECT_EQ(run.Bells(), BellsPerRefusedKey + 1); // the string's and the Escape's
}

TEST(TerminalTiming, RepliesSplitRightAfterTheirIntroducerAreOneRefusedKeyEach) {
  const struct {
    const char *Introducer;
    const char *Rest; // 60 ms later, as a slow link delivers it; "" for none
  } replies[] = {
      {"\x1b]", "11;rgb:1c\x1b\\"},
      {"\x1bP", "1$r0m\x1b\\"},
      {"\x1b[M", " !!"},
      {"\x9d", "11;rgb:1c\x9c"},
      {"\x1b\x9b"
       "11~",
       ""}, // ESC with the 8-bit CSI: Alt-F1, as ESC ESC [11~ is
  };
  PtyRun run;
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.AtTitleMenu());
  int bells = 0;
  for (const auto &reply : replies) {
    run.Send(reply.Introducer);
    if (*reply.Rest != '\0') {
      usleep(60000);
      run.Send(reply.Rest);
    }
    bells += BellsPerRefusedKey;
    ASSERT_TRUE(run.ReadUntil([&] { return run.Bells() >= bells; })) << reply.Rest;
  }
  // Typed, a body would have chosen a display, and Escape would not quit.
  run.Send("\x1b");
  EXPECT_TRUE(run.ReadUntil([&] { return run.HasEnded(); }));
  EXPECT_TRUE(run.QuitNormally());
  EXPECT_EQ(run.Bells(), bells + 1);
}

} // namespace
