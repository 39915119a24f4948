// Turns what changed on the console's screen into the bytes that bring a
// terminal up to date, in that terminal's own sequences, and keeps what the
// terminal shows. No I/O and no terminal database: the sequences come in.
#pragma once

#include <string>

#include "console/console.h"

// The bytes of a terminal's sequences, padding already worked out; "" or null
// where the terminal has none.
struct TerminalSequences {
  std::string Clear;                              // clear the screen, cursor to the top left
  std::string Normal, Bold, Reverse;              // sgr0, bold, rev
  std::string RightOne, Down, Return;             // cuf1, cud1, cr
  std::string MarginsOff, MarginsOn;              // rmam, smam
  std::string InsertOne;                          // ich1, or ich of 1
  std::string InsertOn, InsertOff;                // smir, rmir
  std::string (*MoveCursor)(int row, int column); // cup, from 0; never null
  std::string (*Right)(int count);                // cuf
  std::string (*Column)(int column);              // hpa, from 0
  bool AutoMargins;                               // am: writing the last column wraps
  bool LateWrap;                                  // xenl: ... only when the next character comes
};

// Where the terminal's cursor is and what attribute it writes in, as far as known.
struct TerminalPen {
  bool PlaceKnown;
  int Row; // from 0
  int Column;
  bool AttributeKnown;
  uint8_t Attribute; // 7, 15, 112 or 120
};

// What takes a terminal's pen from one visible attribute to another, in this
// order: back to normal, then bold on, then reverse on. Bold and reverse can be
// switched on one at a time, but switching either off takes the way back to
// normal and switching on again what stays.
struct AttributeSwitches {
  bool Normal;
  bool Bold;
  bool Reverse;
};

// The switches from `from` to `to`; with fromKnown false the pen's attribute is
// not known and the way back to normal comes first. Only what a terminal shows
// of either attribute counts.
AttributeSwitches SwitchesBetween(bool fromKnown, uint8_t from, uint8_t to);

struct ScreenWriter {
  TerminalSequences Sequences;
  int Lines; // the terminal's size, at least 24 by 80; row 25 is not shown on 24
  int Columns;
  Cell Shown[ScreenRows][ScreenColumns]; // what the terminal shows, as far as it can be seen
  bool ShownValid; // false: nothing is known, the next update repaints everything
  TerminalPen Pen;
};

// A writer for a terminal of that size whose screen is not known yet.
void StartScreenWriter(ScreenWriter *writer, const TerminalSequences &sequences, int height,
                       int width);
// The terminal's screen is not what was sent (resized, cleared, taken back): repaint it all.
void ForgetShownScreen(ScreenWriter *writer);
// Appends to out what makes the terminal show these cells, the cursor at (column,
// row) from 1: only the cells that look different, with the shortest moves. On
// a terminal of 24 rows, row 25 is left out and a cursor there shows at the
// end of row 24.
void WriteScreenChanges(ScreenWriter *writer, const Cell (&cells)[ScreenRows][ScreenColumns],
                        int cursorColumn, int cursorRow, std::string *out);
