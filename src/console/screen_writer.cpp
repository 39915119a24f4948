#include "console/screen_writer.h"

#include <algorithm>

#include "model/constants.h"

namespace {

// One update under way: the writer, the cells wanted and the bytes so far.
struct Update {
  ScreenWriter *Writer;
  const Cell (*Cells)[ScreenColumns];
  std::string *Out;
};

void SetPenAttribute(Update &update, uint8_t attribute) {
  TerminalPen &pen = update.Writer->Pen;
  if (pen.AttributeKnown && pen.Attribute == attribute) return;
  const TerminalSequences &seq = update.Writer->Sequences;
  AttributeSwitches switches = SwitchesBetween(pen.AttributeKnown, pen.Attribute, attribute);
  if (switches.Normal) *update.Out += seq.Normal;
  if (switches.Bold) *update.Out += seq.Bold;
  if (switches.Reverse) *update.Out += seq.Reverse;
  pen.AttributeKnown = true;
  pen.Attribute = attribute;
}

// Along a row with cuf1 or cuf, or back with cr and on; false when the terminal has neither.
bool HorizontalMove(const TerminalSequences &seq, int from, int to, std::string *text) {
  if (from == to) return true;
  if (to > from) {
    if (to == from + 1 && !seq.RightOne.empty()) {
      *text += seq.RightOne;
      return true;
    }
    if (seq.Right == nullptr) return false;
    *text += seq.Right(to - from);
    return true;
  }
  if (seq.Return.empty()) return false;
  *text += seq.Return;
  return HorizontalMove(seq, 0, to, text);
}

// The shortest way the terminal knows from the pen to (row, column).
std::string CursorMove(const ScreenWriter &writer, int row, int column) {
  const TerminalSequences &seq = writer.Sequences;
  std::string best = seq.MoveCursor(row, column);
  const TerminalPen &pen = writer.Pen;
  if (!pen.PlaceKnown) return best;
  auto consider = [&](const std::string &candidate) {
    if (candidate.size() < best.size()) best = candidate;
  };
  if (row == pen.Row) {
    std::string along;
    if (HorizontalMove(seq, pen.Column, column, &along)) consider(along);
    if (seq.Column != nullptr) consider(seq.Column(column));
  } else if (row > pen.Row && row - pen.Row <= 3 && !seq.Down.empty()) {
    std::string down;
    for (int i = pen.Row; i < row; ++i) down += seq.Down;
    if (HorizontalMove(seq, pen.Column, column, &down)) consider(down);
  }
  return best;
}

void MovePen(Update &update, int row, int column) {
  TerminalPen &pen = update.Writer->Pen;
  if (pen.PlaceKnown && pen.Row == row && pen.Column == column) return;
  *update.Out += CursorMove(*update.Writer, row, column);
  pen.PlaceKnown = true;
  pen.Row = row;
  pen.Column = column;
}

// A blank that is not reversed may take whatever intensity the pen has.
uint8_t AttributeToWrite(const TerminalPen &pen, const Cell &cell) {
  if (IsPlainBlank(cell) && pen.AttributeKnown && !IsReversed(pen.Attribute)) {
    return pen.Attribute;
  }
  return VisibleAttribute(cell.Attribute);
}

// The bottom-right cell of a terminal that scrolls when it is written.
bool ScrollsWhenWritten(const ScreenWriter &writer, int row, int column) {
  return row == writer.Lines - 1 && column == writer.Columns - 1 && writer.Sequences.AutoMargins &&
         !writer.Sequences.LateWrap;
}

char Glyph(const Cell &cell) { return IsPrintable(cell.Char) ? cell.Char : '?'; }

bool CanInsert(const TerminalSequences &seq) {
  return !seq.InsertOne.empty() || (!seq.InsertOn.empty() && !seq.InsertOff.empty());
}

void MovePen(Update &update, int row, int column);

// The last cell written without scrolling: its character goes in the cell to
// its left, which then moves right as that cell's own character is inserted.
void WriteByInsertion(Update &update, int row, int column) {
  ScreenWriter &writer = *update.Writer;
  const TerminalSequences &seq = writer.Sequences;
  const Cell &last = update.Cells[row][column];
  const Cell &left = update.Cells[row][column - 1];
  MovePen(update, row, column - 1);
  SetPenAttribute(update, AttributeToWrite(writer.Pen, last));
  *update.Out += Glyph(last);
  writer.Shown[row][column] = Cell{last.Char, writer.Pen.Attribute};
  writer.Pen.Column = column; // the cell to the left of the last: no wrap yet
  MovePen(update, row, column - 1);
  bool insertOne = !seq.InsertOne.empty();
  if (insertOne) *update.Out += seq.InsertOne;
  SetPenAttribute(update, AttributeToWrite(writer.Pen, left));
  if (!insertOne) *update.Out += seq.InsertOn;
  *update.Out += Glyph(left);
  if (!insertOne) *update.Out += seq.InsertOff;
  writer.Shown[row][column - 1] = Cell{left.Char, writer.Pen.Attribute};
  writer.Pen.Column = column;
}

void WriteCell(Update &update, int row, int column) {
  ScreenWriter &writer = *update.Writer;
  const Cell &cell = update.Cells[row][column];
  char glyph = Glyph(cell);
  bool scrolls = ScrollsWhenWritten(writer, row, column);
  const TerminalSequences &seq = writer.Sequences;
  if (scrolls && (seq.MarginsOff.empty() || seq.MarginsOn.empty())) {
    if (column > 0 && CanInsert(seq)) {
      WriteByInsertion(update, row, column);
    } else {
      writer.Shown[row][column] = cell; // cannot be drawn; never tried again
    }
    return;
  }
  SetPenAttribute(update, AttributeToWrite(writer.Pen, cell));
  if (scrolls) *update.Out += seq.MarginsOff;
  *update.Out += glyph;
  if (scrolls) *update.Out += seq.MarginsOn;
  writer.Shown[row][column] = Cell{cell.Char, writer.Pen.Attribute};
  ++writer.Pen.Column;
  // In the last column a terminal may wrap or wait to: the place is not known.
  if (writer.Pen.Column >= writer.Columns) writer.Pen.PlaceKnown = false;
}

// Bytes it takes to write the unchanged cells [from, to) of a row with the pen as
// it is, or -1 when one of them needs another attribute.
int BridgeCost(const Update &update, int row, int from, int to) {
  const ScreenWriter &writer = *update.Writer;
  if (!writer.Pen.AttributeKnown) return -1;
  for (int column = from; column < to; ++column) {
    const Cell &cell = update.Cells[row][column];
    if (ScrollsWhenWritten(writer, row, column)) return -1;
    if (IsPlainBlank(cell) ? IsReversed(writer.Pen.Attribute)
                           : VisibleAttribute(cell.Attribute) != writer.Pen.Attribute) {
      return -1;
    }
  }
  return to - from;
}

bool CellChanged(const Update &update, int row, int column) {
  return LooksDifferent(update.Writer->Shown[row][column], update.Cells[row][column]);
}

void WriteRowChanges(Update &update, int row) {
  int column = 0;
  while (column < ScreenColumns) {
    if (!CellChanged(update, row, column)) {
      ++column;
      continue;
    }
    MovePen(update, row, column);
    for (;;) {
      WriteCell(update, row, column++);
      if (column >= ScreenColumns) break;
      if (CellChanged(update, row, column)) continue;
      int next = column;
      while (next < ScreenColumns && !CellChanged(update, row, next)) ++next;
      if (next >= ScreenColumns) break;
      // Writing a short gap over again is cheaper than moving across it.
      int bridge = BridgeCost(update, row, column, next);
      if (bridge < 0 || !update.Writer->Pen.PlaceKnown ||
          static_cast<size_t>(bridge) > CursorMove(*update.Writer, row, next).size()) {
        break;
      }
      while (column < next) WriteCell(update, row, column++);
    }
  }
}

// Clears the terminal, so that only what is not blank needs writing.
void StartFullRepaint(Update &update) {
  ScreenWriter &writer = *update.Writer;
  writer.Pen = TerminalPen{};
  SetPenAttribute(update, NormalAttribute);
  bool cleared = !writer.Sequences.Clear.empty();
  *update.Out += writer.Sequences.Clear;
  if (cleared) writer.Pen = TerminalPen{true, 0, 0, true, NormalAttribute};
  for (auto &row : writer.Shown) {
    // Without a clear nothing is known, and every cell is written.
    for (Cell &cell : row) cell = Cell{cleared ? ' ' : '\0', NormalAttribute};
  }
  writer.ShownValid = true;
}

} // namespace

AttributeSwitches SwitchesBetween(bool fromKnown, uint8_t from, uint8_t to) {
  bool bold = IsBright(to), reverse = IsReversed(to);
  bool adding = fromKnown && (!IsBright(from) || bold) && (!IsReversed(from) || reverse);
  if (!adding) return AttributeSwitches{true, bold, reverse};
  return AttributeSwitches{false, bold && !IsBright(from), reverse && !IsReversed(from)};
}

void StartScreenWriter(ScreenWriter *writer, const TerminalSequences &sequences, int height,
                       int width) {
  writer->Sequences = sequences;
  writer->Lines = height;
  writer->Columns = width;
  ForgetShownScreen(writer);
}

void ForgetShownScreen(ScreenWriter *writer) {
  writer->ShownValid = false;
  writer->Pen = TerminalPen{};
}

void WriteScreenChanges(ScreenWriter *writer, const Cell (&cells)[ScreenRows][ScreenColumns],
                        int cursorColumn, int cursorRow, std::string *out) {
  Update update{writer, cells, out};
  if (!writer->ShownValid) StartFullRepaint(update);
  int rows = std::min(ScreenRows, writer->Lines);
  for (int row = 0; row < rows; ++row) WriteRowChanges(update, row);
  if (cursorRow > rows) {
    cursorRow = rows;
    cursorColumn = ScreenColumns;
  }
  MovePen(update, cursorRow - 1, cursorColumn - 1);
}
