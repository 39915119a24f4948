#include "console/terminal.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

#include "console/job_control.h"
#include "console/key_decoder.h"
#include "console/screen_writer.h"
#include "console/terminfo.h"
#include "console/tty.h"
#include "model/message_text.h"

namespace {

constexpr int WaitForever = -1;
// Row 25 holds nothing in ordinary use, so 24 rows are enough.
constexpr int LeastRows = ScreenRows - 1;
constexpr int DefaultEscapeDelayMs = 25;
constexpr int GiveBackWaitMs = 200; // how long giving back waits on a terminal that does not read
// How often a wait without a wake descriptor looks at the signals.
constexpr int UnwokenSliceMs = 100;

struct TerminalState {
  bool Started;
  bool Ended; // no more keys: interrupt, signal or the terminal gone
  int ExitStatus;
  int EndSignal; // the signal to end by once the terminal is given back, or 0
  bool Taken;    // modes set and alternate screen on
  TerminalType Type;
  std::string GiveBack; // what puts the screen back as it was found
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

// No more keys: ended by a signal (its number), or the terminal gone (0).
void EndInput(int signo) {
  Term.Ended = true;
  Term.ExitStatus = signo != 0 ? 128 + signo : 1;
  if (Term.EndSignal == 0) Term.EndSignal = signo;
}

// The terminal is gone or no longer this job's: nothing more goes to it.
// Gone while no other job holds it is a hang-up, which ends the run as SIGHUP
// does: the kernel sends that only to the session leader, and may send it late.
void LoseTerminal() {
  bool hungUp = HolderOfTty() != TtyHolder::OtherJob;
  LoseTty();
  Term.Out.clear();
  int signo = EndingSignal();
  if (signo == 0 && hungUp && EndsTheRun(SIGHUP)) signo = SIGHUP;
  EndInput(signo);
}

long MillisecondsNow() {
  struct timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits on the terminal until it is ready, a signal comes or timeoutMs passes.
// Without a wake descriptor a signal could come just before the wait, so the
// wait goes in slices with a look at the signals between them.
TtyResult Wait(bool forOutput, int timeoutMs) {
  if (WakeFd() != -1 || timeoutMs == 0) return WaitForTty(forOutput, WakeFd(), timeoutMs);
  long deadline = MillisecondsNow() + timeoutMs;
  for (;;) {
    long left = timeoutMs == WaitForever ? UnwokenSliceMs : deadline - MillisecondsNow();
    if (left <= 0) return TtyResult::TimedOut;
    TtyResult result =
        WaitForTty(forOutput, -1, static_cast<int>(std::min<long>(left, UnwokenSliceMs)));
    if (result != TtyResult::TimedOut) return result;
    if (SignalsWaiting()) return TtyResult::Woken;
  }
}

// A signal that must not wait for the terminal to read.
bool UrgentSignal() { return EndingSignal() != 0 || SuspendRequested(); }

// ---- Output ---------------------------------------------------------------

// Writes what is queued. Waits while the terminal is not reading: for ever,
// unless a signal ends or stops the run, or only limitMs; then what is left is
// dropped. Whether it all went.
bool Flush(int limitMs = WaitForever) {
  size_t sent = 0;
  long deadline = MillisecondsNow() + limitMs;
  for (;;) {
    TtyResult result = WriteToTty(Term.Out.data(), Term.Out.size(), &sent);
    if (result == TtyResult::Gone) LoseTerminal();
    if (result != TtyResult::Full) break;
    ClearWakes();
    if (limitMs == WaitForever ? UrgentSignal() : MillisecondsNow() >= deadline) break;
    Wait(true,
         limitMs == WaitForever ? WaitForever : static_cast<int>(deadline - MillisecondsNow()));
  }
  bool all = sent == Term.Out.size();
  Term.Out.clear();
  return all;
}

void Emit(const std::string &sequence) { Term.Out += sequence; }

// ---- Drawing --------------------------------------------------------------

// The size message, broken at spaces into rows that stay off the last column
// (writing there may wrap or scroll); a word longer than a row is cut.
void ShowTooSmall() {
  char message[160];
  std::snprintf(message, sizeof message,
                "razururi needs a terminal of at least %dx%d; this one is %dx%d. Enlarge the "
                "window, or press Esc to quit.",
                ScreenColumns, LeastRows, Term.Writer.Columns, Term.Writer.Lines);
  if (!Term.Writer.ShownValid && Term.ShownMessage == message) return;
  Term.ShownMessage = message;
  const TerminalSequences &seq = Term.Writer.Sequences;
  Emit(seq.Normal + seq.Clear);
  size_t width = static_cast<size_t>(std::max(1, Term.Writer.Columns - 1));
  std::string rest = message;
  for (int row = 0; row < Term.Writer.Lines && !rest.empty(); ++row) {
    size_t cut = rest.size() <= width ? rest.size() : rest.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = std::min(width, rest.size());
    Emit(seq.MoveCursor(row, 0) + rest.substr(0, cut));
    rest.erase(0, std::min(rest.size(), cut + (cut < rest.size() && rest[cut] == ' ' ? 1 : 0)));
  }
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

// ---- Taking and giving back -----------------------------------------------

// A whole number from 0 to 10000 in the environment variable, or -1.
int NumberFromEnvironment(const char *name) {
  const char *text = std::getenv(name);
  if (text == nullptr || *text == '\0' || std::strlen(text) > 5 ||
      std::strspn(text, "0123456789") != std::strlen(text)) {
    return -1;
  }
  int value = std::atoi(text);
  return value <= 10000 ? value : -1;
}

// A whole number from 1 to 10000 in the environment variable, or 0.
int SizeFromEnvironment(const char *name) { return std::max(NumberFromEnvironment(name), 0); }

// What the terminal will not tell (it may say 0) comes from LINES and
// COLUMNS, then from terminfo, as curses programs take it.
int SizeOrFallback(int told, const char *variable, int fromType, int otherwise) {
  if (told > 0) return told;
  int fromEnvironment = SizeFromEnvironment(variable);
  if (fromEnvironment > 0) return fromEnvironment;
  return fromType > 0 ? fromType : otherwise;
}

// What gives the terminal back in the middle of a run (a stop, or ending by a
// signal): with no alternate screen to leave, the screen stays, so the cursor
// goes to the bottom row first and the shell writes below it, not over it.
std::string HandBack(bool midRun) {
  if (!midRun || !Term.Type.EnterScreen.empty()) return Term.GiveBack;
  return Term.Writer.Sequences.MoveCursor(Term.Writer.Lines - 1, 0) + Term.GiveBack;
}

void CheckSize() {
  int height = 0, width = 0;
  TtySize(&height, &width);
  height = SizeOrFallback(height, "LINES", Term.Type.Lines, ScreenRows);
  width = SizeOrFallback(width, "COLUMNS", Term.Type.Columns, ScreenColumns);
  Term.Writer.Lines = height;
  Term.Writer.Columns = width;
  Term.TooSmall = height < LeastRows || width < ScreenColumns;
  if (Term.Type.EnterScreen.empty()) PrepareGiveBackInHaste(HandBack(true)); // the bottom moved
}

// Raw modes, the alternate screen, keypad mode and a visible cursor, once this
// job holds the terminal; ends the run instead if it never will.
void TakeTerminal() {
  for (;;) {
    switch (WaitForForeground()) {
    case Foreground::Ending: EndInput(EndingSignal()); return;
    case Foreground::Lost: LoseTerminal(); return;
    case Foreground::Held: break;
    }
    TakeContinue();   // whatever stopped the job, this takes the terminal afresh
    ReadModesAgain(); // the shell may have set others meanwhile: those are given back
    TtyResult result = SetRawModes();
    if (result == TtyResult::Done) break;
    if (result == TtyResult::Gone) {
      LoseTerminal();
      return;
    }
  }
  Emit(Term.Type.EnterScreen);
  Emit(Term.Type.KeypadOn);
  Emit(Term.Type.CursorVisible);
  Term.Taken = true;
  ForgetShownScreen(&Term.Writer);
  Term.ShownMessage.clear();
  CheckSize();
}

// The terminal as it was found: attributes, cursor, keypad, main screen, modes;
// only the descriptor's flags when the terminal is no longer this job's.
void GiveBackTerminal(int limitMs, bool midRun) {
  if (!Term.Taken) return;
  Term.Taken = false;
  Term.Out.clear();
  bool ours = HolderOfTty() == TtyHolder::Us;
  if (ours) {
    Emit(HandBack(midRun));
    // Held back (output stopped, or a terminal that does not read) when the
    // run must end: what waits is only this screen, the give-back matters more.
    if (!Flush(limitMs) && !TtyIsLost()) {
      UnblockOutput();
      Emit(HandBack(midRun));
      Flush(GiveBackWaitMs);
    }
  }
  while (RestoreTty(ours && HolderOfTty() == TtyHolder::Us) == TtyResult::Again) {
  }
}

// Stops the job as Ctrl-Z does in a shell; once continued, takes the terminal again.
void Suspend() {
  GiveBackTerminal(GiveBackWaitMs, true);
  StopJob();
  TakeTerminal();
}

// Handles what a signal left; false when the run must end.
bool HandleSignals() {
  if (EndingSignal() != 0) {
    EndInput(EndingSignal());
    return false;
  }
  if (TakeSuspendRequest()) Suspend();
  // Stopped from outside: the shell may have changed modes and screen meanwhile.
  if (!Term.Ended && TakeContinue()) TakeTerminal();
  if (TakeResize()) {
    CheckSize();
    // Even at the size it had, the terminal may have dropped or moved cells on
    // the way (smaller and back before this look): all is sent again.
    ForgetShownScreen(&Term.Writer);
    Term.ShownMessage.clear();
  }
  return !Term.Ended;
}

// ---- Input ----------------------------------------------------------------

// Reads more bytes into the empty buffer, waiting at most timeoutMs; WaitForever
// waits as long as it takes, with the view brought up to date first. Gives the
// bytes read, 0 on time-out, -1 once the run must end. The time runs from the
// call: signals wake the wait but never restart it, so a stream of resizes
// cannot hold back an Escape or a string's end.
int ReadMore(int timeoutMs) {
  long deadline = MillisecondsNow() + timeoutMs;
  for (;;) {
    ClearWakes();
    if (Term.Ended || !HandleSignals()) return -1;
    // A first look without waiting lets signals in even under a flood of keys;
    // only a real wait shows the screen, so a burst is read straight through.
    TtyResult ready = Wait(false, 0);
    if (ready == TtyResult::Woken) continue;
    if (ready == TtyResult::TimedOut) {
      if (timeoutMs == WaitForever) {
        Present();
        if (Term.Ended) return -1;
        if (SignalsWaiting()) continue;
      }
      int left = timeoutMs == WaitForever
                     ? WaitForever
                     : static_cast<int>(std::max<long>(0, deadline - MillisecondsNow()));
      ready = Wait(false, left);
      if (ready == TtyResult::TimedOut) return 0;
      if (ready == TtyResult::Woken) continue;
    }
    size_t count = 0;
    TtyResult result = ReadFromTty(Term.Input, sizeof Term.Input, &count);
    if (result == TtyResult::Done) {
      Term.InputHead = 0;
      Term.InputTail = count;
      return static_cast<int>(count);
    }
    if (result == TtyResult::Gone) {
      LoseTerminal();
      return -1;
    }
  }
}

// What the terminal does with a key before the program sees it; true to pass it on.
bool TakeKey(Key key) {
  switch (RoleOf(key)) {
  case KeyRole::Interrupt: EndInput(SIGINT); return false;
  case KeyRole::Suspend:
    if (HasJobControl()) {
      Suspend();
      return false;
    }
    break;
  case KeyRole::Ordinary: break;
  }
  if (Term.TooSmall) {
    // At the size message only Escape and q mean anything: they quit.
    if (key.Code == KeyEscape || key.Code == 'q' || key.Code == 'Q') Term.Ended = true;
    if (key.Code == KeyCtrlL) Term.ShownMessage.clear();
    return false;
  }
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

// The bell alone: the screen goes out when the program waits for a key.
void TerminalRingBell() {
  if (!Term.Started || !Term.Taken || Term.Ended) return;
  Term.Out += '\a';
  Flush();
}

// ---- Start and end --------------------------------------------------------

// Says why the terminal cannot be used. The reason may hold what came from
// outside (TERM): no control character of it reaches the terminal.
bool Refuse(const std::string &why) {
  std::fprintf(stderr, "razururi: %s\n", ShownSafely(why).c_str());
  return false;
}

// ESCDELAY in milliseconds when it is a whole number from 0 to 10000, else 25.
int EscapeDelay() {
  int delay = NumberFromEnvironment("ESCDELAY");
  return delay >= 0 ? delay : DefaultEscapeDelayMs;
}

} // namespace

bool StartTerminal() {
  if (Term.Started) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Refuse("standard input and output must be a terminal");
  }
  if (!TtyIsReadableAndWritable()) {
    return Refuse("standard input must be open for reading and standard output for writing");
  }
  const char *term = std::getenv("TERM");
  if (term == nullptr || term[0] == '\0') {
    return Refuse("TERM is not set, so the terminal cannot be used");
  }
  std::string problem = LoadTerminalType(term, STDOUT_FILENO, &Term.Type);
  if (!problem.empty()) return Refuse(problem);
  if (!OpenTty()) {
    UnloadTerminalType();
    return Refuse("the terminal's modes cannot be read");
  }
  TerminalSequences sequences = Term.Type.Sequences;
  // The modes are set on standard input's terminal. Should standard output be
  // another one, it may still turn a line feed into a new line: move without it.
  if (!OutputIsInputTerminal() && sequences.Down == "\n") sequences.Down.clear();
  StartScreenWriter(&Term.Writer, sequences, ScreenRows, ScreenColumns);
  Term.GiveBack =
      sequences.Normal + Term.Type.CursorVisible + Term.Type.KeypadOff + Term.Type.LeaveScreen;
  PrepareGiveBackInHaste(HandBack(true));
  Term.EscapeDelayMs = EscapeDelay();
  InstallSignalHandlers(GiveBackInHaste);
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

ConsoleView TerminalView() { return ConsoleView{TerminalRingBell, TerminalNextKey}; }

int StopTerminal() {
  if (!Term.Started) return Term.ExitStatus;
  // A terminal without an alternate screen keeps the last screen: the cleared one.
  if (!Term.Ended) Present();
  Term.Started = false;
  // A signal that came while the last screen waited ends the run too.
  if (!Term.Ended && EndingSignal() != 0) EndInput(EndingSignal());
  GiveBackTerminal(Term.Ended ? GiveBackWaitMs : WaitForever, Term.EndSignal != 0);
  if (!Term.Ended && EndingSignal() != 0) EndInput(EndingSignal());
  CloseTty();
  UnloadTerminalType();
  RestoreSignalHandlers();
  // End by the signal itself, so that whoever started the program sees how it ended.
  if (Term.EndSignal != 0) EndBySignal(Term.EndSignal);
  return Term.ExitStatus;
}
