// Signals and job control: which signals end the run and what they leave for
// it to do, waiting for the terminal's foreground, stopping the job, and the
// terminal given back in haste on a fault.
#pragma once

#include "console/tty.h"

// Installs the handlers: every signal whose default action ends the process
// (unless ignored at start), the stops, continues and resizes. A fault signal
// calls giveBackInHaste, which must be async-signal-safe, and then ends the
// process by itself; the others are left for the run to see.
void InstallSignalHandlers(void (*giveBackInHaste)());
// The actions and signal mask as found.
void RestoreSignalHandlers();
// Whether Ctrl-Z can stop the job (SIGTSTP not ignored, and not the session
// leader's own process group, whose stop signals the kernel drops).
bool HasJobControl();

// Whether the run ends by this signal when it comes: not ignored at start.
bool EndsTheRun(int signo);
// The signal that ends the run, or 0. It stays until the end.
int EndingSignal();
// What the signals left, each cleared as it is taken.
bool TakeSuspendRequest();
bool TakeContinue();
bool TakeResize();
// Whether a stop was asked for, without taking the request.
bool SuspendRequested();
// Whether a signal left something to do: a wait must not begin.
bool SignalsWaiting();
// Readable once a signal has come since the last ClearWakes; -1 if there is none.
int WakeFd();
void ClearWakes();

enum class Foreground { Held, Ending, Lost };
// Waits until this job holds the terminal, stopped as SIGTTOU would stop it,
// so that a signal can still end it meanwhile: Held, Ending once an ending
// signal came, or Lost when the terminal is no longer this session's or the
// job is orphaned (nobody could ever bring it back).
Foreground WaitForForeground();
// Stops the whole job as Ctrl-Z does in a shell; returns once it is continued.
void StopJob();
// Ends the process by this signal with its default action.
void EndBySignal(int signo);
