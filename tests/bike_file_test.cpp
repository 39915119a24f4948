// The file of saved bikes: where it is, how its lines read, and that every
// change leaves the other bytes, a whole file and no lock behind.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "cli/bike_file.h"

namespace {

std::string Contents(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

mode_t ModeOf(const std::string &path) {
  struct stat found = {};
  return stat(path.c_str(), &found) == 0 ? found.st_mode & 07777 : 0;
}

bool Exists(const std::string &path) {
  struct stat found = {};
  return lstat(path.c_str(), &found) == 0;
}

// A bike's words only read when none of them is "--bad".
std::string RefusingBad(const std::vector<std::string> &words) {
  for (const std::string &word : words) {
    if (word == "--bad") return "--bad: not an option";
  }
  return "";
}

// A configuration folder of its own, razururi's folder in it not yet made.
class BikeFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    char folder[] = "/tmp/razururi-bikes-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    Top = folder;
    Folder = Top + "/razururi";
    Path = Folder + "/bikes";
    FoundUmask = umask(022);
  }
  void TearDown() override {
    umask(FoundUmask);
    std::string remove = "chmod -R u+rwx " + Top + " && rm -rf " + Top;
    EXPECT_EQ(std::system(remove.c_str()), 0);
  }
  // The file made with this text.
  void Given(const std::string &text) {
    ASSERT_EQ(mkdir(Folder.c_str(), 0700), 0);
    Write(Path, text);
  }
  BikeFileError Save(const std::string &name, const std::vector<std::string> &words) {
    return SaveBike(Path, name, words, Rules);
  }

  std::string Top, Folder, Path;
  BikeChangeRules Rules{RefusingBad, 2000, nullptr};
  mode_t FoundUmask = 0;
};

TEST(BikeFilePath, FollowsTheXdgRuleThenHome) {
  struct Case {
    const char *ConfigHome, *Home, *Expected;
  } cases[] = {
      {"/cfg", "/home/r", "/cfg/razururi/bikes"},
      {"/cfg//", "/home/r", "/cfg/razururi/bikes"},
      {"/", nullptr, "/razururi/bikes"},
      {nullptr, "/home/r", "/home/r/.config/razururi/bikes"},
      {"", "/home/r", "/home/r/.config/razururi/bikes"},
      {"cfg", "/home/r/", "/home/r/.config/razururi/bikes"},
      {"./cfg", "/", "/.config/razururi/bikes"},
  };
  for (const Case &c : cases) {
    std::string path;
    BikeFileError error = BikeFilePath(c.ConfigHome, c.Home, &path);
    EXPECT_EQ(error.Fault, BikeFault::None) << c.Expected;
    EXPECT_EQ(path, c.Expected);
  }
}

TEST(BikeFilePath, WithoutAnAbsoluteHomeSaysSoInALine) {
  const char *homes[] = {nullptr, "", "home/r"};
  for (const char *home : homes) {
    std::string path = "x";
    BikeFileError error = BikeFilePath("relative", home, &path);
    EXPECT_EQ(error.Fault, BikeFault::NoPlace);
    EXPECT_EQ(path, "");
    EXPECT_EQ(BikeErrorText(error, home),
              "nowhere to keep bikes: neither HOME nor XDG_CONFIG_HOME is set");
    EXPECT_EQ(BikeErrorStatus(error), 1);
  }
}

TEST(BikeName, TakesLettersDigitsAndThreeMarksUpTo32) {
  const char *good[] = {"road", "R", "my.bike_2-x", "2019", ".hidden", "List",
                        "abcdefghijklmnopqrstuvwxyz012345"};
  for (const char *name : good) EXPECT_EQ(BikeNameProblem(name), "") << name;
  struct Case {
    const char *Name, *Problem;
  } bad[] = {
      {"", "a name is 1 to 32 characters"},
      {"abcdefghijklmnopqrstuvwxyz0123456", "a name is 1 to 32 characters"},
      {"-road", "a name does not start with '-'"},
      {"list", "'list' is not a name"},
      {"$(touch", "a name is letters, digits, - _ . only"},
      {"v\xc3\xa9lo", "a name is letters, digits, - _ . only"},
      {"a/b", "a name is letters, digits, - _ . only"},
  };
  for (const Case &c : bad) EXPECT_EQ(BikeNameProblem(c.Name), c.Problem) << c.Name;
}

TEST(BikeFileText, ReadsBikesCommentsAndBlanksAndGivesBackEveryByte) {
  std::string text = "# my bikes\n"
                     "\n"
                     "road  --front=50,34 --rear=11,12,13\n"
                     "   # indented note\n"
                     "\tgravel\t--wheel=650x47b   \r\n"
                     " \t \n"
                     "plain";
  BikeFile file = BikeFileFromText(text, nullptr);
  ASSERT_EQ(file.Lines.size(), 7u);
  std::vector<std::string> names;
  for (const BikeLine &line : file.Lines) names.push_back(line.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"", "", "road", "", "gravel", "", "plain"}));
  EXPECT_EQ(file.Lines[2].Words, (std::vector<std::string>{"--front=50,34", "--rear=11,12,13"}));
  EXPECT_EQ(file.Lines[4].Words, std::vector<std::string>{"--wheel=650x47b"});
  EXPECT_TRUE(file.Lines[6].Words.empty());
  EXPECT_EQ(BikeFileText(file), text);
  for (const char *other : {"", "\n", "\n\n", "a\n", "# only"}) {
    EXPECT_EQ(BikeFileText(BikeFileFromText(other, nullptr)), other);
  }
}

TEST(BikeFileText, ABadOrRepeatedNameOrBadWordsIsTheirLinesProblem) {
  std::string text = "road --front=50\n"
                     "# road --bad\n"
                     "-x --front=40\n"
                     "gravel --bad\n"
                     "road --front=46\n"
                     "list\n";
  BikeFile file = BikeFileFromText(text, RefusingBad);
  file.Path = "/home/r/.config/razururi/bikes";
  std::vector<std::string> problems;
  for (const BikeLine &line : file.Lines) problems.push_back(line.Problem);
  EXPECT_EQ(problems, (std::vector<std::string>{"", "", "a name does not start with '-'",
                                                "--bad: not an option", "road is also on line 1",
                                                "'list' is not a name"}));
  BikeFileError first = LineProblem(file, "");
  EXPECT_EQ(first.Line, 3);
  EXPECT_EQ(BikeErrorText(LineProblem(file, "gravel"), "/home/r"),
            "~/.config/razururi/bikes:4: --bad: not an option");
  EXPECT_EQ(LineProblem(file, "road").Line, 5);
  EXPECT_EQ(BikeErrorStatus(first), 2);
  EXPECT_EQ(LineProblem(file, "trike").Fault, BikeFault::None);
}

TEST_F(BikeFileTest, SavingABikeAgainReplacesItsLineInPlace) {
  std::string before = "# bikes\n\nroad --front=50,34\r\n  # old gravel below\n"
                       "gravel   --wheel=650x47b\ncommute\n";
  Given(before);
  ASSERT_EQ(Save("gravel", {"--front=40", "--wheel=700x40c"}).Fault, BikeFault::None);
  EXPECT_EQ(Contents(Path), "# bikes\n\nroad --front=50,34\r\n  # old gravel below\n"
                            "gravel --front=40 --wheel=700x40c\ncommute\n");
  EXPECT_FALSE(Exists(Path + ".new"));
}

TEST_F(BikeFileTest, ANewBikeIsAddedAtTheEndAfterALastLineWithoutANewline) {
  Given("road --front=50,34");
  ASSERT_EQ(Save("trike", {}).Fault, BikeFault::None);
  ASSERT_EQ(Save("tandem", {"--rear=12,28"}).Fault, BikeFault::None);
  EXPECT_EQ(Contents(Path), "road --front=50,34\ntrike\ntandem --rear=12,28\n");
}

TEST_F(BikeFileTest, ForgettingRemovesThatLineAndNoOtherByte) {
  Given("# a\nroad --front=50\n\ngravel\ncommute --front=38");
  bool found = false;
  ASSERT_EQ(ForgetBike(Path, "gravel", Rules, &found).Fault, BikeFault::None);
  EXPECT_TRUE(found);
  EXPECT_EQ(Contents(Path), "# a\nroad --front=50\n\ncommute --front=38");
  ASSERT_EQ(ForgetBike(Path, "commute", Rules, &found).Fault, BikeFault::None);
  EXPECT_EQ(Contents(Path), "# a\nroad --front=50\n\n");
  ASSERT_EQ(ForgetBike(Path, "trike", Rules, &found).Fault, BikeFault::None);
  EXPECT_FALSE(found);
  EXPECT_EQ(Contents(Path), "# a\nroad --front=50\n\n");
}

TEST_F(BikeFileTest, ForgettingWhereNothingIsSavedMakesNothing) {
  bool found = true;
  ASSERT_EQ(ForgetBike(Path, "road", Rules, &found).Fault, BikeFault::None);
  EXPECT_FALSE(found);
  EXPECT_FALSE(Exists(Folder));
}

TEST_F(BikeFileTest, AChangeToAFileWithABadLineIsRefusedAndChangesNothing) {
  std::string before = "road\n# fine\ngravel --bad\ncommute\nroad --front=40\n";
  Given(before);
  BikeFileError saved = Save("trike", {});
  EXPECT_EQ(saved.Fault, BikeFault::BadLine);
  EXPECT_EQ(saved.Line, 3);
  EXPECT_EQ(saved.Path, Path);
  bool found = true;
  BikeFileError forgot = ForgetBike(Path, "commute", Rules, &found);
  EXPECT_EQ(forgot.Line, 3);
  EXPECT_FALSE(found);
  Rules.Check = nullptr;
  EXPECT_EQ(Save("trike", {}).Line, 5);
  EXPECT_EQ(Contents(Path), before);
  EXPECT_FALSE(Exists(Path + ".new"));
}

TEST_F(BikeFileTest, ABadNameOrAValueWithABlankIsRefusedBeforeTheFileIsTouched) {
  EXPECT_EQ(BikeErrorText(Save("list", {}), nullptr), "'list' is not a name");
  BikeFileError error = Save("road", {"--wheel=700 x 25"});
  EXPECT_EQ(error.Fault, BikeFault::BadValue);
  EXPECT_EQ(BikeErrorStatus(error), 2);
  EXPECT_FALSE(Exists(Folder));
}

TEST_F(BikeFileTest, MissingFoldersAreMadeTheLastForTheUserAlone) {
  Path = Top + "/a/b/razururi/bikes";
  umask(027);
  ASSERT_EQ(Save("road", {"--front=50"}).Fault, BikeFault::None);
  EXPECT_EQ(ModeOf(Top + "/a"), 0750u);
  EXPECT_EQ(ModeOf(Top + "/a/b"), 0750u);
  EXPECT_EQ(ModeOf(Top + "/a/b/razururi"), 0700u);
  EXPECT_EQ(ModeOf(Path), 0640u);
  EXPECT_EQ(Contents(Path), "road --front=50\n");
}

TEST_F(BikeFileTest, AnExistingFileKeepsItsModeAndAFolderItsOwn) {
  Given("road\n");
  ASSERT_EQ(chmod(Path.c_str(), 0604), 0);
  ASSERT_EQ(chmod(Folder.c_str(), 0755), 0);
  ASSERT_EQ(Save("gravel", {}).Fault, BikeFault::None);
  EXPECT_EQ(ModeOf(Path), 0604u);
  EXPECT_EQ(ModeOf(Folder), 0755u);
}

TEST_F(BikeFileTest, ASymbolicLinkIsWrittenThroughAndStays) {
  std::string shared = Top + "/dotfiles";
  ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(Folder.c_str(), 0700), 0);
  Write(shared + "/my-bikes", "road\n");
  // Relative, and through a second link.
  ASSERT_EQ(symlink("../dotfiles/my-bikes", (Folder + "/link").c_str()), 0);
  ASSERT_EQ(symlink("link", Path.c_str()), 0);
  ASSERT_EQ(Save("gravel", {"--front=40"}).Fault, BikeFault::None);
  struct stat found = {};
  ASSERT_EQ(lstat(Path.c_str(), &found), 0);
  EXPECT_TRUE(S_ISLNK(found.st_mode));
  EXPECT_EQ(Contents(shared + "/my-bikes"), "road\ngravel --front=40\n");
  EXPECT_FALSE(Exists(shared + "/my-bikes.new"));
}

TEST_F(BikeFileTest, ALinkToAFileNotYetThereMakesIt) {
  std::string shared = Top + "/dotfiles";
  ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(Folder.c_str(), 0700), 0);
  ASSERT_EQ(symlink((shared + "/my-bikes").c_str(), Path.c_str()), 0);
  ASSERT_EQ(Save("road", {}).Fault, BikeFault::None);
  EXPECT_EQ(Contents(shared + "/my-bikes"), "road\n");
  EXPECT_EQ(ModeOf(shared + "/my-bikes"), 0644u);
}

TEST_F(BikeFileTest, TwentySavesAtOnceFromTwentyProcessesLoseNoBike) {
  std::vector<pid_t> children;
  for (int i = 0; i < 20; ++i) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      BikeFileError error = Save("bike" + std::to_string(i), {"--front=" + std::to_string(30 + i)});
      _exit(error.Fault == BikeFault::None ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  BikeFile file;
  ASSERT_EQ(ReadBikeFile(Path, nullptr, &file).Fault, BikeFault::None);
  ASSERT_EQ(file.Lines.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    const BikeLine *bike = FindBike(file, "bike" + std::to_string(i));
    ASSERT_NE(bike, nullptr) << i;
    EXPECT_EQ(bike->Words, std::vector<std::string>{"--front=" + std::to_string(30 + i)});
  }
}

TEST_F(BikeFileTest, ASaveKilledBeforeItsRenameLeavesTheOldFileAndBlocksNothing) {
  std::string before = "# mine\nroad --front=50,34\n";
  Given(before);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Rules.BeforeRename = [](const std::string &) { raise(SIGKILL); };
    Save("gravel", {"--front=40"});
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(Contents(Path), before);
  EXPECT_EQ(Contents(Path + ".new"), before + "gravel --front=40\n");
  Rules.LockWaitMs = 0;
  ASSERT_EQ(Save("trike", {}).Fault, BikeFault::None);
  EXPECT_EQ(Contents(Path), before + "trike\n");
  EXPECT_FALSE(Exists(Path + ".new"));
}

TEST_F(BikeFileTest, ALockHeldPastTheWaitIsSaidInALineAndChangesNothing) {
  Given("road\n");
  int held = open((Path + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  Rules.LockWaitMs = 50;
  BikeFileError error = Save("gravel", {});
  close(held);
  EXPECT_EQ(error.Fault, BikeFault::Busy);
  EXPECT_EQ(BikeErrorText(error, Top.c_str()), "~/razururi/bikes is being changed by another razururi");
  EXPECT_EQ(BikeErrorStatus(error), 1);
  EXPECT_EQ(Contents(Path), "road\n");
}

TEST_F(BikeFileTest, AReadOnlyFolderGivesThePathAndTheSystemsReason) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  Given("road\n");
  ASSERT_EQ(chmod(Folder.c_str(), 0500), 0);
  BikeFileError error = Save("gravel", {});
  EXPECT_EQ(error.Fault, BikeFault::Unwritable);
  EXPECT_EQ(error.Reason, std::strerror(EACCES));
  EXPECT_EQ(Contents(Path), "road\n");
}

TEST_F(BikeFileTest, AFolderThatIsAFileGivesItsPathAndTheSystemsReason) {
  Write(Folder, "not a folder\n");
  BikeFileError error = Save("road", {});
  EXPECT_EQ(error.Fault, BikeFault::Unwritable);
  EXPECT_EQ(BikeErrorText(error, Top.c_str()), "cannot write ~/razururi: Not a directory");
  EXPECT_EQ(Contents(Folder), "not a folder\n");
  BikeFile file;
  EXPECT_EQ(BikeErrorText(ReadBikeFile(Path, nullptr, &file), Top.c_str()),
            "cannot read ~/razururi/bikes: Not a directory");
}

TEST(ShortPath, WritesHomeAsATildeOnlyWhereItIsThePathsStart) {
  struct Case {
    const char *Path, *Home, *Shown;
  } cases[] = {
      {"/home/r/.config/razururi/bikes", "/home/r", "~/.config/razururi/bikes"},
      {"/home/r/.config/razururi/bikes", "/home/r//", "~/.config/razururi/bikes"},
      {"/home/r", "/home/r", "~"},
      {"/home/rr/bikes", "/home/r", "/home/rr/bikes"},
      {"/cfg/razururi/bikes", "/", "/cfg/razururi/bikes"},
      {"/home/r/bikes", "home/r", "/home/r/bikes"},
      {"/home/r/bikes", nullptr, "/home/r/bikes"},
  };
  for (const Case &c : cases) EXPECT_EQ(ShortPath(c.Path, c.Home), c.Shown) << c.Path;
}

TEST(BikeErrorText, FitsTheLineAfterTheProgramsNameForAPathUnderHome) {
  std::string path = "/home/rider/.config/razururi/bikes";
  BikeFileError errors[] = {
      {BikeFault::Unreadable, path, 0, std::strerror(EACCES)},
      {BikeFault::Unwritable, path, 0, std::strerror(ENOSPC)},
      {BikeFault::Unwritable, path, 0, std::strerror(EROFS)},
      {BikeFault::Busy, path, 0, ""},
      {BikeFault::BadLine, path, 12, "a name is letters, digits, - _ . only"},
  };
  for (const BikeFileError &error : errors) {
    std::string line = "razururi: " + BikeErrorText(error, "/home/rider");
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(line.find("~/.config/razururi/bikes"), std::string::npos) << line;
  }
}

TEST(UnknownBikeText, NamesTheFileAndItsBikesOrTheNearest) {
  BikeFile file = BikeFileFromText("road\n# x\ngravel\n", nullptr);
  file.Path = "/home/r/.config/razururi/bikes";
  EXPECT_EQ(UnknownBikeText(file, "rod", "/home/r"),
            "no bike rod in ~/.config/razururi/bikes, which holds road, gravel");
  std::string many;
  for (const char *name : {"commuter", "winter-road", "summer-road", "gravel", "tandem", "touring"}) {
    many += std::string(name) + "\n";
  }
  file = BikeFileFromText(many, nullptr);
  file.Path = "/home/r/.config/razururi/bikes";
  EXPECT_EQ(UnknownBikeText(file, "sumer-road", "/home/r"),
            "no bike sumer-road in ~/.config/razururi/bikes; nearest: summer-road");
  file = BikeFileFromText("# none yet\n", nullptr);
  file.Path = "/b";
  EXPECT_EQ(UnknownBikeText(file, "road", nullptr), "no bike road in /b, which holds none");
}

TEST(BikeNamesListed, GivesEachGoodNameOnceAndNothingAShellWouldExpand) {
  BikeFile file = BikeFileFromText("road --front=50\n"
                                   "$(touch x) --front=40\n"
                                   "`touch y`\n"
                                   "# gravel\n"
                                   "a;b\n"
                                   "road --front=40\n"
                                   "list\n"
                                   "winter.2\n",
                                   nullptr);
  EXPECT_EQ(BikeNamesListed(file), "road\nwinter.2\n");
}

} // namespace
