// Decimal option values read exactly: the forms taken, the decimals allowed,
// and no overflow however many digits.
#include <string>

#include <gtest/gtest.h>

#include "model/decimal_text.h"

namespace {

TEST(DecimalText, ReadsExactlyToTheDecimalsAllowed) {
  const struct {
    const char *Given;
    int Decimals;
    DecimalFault Fault;
    int64_t Scaled;
  } cases[] = {
      {"0.75", 3, DecimalFault::None, 750},
      {"1", 3, DecimalFault::None, 1000},
      {"5.000", 3, DecimalFault::None, 5000},
      {"007.5", 1, DecimalFault::None, 75},
      {"12", 0, DecimalFault::None, 12},
      {"99999999999999999999999", 1, DecimalFault::None, DecimalCeiling},
      {"1.0005", 3, DecimalFault::TooManyDecimals, 0},
      {"1.0", 0, DecimalFault::TooManyDecimals, 0},
      {"", 1, DecimalFault::NotANumber, 0},
      {".", 1, DecimalFault::NotANumber, 0},
      {".5", 1, DecimalFault::NotANumber, 0},
      {"1.", 1, DecimalFault::NotANumber, 0},
      {"1e3", 1, DecimalFault::NotANumber, 0},
      {"+1", 1, DecimalFault::NotANumber, 0},
      {" 1", 1, DecimalFault::NotANumber, 0},
      {"1.2.3", 3, DecimalFault::NotANumber, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Given);
    int64_t scaled = 0;
    EXPECT_EQ(c.Fault, ReadDecimal(c.Given, c.Decimals, &scaled));
    EXPECT_EQ(c.Scaled, scaled);
  }
}

} // namespace
