#include "cli/text_table.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "model/number_format.h"

std::string Number(double value, int decimals) {
  return std::isfinite(value) ? FormatReal(value, 0, decimals) : "";
}

std::string Tenths(int64_t tenths) {
  int64_t size = std::llabs(tenths);
  return (tenths < 0 ? "-" : "") + std::to_string(size / 10) + "." + std::to_string(size % 10);
}

std::string WheelDiameter(const Wheel &wheel) {
  int64_t hundredths = 0;
  if (InchesInHundredths(wheel, &hundredths)) return Tenths((hundredths + 5) / 10);
  return Number(wheel.Diameter, 1);
}

std::string WheelNote(const Wheel &wheel) {
  switch (wheel.Form) {
  case WheelForm::Iso:
    return "(" + std::to_string(wheel.WidthMm) + "-" + std::to_string(wheel.BeadSeatMm) + ")";
  case WheelForm::RollOut: return "(measured)";
  case WheelForm::Inches: break;
  }
  return "";
}

std::string Plural(size_t count, const char *thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string TeethCount(int64_t teeth) {
  return std::to_string(teeth) + (teeth == 1 ? " tooth" : " teeth");
}

std::string Joined(const TableRow &cells, const char *separator) {
  std::string text;
  for (size_t i = 0; i < cells.size(); ++i) text += (i > 0 ? separator : "") + cells[i];
  return text + "\n";
}

std::vector<std::string> AlignedLines(const TableRow &headings, std::vector<TableRow> rows,
                                      const std::string &blank) {
  std::vector<size_t> widths;
  for (const std::string &heading : headings) widths.push_back(heading.size());
  for (TableRow &row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i].empty()) row[i] = blank;
      if (row[i].size() > widths[i]) widths[i] = row[i].size();
    }
  }
  auto aligned = [&](TableRow cells) {
    for (size_t i = 0; i < cells.size(); ++i) cells[i].insert(0, widths[i] - cells[i].size(), ' ');
    std::string line = Joined(cells, "  ");
    line.pop_back();
    return line;
  };
  std::vector<std::string> lines = {aligned(headings)};
  for (const TableRow &row : rows) lines.push_back(aligned(row));
  return lines;
}

std::string AlignedTable(const TableRow &headings, const std::vector<TableRow> &rows,
                         const std::string &blank) {
  std::string text;
  for (const std::string &line : AlignedLines(headings, rows, blank)) text += line + "\n";
  return text;
}

std::string Folded(const std::vector<std::string> &pieces, size_t width) {
  std::string text, current;
  for (std::string piece : pieces) {
    if (!current.empty() && current.size() + 1 + piece.size() > width) {
      text += TrimmedRight(current) + "\n";
      current = "  ";
    } else if (!current.empty()) {
      current += " ";
    }
    // A piece too long for a line of its own (a list of 18 ratios) goes on
    // after one of its commas.
    while (current.size() + piece.size() > width && current.size() + 1 < width) {
      size_t comma = piece.rfind(',', width - current.size() - 1);
      if (comma == std::string::npos) break;
      text += current + piece.substr(0, comma + 1) + "\n";
      current = "  ";
      piece.erase(0, comma + 1);
    }
    current += piece;
  }
  return text + current + "\n";
}

std::vector<std::string> WordsOf(const std::string &text) {
  std::vector<std::string> words;
  std::istringstream split(text);
  for (std::string word; split >> word;) words.push_back(word);
  return words;
}

std::string TrimmedRight(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}
