// Seeded random key streams through the whole program, weighted towards digits
// and cursor keys so that they reach every screen and odd designs.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "flow/program.h"
#include "key_stream.h"
#include "model/design.h"
#include "screen_harness.h"

namespace {

std::vector<uint8_t> RandomKeys(std::mt19937 &random, size_t count) {
  static const uint8_t Scans[] = {ScanUp, ScanDown, ScanLeft, ScanRight, ScanUp, ScanDown,
                                  ScanLeft, ScanRight, ScanHome, ScanDelete, ScanF1 + 8, 1, 255};
  static const char Digits[] = "0123456789000999123";
  static const char Modes[] = "gGsScC";
  std::uniform_int_distribution<int> percent(0, 99);
  std::vector<uint8_t> keys;
  while (keys.size() < count) {
    int pick = percent(random);
    if (pick < 45) {
      keys.push_back(static_cast<uint8_t>(Digits[random() % (sizeof Digits - 1)]));
    } else if (pick < 75) {
      keys.push_back(0);
      keys.push_back(Scans[random() % sizeof Scans]);
    } else if (pick < 81) {
      keys.push_back(KeyEnter);
    } else if (pick < 89) {
      keys.push_back(static_cast<uint8_t>(Modes[random() % (sizeof Modes - 1)]));
    } else if (pick < 92) {
      keys.push_back(KeyEscape);
    } else if (pick < 94) {
      keys.push_back(KeyCtrlL);
    } else {
      keys.push_back(static_cast<uint8_t>(random() % 256));
    }
  }
  return keys;
}

// What the runs reached, per mode (G, S, C), while a design screen was shown.
struct Reached {
  bool Screen[3];
  bool ZeroInUse[3];
  bool EqualGears[3];
  bool NinetyNineInUse[3];
  bool AllSlots[3];
};
Reached Seen;

bool InUse(int16_t value) {
  bool found = Bike.WheelSize == value;
  for (int i = 1; i <= Bike.FrontCount; ++i) found = found || Bike.FrontTeeth[i] == value;
  for (int j = 1; j <= Bike.RearCount; ++j) found = found || Bike.RearTeeth[j] == value;
  return found;
}

void NoteWhatIsShown() {
  if (TheConsole.Cells[8][63].Char != 'F' || TheConsole.Cells[8][70].Char != 'R') return;
  int mode = ChartMode == GearChart ? 0 : ChartMode == SpeedChart ? 1 : ChartMode == CadenceGraph ? 2 : -1;
  if (mode < 0) return;
  Seen.Screen[mode] = true;
  Seen.ZeroInUse[mode] |= InUse(0);
  Seen.NinetyNineInUse[mode] |= InUse(99);
  Seen.EqualGears[mode] |= Bike.WheelSize > 0 && Extremes.MinRear > 0 && HighestGear() == LowestGear();
  Seen.AllSlots[mode] |= Bike.FrontCount == 3 && Bike.RearCount == 7;
}

TEST(RandomKeys, EveryInvariantHoldsAndEveryScreenIsReached) {
  Seen = Reached{};
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> keys = RandomKeys(random, 1000);
    std::string broken = RunKeyStream(keys.data(), keys.size(), NoteWhatIsShown);
    ASSERT_EQ(broken, "") << "seed " << seed;
  }
  for (int mode = 0; mode < 3; ++mode) {
    EXPECT_TRUE(Seen.Screen[mode]) << "mode " << mode;
    EXPECT_TRUE(Seen.ZeroInUse[mode]) << "mode " << mode;
    EXPECT_TRUE(Seen.EqualGears[mode]) << "mode " << mode;
    EXPECT_TRUE(Seen.NinetyNineInUse[mode]) << "mode " << mode;
    EXPECT_TRUE(Seen.AllSlots[mode]) << "mode " << mode;
  }
}

TEST(RandomKeys, FuzzSeedsAndFoundInputsStillRun) {
  // Inputs the fuzzer started from, and any it ever found failing, stay here.
  auto files = FilesIn(RAZURURI_FUZZ_INPUTS_DIR);
  EXPECT_FALSE(files.empty());
  for (const auto &file : files) {
    const auto *keys = reinterpret_cast<const uint8_t *>(file.second.data());
    EXPECT_EQ(RunKeyStream(keys, file.second.size()), "") << file.first;
  }
}

} // namespace
