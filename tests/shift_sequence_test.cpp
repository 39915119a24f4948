// The shift sequence search against trying every choice of runs, on thousands
// of random small drivetrains, and on designs whose tie-breaks riders can check.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/gear_ladder.h"
#include "model/shift_sequence.h"
#include "screen_harness.h"

namespace {

// Every choice of runs tried, each whole sequence then checked against the
// rules and ranked, with nothing cut short.
struct Exhaustive {
  const ShiftChoices *Rings;
  std::vector<ShiftGear> Trying;
  std::vector<ShiftGear> Best;
  int Longest; // sequences as long as the best
};

bool Allowed(const std::vector<ShiftGear> &sequence) {
  for (size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i].CrossChained) return false;
    if (i == 0) continue;
    Ratio lower = sequence[i - 1].Value, upper = sequence[i].Value;
    if (100 * upper.Above * lower.Below < 102 * lower.Above * upper.Below) return false;
  }
  return true;
}

// The steps of a sequence, largest first.
std::vector<Ratio> SortedSteps(const std::vector<ShiftGear> &sequence) {
  std::vector<Ratio> steps;
  for (size_t i = 1; i < sequence.size(); ++i) {
    Ratio lower = sequence[i - 1].Value, upper = sequence[i].Value;
    steps.push_back(Ratio{upper.Above * lower.Below, upper.Below * lower.Above});
  }
  std::sort(steps.begin(), steps.end(), [](Ratio a, Ratio b) { return RatioLess(b, a); });
  return steps;
}

bool Beats(const std::vector<ShiftGear> &a, const std::vector<ShiftGear> &b) {
  if (a.size() != b.size()) return a.size() > b.size();
  std::vector<Ratio> stepsA = SortedSteps(a), stepsB = SortedSteps(b);
  for (size_t i = 0; i < stepsA.size(); ++i) {
    if (RatioLess(stepsA[i], stepsB[i])) return true;
    if (RatioLess(stepsB[i], stepsA[i])) return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Id != b[i].Id) return a[i].Id < b[i].Id;
  }
  return false;
}

void TryFrom(Exhaustive &search, size_t ring) {
  const ShiftChoices &rings = *search.Rings;
  if (ring == rings.size()) {
    if (!Allowed(search.Trying)) return;
    if (search.Trying.size() > search.Best.size()) search.Longest = 0;
    if (search.Trying.size() >= search.Best.size()) ++search.Longest;
    if (Beats(search.Trying, search.Best)) search.Best = search.Trying;
    return;
  }
  TryFrom(search, ring + 1); // this chainring skipped
  const std::vector<ShiftGear> &gears = rings[ring];
  for (size_t largest = 0; largest < gears.size(); ++largest) {
    for (size_t length = 1; length <= largest + 1; ++length) {
      size_t kept = search.Trying.size();
      for (size_t k = 0; k < length; ++k) search.Trying.push_back(gears[largest - k]);
      TryFrom(search, ring + 1);
      search.Trying.resize(kept);
    }
  }
}

// The ids of the best sequence; `longest` how many are as long.
std::vector<int> ExhaustiveSequence(const ShiftChoices &rings, int *longest) {
  Exhaustive search{&rings, {}, {}, 0};
  TryFrom(search, 0);
  *longest = search.Longest;
  std::vector<int> ids;
  for (const ShiftGear &gear : search.Best) ids.push_back(gear.Id);
  return ids;
}

// A random drivetrain of 1 to 3 chainrings and 1 to `maxSprockets` sprockets,
// the teeth sorted and sometimes equal, some gears cross-chained, the ids the
// gears' places lowest first. Teeth are often drawn from a few sizes, so that
// equal ratios and equal steps, where the tie-breaks decide, come up often.
ShiftChoices RandomDrivetrain(std::mt19937 &random, int maxSprockets) {
  auto between = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  bool fewSizes = between(0, 1) == 0;
  std::vector<int> front(static_cast<size_t>(between(1, 3)));
  std::vector<int> rear(static_cast<size_t>(between(1, maxSprockets)));
  for (int &teeth : front) teeth = fewSizes ? 12 * between(2, 4) : between(20, 53);
  for (int &teeth : rear) teeth = fewSizes ? 6 * between(2, 6) : between(10, 36);
  std::sort(front.begin(), front.end());
  std::sort(rear.begin(), rear.end());
  int crossPercent = between(0, 30);
  ShiftChoices rings(front.size());
  std::vector<ShiftGear *> all;
  for (size_t f = 0; f < front.size(); ++f) {
    for (int teeth : rear) {
      rings[f].push_back(ShiftGear{Ratio{front[f], teeth}, between(1, 100) <= crossPercent, 0});
    }
  }
  for (std::vector<ShiftGear> &gears : rings) {
    for (ShiftGear &gear : gears) all.push_back(&gear);
  }
  std::stable_sort(all.begin(), all.end(), [](const ShiftGear *a, const ShiftGear *b) {
    return RatioLess(a->Value, b->Value);
  });
  for (size_t i = 0; i < all.size(); ++i) all[i]->Id = static_cast<int>(i);
  return rings;
}

std::string Described(const ShiftChoices &rings) {
  std::string text;
  for (const std::vector<ShiftGear> &gears : rings) {
    for (const ShiftGear &gear : gears) {
      text += std::to_string(gear.Value.Above) + "/" + std::to_string(gear.Value.Below) +
              (gear.CrossChained ? "x " : " ");
    }
    text += "| ";
  }
  return text;
}

TEST(ShiftSequence, SameAsTryingEveryChoiceOnRandomDrivetrains) {
  std::mt19937 random(19);
  int tied = 0; // designs where the tie-breaks decided
  for (int design = 0; design < 4000; ++design) {
    ShiftChoices rings = RandomDrivetrain(random, design % 4 == 0 ? 7 : 5);
    int longest = 0;
    std::vector<int> expected = ExhaustiveSequence(rings, &longest);
    ASSERT_EQ(FindShiftSequence(rings), expected) << Described(rings);
    tied += longest > 1 ? 1 : 0;
  }
  EXPECT_GT(tied, 1000);
}

TEST(ShiftSequence, EdgesOfTheInput) {
  EXPECT_TRUE(FindShiftSequence({}).empty());
  EXPECT_TRUE(FindShiftSequence({{}, {}}).empty());
  // Every gear cross-chained: no sequence.
  EXPECT_TRUE(FindShiftSequence({{{{34, 11}, true, 0}}, {{{50, 11}, true, 1}}}).empty());
  // Exactly 2% above is far enough; a little less is not.
  EXPECT_EQ(FindShiftSequence({{{{51, 50}, false, 1}, {{1, 1}, false, 0}}}),
            (std::vector<int>{0, 1}));
  EXPECT_EQ(FindShiftSequence({{{{101, 100}, false, 1}, {{1, 1}, false, 0}}}),
            (std::vector<int>{0}));
  // Two 16s: only the one beside the 18 follows it in a run.
  EXPECT_EQ(FindShiftSequence({{{{42, 16}, false, 1}, {{42, 16}, false, 2}, {{42, 18}, false, 0}}}),
            (std::vector<int>{0, 2}));
  // A run stops at a cross-chained gear: 40/30 cannot go on past 40/20 to 40/16.
  EXPECT_EQ(FindShiftSequence({{{{30, 20}, true, 2}, {{30, 30}, false, 0}},
                               {{{40, 16}, false, 4}, {{40, 20}, true, 3}, {{40, 30}, false, 1}}}),
            (std::vector<int>{0, 1}));
}

std::string PairOf(const LadderGear &gear) {
  return std::to_string(gear.Front) + "/" + std::to_string(gear.Rear);
}

std::string SequenceOf(const BikeDesign &design) {
  GearLadder ladder = BuildGearLadder(BicycleOf(design), DefaultChainstayMm, DefaultMaxAngleTenths);
  std::string text;
  for (int index : ladder.ShiftSequence) {
    text += (text.empty() ? "" : " ") + PairOf(ladder.Gears[static_cast<size_t>(index)]);
  }
  return text;
}

TEST(ShiftSequence, TheSecondLargestStepDecidesWhenTheLargestAreEqual) {
  // Both ways have 12 gears and a largest step of 28.0% (26/32 to 26/25), and
  // both take 26/21 to 26/17 (23.5%). Going on from 36/17 to 48/21 means
  // another 23.5% from 48/21 to 48/17; staying on 36 down to 36/13 and going
  // over to 48/15 leaves 19.0% (26/25 to 26/21) the next largest.
  EXPECT_EQ(SequenceOf(DesignOf({48, 36, 26}, {11, 13, 15, 17, 21, 25, 32}, 27)),
            "26/32 26/25 26/21 26/17 26/15 26/13 36/17 36/15 36/13 48/15 48/13 48/11");
  // 34/18 on to 50/24 makes the smallest chainring change (10.3%), but then
  // 50/24 to 50/18 is 33.3% a second time; 34/14 and 34/11 take 28.6% and 27.3%.
  EXPECT_EQ(SequenceOf(DesignOf({50, 34}, {11, 14, 18, 24}, 27)),
            "34/24 34/18 34/14 34/11 50/14 50/11");
}

} // namespace
