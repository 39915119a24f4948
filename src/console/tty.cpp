#include "console/tty.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct TtyState {
  int OutFd = STDOUT_FILENO; // the terminal opened again without blocking, or descriptor 1
  bool OwnOutFd = false;
  int FoundOutFlags = -1; // descriptor 1's flags as found, when it is the one written
  bool Controlling = false;
  // The modes to give back, in two slots: a new reading goes in the one not in
  // use, so that a signal handler never sees half of it.
  struct termios FoundModes[2];
  std::string HasteBytes;
};

TtyState Tty;
// Read by the give-back in haste, so set only as whole values.
volatile sig_atomic_t Raw = 0; // modes or descriptor flags changed
volatile sig_atomic_t Lost = 0;
volatile sig_atomic_t FoundSlot = 0;
const char *volatile HasteData = nullptr;
volatile size_t HasteLength = 0;

const struct termios &FoundModes() { return Tty.FoundModes[FoundSlot]; }

// Keys one at a time without echo, as this program sets them: not modes to give back.
bool StillRaw(const struct termios &modes) { return (modes.c_lflag & (ICANON | ECHO)) == 0; }

// Whether the descriptor is open for reading (or for writing).
bool OpenFor(int fd, bool reading) {
  int flags = fcntl(fd, F_GETFL);
  if (flags == -1) return false;
  int mode = flags & O_ACCMODE;
  return mode == O_RDWR || mode == (reading ? O_RDONLY : O_WRONLY);
}

// Output held back, by a stop from outside or a terminal that does not read:
// what waits is only this program's screen, so it goes, and output starts again.
void DropHeldOutput(int fd) {
  tcflush(fd, TCOFLUSH);
  tcflow(fd, TCOON);
}

bool SameDevice(int first, int second) {
  struct stat a = {}, b = {};
  return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_rdev == b.st_rdev;
}

// The terminal opened a second time, so that writes to it need not block and
// the shell's own descriptor is left as it was.
void OpenOutput() {
  const char *name = ttyname(STDOUT_FILENO);
  int fd = name != nullptr ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (fd >= 0 && SameDevice(fd, STDOUT_FILENO)) {
    Tty.OutFd = fd;
    Tty.OwnOutFd = true;
    return;
  }
  if (fd >= 0) close(fd);
  // Refused (another user's terminal) or unnamed: descriptor 1 itself, made
  // non-blocking while the terminal is taken.
  Tty.OutFd = STDOUT_FILENO;
  Tty.OwnOutFd = false;
  Tty.FoundOutFlags = fcntl(STDOUT_FILENO, F_GETFL);
}

void RestoreOutputFlags() {
  if (!Tty.OwnOutFd && Tty.FoundOutFlags != -1) fcntl(STDOUT_FILENO, F_SETFL, Tty.FoundOutFlags);
}

TtyResult SetModes(const struct termios &modes) {
  // TCSANOW: waiting for output to drain could wait for ever on a stopped terminal.
  if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) return TtyResult::Done;
  return errno == EINTR ? TtyResult::Again : TtyResult::Gone;
}

} // namespace

bool TtyIsReadableAndWritable() {
  return OpenFor(STDIN_FILENO, true) && OpenFor(STDOUT_FILENO, false);
}

bool OpenTty() {
  Raw = 0;
  Lost = 0;
  Tty.FoundOutFlags = -1;
  FoundSlot = 0;
  if (tcgetattr(STDIN_FILENO, &Tty.FoundModes[0]) != 0) return false;
  // Not the controlling terminal: no other job can hold it.
  Tty.Controlling = tcgetpgrp(STDIN_FILENO) != -1;
  OpenOutput();
  return true;
}

void CloseTty() {
  if (Tty.OwnOutFd) close(Tty.OutFd);
  Tty.OutFd = STDOUT_FILENO;
  Tty.OwnOutFd = false;
}

bool OutputIsInputTerminal() { return SameDevice(STDIN_FILENO, STDOUT_FILENO); }

TtyHolder HolderOfTty() {
  if (Lost) return TtyHolder::Nobody;
  if (!Tty.Controlling) return TtyHolder::Us;
  pid_t foreground = tcgetpgrp(STDIN_FILENO);
  if (foreground == -1) return TtyHolder::Nobody; // hung up: the session lost it
  return foreground == getpgrp() ? TtyHolder::Us : TtyHolder::OtherJob;
}

void ReadModesAgain() {
  int other = 1 - FoundSlot;
  if (Lost || tcgetattr(STDIN_FILENO, &Tty.FoundModes[other]) != 0) return;
  // Still raw: the shell kept this program's modes for the stopped job and put
  // them back (or left them, after a stop it could not see coming); what was
  // found before still holds.
  if (StillRaw(Tty.FoundModes[other])) return;
  FoundSlot = other;
}

TtyResult SetRawModes() {
  if (Lost) return TtyResult::Gone;
  struct termios raw = FoundModes();
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  Raw = 1;
  TtyResult result = SetModes(raw);
  if (result != TtyResult::Done) return result;
  if (!Tty.OwnOutFd && Tty.FoundOutFlags != -1) {
    fcntl(STDOUT_FILENO, F_SETFL, Tty.FoundOutFlags | O_NONBLOCK);
  }
  return TtyResult::Done;
}

TtyResult RestoreTty(bool setModes) {
  RestoreOutputFlags();
  TtyResult result = setModes && !Lost ? SetModes(FoundModes()) : TtyResult::Done;
  if (result != TtyResult::Again) Raw = 0;
  return result;
}

TtyResult WriteToTty(const char *bytes, size_t size, size_t *sent) {
  while (*sent < size) {
    if (Lost) return TtyResult::Gone;
    ssize_t count = write(Tty.OutFd, bytes + *sent, size - *sent);
    if (count > 0) {
      *sent += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return TtyResult::Full;
    return TtyResult::Gone;
  }
  return TtyResult::Done;
}

TtyResult ReadFromTty(unsigned char *buffer, size_t size, size_t *count) {
  if (Lost) return TtyResult::Gone;
  ssize_t got = read(STDIN_FILENO, buffer, size);
  if (got > 0) {
    *count = static_cast<size_t>(got);
    return TtyResult::Done;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
    return TtyResult::Again;
  }
  return TtyResult::Gone;
}

TtyResult WaitForTty(bool forOutput, int wakeFd, int timeoutMs) {
  struct pollfd fds[2] = {
      {forOutput ? Tty.OutFd : STDIN_FILENO, static_cast<short>(forOutput ? POLLOUT : POLLIN), 0},
      {wakeFd, POLLIN, 0}}; // a negative descriptor is left out
  int ready = poll(fds, 2, timeoutMs);
  if (ready == 0) return TtyResult::TimedOut;
  if (ready < 0 || (fds[1].revents & POLLIN) != 0) return TtyResult::Woken;
  return TtyResult::Done;
}

void TtySize(int *lines, int *columns) {
  struct winsize size = {};
  if (ioctl(Tty.OutFd, TIOCGWINSZ, &size) != 0) size.ws_row = size.ws_col = 0;
  *lines = size.ws_row;
  *columns = size.ws_col;
}

void LoseTty() { Lost = 1; }

bool TtyIsLost() { return Lost != 0; }

void UnblockOutput() {
  if (!Lost) DropHeldOutput(Tty.OutFd);
}

void PrepareGiveBackInHaste(const std::string &bytes) {
  // Whatever its size: the handler must not allocate, so the copy is made now.
  HasteData = nullptr;
  HasteLength = 0;
  Tty.HasteBytes = bytes;
  HasteData = Tty.HasteBytes.data();
  HasteLength = Tty.HasteBytes.size();
}

void GiveBackInHaste() {
  if (Raw == 0) return;
  bool ours = Lost == 0 && (!Tty.Controlling || tcgetpgrp(STDIN_FILENO) == getpgrp());
  const char *bytes = HasteData;
  size_t length = bytes != nullptr ? HasteLength : 0, sent = 0;
  bool unblocked = false;
  while (ours && sent < length) {
    ssize_t count = write(Tty.OutFd, bytes + sent, length - sent);
    if (count > 0) {
      sent += static_cast<size_t>(count);
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !unblocked) {
      DropHeldOutput(Tty.OutFd); // once; then no waiting here
      unblocked = true;
      sent = 0;
    } else {
      break;
    }
  }
  RestoreOutputFlags();
  if (ours) tcsetattr(STDIN_FILENO, TCSANOW, &FoundModes());
  Raw = 0;
}
