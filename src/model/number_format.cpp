#include "model/number_format.h"

#include <cmath>
#include <cstdio>

std::string FormatReal(double x, int width, int decimals) {
  if (!std::isfinite(x)) {
    const char *word = std::isnan(x) ? "nan" : x < 0 ? "-inf" : "inf";
    std::string text(word);
    return width > static_cast<int>(text.size())
               ? std::string(static_cast<size_t>(width) - text.size(), ' ') + text
               : text;
  }
  // Print the double's exact decimal expansion (printf's rounding would take
  // halves to even), then round it by hand with halves away from zero.
  int exponent = 0;
  std::frexp(x, &exponent);
  int exactDigits = 53 - exponent; // the weight of the lowest significand bit
  if (exactDigits > 1074) exactDigits = 1074;
  if (exactDigits < decimals + 1) exactDigits = decimals + 1;
  char exact[1500];
  std::snprintf(exact, sizeof exact, "%.*f", exactDigits, std::fabs(x));
  std::string digits(exact);
  size_t point = digits.find('.');
  bool roundUp = digits[point + 1 + static_cast<size_t>(decimals)] >= '5';
  std::string kept =
      digits.substr(0, point) + digits.substr(point + 1, static_cast<size_t>(decimals));
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i) {
      kept[static_cast<size_t>(i)] = '0';
    }
    if (i < 0) {
      kept.insert(0, "1");
      ++point;
    } else {
      ++kept[static_cast<size_t>(i)];
    }
  }
  std::string text = kept.substr(0, point);
  if (decimals > 0) text += "." + kept.substr(point);
  bool negative = std::signbit(x) && text.find_first_not_of("0.") != std::string::npos;
  if (negative) text.insert(0, "-");
  if (width > static_cast<int>(text.size())) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}
