// Measures what a rider and a terminal feel: bytes sent per redraw, keys per
// second through the whole program, how fast a burst of keys settles, start-up
// time and memory. Prints the figures; asserts nothing.
#include <fcntl.h>
#include <poll.h>
#include RAZURURI_PTY_HEADER // pty.h, util.h or libutil.h: forkpty
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "flow/program.h"
#include "model/gear_ladder.h"
#include "model/shift_sequence.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The real program on a pseudo-terminal of 80x25.
struct PtySession {
  int Fd = -1;
  pid_t Pid = -1;
  size_t BytesRead = 0;
  std::string Output;
};

PtySession Spawn(const char *term = "xterm-256color") {
  PtySession session;
  struct winsize size = {};
  size.ws_row = 25;
  size.ws_col = 80;
  session.Pid = forkpty(&session.Fd, nullptr, nullptr, &size);
  if (session.Pid == 0) {
    setenv("TERM", term, 1);
    execl(RAZURURI_EXECUTABLE, "razururi", static_cast<char *>(nullptr));
    _exit(127);
  }
  return session;
}

// Reads what the program sends until it has been quiet for quietMs; the bytes read.
size_t ReadUntilQuiet(PtySession &session, int quietMs = 150) {
  size_t total = 0;
  char buffer[65536];
  for (;;) {
    struct pollfd output = {session.Fd, POLLIN, 0};
    if (poll(&output, 1, quietMs) <= 0) return total;
    ssize_t count = read(session.Fd, buffer, sizeof buffer);
    if (count <= 0) return total;
    total += static_cast<size_t>(count);
    session.Output.append(buffer, static_cast<size_t>(count));
  }
}

bool ReadUntilSeen(PtySession &session, const char *text, int timeoutMs) {
  char buffer[65536];
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (session.Output.find(text) == std::string::npos) {
    if (Clock::now() > deadline) return false;
    struct pollfd output = {session.Fd, POLLIN, 0};
    if (poll(&output, 1, 10) <= 0) continue;
    ssize_t count = read(session.Fd, buffer, sizeof buffer);
    if (count <= 0) return false;
    session.Output.append(buffer, static_cast<size_t>(count));
  }
  return true;
}

// Writes all of keys, reading the output meanwhile so that neither side blocks;
// then waits until the screen settles. The time until the last byte came.
double WriteBurstAndSettle(PtySession &session, const std::string &keys, size_t *bytes) {
  auto start = Clock::now();
  auto lastOutput = start;
  size_t written = 0;
  char buffer[65536];
  *bytes = 0;
  for (;;) {
    struct pollfd fds = {session.Fd,
                         static_cast<short>(POLLIN | (written < keys.size() ? POLLOUT : 0)), 0};
    if (poll(&fds, 1, written < keys.size() ? 1000 : 300) <= 0) break;
    if ((fds.revents & POLLIN) != 0) {
      ssize_t count = read(session.Fd, buffer, sizeof buffer);
      if (count <= 0) break;
      *bytes += static_cast<size_t>(count);
      lastOutput = Clock::now();
    }
    if ((fds.revents & POLLOUT) != 0 && written < keys.size()) {
      ssize_t count = write(session.Fd, keys.data() + written, keys.size() - written);
      if (count > 0) written += static_cast<size_t>(count);
    }
  }
  return std::chrono::duration<double, std::milli>(lastOutput - start).count();
}

void Send(PtySession &session, const std::string &keys) {
  ssize_t count = write(session.Fd, keys.data(), keys.size());
  (void)count;
}

long QuitAndPeakKilobytes(PtySession &session) {
  Send(session, "\x1b");
  ReadUntilQuiet(session, 100);
  Send(session, "\x1b");
  int status = 0;
  struct rusage usage = {};
  for (int tries = 0; tries < 200; ++tries) {
    ReadUntilQuiet(session, 10);
    if (wait4(session.Pid, &status, WNOHANG, &usage) == session.Pid) break;
  }
  close(session.Fd);
  return usage.ru_maxrss;
}

// In-process screen, to count the cells a change touches.
std::vector<Key> ScriptKeys;
size_t ScriptNext;
Cell Captured[ScreenRows][ScreenColumns];
bool CapturedOnce;
long KeysRead;

void RingNoBell() {}

bool NextScriptKey(Key *key) {
  if (ScriptNext >= ScriptKeys.size()) {
    if (!CapturedOnce) std::memcpy(Captured, TheConsole.Cells, sizeof Captured);
    CapturedOnce = true;
    return false;
  }
  ++KeysRead;
  *key = ScriptKeys[ScriptNext++];
  return true;
}

void RunInProcess(const std::vector<Key> &keys) {
  ScriptKeys = keys;
  ScriptNext = 0;
  CapturedOnce = false;
  ResetRun(BuiltInDesign());
  AttachView(ConsoleView{RingNoBell, NextScriptKey});
  RunProgram();
}

// Keys as the in-process program reads them, from what a terminal sends
// (only the normal arrow sequences are needed here).
std::vector<Key> KeysOf(const std::string &text) {
  std::vector<Key> keys;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\x1b[") == 0 && i + 2 < text.size()) {
      const char *arrows = "ABCD";
      const uint8_t scans[] = {ScanUp, ScanDown, ScanRight, ScanLeft};
      keys.push_back(Key{0, scans[std::strchr(arrows, text[i + 2]) - arrows]});
      i += 2;
    } else {
      keys.push_back(Key{static_cast<uint8_t>(text[i]), 0});
    }
  }
  return keys;
}

// What a change between two screens costs at the least on xterm-256color: each
// run of changed cells one cursor move, one attribute switch wherever the
// visible attribute changes, and the characters.
struct ScreenChange {
  int Cells;
  size_t IdealBytes;
};

ScreenChange CompareScreens(const Cell (&was)[ScreenRows][ScreenColumns],
                            const Cell (&now)[ScreenRows][ScreenColumns]) {
  const size_t Normal = 6, OneBit = 4; // sgr0 is ESC ( B ESC [ m; bold and rev ESC [ 1 m, ESC [ 7 m
  ScreenChange change{0, 0};
  int pen = -1; // the attribute in force: -1 not known yet
  for (int row = 0; row < ScreenRows; ++row) {
    bool inRun = false;
    for (int column = 0; column < ScreenColumns; ++column) {
      if (!LooksDifferent(was[row][column], now[row][column])) {
        inRun = false;
        continue;
      }
      ++change.Cells;
      if (!inRun) {
        char move[32];
        change.IdealBytes += static_cast<size_t>(
            std::snprintf(move, sizeof move, "\x1b[%d;%dH", row + 1, column + 1));
        inRun = true;
      }
      const Cell &cell = now[row][column];
      int bold = cell.Attribute & 0x08, reverse = cell.Attribute & 0x70;
      bool fits =
          pen >= 0 && (IsPlainBlank(cell) ? (pen & 0x70) == 0
                                          : ((pen & 0x08) == bold && (pen & 0x70) == reverse));
      if (!fits) {
        bool adding = pen >= 0 && ((pen & 0x08) == 0 || bold) && ((pen & 0x70) == 0 || reverse) &&
                      !IsPlainBlank(cell);
        int target = IsPlainBlank(cell) ? 0 : bold | reverse;
        change.IdealBytes += adding ? 0 : Normal;
        if ((target & 0x08) != 0 && (!adding || (pen & 0x08) == 0)) change.IdealBytes += OneBit;
        if ((target & 0x70) != 0 && (!adding || (pen & 0x70) == 0)) change.IdealBytes += OneBit;
        pen = target;
      }
      change.IdealBytes += 1;
    }
  }
  return change;
}

ScreenChange ChangeBetween(const std::string &before, const std::string &after) {
  RunInProcess(KeysOf(before));
  Cell first[ScreenRows][ScreenColumns];
  std::memcpy(first, Captured, sizeof first);
  RunInProcess(KeysOf(after));
  return CompareScreens(first, Captured);
}

void MeasureRedraws() {
  std::printf("Bytes sent to the terminal (xterm-256color, 80x25)\n");
  auto start = Clock::now();
  PtySession session = Spawn();
  bool started = ReadUntilSeen(session, "R A Z U R U R I", 5000);
  double startMs = MillisecondsSince(start);
  size_t titleBytes = session.Output.size() + ReadUntilQuiet(session);
  std::printf("  start to first title screen: %.1f ms%s\n", startMs, started ? "" : " (not seen)");
  std::printf("  title screen, first full screen: %zu bytes\n", titleBytes);
  const struct {
    const char *Mode;
    const char *Choose;
  } modes[] = {{"G", "g"}, {"S", "s77\r87\r"}, {"C", "c77\r87\r"}};
  for (const auto &mode : modes) {
    Send(session, mode.Choose);
    ReadUntilQuiet(session);
    Send(session, "\x0c"); // Ctrl-L: the whole terminal repainted
    size_t full = ReadUntilQuiet(session);
    const struct {
      const char *What;
      const char *Keys;
      const char *Undo;
    } changes[] = {{"one sprocket, 17 to 18", "\x1b[C\x1b[B\x1b[B18", "17\x1b[D\x1b[A\x1b[A"},
                   {"the largest chainring, 52 to 48", "48", "52"}};
    for (const auto &change : changes) {
      Send(session, change.Keys);
      size_t redraw = ReadUntilQuiet(session);
      ScreenChange ideal = ChangeBetween(mode.Choose, std::string(mode.Choose) + change.Keys);
      std::printf(
          "  mode %s: %s: %zu bytes (%.0f%% of a full repaint of %zu) for %d cells that look"
          " different; an ideal diff takes %zu bytes: %.2f times that\n",
          mode.Mode, change.What, redraw,
          100.0 * static_cast<double>(redraw) / static_cast<double>(full), full, ideal.Cells,
          ideal.IdealBytes, static_cast<double>(redraw) / static_cast<double>(ideal.IdealBytes));
      Send(session, change.Undo);
      ReadUntilQuiet(session);
    }
    Send(session, "\x1b");
    ReadUntilQuiet(session);
  }
  Send(session, "g");
  ReadUntilQuiet(session);
  std::string burst;
  for (int i = 0; i < 10000 / 6; ++i) burst += "\x1b[B27\x1b[A52"; // Down, 27, Up, 52: six keys
  burst += "\x1b[B\x1b[A\x1b[B\x1b[A";
  size_t burstBytes = 0;
  double settleMs = WriteBurstAndSettle(session, burst, &burstBytes);
  std::printf(
      "  burst of 10000 keys (%zu bytes) written at once: settled after %.1f ms, %zu bytes sent\n",
      burst.size(), settleMs, burstBytes);
  // Refused keys in a burst: each rings its bell alone, the screen goes out once.
  Send(session, "\x1b");
  ReadUntilQuiet(session);
  Send(session, "c77\r87\r");
  ReadUntilQuiet(session);
  std::string refused;
  for (int i = 0; i < 9996 / 6; ++i) refused += "48z52z";
  size_t refusedBytes = 0;
  double refusedMs = WriteBurstAndSettle(session, refused, &refusedBytes);
  std::printf("  burst of %zu keys in mode C, a third of them refused (48z52z...): settled after"
              " %.1f ms, %zu bytes sent (%zu bells)\n",
              refused.size(), refusedMs, refusedBytes, refused.size() / 3);
  long peak = QuitAndPeakKilobytes(session);
  std::printf("  peak resident memory: %ld KiB\n", peak);
}

// The same rides on a terminal type whose capabilities carry padding: the
// bytes of each, and how many of them are pad characters (NUL).
void MeasurePadding(const char *term) {
  PtySession session = Spawn(term);
  ReadUntilSeen(session, "R A Z U R U R I", 5000);
  struct Scenario {
    std::string Name;
    std::string Keys;
  };
  std::vector<Scenario> scenarios = {{"title screen", ""}};
  const struct {
    const char *Mode;
    const char *Choose;
  } modes[] = {{"G", "g"}, {"S", "s77\r87\r"}, {"C", "c77\r87\r"}};
  for (const auto &mode : modes) {
    std::string m = std::string("mode ") + mode.Mode + ": ";
    scenarios.push_back({m + "chosen", mode.Choose});
    scenarios.push_back({m + "Ctrl-L", "\x0c"});
    scenarios.push_back({m + "one sprocket 17 to 18", "\x1b[C\x1b[B\x1b[B18"});
    scenarios.push_back({m + "back to 17", "17\x1b[D\x1b[A\x1b[A"});
    scenarios.push_back({m + "back to the title menu", "\x1b"});
  }
  std::printf("Bytes sent to a %s terminal (80x25), pad characters among them\n", term);
  size_t total = 0, pads = 0, seen = 0;
  for (const Scenario &scenario : scenarios) {
    Send(session, scenario.Keys);
    ReadUntilQuiet(session);
    std::string sent = session.Output.substr(seen);
    seen = session.Output.size();
    size_t nuls = static_cast<size_t>(std::count(sent.begin(), sent.end(), '\0'));
    std::printf("  %s: %zu bytes, %zu of them pads\n", scenario.Name.c_str(), sent.size(), nuls);
    total += sent.size();
    pads += nuls;
  }
  std::printf("  all %zu: %zu bytes, %zu of them pads (%.2f times the bytes without)\n",
              scenarios.size(), total, pads,
              static_cast<double>(total) / static_cast<double>(total - pads));
  QuitAndPeakKilobytes(session);
}

void MeasureThroughput() {
  std::vector<Key> keys;
  const Key Up{0, ScanUp}, Down{0, ScanDown}, Left{0, ScanLeft}, Right{0, ScanRight};
  const std::vector<Key> editing = {Down,        Key{'2', 0}, Key{'7', 0}, Right,
                                    Key{'1', 0}, Key{'9', 0}, Up,          Left,
                                    Key{'4', 0}, Key{'4', 0}, Key{12, 0}};
  const char *choices[] = {"g", "s77\r87\r", "c77\r87\r"};
  for (int round = 0; keys.size() < 100000; ++round) {
    std::vector<Key> choose = KeysOf(choices[round % 3]);
    keys.insert(keys.end(), choose.begin(), choose.end());
    for (int i = 0; i < 20; ++i) keys.insert(keys.end(), editing.begin(), editing.end());
    keys.push_back(Key{KeyEscape, 0});
  }
  long keyCount = 0;
  for (const Key &key : keys) keyCount += key.Code == 0 ? 2 : 1; // a special key is two reads
  KeysRead = 0;
  auto start = Clock::now();
  RunInProcess(keys);
  double ms = MillisecondsSince(start);
  std::printf(
      "Whole program in-process: %zu keys (%ld reads) across all modes in %.1f ms: %.0f keys/s\n",
      keys.size(), keyCount, ms, static_cast<double>(keys.size()) / (ms / 1000));
}

// Mean wall-clock time of a whole process, run many times with its output and
// messages thrown away; `status` the exit status of the last run.
double MeanProcessMs(const std::vector<const char *> &command, int runs, int *status) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char *> argv;
  for (const char *word : command) argv.push_back(const_cast<char *>(word));
  argv.push_back(nullptr);
  auto start = Clock::now();
  for (int i = 0; i < runs; ++i) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
    int waited = 0;
    waitpid(pid, &waited, 0);
    *status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return MillisecondsSince(start) / runs;
}

void MeasureProcesses() {
  const int Runs = 300;
  int status = 0;
  double base = MeanProcessMs({"/bin/true"}, Runs, &status);
  std::printf("Whole process, mean of %d runs, output to /dev/null: true %.2f ms\n", Runs, base);
  const std::vector<const char *> commands[] = {
      {RAZURURI_EXECUTABLE, "--print=gear"},
      {RAZURURI_EXECUTABLE, "--print=cadence", "--color=always"},
      {RAZURURI_EXECUTABLE, "--table"},
      {RAZURURI_EXECUTABLE, "--table=csv", "--front=52,42,30", "--rear=11,12,13,15,17,19,21"},
      {RAZURURI_EXECUTABLE, "--steps"},
      // The most shift sequences to try: three chainrings and seven sprockets, twice.
      {RAZURURI_EXECUTABLE, "--steps", "--front=52,42,30", "--rear=11,12,13,15,17,19,21"},
      {RAZURURI_EXECUTABLE, "--front=52,42,30", "--rear=11,12,13,15,17,19,21", "--compare",
       "--rear=12,14,16,18,21,24,28"},
      // Today's widest drivetrains: a touring triple on 13 sprockets, a road
      // double on 12, each also against another cassette.
      {RAZURURI_EXECUTABLE, "--steps", "--front=48,36,26",
       "--rear=10,11,12,13,14,15,17,19,21,24,28,32,36"},
      {RAZURURI_EXECUTABLE, "--front=48,36,26", "--rear=10,11,12,13,14,15,17,19,21,24,28,32,36",
       "--compare", "--rear=11,12,13,14,15,16,17,19,21,24,28,32,36"},
      // The same triple on a derailleur 3 teeth short of it: slack gears the
      // shift sequence keeps off, and the chain and derailleur lines.
      {RAZURURI_EXECUTABLE, "--steps", "--front=48,36,26",
       "--rear=10,11,12,13,14,15,17,19,21,24,28,32,36", "--derailleur=45/36"},
      {RAZURURI_EXECUTABLE, "--steps", "--front=50,34",
       "--rear=11,12,13,14,15,16,17,19,21,24,27,30"},
      // Each gear's cadence up a hill on the touring triple.
      {RAZURURI_EXECUTABLE, "--steps", "--front=48,36,26",
       "--rear=10,11,12,13,14,15,17,19,21,24,28,32,36", "--climb=8"},
      {RAZURURI_EXECUTABLE, "--front=50,34", "--rear=11,12,13,14,15,16,17,19,21,24,27,30",
       "--compare", "--rear=11,12,13,14,15,17,19,21,24,27,30,34"},
      // Both charts of the widest design, 39 gears: within 3 ms of true.
      {RAZURURI_EXECUTABLE, "--chart", "--front=48,36,26",
       "--rear=10,11,12,13,14,15,17,19,21,24,28,32,36"},
      {RAZURURI_EXECUTABLE, "--chart=speed", "--front=48,36,26",
       "--rear=10,11,12,13,14,15,17,19,21,24,28,32,36"}};
  for (const auto &command : commands) {
    double ms = MeanProcessMs(command, Runs, &status);
    std::string shown;
    for (size_t i = 1; i < command.size(); ++i) shown += std::string(" ") + command[i];
    if (status != 0) shown += " (refused: exit status " + std::to_string(status) + ")";
    std::printf("  razururi%s: %.2f ms, %+.2f ms against true\n", shown.c_str(), ms, ms - base);
  }
}

// The gear ladder of a 3x7, whose shift sequence has the most runs to try.
void MeasureLadder() {
  BikeDesign triple = BuiltInDesign();
  const int16_t rings[] = {52, 42, 30}, sprockets[] = {11, 12, 13, 15, 17, 19, 21};
  for (int f = 0; f < FrontSlots; ++f) triple.FrontTeeth[f + 1] = rings[f];
  for (int r = 0; r < RearSlots; ++r) triple.RearTeeth[r + 1] = sprockets[r];
  triple.FrontCount = FrontSlots;
  triple.RearCount = RearSlots;
  const int Runs = 200;
  size_t gears = 0;
  auto start = Clock::now();
  Bicycle bike = BicycleOf(triple);
  for (int i = 0; i < Runs; ++i) {
    gears += BuildGearLadder(bike, DefaultChainstayMm, DefaultMaxAngleTenths).Gears.size();
  }
  std::printf("Gear ladder of a 3x7 with its shift sequence: %.3f ms each (%zu gears)\n",
              MillisecondsSince(start) / Runs, gears / Runs);
}

// The shift sequence search alone on a 3x13, built directly: no gear cross-chained,
// so that every run may be taken and every chainring change tried.
void MeasureShiftSearch() {
  const int64_t rings[] = {26, 36, 48};
  const int64_t sprockets[] = {10, 11, 12, 13, 14, 15, 17, 19, 21, 24, 28, 32, 36};
  ShiftChoices choices;
  std::vector<ShiftGear *> all;
  for (int64_t ring : rings) {
    choices.emplace_back();
    for (int64_t sprocket : sprockets)
      choices.back().push_back(ShiftGear{{ring, sprocket}, false, 0});
  }
  for (std::vector<ShiftGear> &gears : choices) {
    for (ShiftGear &gear : gears) all.push_back(&gear);
  }
  std::stable_sort(all.begin(), all.end(), [](const ShiftGear *a, const ShiftGear *b) {
    return RatioLess(a->Value, b->Value);
  });
  for (size_t i = 0; i < all.size(); ++i) all[i]->Id = static_cast<int>(i);
  const int Runs = 2000;
  size_t gears = 0;
  auto start = Clock::now();
  for (int i = 0; i < Runs; ++i) gears += FindShiftSequence(choices).size();
  std::printf("Shift sequence search alone on a 3x13: %.3f ms each (%zu gears in it)\n",
              MillisecondsSince(start) / Runs, gears / Runs);
}

} // namespace

int main() {
  MeasureRedraws();
  MeasurePadding("vt100");
  MeasureThroughput();
  MeasureLadder();
  MeasureShiftSearch();
  MeasureProcesses();
  return 0;
}
