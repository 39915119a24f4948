#include "console/terminfo.h"

#include <cstring>

// Last: term.h defines hundreds of lowercase macros.
#include <curses.h>
#include <term.h>

namespace {

// The parameterised capabilities, checked, for the cursor moves; null if absent.
const char *MoveCursorCapability;
const char *RightCapability;
const char *ColumnCapability;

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

const char *CheckedCapability(const char *name, int count) {
  const char *value = RawCapability(name);
  return value != nullptr && ParametersFit(value, count) ? value : nullptr;
}

std::string Capability(const char *name) { return Expanded(RawCapability(name)); }

std::string MoveCursorTo(int row, int column) {
  return Expanded(tiparm(MoveCursorCapability, row, column));
}
std::string MoveRight(int count) { return Expanded(tiparm(RightCapability, count)); }
std::string MoveToColumn(int column) { return Expanded(tiparm(ColumnCapability, column)); }

TerminalSequences ReadSequences() {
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
  seq.Right = RightCapability != nullptr ? MoveRight : nullptr;
  seq.Column = ColumnCapability != nullptr ? MoveToColumn : nullptr;
  seq.AutoMargins = tigetflag("am") > 0;
  seq.LateWrap = tigetflag("xenl") > 0;
  return seq;
}

} // namespace

bool ParametersFit(const char *capability, int count) {
  int conversions = 0; // without %p, each conversion takes the next parameter
  bool pushes = false;
  for (const char *c = capability; *c != '\0'; ++c) {
    if (*c != '%') continue;
    ++c;
    switch (*c) {
    case '\0': return true;
    case 'p':
      if (c[1] < '1' || c[1] > '0' + count) return false;
      pushes = true;
      ++c;
      continue;
    case 'P':
    case 'g': // a variable's name follows
      if (c[1] == '\0') return true;
      ++c;
      continue;
    case '\'': // a character constant, whatever the character
      if (c[1] == '\0' || c[2] == '\0') return true;
      c += 2;
      continue;
    case '{': // a number constant
      while (*c != '\0' && *c != '}') ++c;
      if (*c == '\0') return true;
      continue;
    default: break;
    }
    if (*c == 'l') return false; // the length of a string parameter
    // A printf conversion, %[[:]flags][width[.precision]]letter; without the
    // colon %- and %+ are the operators.
    const char *letter = c;
    letter += *letter == ':' ? 1 + std::strspn(letter + 1, "-+# ") : std::strspn(letter, "# ");
    letter += std::strspn(letter, "0123456789.");
    if (*letter == 's') return false; // a parameter read as a string
    if (*letter != '\0' && std::strchr("doxXc", *letter) != nullptr) {
      ++conversions;
      c = letter;
    }
  }
  return pushes || conversions <= count;
}

std::string LoadTerminalType(const char *term, int fd, TerminalType *type) {
  int error = 0;
  use_env(FALSE); // the size comes from the terminal, not from LINES and COLUMNS
  if (setupterm(term, fd, &error) != OK) {
    return std::string("the terminal type '") + term + "' is unknown";
  }
  MoveCursorCapability = CheckedCapability("cup", 2);
  if (MoveCursorCapability == nullptr) {
    UnloadTerminalType();
    return std::string("the terminal type '") + term + "' cannot move the cursor";
  }
  RightCapability = CheckedCapability("cuf", 1);
  ColumnCapability = CheckedCapability("hpa", 1);
  type->Sequences = ReadSequences();
  type->EnterScreen = Capability("smcup");
  type->LeaveScreen = Capability("rmcup");
  type->KeypadOn = Capability("smkx");
  type->KeypadOff = Capability("rmkx");
  type->CursorVisible = Capability("cnorm");
  type->Lines = tigetnum("lines");
  type->Columns = tigetnum("cols");
  return "";
}

void UnloadTerminalType() {
  MoveCursorCapability = RightCapability = ColumnCapability = nullptr;
  if (cur_term != nullptr) del_curterm(cur_term);
}
