// The screen writer's bytes played on a small emulator of the xterm sequences
// it is given: every update must leave the terminal showing the screen.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/screen_writer.h"
#include "console/terminfo.h"
#include "screen_harness.h"

namespace {

std::string Cup(int row, int column) {
  char text[32];
  std::snprintf(text, sizeof text, "\x1b[%d;%dH", row + 1, column + 1);
  return text;
}
std::string Cuf(int count) { return "\x1b[" + std::to_string(count) + "C"; }
std::string Hpa(int column) { return "\x1b[" + std::to_string(column + 1) + "G"; }

// xterm-256color's sequences, as terminfo gives them.
TerminalSequences Xterm(bool lateWrap = true, bool margins = true) {
  TerminalSequences seq;
  seq.Clear = "\x1b[H\x1b[2J";
  seq.Normal = "\x1b(B\x1b[m";
  seq.Bold = "\x1b[1m";
  seq.Reverse = "\x1b[7m";
  seq.RightOne = "\x1b[C";
  seq.Down = "\n";
  seq.Return = "\r";
  seq.MarginsOff = margins ? "\x1b[?7l" : "";
  seq.MarginsOn = margins ? "\x1b[?7h" : "";
  seq.MoveCursor = Cup;
  seq.Right = Cuf;
  seq.Column = Hpa;
  seq.AutoMargins = true;
  seq.LateWrap = lateWrap;
  return seq;
}

// How a terminal without late wrap or margins to turn off may still write its
// last cell: ich1 (as ansi, cons25 and cygwin have it), or insert mode.
enum class Insertion { None, InsertOne, InsertMode };

TerminalSequences WithInsertion(TerminalSequences seq, Insertion insertion) {
  if (insertion == Insertion::InsertOne) seq.InsertOne = "\x1b[@";
  if (insertion == Insertion::InsertMode) {
    seq.InsertOn = "\x1b[4h";
    seq.InsertOff = "\x1b[4l";
  }
  return seq;
}

// A terminal that understands just those sequences, wrapping and scrolling as
// xterm does, or wrapping at once where it has no late wrap.
struct Emulator {
  int Lines, Columns;
  bool LateWrap;
  std::vector<std::vector<Cell>> Cells;
  int Row = 0, Column = 0;
  bool Bold = false, Reverse = false, WrapPending = false, Margins = true, Inserting = false;

  Emulator(int lines, int columns, bool lateWrap)
      : Lines(lines), Columns(columns), LateWrap(lateWrap),
        Cells(static_cast<size_t>(lines),
              std::vector<Cell>(static_cast<size_t>(columns), Cell{'#', 7})) {}

  void LineFeed() {
    if (Row < Lines - 1) {
      ++Row;
      return;
    }
    Cells.erase(Cells.begin());
    Cells.emplace_back(static_cast<size_t>(Columns), Cell{' ', 7});
  }

  void Print(char c) {
    if (WrapPending && Margins) {
      Column = 0;
      LineFeed();
    }
    WrapPending = false;
    if (Inserting) InsertBlanks(1);
    Cells[static_cast<size_t>(Row)][static_cast<size_t>(Column)] =
        Cell{c, static_cast<uint8_t>((Reverse ? 112 : 7) | (Bold ? 8 : 0))};
    if (Column < Columns - 1) {
      ++Column;
    } else if (Margins && !LateWrap) {
      Column = 0;
      LineFeed();
    } else if (Margins) {
      WrapPending = true;
    }
  }

  // Blanks at the cursor; what is right of it moves on, the row's end falls off.
  void InsertBlanks(int count) {
    std::vector<Cell> &row = Cells[static_cast<size_t>(Row)];
    for (int i = 0; i < count; ++i) {
      row.insert(row.begin() + Column, Cell{' ', 7});
      row.pop_back();
    }
  }

  // The control sequence whose parameters and final byte are these.
  void Control(const std::string &params, char final) {
    std::vector<int> numbers;
    bool privateMode = !params.empty() && params[0] == '?';
    std::string list = privateMode ? params.substr(1) : params;
    size_t start = 0;
    while (start <= list.size()) {
      size_t semicolon = list.find(';', start);
      std::string part = list.substr(start, semicolon == std::string::npos ? std::string::npos
                                                                           : semicolon - start);
      numbers.push_back(part.empty() ? 0 : std::stoi(part));
      if (semicolon == std::string::npos) break;
      start = semicolon + 1;
    }
    auto number = [&](size_t i, int fallback) {
      return i < numbers.size() && numbers[i] != 0 ? numbers[i] : fallback;
    };
    WrapPending = final == 'm' && WrapPending;
    switch (final) {
    case 'H':
      Row = number(0, 1) - 1;
      Column = number(1, 1) - 1;
      break;
    case 'C': Column = std::min(Columns - 1, Column + number(0, 1)); break;
    case 'B': Row = std::min(Lines - 1, Row + number(0, 1)); break;
    case '@': InsertBlanks(number(0, 1)); break;
    case 'G':
    case '`': Column = number(0, 1) - 1; break; // both move to a column
    case 'J':
      for (auto &row : Cells) {
        for (Cell &cell : row) cell = Cell{' ', 7};
      }
      break;
    case 'm':
      for (int code : numbers) {
        if (code == 0) Bold = Reverse = false;
        if (code == 1) Bold = true;
        if (code == 7) Reverse = true;
      }
      break;
    case 'l':
    case 'h':
      if (privateMode && number(0, 0) == 7) Margins = final == 'h';
      if (!privateMode && number(0, 0) == 4) Inserting = final == 'h';
      break;
    default: ADD_FAILURE() << "unexpected sequence " << params << final;
    }
  }

  void Play(const std::string &bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      char c = bytes[i];
      if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '(') {
        i += 2; // a character set: ASCII is all there is here
      } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        ASSERT_LT(end, bytes.size()) << "a sequence cut short";
        Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end;
      } else if (c == '\r') {
        Column = 0;
        WrapPending = false;
      } else if (c == '\n') {
        LineFeed();
        WrapPending = false;
      } else {
        ASSERT_TRUE(c >= 32 && c < 127) << "byte " << static_cast<int>(c);
        Print(c);
      }
    }
  }
};

// The emulated terminal shows the cells as a rider sees them, the cursor on the
// console's; a terminal of 24 rows shows the first 24, a cursor on row 25 at the
// end of row 24.
::testing::AssertionResult Shows(const Emulator &terminal,
                                 const Cell (&cells)[ScreenRows][ScreenColumns], int cursorColumn,
                                 int cursorRow, bool skipBottomRight = false) {
  int rows = std::min(ScreenRows, terminal.Lines);
  if (cursorRow > rows) {
    cursorRow = rows;
    cursorColumn = ScreenColumns;
  }
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      if (skipBottomRight && row == terminal.Lines - 1 && column == terminal.Columns - 1) continue;
      const Cell &want = cells[row][column];
      const Cell &got = terminal.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
      bool same = IsPlainBlank(want)
                      ? IsPlainBlank(got)
                      : got.Char == want.Char && (got.Attribute & 0x78) == (want.Attribute & 0x78);
      if (!same) {
        return ::testing::AssertionFailure()
               << "cell (" << column + 1 << "," << row + 1 << ") shows '" << got.Char << "' "
               << int{got.Attribute} << ", want '" << want.Char << "' " << int{want.Attribute};
      }
    }
  }
  if (terminal.Row != cursorRow - 1 || terminal.Column != cursorColumn - 1) {
    return ::testing::AssertionFailure()
           << "cursor at (" << terminal.Column + 1 << "," << terminal.Row + 1 << ")";
  }
  return ::testing::AssertionSuccess();
}

void Fill(const ExpectedScreen &screen, Cell (&cells)[ScreenRows][ScreenColumns]) {
  const char Letters[] = ".BRH";
  const uint8_t Attributes[] = {7, 15, 112, 120};
  for (int row = 1; row <= ScreenRows; ++row) {
    std::string text = ExpectedTextRow(screen, row);
    std::string mask = ExpectedMaskRow(screen, row);
    for (int column = 0; column < ScreenColumns; ++column) {
      uint8_t attribute = Attributes[std::string(Letters).find(mask[static_cast<size_t>(column)])];
      cells[row - 1][column] = Cell{text[static_cast<size_t>(column)], attribute};
    }
  }
}

TEST(ScreenWriter, EveryScreenFromScratchAndFromEveryOther) {
  const char *Names[] = {"title",          "cadence-prompt",  "title-after-gear-chart",
                         "default-gear",   "default-speed",   "default-cadence",
                         "all-slots-gear", "all-slots-speed", "all-slots-cadence"};
  for (const char *first : Names) {
    for (const char *second : Names) {
      ScreenWriter writer;
      StartScreenWriter(&writer, Xterm(), 25, 80);
      Emulator terminal(25, 80, true);
      Cell cells[ScreenRows][ScreenColumns];
      for (const char *name : {first, second}) {
        ExpectedScreen screen = LoadScreen(name);
        Fill(screen, cells);
        std::string bytes;
        WriteScreenChanges(&writer, cells, screen.CursorColumn, screen.CursorRow, &bytes);
        terminal.Play(bytes);
        ASSERT_TRUE(Shows(terminal, cells, screen.CursorColumn, screen.CursorRow))
            << first << " then " << second << ", at " << name;
      }
      std::string again;
      WriteScreenChanges(&writer, cells, LoadScreen(second).CursorColumn,
                         LoadScreen(second).CursorRow, &again);
      EXPECT_EQ(again, "") << "nothing changed, nothing sent";
    }
  }
}

TEST(ScreenWriter, SeededRandomChangesOnTerminalsOfEveryKind) {
  const struct {
    int Lines, Columns;
    bool LateWrap, Margins;
    Insertion Insert;
  } kinds[] = {{25, 80, true, true, Insertion::None},
               {25, 80, false, true, Insertion::None},
               {25, 80, false, false, Insertion::None},
               {25, 80, false, false, Insertion::InsertOne},
               {25, 80, false, false, Insertion::InsertMode},
               {24, 80, true, true, Insertion::None},
               {24, 80, false, false, Insertion::InsertOne},
               {24, 80, false, false, Insertion::None},
               {30, 100, true, true, Insertion::None},
               {26, 81, false, false, Insertion::None}};
  const char Glyphs[] = "      +-_.0123456789RAZ";
  const uint8_t Attributes[] = {7, 7, 15, 112, 120};
  for (const auto &kind : kinds) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
      std::mt19937 random(seed);
      ScreenWriter writer;
      StartScreenWriter(&writer, WithInsertion(Xterm(kind.LateWrap, kind.Margins), kind.Insert),
                        kind.Lines, kind.Columns);
      Emulator terminal(kind.Lines, kind.Columns, kind.LateWrap);
      Cell cells[ScreenRows][ScreenColumns];
      for (auto &row : cells) {
        for (Cell &cell : row) cell = Cell{' ', 7};
      }
      bool skip = kind.Lines <= 25 && kind.Columns == 80 && !kind.LateWrap && !kind.Margins &&
                  kind.Insert == Insertion::None;
      for (int update = 0; update < 30; ++update) {
        int changes = static_cast<int>(random() % 200);
        for (int i = 0; i < changes; ++i) {
          Cell &cell = cells[random() % ScreenRows][random() % ScreenColumns];
          cell = Cell{Glyphs[random() % (sizeof Glyphs - 1)], Attributes[random() % 5]};
        }
        if (random() % 10 == 0) ForgetShownScreen(&writer); // Ctrl-L
        int column = 1 + static_cast<int>(random() % ScreenColumns);
        int row = 1 + static_cast<int>(random() % ScreenRows);
        std::string bytes;
        WriteScreenChanges(&writer, cells, column, row, &bytes);
        terminal.Play(bytes);
        ASSERT_TRUE(Shows(terminal, cells, column, row, skip))
            << kind.Columns << "x" << kind.Lines << " late wrap " << kind.LateWrap << " insertion "
            << static_cast<int>(kind.Insert) << " seed " << seed << " update " << update;
      }
    }
  }
}

TEST(ScreenWriter, TheLastCellOfTerminalsThatWrapAtOnceIsWrittenWithoutScrolling) {
  // Their own entries: margins on always, no late wrap, an insert sequence.
  int fd = open("/dev/null", O_WRONLY);
  for (const char *name : {"ansi", "cygwin", "cons25"}) {
    TerminalType type;
    ASSERT_EQ(LoadTerminalType(name, fd, &type), "") << name;
    const TerminalSequences &seq = type.Sequences;
    EXPECT_TRUE(seq.AutoMargins && !seq.LateWrap && seq.MarginsOff.empty()) << name;
    ScreenWriter writer;
    StartScreenWriter(&writer, seq, 25, 80);
    Emulator terminal(25, 80, false);
    Cell cells[ScreenRows][ScreenColumns];
    for (auto &row : cells) {
      for (Cell &cell : row) cell = Cell{' ', 7};
    }
    const struct {
      char Left, Last;
      uint8_t LeftAttribute, LastAttribute;
      int CursorColumn, CursorRow;
    } updates[] = {{'7', '8', 15, 15, 80, 25}, // as a cadence entry past row 24 leaves it
                   {' ', 'x', 7, 112, 65, 12},
                   {'a', ' ', 112, 7, 1, 1},
                   {'b', 'c', 7, 120, 79, 25}};
    for (const auto &u : updates) {
      cells[24][78] = Cell{u.Left, u.LeftAttribute};
      cells[24][79] = Cell{u.Last, u.LastAttribute};
      cells[0][0] = Cell{u.Last, 7}; // a scroll would move it off the top
      std::string bytes;
      WriteScreenChanges(&writer, cells, u.CursorColumn, u.CursorRow, &bytes);
      terminal.Play(bytes);
      EXPECT_TRUE(Shows(terminal, cells, u.CursorColumn, u.CursorRow))
          << name << ": '" << u.Left << u.Last << "'";
    }
    UnloadTerminalType();
  }
  close(fd);
}

TEST(SwitchesBetween, AddsWhatItCanAndGoesBackToNormalToTakeAway) {
  const struct {
    bool FromKnown;
    uint8_t From, To;
    bool Normal, Bold, Reverse;
  } cases[] = {
      {false, 0, 7, true, false, false},
      {false, 0, 120, true, true, true},
      {true, 7, 7, false, false, false},
      {true, 120, 120, false, false, false},
      {true, 7, 15, false, true, false},
      {true, 7, 112, false, false, true},
      {true, 7, 120, false, true, true},
      {true, 15, 120, false, false, true},
      {true, 112, 120, false, true, false},
      {true, 15, 7, true, false, false},
      {true, 15, 112, true, false, true},
      {true, 120, 15, true, true, false},
      {true, 120, 112, true, false, true},
      {true, 120, 7, true, false, false},
      // Only intensity and some background count: colours alike on a terminal.
      {true, 7, 0x17, false, false, true},
      {true, 0x0f, 0x09, false, false, false},
      {true, 0x7f, 0x1c, false, false, false},
  };
  for (const auto &c : cases) {
    AttributeSwitches got = SwitchesBetween(c.FromKnown, c.From, c.To);
    EXPECT_EQ(got.Normal, c.Normal) << int{c.From} << " to " << int{c.To};
    EXPECT_EQ(got.Bold, c.Bold) << int{c.From} << " to " << int{c.To};
    EXPECT_EQ(got.Reverse, c.Reverse) << int{c.From} << " to " << int{c.To};
  }
}

TEST(ScreenWriter, ABlankThatOnlyChangesIntensitySendsNothing) {
  ScreenWriter writer;
  StartScreenWriter(&writer, Xterm(), 25, 80);
  Cell cells[ScreenRows][ScreenColumns];
  for (auto &row : cells) {
    for (Cell &cell : row) cell = Cell{' ', 7};
  }
  std::string first;
  WriteScreenChanges(&writer, cells, 1, 1, &first);
  EXPECT_EQ(first, "\x1b(B\x1b[m\x1b[H\x1b[2J"); // a repaint is sgr0 and a clear, no more
  for (auto &row : cells) {
    for (Cell &cell : row) cell = Cell{' ', 15};
  }
  std::string second;
  WriteScreenChanges(&writer, cells, 1, 1, &second);
  EXPECT_EQ(second, "");
}

} // namespace
