// The completion scripts under completions/ are the ones the option table
// makes, so that an option added to the table cannot be left out of them.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "cli/completion_scripts.h"

namespace {

std::string FileText(const std::string &path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Completions, TheCommittedScriptsAreWhatTheOptionTableMakes) {
  const struct {
    Shell Of;
    const char *Name;
    const char *File;
  } cases[] = {{Shell::Bash, "bash", "razururi.bash"},
               {Shell::Zsh, "zsh", "_razururi"},
               {Shell::Fish, "fish", "razururi.fish"}};
  for (const auto &c : cases) {
    std::string path = std::string(RAZURURI_COMPLETIONS_DIR) + "/" + c.File;
    EXPECT_EQ(FileText(path), CompletionScript(c.Of))
        << path << " differs from the option table: in the build folder run "
        << "./razururi_completions " << c.Name << " > " << path;
  }
}

} // namespace
