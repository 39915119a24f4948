#include "model/shift_sequence.h"

#include <algorithm>

// Trying every choice of runs does not scale (3 x 13 has about 780,000), so
// the search works back from the end, keeping for each gear only the best way
// on after it. That loses nothing: what may follow a gear depends on that gear
// alone, and putting the same gears in front of two ways on keeps their order.
// It adds the same count and the same first ids to both, and the same steps,
// which leave alone the largest step that the two take a different number of
// times; and that step is where their sorted lists first differ.

namespace {

// A way through some gears: their ids in order, and their steps largest first.
struct Way {
  std::vector<int> Ids;
  std::vector<Ratio> Steps;
};

// Whether `upper` lies at least 2% above `lower`: 100 upper >= 102 lower.
bool FarEnoughAbove(Ratio lower, Ratio upper) {
  return 100 * upper.Above * lower.Below >= 102 * lower.Above * upper.Below;
}

Ratio StepOf(Ratio lower, Ratio upper) {
  return Ratio{upper.Above * lower.Below, upper.Below * lower.Above};
}

// Whether `a` beats `b` when both follow the same gears: more gears; then the
// steps from the largest, smaller at the first difference; then the ids.
bool Better(const Way &a, const Way &b) {
  if (a.Ids.size() != b.Ids.size()) return a.Ids.size() > b.Ids.size();
  for (size_t i = 0; i < a.Steps.size(); ++i) {
    if (RatioLess(a.Steps[i], b.Steps[i])) return true;
    if (RatioLess(b.Steps[i], a.Steps[i])) return false;
  }
  return a.Ids < b.Ids;
}

// `gear`, then `after`.
Way Before(const ShiftGear &gear, const Way &after) {
  Way way;
  way.Ids.push_back(gear.Id);
  way.Ids.insert(way.Ids.end(), after.Ids.begin(), after.Ids.end());
  way.Steps = after.Steps;
  return way;
}

void AddStep(Way &way, Ratio step) {
  auto larger = [](Ratio a, Ratio b) { return RatioLess(b, a); };
  way.Steps.insert(std::upper_bound(way.Steps.begin(), way.Steps.end(), step, larger), step);
}

} // namespace

std::vector<int> FindShiftSequence(const ShiftChoices &rings) {
  // onward[r][s]: the best way on after gear s of chainring r. What may follow
  // lies on a later chainring or on the next smaller sprocket, so working from
  // the last chainring back, and on each from the smallest sprocket, finds it
  // worked out already.
  std::vector<std::vector<Way>> onward(rings.size());
  for (size_t r = rings.size(); r-- > 0;) {
    onward[r].resize(rings[r].size());
    for (size_t s = 0; s < rings[r].size(); ++s) {
      const ShiftGear &from = rings[r][s];
      if (from.CrossChained) continue; // never reached
      Way &best = onward[r][s];
      auto consider = [&](size_t toRing, size_t toSprocket) {
        const ShiftGear &to = rings[toRing][toSprocket];
        if (to.CrossChained || !FarEnoughAbove(from.Value, to.Value)) return;
        Way way = Before(to, onward[toRing][toSprocket]);
        AddStep(way, StepOf(from.Value, to.Value));
        if (Better(way, best)) best = way;
      };
      if (s > 0) consider(r, s - 1); // on along the run
      for (size_t next = r + 1; next < rings.size(); ++next) {
        for (size_t start = 0; start < rings[next].size(); ++start) consider(next, start);
      }
    }
  }
  Way sequence;
  for (size_t r = 0; r < rings.size(); ++r) {
    for (size_t s = 0; s < rings[r].size(); ++s) {
      if (rings[r][s].CrossChained) continue;
      Way way = Before(rings[r][s], onward[r][s]);
      if (Better(way, sequence)) sequence = way;
    }
  }
  return sequence.Ids;
}
