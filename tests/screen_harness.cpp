#include "screen_harness.h"

#include <cstring>
#include <sstream>

#include "flow/program.h"

const Key Up{0, ScanUp};
const Key Down{0, ScanDown};
const Key Left{0, ScanLeft};
const Key Right{0, ScanRight};
const Key Home{0, ScanHome};
const Key Delete{0, ScanDelete};
const Key F9{0, ScanF1 + 8};

KeyPiece::KeyPiece(const char *text) {
  for (; *text != '\0'; ++text) Keys.push_back(Key{static_cast<uint8_t>(*text), 0});
}

KeyPiece::KeyPiece(Key key) : Keys{key} {}

namespace {

std::vector<Key> Script;
size_t ScriptNext;
Snapshot Shot;

void TakeSnapshot() {
  std::memcpy(Shot.Cells, TheConsole.Cells, sizeof Shot.Cells);
  Shot.CursorColumn = TheConsole.CursorColumn;
  Shot.CursorRow = TheConsole.CursorRow;
  Shot.Bells = TheConsole.BellCount;
  Shot.Taken = true;
}

void ShowNothing(bool) {}

bool NextScriptedKey(Key *key) {
  if (ScriptNext >= Script.size()) {
    if (!Shot.Taken) TakeSnapshot();
    return false;
  }
  *key = Script[ScriptNext++];
  return true;
}

std::vector<std::string> SplitRows(const std::string &text) {
  std::vector<std::string> rows;
  // A raw string literal starts on the line after its opening quote.
  std::istringstream in(!text.empty() && text[0] == '\n' ? text.substr(1) : text);
  std::string row;
  while (std::getline(in, row)) rows.push_back(row);
  return rows;
}

} // namespace

void StartScript(const std::vector<KeyPiece> &pieces) {
  ResetConsole();
  ResetProgramState();
  Script.clear();
  for (const KeyPiece &piece : pieces) Script.insert(Script.end(), piece.Keys.begin(), piece.Keys.end());
  ScriptNext = 0;
  Shot = Snapshot{};
  AttachView(ConsoleView{ShowNothing, NextScriptedKey});
}

const Snapshot &LastSnapshot() {
  if (!Shot.Taken) TakeSnapshot();
  return Shot;
}

const Snapshot &RunScript(const std::vector<KeyPiece> &pieces) {
  StartScript(pieces);
  RunProgram();
  return LastSnapshot();
}

char MaskLetter(uint8_t attribute) {
  switch (attribute) {
  case 7: return '.';
  case 15: return 'B';
  case 112: return 'R';
  case 120: return 'H';
  default: return '?';
  }
}

std::string ScreenRow(const Snapshot &shot, int row) {
  std::string text;
  for (const Cell &cell : shot.Cells[row - 1]) text += cell.Char;
  return text;
}

std::string MaskRow(const Snapshot &shot, int row) {
  std::string mask;
  for (const Cell &cell : shot.Cells[row - 1]) mask += MaskLetter(cell.Attribute);
  return mask;
}

::testing::AssertionResult ScreenIs(const Snapshot &shot, const std::string &text,
                                    const std::string &mask, char background) {
  std::vector<std::string> textRows = SplitRows(text);
  std::vector<std::string> maskRows = SplitRows(mask);
  std::ostringstream differences;
  for (int row = 1; row <= ScreenRows; ++row) {
    std::string wantText = row <= static_cast<int>(textRows.size()) ? textRows[row - 1] : "";
    std::string wantMask = row <= static_cast<int>(maskRows.size()) ? maskRows[row - 1] : "";
    wantText.resize(ScreenColumns, ' ');
    wantMask.resize(ScreenColumns, background);
    for (char &letter : wantMask) {
      if (letter == ' ') letter = background;
    }
    std::string gotText = ScreenRow(shot, row);
    std::string gotMask = MaskRow(shot, row);
    if (gotText != wantText) {
      differences << "row " << row << " text\n  want |" << wantText << "|\n  got  |" << gotText
                  << "|\n";
    }
    if (gotMask != wantMask) {
      differences << "row " << row << " mask\n  want |" << wantMask << "|\n  got  |" << gotMask
                  << "|\n  text |" << gotText << "|\n";
    }
  }
  if (differences.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screens differ:\n" << differences.str();
}
