#include "console/job_control.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Signals whose default action ends the process, left for the run to end by
// once it has given the terminal back.
constexpr int EndSignals[] = {
    SIGINT,    SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE,
#ifdef SIGPOLL
    SIGPOLL, // SIGIO, where it ends the process; without SIGPOLL it is ignored by default
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Faults, and what abort() raises: the run cannot go on, so their handler
// gives the terminal back itself and ends the process there and then.
constexpr int FaultSignals[] = {
    SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS,
#ifdef SIGEMT
    SIGEMT,
#endif
};

// Room for every signal number taken: NSIG counts only the old signals on
// FreeBSD, whose real-time ones go up to 126.
constexpr int SignalSlots = NSIG > 129 ? NSIG : 129;

volatile sig_atomic_t CaughtSignal = 0;
volatile sig_atomic_t SuspendPending = 0;
volatile sig_atomic_t ContinuePending = 0;
volatile sig_atomic_t ResizePending = 0;

struct SignalState {
  int WakePipe[2] = {-1, -1}; // the handlers write a byte, so a wait cannot miss a signal
  void (*GiveBackInHaste)() = nullptr;
  struct sigaction SavedActions[SignalSlots];
  bool Handled[SignalSlots]; // ours for the run: not ignored at start
  sigset_t SavedMask;
  bool JobControl = false;
  bool StopsForOutput = false; // SIGTTOU can stop the job: its default, not blocked
};

SignalState Signals;

void Wake() {
  int saved = errno;
  char byte = 0;
  if (Signals.WakePipe[1] != -1) {
    ssize_t ignored = write(Signals.WakePipe[1], &byte, 1); // a full pipe wakes already
    (void)ignored;
  }
  errno = saved;
}

void OnSignal(int signo) {
  if (signo == SIGWINCH) {
    ResizePending = 1;
  } else if (signo == SIGCONT) {
    ContinuePending = 1;
  } else if (signo == SIGTSTP) {
    SuspendPending = 1;
  } else if (CaughtSignal == 0) {
    CaughtSignal = signo;
  }
  Wake();
}

void OnFault(int signo) {
  if (Signals.GiveBackInHaste != nullptr) Signals.GiveBackInHaste();
  EndBySignal(signo);
}

// Takes the signal for the run; an ending one only if it was not ignored at start.
void Handle(int signo, void (*handler)(int), sigset_t *ours, bool evenIfIgnored = false) {
  if (signo <= 0 || signo >= SignalSlots) return;
  sigaction(signo, nullptr, &Signals.SavedActions[signo]);
  Signals.Handled[signo] = evenIfIgnored || Signals.SavedActions[signo].sa_handler != SIG_IGN;
  if (!Signals.Handled[signo]) return;
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0; // no SA_RESTART: a signal interrupts a read that would block
  if (handler == OnFault) {
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // a fault in the handler itself ends the process
  }
  sigaction(signo, &action, nullptr);
  sigaddset(ours, signo);
}

void OpenWakePipe() {
  if (pipe(Signals.WakePipe) != 0) {
    Signals.WakePipe[0] = Signals.WakePipe[1] = -1;
    return;
  }
  for (int fd : Signals.WakePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

bool TakeFlag(volatile sig_atomic_t *flag) {
  if (*flag == 0) return false;
  *flag = 0;
  return true;
}

} // namespace

void InstallSignalHandlers(void (*giveBackInHaste)()) {
  CaughtSignal = SuspendPending = ContinuePending = ResizePending = 0;
  Signals.GiveBackInHaste = giveBackInHaste;
  for (bool &handled : Signals.Handled) handled = false;
  OpenWakePipe();
  sigset_t ours;
  sigemptyset(&ours);
  for (int signo : EndSignals) Handle(signo, OnSignal, &ours);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) Handle(signo, OnSignal, &ours);
#endif
  for (int signo : FaultSignals) Handle(signo, OnFault, &ours);
  // Ignoring these says nothing about ending: the run needs to know of them.
  Handle(SIGWINCH, OnSignal, &ours, true);
  Handle(SIGCONT, OnSignal, &ours, true);
  // The kernel drops a stop signal sent to the session leader's own process group
  // (nothing outside the session could continue it): there Ctrl-Z cannot suspend.
  struct sigaction tstp;
  sigaction(SIGTSTP, nullptr, &tstp);
  Signals.JobControl = tstp.sa_handler != SIG_IGN && getpgrp() != getsid(0);
  if (Signals.JobControl) Handle(SIGTSTP, OnSignal, &ours);
  // Signals blocked at start get in too: none may wait for the run to look.
  sigprocmask(SIG_UNBLOCK, &ours, &Signals.SavedMask);
  struct sigaction ttou;
  sigaction(SIGTTOU, nullptr, &ttou);
  Signals.StopsForOutput =
      ttou.sa_handler == SIG_DFL && sigismember(&Signals.SavedMask, SIGTTOU) != 1;
}

void RestoreSignalHandlers() {
  for (int signo = 1; signo < SignalSlots; ++signo) {
    if (Signals.Handled[signo]) sigaction(signo, &Signals.SavedActions[signo], nullptr);
    Signals.Handled[signo] = false;
  }
  sigprocmask(SIG_SETMASK, &Signals.SavedMask, nullptr);
  for (int &fd : Signals.WakePipe) {
    if (fd != -1) close(fd);
    fd = -1;
  }
  Signals.GiveBackInHaste = nullptr;
}

bool HasJobControl() { return Signals.JobControl; }

bool EndsTheRun(int signo) { return signo > 0 && signo < SignalSlots && Signals.Handled[signo]; }

int EndingSignal() { return CaughtSignal; }

bool TakeSuspendRequest() { return TakeFlag(&SuspendPending); }
bool TakeContinue() { return TakeFlag(&ContinuePending); }
bool TakeResize() { return TakeFlag(&ResizePending); }

bool SuspendRequested() { return SuspendPending != 0; }

bool SignalsWaiting() {
  return CaughtSignal != 0 || SuspendPending != 0 || ContinuePending != 0 || ResizePending != 0;
}

int WakeFd() { return Signals.WakePipe[0]; }

void ClearWakes() {
  char bytes[64];
  if (Signals.WakePipe[0] == -1) return;
  while (read(Signals.WakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

Foreground WaitForForeground() {
  for (;;) {
    if (CaughtSignal != 0) return Foreground::Ending;
    TtyHolder holder = HolderOfTty();
    if (holder == TtyHolder::Us) return Foreground::Held;
    if (holder == TtyHolder::Nobody) return Foreground::Lost;
    if (!Signals.StopsForOutput) {
      // Nothing can stop the job: look again now and then, or as soon as a signal comes.
      struct pollfd wake = {Signals.WakePipe[0], POLLIN, 0};
      poll(&wake, 1, 100);
      ClearWakes();
      continue;
    }
    ContinuePending = 0;
    kill(0, SIGTTOU); // stops the job here, as writing in the background would
    // A job stopped and continued has seen SIGCONT; without one the stop was
    // dropped, which happens to an orphaned job: nobody can bring it back.
    if (ContinuePending == 0 && CaughtSignal == 0) return Foreground::Lost;
  }
}

void StopJob() {
  struct sigaction fallback = {}, ours;
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGTSTP, &fallback, &ours);
  kill(0, SIGTSTP); // the whole job stops, as with Ctrl-Z in cooked mode
  sigaction(SIGTSTP, &ours, nullptr);
  SuspendPending = 0; // a SIGTSTP meanwhile asked for this same stop
}

void EndBySignal(int signo) {
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signo, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signo);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signo);
}
