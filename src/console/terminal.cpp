#include "console/terminal.h"

#include <curses.h>
#include <term.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int EndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int WaitForever = -1;
constexpr int TimedOut = -2;
constexpr int InputGone = -1;

volatile sig_atomic_t CaughtSignal = 0;
volatile sig_atomic_t ResizePending = 0;

struct TerminalState {
  bool Started;
  bool Ended; // no more keys: interrupt, signal or the terminal gone
  int ExitStatus;
  SCREEN *Screen;
  struct sigaction SavedActions[5]; // EndSignals, then SIGWINCH
  struct sigaction SavedTstp;
  sigset_t SavedMask;
  sigset_t WaitMask; // the mask while waiting: our signals let through
  unsigned char Input[4096];
  size_t InputHead;
  size_t InputTail;
  Cell Shown[ScreenRows][ScreenColumns];
  bool ShownValid;
  bool RepaintAll;
  bool TooSmall;
  int Lines;
  int Columns;
};

TerminalState Term;

void OnSignal(int signo) {
  if (signo == SIGWINCH) {
    ResizePending = 1;
  } else {
    CaughtSignal = signo;
  }
}

void EndInput(int status) {
  Term.Ended = true;
  Term.ExitStatus = status;
}

chtype CursesAttribute(uint8_t attribute) {
  chtype result = A_NORMAL;
  if ((attribute & 0x70) != 0) result |= A_REVERSE;
  if ((attribute & IntensityBit) != 0) result |= A_BOLD;
  return result;
}

bool IsPlainBlank(const Cell &cell) { return cell.Char == ' ' && (cell.Attribute & 0x70) == 0; }

void ShowTooSmall() {
  char message[128];
  std::snprintf(message, sizeof message, "razururi needs a terminal of 80x25; this one is %dx%d.",
                Term.Columns, Term.Lines);
  erase();
  mvaddnstr(0, 0, message, Term.Columns);
  refresh();
  Term.ShownValid = false;
}

void Present() {
  if (!Term.Started) return;
  if (Term.TooSmall) {
    ShowTooSmall();
    return;
  }
  for (int row = 0; row < ScreenRows; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      const Cell &cell = TheConsole.Cells[row][column];
      Cell &shown = Term.Shown[row][column];
      if (Term.ShownValid && shown.Char == cell.Char &&
          (shown.Attribute == cell.Attribute || (IsPlainBlank(shown) && IsPlainBlank(cell)))) {
        continue; // the intensity of a blank cannot be seen, so it is not worth sending
      }
      auto c = static_cast<unsigned char>(cell.Char);
      chtype glyph = (c >= 32 && c < 127) ? c : '?';
      // Curses reports the bottom-right cell as an error, though it draws it.
      mvaddch(row, column, glyph | CursesAttribute(cell.Attribute));
      shown = cell;
    }
  }
  Term.ShownValid = true;
  move(TheConsole.CursorRow - 1, TheConsole.CursorColumn - 1);
  if (Term.RepaintAll) {
    clearok(curscr, TRUE);
    Term.RepaintAll = false;
  }
  refresh();
}

void CheckSize() {
  struct winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != Term.Lines || size.ws_col != Term.Columns)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  getmaxyx(stdscr, Term.Lines, Term.Columns);
  bool wasTooSmall = Term.TooSmall;
  Term.TooSmall = Term.Lines < ScreenRows || Term.Columns < ScreenColumns;
  if (wasTooSmall && !Term.TooSmall) {
    erase();
    Term.ShownValid = false;
  }
}

// Handles what a signal left; false when the run must end.
bool HandleSignals() {
  if (CaughtSignal != 0) {
    int signo = CaughtSignal;
    EndInput(signo == SIGINT ? 130 : 128 + signo);
    return false;
  }
  if (ResizePending != 0) {
    ResizePending = 0;
    CheckSize();
    Present();
  }
  return true;
}

// Looks at the next byte from the terminal without taking it, waiting at most
// timeoutMs; WaitForever waits as long as it takes, with the view brought up to
// date first. Gives TimedOut, or InputGone once the run must end.
int PeekByte(int timeoutMs) {
  while (Term.InputHead == Term.InputTail) {
    if (Term.Ended || !HandleSignals()) return InputGone;
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    // A first look without waiting lets pending signals in even under a flood of
    // keys; only a real wait shows the screen, so a burst is read straight through.
    struct timespec now = {0, 0};
    int ready = ppoll(&input, 1, &now, &Term.WaitMask);
    if (ready < 0) continue; // a signal: handled at the top
    if (ready == 0) {
      if (timeoutMs == WaitForever) Present();
      struct timespec limit = {timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
      ready = ppoll(&input, 1, timeoutMs == WaitForever ? nullptr : &limit, &Term.WaitMask);
      if (ready == 0) return TimedOut;
      if (ready < 0) continue;
    }
    ssize_t count = read(STDIN_FILENO, Term.Input, sizeof Term.Input);
    if (count > 0) {
      Term.InputHead = 0;
      Term.InputTail = static_cast<size_t>(count);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      EndInput(1); // the terminal is gone
      return InputGone;
    }
  }
  return Term.Input[Term.InputHead];
}

void TakeByte() { ++Term.InputHead; }

Key CharacterKey(int code) { return Key{static_cast<uint8_t>(code), 0}; }
Key SpecialKey(int scan) { return Key{0, static_cast<uint8_t>(scan)}; }

// The final letter both ESC [ and ESC O use for cursor keys, Home, End and F1 to F4.
Key LetterKey(int final) {
  switch (final) {
  case 'A': return SpecialKey(ScanUp);
  case 'B': return SpecialKey(ScanDown);
  case 'C': return SpecialKey(ScanRight);
  case 'D': return SpecialKey(ScanLeft);
  case 'H': return SpecialKey(ScanHome);
  case 'F': return SpecialKey(ScanEnd);
  case 'P':
  case 'Q':
  case 'R':
  case 'S': return SpecialKey(ScanF1 + final - 'P');
  default: return SpecialKey(ScanUnknown);
  }
}

// ESC [ params final: the normal forms of xterm-like terminals and the Linux console.
Key CsiKey(const char *params, bool intermediates, int final) {
  if (intermediates) return SpecialKey(ScanUnknown);
  if (params[0] == '\0') return LetterKey(final);
  if (final != '~' || std::strspn(params, "0123456789") != std::strlen(params)) {
    return SpecialKey(ScanUnknown); // modifiers (;), private forms (?) and the like
  }
  long number = std::strtol(params, nullptr, 10); // at most 15 digits: no overflow
  switch (number) {
  case 1:
  case 7: return SpecialKey(ScanHome);
  case 2: return SpecialKey(ScanInsert);
  case 3: return SpecialKey(ScanDelete);
  case 4:
  case 8: return SpecialKey(ScanEnd);
  case 5: return SpecialKey(ScanPageUp);
  case 6: return SpecialKey(ScanPageDown);
  case 11:
  case 12:
  case 13:
  case 14:
  case 15: return SpecialKey(static_cast<int>(ScanF1 + number - 11));
  case 17:
  case 18:
  case 19:
  case 20:
  case 21: return SpecialKey(static_cast<int>(ScanF1 + 5 + number - 17));
  default: return SpecialKey(ScanUnknown);
  }
}

// ESC O final: the application forms, keypad included.
Key Ss3Key(int final) {
  if (final == 'M') return CharacterKey(KeyEnter);
  if (final >= 'p' && final <= 'y') return CharacterKey('0' + final - 'p');
  static const char KeypadKeys[][2] = {{'j', '*'}, {'k', '+'}, {'m', '-'},
                                       {'n', '.'}, {'o', '/'}, {'X', '='}};
  for (const auto &pair : KeypadKeys) {
    if (final == pair[0]) return CharacterKey(pair[1]);
  }
  return LetterKey(final);
}

Key ReadCsi(int delay) {
  int next = PeekByte(delay);
  if (next == '[') { // the Linux console's F1 to F5: ESC [ [ A to E
    TakeByte();
    next = PeekByte(delay);
    if (next < 'A' || next > 'E') return SpecialKey(ScanUnknown);
    TakeByte();
    return SpecialKey(ScanF1 + next - 'A');
  }
  char params[16] = {};
  size_t length = 0;
  bool intermediates = false;
  for (int taken = 0; taken < 64; ++taken) {
    next = PeekByte(delay);
    if (next < 0x20 || next > 0x7E) break; // cut short: what came is one unknown key
    TakeByte();
    if (next >= 0x40) return CsiKey(params, intermediates, next);
    if (next < 0x30) {
      intermediates = true;
    } else if (length + 1 < sizeof params) {
      params[length++] = static_cast<char>(next);
    } else {
      intermediates = true; // too long to be a key we know
    }
  }
  return SpecialKey(ScanUnknown);
}

// The key an ESC begins, its other bytes already behind it.
Key ReadSequence(int first, int delay) {
  if (first == '[') return ReadCsi(delay);
  if (first == 'O') {
    int final = PeekByte(delay);
    if (final < 0x20 || final > 0x7E) return SpecialKey(ScanUnknown);
    TakeByte();
    return Ss3Key(final);
  }
  return SpecialKey(ScanUnknown); // Alt with a key
}

// After ESC: Escape itself when nothing follows in time, else one special key,
// known or not, whose bytes are all taken.
Key ReadEscape() {
  int delay = get_escdelay();
  int next = PeekByte(delay);
  if (next == TimedOut || next == InputGone) return CharacterKey(KeyEscape);
  // Alt with a special key doubles the ESC; it is still one key, and unknown.
  bool doubled = false;
  for (; next == 27; next = PeekByte(delay)) {
    TakeByte();
    doubled = true;
  }
  if (next < 0) return SpecialKey(ScanUnknown);
  TakeByte();
  Key key = ReadSequence(next, delay);
  return doubled ? SpecialKey(ScanUnknown) : key;
}

void TerminalShow(bool ringBell) {
  if (!Term.Started || Term.Ended) return;
  Present();
  if (ringBell) {
    // The bell itself, never a flash in its place.
    ssize_t written = write(STDOUT_FILENO, "\a", 1);
    (void)written;
  }
}

bool TerminalNextKey(Key *key) {
  for (;;) {
    int byte = PeekByte(WaitForever);
    if (byte < 0) return false;
    TakeByte();
    if (byte == KeyCtrlC) {
      EndInput(130);
      return false;
    }
    if (Term.TooSmall) continue; // keys typed at the size message are dropped
    switch (byte) {
    case 27:
      *key = ReadEscape();
      if (Term.Ended) return false;
      return true;
    case 10:
    case 13: *key = CharacterKey(KeyEnter); return true;
    case 8:
    case 127: *key = CharacterKey(KeyBackspace); return true;
    case KeyCtrlL:
      Term.RepaintAll = true;
      *key = CharacterKey(KeyCtrlL);
      return true;
    default: *key = CharacterKey(byte); return true;
    }
  }
}

void InstallSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0; // no SA_RESTART: a signal interrupts the wait
  sigset_t ours;
  sigemptyset(&ours);
  int index = 0;
  for (int signo : EndSignals) {
    sigaction(signo, &action, &Term.SavedActions[index++]);
    sigaddset(&ours, signo);
  }
  sigaction(SIGWINCH, &action, &Term.SavedActions[index]);
  sigaddset(&ours, SIGWINCH);
  // Ctrl-Z is a key in raw mode; a stop signal must not run curses' own handler.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTSTP, &ignore, &Term.SavedTstp);
  // Blocked except while waiting, so no signal can slip in between a check and a wait.
  sigprocmask(SIG_BLOCK, &ours, &Term.SavedMask);
  Term.WaitMask = Term.SavedMask;
  for (int signo : EndSignals) sigdelset(&Term.WaitMask, signo);
  sigdelset(&Term.WaitMask, SIGWINCH);
}

void RestoreSignalHandlers() {
  int index = 0;
  for (int signo : EndSignals) sigaction(signo, &Term.SavedActions[index++], nullptr);
  sigaction(SIGWINCH, &Term.SavedActions[index], nullptr);
  sigaction(SIGTSTP, &Term.SavedTstp, nullptr);
  sigprocmask(SIG_SETMASK, &Term.SavedMask, nullptr);
}

bool Refuse(const std::string &why) {
  std::fprintf(stderr, "razururi: %s\n", why.c_str());
  return false;
}

// Why curses cannot use the terminal type, or "" when it can and can place the cursor.
std::string TerminalTypeProblem(const char *term) {
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    return std::string("the terminal type '") + term + "' is unknown";
  }
  const char *moveCursor = tigetstr("cup");
  bool canMove = moveCursor != nullptr && moveCursor != reinterpret_cast<char *>(-1);
  del_curterm(cur_term);
  return canMove ? "" : std::string("the terminal type '") + term + "' cannot move the cursor";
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
  CaughtSignal = 0;
  ResizePending = 0;
  InstallSignalHandlers();
  Term.Screen = newterm(term, stdout, stdin);
  if (Term.Screen == nullptr) {
    RestoreSignalHandlers();
    return Refuse(std::string("the terminal type '") + term + "' cannot be used");
  }
  set_term(Term.Screen);
  Term.Started = true;
  Term.Ended = false;
  Term.ExitStatus = 0;
  Term.InputHead = Term.InputTail = 0;
  Term.ShownValid = false;
  Term.RepaintAll = false;
  Term.TooSmall = false;
  Term.Lines = Term.Columns = 0;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  curs_set(1);
  // The default second makes Escape, the main key here, feel broken.
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  CheckSize();
  return true;
}

ConsoleView TerminalView() { return ConsoleView{TerminalShow, TerminalNextKey}; }

int StopTerminal() {
  if (!Term.Started) return Term.ExitStatus;
  // A terminal without an alternate screen keeps the last screen: the cleared one.
  if (!Term.Ended) Present();
  Term.Started = false;
  endwin();
  delscreen(Term.Screen);
  Term.Screen = nullptr;
  RestoreSignalHandlers();
  return Term.ExitStatus;
}
