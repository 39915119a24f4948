#include "console/terminal.h"

// Only the terminfo database is taken from curses: the program keeps its own
// screen and writes the changes itself, so that no write can hold up a signal.
#include <curses.h>
#include <term.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "console/key_decoder.h"

namespace {

// Every catchable signal whose default action ends the process.
constexpr int EndSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE};
constexpr int EndSignalCount = sizeof EndSignals / sizeof EndSignals[0];
constexpr int WaitForever = -1;
constexpr int DefaultEscapeDelayMs = 25;
constexpr int GiveBackWaitMs = 200; // how long teardown waits on a terminal that does not read

volatile sig_atomic_t CaughtSignal = 0;
volatile sig_atomic_t ResizePending = 0;
volatile sig_atomic_t SuspendPending = 0;
volatile sig_atomic_t ContinuePending = 0;

// What the terminal can do, from terminfo; absent ones are "".
struct Capabilities {
  std::string EnterScreen, LeaveScreen; // alternate screen
  std::string KeypadOn, KeypadOff;
  std::string CursorVisible;
  std::string Clear;
  std::string Normal, Bold, Reverse;
  const char *MoveCursor; // cup, with two parameters
  const char *Right;      // cuf, with a count
  const char *Column;     // hpa, with a column
  std::string RightOne, Down, Return;
  std::string MarginsOff, MarginsOn;
  bool AutoMargins;
  bool LateWrap; // xenl: the last column can be written without scrolling
  int Lines, Columns;
};

// Where the terminal's cursor is and what attribute it writes in, as far as known.
struct TerminalPen {
  bool PlaceKnown;
  int Row; // from 0
  int Column;
  bool AttributeKnown;
  uint8_t Attribute; // 7, 15, 112 or 120
};

struct TerminalState {
  bool Started;
  bool Ended; // no more keys: interrupt, signal or the terminal gone
  int ExitStatus;
  int EndSignal;   // the signal to end by once the terminal is given back, or 0
  bool JobControl; // SIGTSTP was not ignored at start
  bool Taken;      // modes set and alternate screen on
  int OutFd;       // the terminal, opened again without blocking
  bool OwnOutFd;
  Capabilities Caps;
  struct termios SavedModes;
  struct sigaction SavedActions[EndSignalCount];
  bool Handled[EndSignalCount]; // not ignored at start, so ours
  struct sigaction SavedWinch, SavedCont, SavedTstp;
  sigset_t SavedMask;
  sigset_t WaitMask; // the mask while waiting: our signals let through
  int EscapeDelayMs;
  KeyDecoder Decoder;
  unsigned char Input[4096];
  size_t InputHead;
  size_t InputTail;
  std::string Out;
  Cell Shown[ScreenRows][ScreenColumns];
  bool ShownValid;
  std::string ShownMessage; // the size message on the terminal, if that is what it shows
  TerminalPen Pen;
  bool TooSmall;
  int Lines;
  int Columns;
};

TerminalState Term;

void OnSignal(int signo) {
  if (signo == SIGWINCH) {
    ResizePending = 1;
  } else if (signo == SIGCONT) {
    ContinuePending = 1;
  } else if (signo == SIGTSTP) {
    SuspendPending = 1;
  } else {
    CaughtSignal = signo;
  }
}

void EndInput(int status, int signo = 0) {
  Term.Ended = true;
  Term.ExitStatus = status;
  if (Term.EndSignal == 0) Term.EndSignal = signo;
}

// ---- Output ---------------------------------------------------------------

std::string Capability(const char *name) {
  const char *value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char *>(-1)) return "";
  return value;
}

const char *ParameterCapability(const char *name) {
  const char *value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char *>(-1)) return nullptr;
  return value;
}

Capabilities ReadCapabilities() {
  Capabilities caps;
  caps.EnterScreen = Capability("smcup");
  caps.LeaveScreen = Capability("rmcup");
  caps.KeypadOn = Capability("smkx");
  caps.KeypadOff = Capability("rmkx");
  caps.CursorVisible = Capability("cnorm");
  caps.Clear = Capability("clear");
  caps.Normal = Capability("sgr0");
  caps.Bold = Capability("bold");
  caps.Reverse = Capability("rev");
  caps.MoveCursor = ParameterCapability("cup");
  caps.Right = ParameterCapability("cuf");
  caps.Column = ParameterCapability("hpa");
  caps.RightOne = Capability("cuf1");
  caps.Down = Capability("cud1");
  caps.Return = Capability("cr");
  caps.MarginsOff = Capability("rmam");
  caps.MarginsOn = Capability("smam");
  caps.AutoMargins = tigetflag("am") > 0;
  caps.LateWrap = tigetflag("xenl") > 0;
  caps.Lines = tigetnum("lines");
  caps.Columns = tigetnum("cols");
  return caps;
}

std::string WithParameters(const char *capability, int first, int second = 0) {
  if (capability == nullptr) return "";
  const char *text = tiparm(capability, first, second);
  return text != nullptr ? text : "";
}

// Writes what is queued. Waits while the terminal is not reading: for ever,
// unless a signal ends the run, or only limitMs. False when output was dropped.
bool Flush(int limitMs = WaitForever) {
  size_t sent = 0;
  int waited = 0;
  bool ok = true;
  while (sent < Term.Out.size()) {
    ssize_t count = write(Term.OutFd, Term.Out.data() + sent, Term.Out.size() - sent);
    if (count > 0) {
      sent += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      ok = false; // the terminal is gone
      break;
    }
    if (limitMs == WaitForever && CaughtSignal != 0) {
      ok = false;
      break;
    }
    if (limitMs != WaitForever && waited >= limitMs) {
      ok = false;
      break;
    }
    struct pollfd output = {Term.OutFd, POLLOUT, 0};
    struct timespec step = {0, 20 * 1000000L};
    // Our signals get in only here, so one cannot slip in between the check and the wait.
    ppoll(&output, 1, limitMs == WaitForever ? nullptr : &step, &Term.WaitMask);
    if (limitMs != WaitForever) waited += 20;
  }
  Term.Out.clear();
  return ok;
}

int AppendOutput(int c) {
  Term.Out += static_cast<char>(c);
  return c;
}

void Emit(const std::string &capability) {
  if (!capability.empty()) tputs(capability.c_str(), 1, AppendOutput);
}

// ---- Drawing --------------------------------------------------------------

uint8_t VisibleAttribute(uint8_t attribute) {
  return static_cast<uint8_t>(NormalAttribute | (attribute & IntensityBit) |
                              ((attribute & 0x70) != 0 ? ReverseAttribute : 0));
}

// Whether a rider would see a difference: a blank's intensity cannot be seen.
bool LooksDifferent(const Cell &shown, const Cell &wanted) {
  if (IsPlainBlank(shown) && IsPlainBlank(wanted)) return false;
  return shown.Char != wanted.Char ||
         VisibleAttribute(shown.Attribute) != VisibleAttribute(wanted.Attribute);
}

std::string AttributeSwitch(uint8_t to) {
  const TerminalPen &pen = Term.Pen;
  bool bold = (to & IntensityBit) != 0;
  bool reverse = (to & 0x70) != 0;
  bool adding = pen.AttributeKnown && ((pen.Attribute & IntensityBit) == 0 || bold) &&
                ((pen.Attribute & 0x70) == 0 || reverse);
  std::string text;
  if (!adding) text = Term.Caps.Normal;
  if (bold && (!adding || (pen.Attribute & IntensityBit) == 0)) text += Term.Caps.Bold;
  if (reverse && (!adding || (pen.Attribute & 0x70) == 0)) text += Term.Caps.Reverse;
  return text;
}

void SetPenAttribute(uint8_t attribute) {
  if (Term.Pen.AttributeKnown && Term.Pen.Attribute == attribute) return;
  Emit(AttributeSwitch(attribute));
  Term.Pen.AttributeKnown = true;
  Term.Pen.Attribute = attribute;
}

// Along a row with cuf1 or cuf, or back with cr and on; false when the terminal has neither.
bool HorizontalMove(int from, int to, std::string *text) {
  if (from == to) return true;
  if (to > from) {
    if (to == from + 1 && !Term.Caps.RightOne.empty()) {
      *text += Term.Caps.RightOne;
      return true;
    }
    if (Term.Caps.Right == nullptr) return false;
    *text += WithParameters(Term.Caps.Right, to - from);
    return true;
  }
  if (Term.Caps.Return.empty()) return false;
  *text += Term.Caps.Return;
  return HorizontalMove(0, to, text);
}

// The shortest way the terminal knows from the pen to (row, column).
std::string CursorMove(int row, int column) {
  std::string best = WithParameters(Term.Caps.MoveCursor, row, column);
  const TerminalPen &pen = Term.Pen;
  if (!pen.PlaceKnown) return best;
  auto consider = [&](const std::string &candidate) {
    if (candidate.size() < best.size()) best = candidate;
  };
  if (row == pen.Row) {
    std::string along;
    if (HorizontalMove(pen.Column, column, &along)) consider(along);
    if (Term.Caps.Column != nullptr) consider(WithParameters(Term.Caps.Column, column));
  } else if (row > pen.Row && row - pen.Row <= 3 && !Term.Caps.Down.empty()) {
    std::string down;
    for (int i = pen.Row; i < row; ++i) down += Term.Caps.Down;
    if (HorizontalMove(pen.Column, column, &down)) consider(down);
  }
  return best;
}

void MovePen(int row, int column) {
  if (Term.Pen.PlaceKnown && Term.Pen.Row == row && Term.Pen.Column == column) return;
  Emit(CursorMove(row, column));
  Term.Pen = TerminalPen{true, row, column, Term.Pen.AttributeKnown, Term.Pen.Attribute};
}

// A blank that is not reversed may take whatever intensity the pen has.
uint8_t AttributeToWrite(const Cell &cell) {
  if (IsPlainBlank(cell) && Term.Pen.AttributeKnown && (Term.Pen.Attribute & 0x70) == 0) {
    return Term.Pen.Attribute;
  }
  return VisibleAttribute(cell.Attribute);
}

// The bottom-right cell of a terminal that scrolls when it is written.
bool ScrollsWhenWritten(int row, int column) {
  return row == Term.Lines - 1 && column == Term.Columns - 1 && Term.Caps.AutoMargins &&
         !Term.Caps.LateWrap;
}

void WriteCell(int row, int column) {
  const Cell &cell = TheConsole.Cells[row][column];
  auto c = static_cast<unsigned char>(cell.Char);
  char glyph = (c >= 32 && c < 127) ? cell.Char : '?';
  uint8_t attribute = AttributeToWrite(cell);
  bool scrolls = ScrollsWhenWritten(row, column);
  if (scrolls && (Term.Caps.MarginsOff.empty() || Term.Caps.MarginsOn.empty())) {
    Term.Shown[row][column] = cell; // cannot be drawn; never tried again
    return;
  }
  SetPenAttribute(attribute);
  if (scrolls) Emit(Term.Caps.MarginsOff);
  Term.Out += glyph;
  if (scrolls) Emit(Term.Caps.MarginsOn);
  Term.Shown[row][column] = Cell{cell.Char, attribute};
  ++Term.Pen.Column;
  // In the last column a terminal may wrap or wait to: the place is not known.
  if (Term.Pen.Column >= Term.Columns) Term.Pen.PlaceKnown = false;
}

// Bytes it takes to write the unchanged cells [from, to) of a row with the pen as
// it is, or -1 when one of them needs another attribute.
int BridgeCost(int row, int from, int to) {
  if (!Term.Pen.AttributeKnown) return -1;
  for (int column = from; column < to; ++column) {
    const Cell &cell = TheConsole.Cells[row][column];
    if (ScrollsWhenWritten(row, column)) return -1;
    if (IsPlainBlank(cell) ? (Term.Pen.Attribute & 0x70) != 0
                           : VisibleAttribute(cell.Attribute) != Term.Pen.Attribute) {
      return -1;
    }
  }
  return to - from;
}

bool RowCellChanged(int row, int column) {
  return LooksDifferent(Term.Shown[row][column], TheConsole.Cells[row][column]);
}

void DrawRowChanges(int row) {
  int column = 0;
  while (column < ScreenColumns) {
    if (!RowCellChanged(row, column)) {
      ++column;
      continue;
    }
    MovePen(row, column);
    for (;;) {
      WriteCell(row, column++);
      if (column >= ScreenColumns) break;
      if (RowCellChanged(row, column)) continue;
      int next = column;
      while (next < ScreenColumns && !RowCellChanged(row, next)) ++next;
      if (next >= ScreenColumns) break;
      // Writing a short gap over again is cheaper than moving across it.
      int bridge = BridgeCost(row, column, next);
      if (bridge < 0 || !Term.Pen.PlaceKnown ||
          static_cast<size_t>(bridge) > CursorMove(row, next).size()) {
        break;
      }
      while (column < next) WriteCell(row, column++);
    }
  }
}

void StartFullRepaint() {
  Term.Pen = TerminalPen{};
  SetPenAttribute(NormalAttribute);
  if (!Term.Caps.Clear.empty()) {
    Emit(Term.Caps.Clear);
    Term.Pen.PlaceKnown = true;
    Term.Pen.Row = Term.Pen.Column = 0;
    for (auto &row : Term.Shown) {
      for (Cell &cell : row) cell = Cell{' ', NormalAttribute};
    }
  } else {
    for (auto &row : Term.Shown) {
      for (Cell &cell : row) cell = Cell{'\0', NormalAttribute}; // everything is written
    }
  }
  Term.ShownValid = true;
}

void ShowTooSmall() {
  char message[128];
  std::snprintf(message, sizeof message, "razururi needs a terminal of 80x25; this one is %dx%d.",
                Term.Columns, Term.Lines);
  if (!Term.ShownValid && Term.ShownMessage == message) return;
  Term.ShownMessage = message;
  Term.Pen = TerminalPen{};
  SetPenAttribute(NormalAttribute);
  Emit(Term.Caps.Clear);
  Emit(WithParameters(Term.Caps.MoveCursor, 0, 0));
  Term.Out.append(message, std::min(std::strlen(message), static_cast<size_t>(Term.Columns)));
  Term.Pen.PlaceKnown = false;
  Term.ShownValid = false;
  Flush();
}

void Present() {
  if (!Term.Started || !Term.Taken || Term.Ended) return;
  if (Term.TooSmall) {
    ShowTooSmall();
    return;
  }
  if (!Term.ShownValid) StartFullRepaint();
  Term.ShownMessage.clear();
  for (int row = 0; row < ScreenRows; ++row) DrawRowChanges(row);
  MovePen(TheConsole.CursorRow - 1, TheConsole.CursorColumn - 1);
  Flush();
}

// ---- Modes, size and signals ----------------------------------------------

void CheckSize() {
  struct winsize size = {};
  // Terminfo's size only when the terminal will not tell (term.h takes the plain names).
  int height = Term.Caps.Lines > 0 ? Term.Caps.Lines : ScreenRows;
  int width = Term.Caps.Columns > 0 ? Term.Caps.Columns : ScreenColumns;
  if (ioctl(Term.OutFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    height = size.ws_row;
    width = size.ws_col;
  }
  bool changed = height != Term.Lines || width != Term.Columns;
  Term.Lines = height;
  Term.Columns = width;
  Term.TooSmall = Term.Lines < ScreenRows || Term.Columns < ScreenColumns;
  if (changed) Term.ShownValid = false; // what the terminal kept of the screen is not known
}

void SetModes(const struct termios &modes) {
  // TCSANOW: waiting for output to drain could wait for ever on a stopped terminal.
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

// Raw keys, no echo, no output processing; the alternate screen, keypad mode, a visible cursor.
void TakeTerminal() {
  struct termios raw = Term.SavedModes;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  SetModes(raw);
  Emit(Term.Caps.EnterScreen);
  Emit(Term.Caps.KeypadOn);
  Emit(Term.Caps.CursorVisible);
  Term.Taken = true;
  Term.ShownValid = false;
  Term.ShownMessage.clear();
  CheckSize();
}

// The terminal as it was found: attributes, cursor, keypad, main screen, modes.
void GiveBackTerminal(int limitMs) {
  if (!Term.Taken) return;
  Term.Out.clear();
  Emit(Term.Caps.Normal);
  Emit(Term.Caps.CursorVisible);
  Emit(Term.Caps.KeypadOff);
  Emit(Term.Caps.LeaveScreen);
  Flush(limitMs);
  SetModes(Term.SavedModes);
  Term.Taken = false;
}

// Stops the process as Ctrl-Z does in a shell; on return the screen is taken again.
void Suspend() {
  GiveBackTerminal(GiveBackWaitMs);
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours;
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  kill(0, SIGTSTP); // the whole job stops, as with Ctrl-Z in cooked mode
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  // The continue is handled here; the SIGCONT it left pending would repaint twice.
  sigset_t cont;
  sigemptyset(&cont);
  sigaddset(&cont, SIGCONT);
  struct timespec none = {0, 0};
  while (sigtimedwait(&cont, nullptr, &none) == SIGCONT) {
  }
  ContinuePending = 0;
  SuspendPending = 0;
  TakeTerminal();
}

// Handles what a signal left; false when the run must end.
bool HandleSignals() {
  if (CaughtSignal != 0) {
    int signo = CaughtSignal;
    EndInput(128 + signo, signo);
    return false;
  }
  if (SuspendPending != 0) {
    SuspendPending = 0;
    Suspend();
  }
  if (ContinuePending != 0) {
    // Stopped from outside: the shell may have changed modes and screen meanwhile.
    ContinuePending = 0;
    TakeTerminal();
  }
  if (ResizePending != 0) {
    ResizePending = 0;
    CheckSize();
  }
  return true;
}

// ---- Input ----------------------------------------------------------------

// Reads more bytes into the empty buffer, waiting at most timeoutMs; WaitForever
// waits as long as it takes, with the view brought up to date first. Gives the
// bytes read, 0 on time-out, -1 once the run must end.
int ReadMore(int timeoutMs) {
  for (;;) {
    if (Term.Ended || !HandleSignals()) return -1;
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    // A first look without waiting lets pending signals in even under a flood of
    // keys; only a real wait shows the screen, so a burst is read straight through.
    struct timespec now = {0, 0};
    int ready = ppoll(&input, 1, &now, &Term.WaitMask);
    if (ready < 0) continue; // a signal: handled at the top
    if (ready == 0) {
      if (timeoutMs == WaitForever) {
        Present();
        if (CaughtSignal != 0 || SuspendPending != 0 || ContinuePending != 0 ||
            ResizePending != 0) {
          continue;
        }
      }
      struct timespec limit = {timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
      ready = ppoll(&input, 1, timeoutMs == WaitForever ? nullptr : &limit, &Term.WaitMask);
      if (ready == 0) return 0;
      if (ready < 0) continue;
    }
    ssize_t count = read(STDIN_FILENO, Term.Input, sizeof Term.Input);
    if (count > 0) {
      Term.InputHead = 0;
      Term.InputTail = static_cast<size_t>(count);
      return static_cast<int>(count);
    }
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      EndInput(1); // the terminal is gone
      return -1;
    }
  }
}

// What the terminal does with a key before the program sees it; true to pass it on.
bool TakeKey(Key key) {
  switch (RoleOf(key)) {
  case KeyRole::Interrupt: EndInput(128 + SIGINT, SIGINT); return false;
  case KeyRole::Suspend:
    if (Term.JobControl) {
      Suspend();
      return false;
    }
    break;
  case KeyRole::Ordinary: break;
  }
  if (Term.TooSmall) return false; // keys typed at the size message are dropped
  if (key.Code == KeyCtrlL) Term.ShownValid = false;
  return true;
}

bool TerminalNextKey(Key *key) {
  while (!Term.Ended) {
    DecodeResult result{};
    if (Term.InputHead < Term.InputTail) {
      result = DecodeKey(&Term.Decoder, Term.Input + Term.InputHead,
                         Term.InputTail - Term.InputHead, true);
      Term.InputHead += result.Used;
    } else {
      int count = ReadMore(DecoderIsIdle(Term.Decoder) ? WaitForever : Term.EscapeDelayMs);
      if (count < 0) break;
      // Nothing more within the delay: what came is a key by itself.
      if (count == 0) result = DecodeKey(&Term.Decoder, nullptr, 0, false);
    }
    if (result.HasKey && TakeKey(result.Key.Value)) {
      *key = result.Key.Value;
      return true;
    }
  }
  return false;
}

void TerminalShow(bool ringBell) {
  if (!Term.Started || !Term.Taken || Term.Ended) return;
  if (!ringBell) {
    Present();
    return;
  }
  // The bell alone: the screen goes out when the program waits for a key.
  Term.Out += '\a';
  Flush();
}

// ---- Start and end --------------------------------------------------------

void InstallSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0; // no SA_RESTART: a signal interrupts the wait
  sigset_t ours;
  sigemptyset(&ours);
  for (int i = 0; i < EndSignalCount; ++i) {
    sigaction(EndSignals[i], nullptr, &Term.SavedActions[i]);
    // A signal ignored at start (nohup, a script's trap) stays ignored.
    Term.Handled[i] = Term.SavedActions[i].sa_handler != SIG_IGN;
    if (!Term.Handled[i]) continue;
    sigaction(EndSignals[i], &action, nullptr);
    sigaddset(&ours, EndSignals[i]);
  }
  sigaction(SIGWINCH, &action, &Term.SavedWinch);
  sigaddset(&ours, SIGWINCH);
  sigaction(SIGCONT, &action, &Term.SavedCont);
  sigaddset(&ours, SIGCONT);
  sigaction(SIGTSTP, nullptr, &Term.SavedTstp);
  // The kernel drops a stop signal sent to the session leader's own process group
  // (nothing outside the session could continue it): there Ctrl-Z cannot suspend.
  Term.JobControl = Term.SavedTstp.sa_handler != SIG_IGN && getpgrp() != getsid(0);
  if (Term.JobControl) {
    sigaction(SIGTSTP, &action, nullptr);
    sigaddset(&ours, SIGTSTP);
  }
  // Blocked except while waiting, so no signal can slip in between a check and a wait.
  sigprocmask(SIG_BLOCK, &ours, &Term.SavedMask);
  Term.WaitMask = Term.SavedMask;
  for (int signo = 1; signo < NSIG; ++signo) {
    if (sigismember(&ours, signo) == 1) sigdelset(&Term.WaitMask, signo);
  }
}

void RestoreSignalHandlers() {
  for (int i = 0; i < EndSignalCount; ++i) {
    if (Term.Handled[i]) sigaction(EndSignals[i], &Term.SavedActions[i], nullptr);
  }
  sigaction(SIGWINCH, &Term.SavedWinch, nullptr);
  sigaction(SIGCONT, &Term.SavedCont, nullptr);
  sigaction(SIGTSTP, &Term.SavedTstp, nullptr);
  sigprocmask(SIG_SETMASK, &Term.SavedMask, nullptr);
}

bool Refuse(const std::string &why) {
  std::fprintf(stderr, "razururi: %s\n", why.c_str());
  return false;
}

// Why the terminal type cannot be used, or "" when it can place the cursor.
std::string TerminalTypeProblem(const char *term) {
  int error = 0;
  use_env(FALSE); // the size comes from the terminal, not from LINES and COLUMNS
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    return std::string("the terminal type '") + term + "' is unknown";
  }
  if (ParameterCapability("cup") == nullptr) {
    del_curterm(cur_term);
    return std::string("the terminal type '") + term + "' cannot move the cursor";
  }
  return "";
}

// ESCDELAY in milliseconds when it is a whole number from 0 to 10000, else 25.
int EscapeDelay() {
  const char *text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0' || std::strlen(text) > 5 ||
      std::strspn(text, "0123456789") != std::strlen(text)) {
    return DefaultEscapeDelayMs;
  }
  int value = std::atoi(text);
  return value <= 10000 ? value : DefaultEscapeDelayMs;
}

// The terminal opened a second time, so that writes to it need not block and
// the shell's own descriptor is left as it was.
int OpenOutput() {
  const char *name = ttyname(STDOUT_FILENO);
  int fd = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  struct stat opened = {}, given = {};
  if (fd >= 0 && fstat(fd, &opened) == 0 && fstat(STDOUT_FILENO, &given) == 0 &&
      opened.st_rdev == given.st_rdev) {
    Term.OwnOutFd = true;
    return fd;
  }
  if (fd >= 0) close(fd);
  Term.OwnOutFd = false;
  return STDOUT_FILENO;
}

} // namespace

bool StartTerminal() {
  if (Term.Started) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Refuse("standard input and output must be a terminal");
  }
  const char *term = std::getenv("TERM");
  if (term == nullptr || term[0] == '\0') {
    return Refuse("TERM is not set, so the terminal cannot be used");
  }
  std::string problem = TerminalTypeProblem(term);
  if (!problem.empty()) return Refuse(problem);
  if (tcgetattr(STDIN_FILENO, &Term.SavedModes) != 0) {
    del_curterm(cur_term);
    return Refuse("the terminal's modes cannot be read");
  }
  Term.Caps = ReadCapabilities();
  Term.OutFd = OpenOutput();
  // The modes are set on standard input's terminal. Should standard output be
  // another one, it may still turn a line feed into a new line: move without it.
  struct stat input = {}, output = {};
  if (fstat(STDIN_FILENO, &input) != 0 || fstat(STDOUT_FILENO, &output) != 0 ||
      input.st_rdev != output.st_rdev) {
    if (Term.Caps.Down == "\n") Term.Caps.Down.clear();
  }
  Term.EscapeDelayMs = EscapeDelay();
  CaughtSignal = ResizePending = SuspendPending = ContinuePending = 0;
  InstallSignalHandlers();
  Term.Started = true;
  Term.Ended = false;
  Term.ExitStatus = 0;
  Term.EndSignal = 0;
  ResetDecoder(&Term.Decoder);
  Term.InputHead = Term.InputTail = 0;
  Term.Out.clear();
  Term.Lines = Term.Columns = 0;
  TakeTerminal();
  return true;
}

ConsoleView TerminalView() { return ConsoleView{TerminalShow, TerminalNextKey}; }

int StopTerminal() {
  if (!Term.Started) return Term.ExitStatus;
  // A terminal without an alternate screen keeps the last screen: the cleared one.
  if (!Term.Ended) Present();
  Term.Started = false;
  GiveBackTerminal(Term.Ended ? GiveBackWaitMs : WaitForever);
  if (Term.OwnOutFd) close(Term.OutFd);
  Term.OutFd = STDOUT_FILENO;
  Term.OwnOutFd = false;
  del_curterm(cur_term);
  RestoreSignalHandlers();
  if (Term.EndSignal != 0) {
    // End by the signal itself, so that whoever started the program sees how it ended.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(Term.EndSignal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, Term.EndSignal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(Term.EndSignal);
  }
  return Term.ExitStatus;
}
