#include "argument_list.h"

ArgumentList::ArgumentList(const std::vector<std::string> &arguments) : Words{"razururi"} {
  Words.insert(Words.end(), arguments.begin(), arguments.end());
  for (std::string &word : Words) Pointers.push_back(&word[0]);
  Pointers.push_back(nullptr);
}
