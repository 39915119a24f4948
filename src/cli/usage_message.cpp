#include "cli/usage_message.h"

#include "model/message_text.h"

std::string EchoedValue(const std::string &value) {
  std::string shown;
  for (char c : value) {
    std::string one = ShownSafely(std::string(1, c));
    if (shown.size() + one.size() > EchoedColumns) return shown + "...";
    shown += one;
  }
  return shown;
}

bool FitsMessageLine(const std::string &message) {
  return message.size() <= MessageColumns && message.find('\n') == std::string::npos;
}

std::string Fitting(const std::string &lead, std::initializer_list<std::string> endings) {
  for (const std::string &ending : endings) {
    if (FitsMessageLine(lead + ending)) return ending;
  }
  return "";
}

const char SeeHelp[] = "; see razururi --help";

std::string UsageLines(const std::string &message) {
  std::string line = ShownSafely(message);
  line = line.substr(0, line.find('\n'));
  // Every message is written to fit; this only keeps a slip off a second line.
  if (line.size() > MessageColumns) line = line.substr(0, MessageColumns - 3) + "...";
  return "razururi: " + line + "\nTry 'razururi --help'.\n";
}
