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
#include "console/screen_writer.h"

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

// What the terminal can do beyond drawing, from terminfo, padding worked out;
// absent ones are "".
struct Capabilities {
  std::string EnterScreen, LeaveScreen; // alternate screen
  std::string KeypadOn, KeypadOff;
  std::string CursorVisible;
  const char *MoveCursor; // cup, with two parameters, for the screen writer
  const char *Right;      // cuf, with a count
  const char *Column;     // hpa, with a column
  int Lines, Columns;     // terminfo's size, for when the terminal will not tell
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
  ScreenWriter Writer;
  std::string ShownMessage; // the size message on the terminal, if that is what it shows
  bool TooSmall;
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

// No more keys: ended by a signal (its number), or the terminal gone (0).
void EndInput(int signo) {
  Term.Ended = true;
  Term.ExitStatus = signo != 0 ? 128 + signo : 1;
  if (Term.EndSignal == 0) Term.EndSignal = signo;
}

// ---- Output ---------------------------------------------------------------

std::string *ExpandTarget;

int AppendExpanded(int c) {
  *ExpandTarget += static_cast<char>(c);
  return c;
}

// The bytes of a capability, with its padding as tputs works it out.
std::string Expanded(const char *capability) {
  std::string text;
  if (capability == nullptr) return text;
  ExpandTarget = &text;
  tputs(capability, 1, AppendExpanded);
  return text;
}

const char *RawCapability(const char *name) {
  const char *value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char *>(-1)) return nullptr;
  return value;
}

std::string Capability(const char *name) { return Expanded(RawCapability(name)); }

std::string MoveCursorTo(int row, int column) {
  return Expanded(tiparm(Term.Caps.MoveCursor, row, column));
}
std::string MoveRight(int count) { return Expanded(tiparm(Term.Caps.Right, count)); }
std::string MoveToColumn(int column) { return Expanded(tiparm(Term.Caps.Column, column)); }

Capabilities ReadCapabilities() {
  Capabilities caps;
  caps.EnterScreen = Capability("smcup");
  caps.LeaveScreen = Capability("rmcup");
  caps.KeypadOn = Capability("smkx");
  caps.KeypadOff = Capability("rmkx");
  caps.CursorVisible = Capability("cnorm");
  caps.MoveCursor = RawCapability("cup");
  caps.Right = RawCapability("cuf");
  caps.Column = RawCapability("hpa");
  caps.Lines = tigetnum("lines");
  caps.Columns = tigetnum("cols");
  return caps;
}

TerminalSequences ReadSequences(const Capabilities &caps) {
  TerminalSequences seq;
  seq.Clear = Capability("clear");
  seq.Normal = Capability("sgr0");
  seq.Bold = Capability("bold");
  seq.Reverse = Capability("rev");
  seq.RightOne = Capability("cuf1");
  seq.Down = Capability("cud1");
  seq.Return = Capability("cr");
  seq.MarginsOff = Capability("rmam");
  seq.MarginsOn = Capability("smam");
  seq.MoveCursor = MoveCursorTo;
  seq.Right = caps.Right != nullptr ? MoveRight : nullptr;
  seq.Column = caps.Column != nullptr ? MoveToColumn : nullptr;
  seq.AutoMargins = tigetflag("am") > 0;
  seq.LateWrap = tigetflag("xenl") > 0;
  return seq;
}

// Writes what is queued. Waits while the terminal is not reading: for ever,
// unless a signal ends the run, or only limitMs; then what is left is dropped.
void Flush(int limitMs = WaitForever) {
  size_t sent = 0;
  int waited = 0;
  while (sent < Term.Out.size()) {
    ssize_t count = write(Term.OutFd, Term.Out.data() + sent, Term.Out.size() - sent);
    if (count > 0) {
      sent += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    bool full = count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (!full) break; // the terminal is gone; reading finds that out
    if (limitMs == WaitForever ? CaughtSignal != 0 : waited >= limitMs) break;
    struct pollfd output = {Term.OutFd, POLLOUT, 0};
    struct timespec step = {0, 20 * 1000000L};
    // Our signals get in only here, so one cannot slip in between the check and the wait.
    ppoll(&output, 1, limitMs == WaitForever ? nullptr : &step, &Term.WaitMask);
    if (limitMs != WaitForever) waited += 20;
  }
  Term.Out.clear();
}

void Emit(const std::string &sequence) { Term.Out += sequence; }

// ---- Drawing --------------------------------------------------------------

void ShowTooSmall() {
  char message[128];
  std::snprintf(message, sizeof message, "razururi needs a terminal of 80x25; this one is %dx%d.",
                Term.Writer.Columns, Term.Writer.Lines);
  if (!Term.Writer.ShownValid && Term.ShownMessage == message) return;
  Term.ShownMessage = message;
  const TerminalSequences &seq = Term.Writer.Sequences;
  Emit(seq.Normal + seq.Clear + seq.MoveCursor(0, 0));
  Term.Out.append(message,
                  std::min(std::strlen(message), static_cast<size_t>(Term.Writer.Columns)));
  ForgetShownScreen(&Term.Writer);
  Flush();
}

void Present() {
  if (!Term.Started || !Term.Taken || Term.Ended) return;
  if (Term.TooSmall) {
    ShowTooSmall();
    return;
  }
  Term.ShownMessage.clear();
  WriteScreenChanges(&Term.Writer, TheConsole.Cells, TheConsole.CursorColumn, TheConsole.CursorRow,
                     &Term.Out);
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
  bool changed = height != Term.Writer.Lines || width != Term.Writer.Columns;
  Term.Writer.Lines = height;
  Term.Writer.Columns = width;
  Term.TooSmall = height < ScreenRows || width < ScreenColumns;
  if (changed) ForgetShownScreen(&Term.Writer); // what the terminal kept of it is not known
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
  ForgetShownScreen(&Term.Writer);
  Term.ShownMessage.clear();
  CheckSize();
}

// The terminal as it was found: attributes, cursor, keypad, main screen, modes.
void GiveBackTerminal(int limitMs) {
  if (!Term.Taken) return;
  Term.Out.clear();
  Emit(Term.Writer.Sequences.Normal);
  Emit(Term.Caps.CursorVisible);
  Emit(Term.Caps.KeypadOff);
  Emit(Term.Caps.LeaveScreen);
  Flush(limitMs);
  SetModes(Term.SavedModes);
  Term.Taken = false;
}

// Gives a signal its default action and lets it through; the action it had goes in *saved.
void LetThroughWithDefaultAction(int signo, struct sigaction *saved) {
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signo, &fallback, saved);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signo);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

// Stops the process as Ctrl-Z does in a shell; on return the screen is taken again.
void Suspend() {
  GiveBackTerminal(GiveBackWaitMs);
  struct sigaction ours;
  LetThroughWithDefaultAction(SIGTSTP, &ours);
  kill(0, SIGTSTP); // the whole job stops, as with Ctrl-Z in cooked mode
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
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
    EndInput(signo);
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
      EndInput(0); // the terminal is gone
      return -1;
    }
  }
}

// What the terminal does with a key before the program sees it; true to pass it on.
bool TakeKey(Key key) {
  switch (RoleOf(key)) {
  case KeyRole::Interrupt: EndInput(SIGINT); return false;
  case KeyRole::Suspend:
    if (Term.JobControl) {
      Suspend();
      return false;
    }
    break;
  case KeyRole::Ordinary: break;
  }
  if (Term.TooSmall) return false; // keys typed at the size message are dropped
  if (key.Code == KeyCtrlL) ForgetShownScreen(&Term.Writer);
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
  if (RawCapability("cup") == nullptr) {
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

bool SameDevice(int first, int second) {
  struct stat a = {}, b = {};
  return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_rdev == b.st_rdev;
}

// The terminal opened a second time, so that writes to it need not block and
// the shell's own descriptor is left as it was.
int OpenOutput() {
  const char *name = ttyname(STDOUT_FILENO);
  int fd = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (fd >= 0 && SameDevice(fd, STDOUT_FILENO)) {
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
  TerminalSequences sequences = ReadSequences(Term.Caps);
  Term.OutFd = OpenOutput();
  // The modes are set on standard input's terminal. Should standard output be
  // another one, it may still turn a line feed into a new line: move without it.
  if (!SameDevice(STDIN_FILENO, STDOUT_FILENO) && sequences.Down == "\n") sequences.Down.clear();
  StartScreenWriter(&Term.Writer, sequences, ScreenRows, ScreenColumns);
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
    LetThroughWithDefaultAction(Term.EndSignal, nullptr);
    raise(Term.EndSignal);
  }
  return Term.ExitStatus;
}
