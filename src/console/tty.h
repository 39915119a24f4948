// The terminal device: its descriptors and modes, reads and writes that never
// block, its size, and whether this process group holds it now.
#pragma once

#include <cstddef>
#include <string>

enum class TtyResult {
  Done,
  Again, // nothing happened this time (a signal came first): try again
  Full,  // the terminal takes no more for now
  Woken, // the wake descriptor became readable
  TimedOut,
  Gone, // the terminal is gone or no longer this process's
};

enum class TtyHolder { Us, OtherJob, Nobody };

// Whether standard input is open for reading and standard output for writing.
bool TtyIsReadableAndWritable();
// Reads the modes of standard input's terminal and opens standard output's a
// second time, so that writes need not block; false when the modes cannot be read.
bool OpenTty();
void CloseTty();
// Whether standard output is the terminal whose modes are set.
bool OutputIsInputTerminal();
// Us when this process group is in the terminal's foreground (or the terminal
// is not a controlling terminal at all, so nobody else can be); OtherJob when
// another one is; Nobody once the terminal is no longer this session's.
TtyHolder HolderOfTty();

// The modes to give back read again, as the shell may have changed them while
// the job was stopped; kept as they were if they are still the raw ones.
void ReadModesAgain();
// Raw keys, no echo, no output processing, output descriptor non-blocking.
TtyResult SetRawModes();
// Modes and descriptor flags as found; the modes only when setModes.
TtyResult RestoreTty(bool setModes);

// Writes what it can of bytes; *sent grows by what went.
TtyResult WriteToTty(const char *bytes, size_t size, size_t *sent);
// Output that is held back (stopped from outside, or a terminal that does not
// read) started again, and what waited of it dropped.
void UnblockOutput();
// Reads what has come, at least a byte, into buffer; *count is set.
TtyResult ReadFromTty(unsigned char *buffer, size_t size, size_t *count);
// Waits until the terminal has input (or takes output), wakeFd is readable, or
// timeoutMs (-1: no limit) passes: Done, Woken or TimedOut.
TtyResult WaitForTty(bool forOutput, int wakeFd, int timeoutMs);
// The terminal's size as it tells it; 0 for what it will not tell.
void TtySize(int *lines, int *columns);

// After this, reads, writes and mode changes do nothing: the terminal is not ours.
void LoseTty();
bool TtyIsLost();

// What a give-back in haste writes, whatever its size; set before any signal may need it.
void PrepareGiveBackInHaste(const std::string &bytes);
// The terminal given back from a signal handler: async-signal-safe, never waits.
void GiveBackInHaste();
