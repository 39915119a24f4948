#include "cli/column_layout.h"

#include <algorithm>
#include <utility>

#include "cli/text_table.h"

namespace {

constexpr size_t LineWidth = 80;
constexpr size_t Gap = 2; // blanks between columns

bool InText(const Column &column) {
  if (!column.Present || column.Shown == ShownIn::Csv) return false;
  if (!column.OnlyIfFilled) return true;
  return std::any_of(column.Cells.begin(), column.Cells.end(),
                     [](const std::string &cell) { return !cell.empty(); });
}

bool InCsv(const Column &column) { return column.Present && column.Shown != ShownIn::Text; }

size_t RowCount(const std::vector<Column> &columns) {
  return columns.empty() ? 0 : columns.front().Cells.size();
}

// The cell as text shows it: brief where asked and there is one, an empty one as `blank`.
const std::string &Shown(const Column &column, size_t row, bool brief, const std::string &blank) {
  const std::string &cell = brief && !column.Brief.empty() ? column.Brief[row] : column.Cells[row];
  return cell.empty() ? blank : cell;
}

std::string Padded(const std::string &cell, size_t width, Align alignment) {
  std::string blanks(width - cell.size(), ' ');
  return alignment == Align::Right ? blanks + cell : cell + blanks;
}

// The line of each row (after the headings' line when headed), without trailing blanks.
std::vector<std::string> Lines(const std::vector<Column> &columns, bool brief,
                               const TextLayout &layout) {
  size_t rows = RowCount(columns);
  std::vector<size_t> widths;
  for (const Column &column : columns) {
    size_t width = layout.Headed ? column.Heading.size() : 0;
    for (size_t row = 0; row < rows; ++row) {
      width = std::max(width, Shown(column, row, brief, layout.Blank).size());
    }
    widths.push_back(width);
  }
  auto line = [&](auto cellOf) {
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
      text += (i > 0 ? std::string(Gap, ' ') : "") +
              Padded(cellOf(columns[i]), widths[i], columns[i].Alignment);
    }
    return TrimmedRight(text);
  };
  std::vector<std::string> lines;
  if (layout.Headed) lines.push_back(line([](const Column &c) { return c.Heading; }));
  for (size_t row = 0; row < rows; ++row) {
    lines.push_back(line([&](const Column &c) { return Shown(c, row, brief, layout.Blank); }));
  }
  return lines;
}

bool Fit(const std::vector<std::string> &lines) {
  return std::all_of(lines.begin(), lines.end(),
                     [](const std::string &line) { return line.size() <= LineWidth; });
}

// "Dev. m, Angle and Shift".
std::string Listed(const std::vector<std::string> &names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return text;
}

// The turns to give way that the columns hold, in order.
std::vector<int> Turns(const std::vector<Column> &columns) {
  std::vector<int> turns;
  for (const Column &column : columns) {
    if (column.GivesWay > 0) turns.push_back(column.GivesWay);
  }
  std::sort(turns.begin(), turns.end());
  return turns;
}

// A column of these names and cells, written where `shown` says.
Column ColumnOf(std::string heading, std::string csvName, ShownIn shown,
                std::vector<std::string> cells) {
  Column column;
  column.Heading = std::move(heading);
  column.CsvName = std::move(csvName);
  column.Shown = shown;
  column.Cells = std::move(cells);
  return column;
}

} // namespace

Column Column::When(bool present) const {
  Column column = *this;
  column.Present = present;
  return column;
}

Column Column::GivingWay(int turn) const {
  Column column = *this;
  column.GivesWay = turn;
  return column;
}

Column Column::Briefly(std::vector<std::string> cells) const {
  Column column = *this;
  column.Brief = std::move(cells);
  return column;
}

Column Column::InTextWhen(bool inText) const {
  Column column = *this;
  if (!inText) column.Shown = ShownIn::Csv;
  return column;
}

Column Column::UnlessEmpty() const {
  Column column = *this;
  column.OnlyIfFilled = true;
  return column;
}

Column TextColumn(std::string heading, std::vector<std::string> cells, Align alignment) {
  Column column = ColumnOf(std::move(heading), "", ShownIn::Text, std::move(cells));
  column.Alignment = alignment;
  return column;
}

Column CsvColumn(std::string name, std::vector<std::string> cells) {
  return ColumnOf("", std::move(name), ShownIn::Csv, std::move(cells));
}

Column SharedColumn(std::string heading, std::string csvName, std::vector<std::string> cells) {
  return ColumnOf(std::move(heading), std::move(csvName), ShownIn::Both, std::move(cells));
}

std::string LaidOutText(const std::vector<Column> &all, const TextLayout &layout) {
  std::vector<Column> columns;
  for (const Column &column : all) {
    if (InText(column)) columns.push_back(column);
  }
  bool brief = false;
  std::vector<std::string> lines = Lines(columns, brief, layout);
  if (!Fit(lines)) lines = Lines(columns, brief = true, layout);
  std::vector<std::string> leftOut;
  for (int turn : Turns(columns)) {
    if (Fit(lines)) break;
    auto at = std::find_if(columns.begin(), columns.end(),
                           [&](const Column &column) { return column.GivesWay == turn; });
    leftOut.push_back(at->Heading);
    columns.erase(at);
    lines = Lines(columns, brief, layout);
  }
  std::string text;
  for (const std::string &line : lines) text += line + "\n";
  if (leftOut.empty()) return text;
  return text + Folded(WordsOf("Left out to fit 80 columns: " + Listed(leftOut) + "; " +
                               layout.EveryColumn + " has every column."),
                       LineWidth);
}

std::string LaidOutCsv(const std::vector<Column> &all) {
  std::vector<const Column *> columns;
  for (const Column &column : all) {
    if (InCsv(column)) columns.push_back(&column);
  }
  auto line = [&](auto cellOf) {
    TableRow cells;
    for (const Column *column : columns) cells.push_back(cellOf(*column));
    return Joined(cells, ",");
  };
  std::string text = line([](const Column &c) { return c.CsvName; });
  for (size_t row = 0; row < RowCount(all); ++row) {
    text += line([&](const Column &c) { return c.Cells[row]; });
  }
  return text;
}
