#include "model/ratio.h"

#include <cstdlib>
#include <numeric>

namespace {

// Whether a / b < c / d for a, c >= 0 and b, d > 0, by their continued
// fractions: whole parts first, then the remainders' reciprocals the other way
// round. Only divisions, so nothing can overflow; each round shrinks the terms
// as Euclid's algorithm does.
bool FractionLess(int64_t a, int64_t b, int64_t c, int64_t d) {
  for (;;) {
    int64_t wholeA = a / b, wholeC = c / d;
    if (wholeA != wholeC) return wholeA < wholeC;
    int64_t restA = a % b, restC = c % d;
    if (restC == 0) return false;
    if (restA == 0) return true;
    // restA / b < restC / d exactly when d / restC < b / restA.
    a = d;
    c = b;
    b = restC;
    d = restA;
  }
}

// Whether a term's products with another such stay within 64 bits.
bool Small(int64_t term) { return term > -(int64_t{1} << 31) && term < (int64_t{1} << 31); }

// num / den to the nearest whole number, halves away from zero; den > 0.
int64_t RoundedQuotient(int64_t num, int64_t den) {
  int64_t whole = (2 * std::llabs(num) + den) / (2 * den);
  return num < 0 ? -whole : whole;
}

int64_t PowerOfTen(int decimals) {
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return scale;
}

} // namespace

bool RatioLess(Ratio a, Ratio b) {
  // Tooth counts, and gears through a hub, take the quick way.
  if (Small(a.Above) && Small(a.Below) && Small(b.Above) && Small(b.Below)) {
    return a.Above * b.Below < b.Above * a.Below;
  }
  bool aNegative = a.Above < 0, bNegative = b.Above < 0;
  if (aNegative != bNegative) return aNegative;
  if (aNegative) return FractionLess(-b.Above, b.Below, -a.Above, a.Below);
  return FractionLess(a.Above, a.Below, b.Above, b.Below);
}

Ratio Reduced(Ratio r) {
  int64_t common = std::gcd(r.Above, r.Below);
  return common > 1 ? Ratio{r.Above / common, r.Below / common} : r;
}

int64_t PercentChange(Ratio a, Ratio b, int decimals) {
  int64_t scale = 100 * PowerOfTen(decimals);
  return RoundedQuotient(scale * (a.Above * b.Below - b.Above * a.Below), a.Below * b.Above);
}

int64_t PercentOf(Ratio a, Ratio b, int decimals) {
  int64_t scale = 100 * PowerOfTen(decimals);
  return RoundedQuotient(scale * a.Above * b.Below, a.Below * b.Above);
}
