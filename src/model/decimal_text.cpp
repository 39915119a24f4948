#include "model/decimal_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

DecimalFault ReadDecimal(const std::string &text, int decimals, int64_t *scaled) {
  size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  bool wellFormed = !whole.empty() && (point == std::string::npos || !fraction.empty());
  for (char c : whole + fraction) wellFormed = wellFormed && IsDigit(c);
  if (!wellFormed) return DecimalFault::NotANumber;
  if (fraction.size() > static_cast<size_t>(decimals)) return DecimalFault::TooManyDecimals;
  fraction.append(static_cast<size_t>(decimals) - fraction.size(), '0');
  int64_t value = 0;
  for (char digit : whole + fraction) {
    value = value >= DecimalCeiling ? DecimalCeiling : 10 * value + (digit - '0');
  }
  *scaled = value < DecimalCeiling ? value : DecimalCeiling;
  return DecimalFault::None;
}

std::vector<std::string> SplitAt(const std::string &text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string FixedText(int64_t scaled, int decimals) {
  std::string digits = std::to_string(scaled);
  size_t places = static_cast<size_t>(decimals);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  return places == 0 ? digits : digits.insert(digits.size() - places, ".");
}
