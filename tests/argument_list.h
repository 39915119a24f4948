// An argument list as main receives one: the program's name, the words given,
// then a null pointer; for parsing the command line or starting the program.
#pragma once

#include <string>
#include <vector>

class ArgumentList {
public:
  explicit ArgumentList(const std::vector<std::string> &arguments);
  // The pointers point into the list's own words: a copy would point into these.
  ArgumentList(const ArgumentList &) = delete;
  ArgumentList &operator=(const ArgumentList &) = delete;

  int Count() const { return static_cast<int>(Words.size()); }
  char **Values() { return Pointers.data(); }

private:
  std::vector<std::string> Words;
  std::vector<char *> Pointers;
};
