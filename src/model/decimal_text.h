// Decimal numbers as riders write them in option values ("0.75", "30",
// "150.5"), read exactly as whole numbers of tenths, thousandths or the like;
// and values of several parts split at their separators; and such numbers
// written back exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class DecimalFault { None, NotANumber, TooManyDecimals };

// Values this large or larger all read as this, so that a long run of digits
// cannot overflow; every limit an option sets lies far below it.
constexpr int64_t DecimalCeiling = int64_t{1} << 50;

// Digits, then optionally a point and at least one digit, with at most
// `decimals` digits after the point, as the value times 10^decimals.
DecimalFault ReadDecimal(const std::string &text, int decimals, int64_t *scaled);
// The parts between separators, empty ones kept: "39//10" is "39", "", "10".
std::vector<std::string> SplitAt(const std::string &text, char separator);
// A whole number of 10^-decimals as a decimal: FixedText(180, 2) is "1.80".
std::string FixedText(int64_t scaled, int decimals);
