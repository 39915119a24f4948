#include "model/message_text.h"

#include "model/constants.h"

std::string ShownSafely(const std::string &text) {
  std::string shown;
  for (char c : text) {
    if (c == '\x1b') {
      shown += "\\e";
    } else if (c == '\a') {
      shown += "\\a";
    } else {
      shown += IsPrintable(c) ? c : '?';
    }
  }
  return shown;
}

std::string AsciiLowerCase(std::string text) {
  for (char &c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}
