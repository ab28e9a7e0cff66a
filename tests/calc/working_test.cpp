#include "calc/working.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/levels.h"
#include "calc/price_text.h"
#include "tests/support/nearest_working.h"

namespace octaro {
namespace {

using boost::multiprecision::cpp_int;
using test::Pow2;
using test::W;

TWorking ThroughDouble(const char* text) { return TWorking(std::strtod(text, nullptr)); }

// Each multiplier and power of ten is the working value nearest its text. A
// step through double would show: for these texts double keeps 53 bits.
TEST(WorkingConstants, AreTheNearestValuesToTheirTexts) {
  for (std::size_t i = 0; i < kLevelCount; ++i) {
    SCOPED_TRACE(kLevels[i].Multiplier);
    EXPECT_EQ(LevelMultipliers()[i], W(kLevels[i].Multiplier));
  }
  EXPECT_NE(W("0.33333"), ThroughDouble("0.33333"));
  EXPECT_NE(W("0.66667"), ThroughDouble("0.66667"));
  for (int k = 0; k <= 40; ++k) {
    const std::string power = "1E" + std::to_string(k);
    SCOPED_TRACE(power);
    EXPECT_EQ(ParsePriceText(power, '.'), W(power));
    // Up to 10^27 the table's powers are exact, so one division is nearest.
    if (k <= 27) {
      EXPECT_EQ(ParsePriceText("7E-" + std::to_string(k), '.'), W("7E-" + std::to_string(k)));
    }
  }
  EXPECT_NE(W("1E23"), ThroughDouble("1E23"));
}

// The decimal digits of odd * 2^exponent, exactly: digits * 10^power.
struct TExactDecimal {
  std::string Digits;
  long Power;
};
TExactDecimal Exact(const cpp_int& odd, int exponent) {
  if (exponent >= 0) return {cpp_int(odd << exponent).str(), 0};
  return {cpp_int(odd * boost::multiprecision::pow(cpp_int(5), static_cast<unsigned>(-exponent))).str(), exponent};
}

// Halfway between two neighbouring working values the even one wins; a
// trace above or below decides, however far out it sits. Near the smallest
// normal value the halfway points have some 11,500 digits.
TEST(ScaleDecimal, RoundsHalfwayPointsToEvenAndReadsEveryDigit) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  for (const int exponent : {0, 40, -30, 200, -16382, 16300}) {
    for (const std::uint64_t lower : {top, top + 1, ~std::uint64_t{0} - 1}) {
      SCOPED_TRACE(testing::Message() << lower << " * 2^" << exponent);
      const TWorking below = JoinWorking({lower, exponent, false});
      const TWorking above = JoinWorking({lower + 1, exponent, false});
      const TWorking even = lower % 2 == 0 ? below : above;
      const TExactDecimal half = Exact(cpp_int(lower) * 2 + 1, exponent - 64);
      EXPECT_EQ(ScaleDecimal(half.Digits, half.Power), even);
      const std::string far(12000, '0');
      EXPECT_EQ(ScaleDecimal(half.Digits + far + "1", half.Power - 12001), above);
      std::string less = half.Digits;
      less.back() = static_cast<char>(less.back() - 1);  // an odd multiple of 5 ends in 5
      EXPECT_EQ(ScaleDecimal(less + std::string(12000, '9'), half.Power - 12000), below);
    }
  }
}

TEST(ScaleDecimal, GivesZeroBelowTheNormalRangeAndNothingAboveIt) {
  EXPECT_EQ(ScaleDecimal("1", -4940), TWorking(0));
  // The smallest normal value 2^-16382 is 3.36210314311209350626...E-4932, and
  // the halfway point below it 3.36210314311209350617...E-4932.
  EXPECT_EQ(ScaleDecimal("33621031431120935061", -4951), TWorking(0));
  EXPECT_EQ(ScaleDecimal("33621031431120935062", -4951), Pow2(-16382));
  // The largest value is 1.18973149535723176502...E4932; 1.18973149535723176508E4932 is halfway past it.
  EXPECT_EQ(ScaleDecimal("118973149535723176502", 4912), JoinWorking({~std::uint64_t{0}, 16383, false}));
  EXPECT_EQ(ScaleDecimal("118973149535723176509", 4912), std::nullopt);
  EXPECT_EQ(ScaleDecimal("2", 4932), std::nullopt);
}

TEST(DecimalDigits, RoundsTiesToEven) {
  const struct {
    const char* value;
    const char* digits;
    int exponent;
  } cases[] = {
      {"1000000000000000005", "100000000000000000", 19},
      {"1000000000000000015", "100000000000000002", 19},
      {"0.125", "125000000000000000", 0},
      {"123456789012345678901234567890", "123456789012345679", 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const TDecimalDigits decimal = DecimalDigits(-W(c.value));
    EXPECT_EQ(std::to_string(decimal.Digits), c.digits);
    EXPECT_EQ(decimal.Exponent, c.exponent);
  }
}

#if !OCTARO_SOFTWARE_WORKING
// On the x87 hardware the C library's own conversions are a second opinion,
// from code that shares nothing with ours.
TEST(WorkingConversions, AgreeWithTheCLibraryAcrossTheRange) {
  std::mt19937_64 random(20261216);
  for (int i = 0; i < 20000; ++i) {
    std::string digits(1, static_cast<char>('1' + random() % 9));
    const std::size_t length = random() % 4 == 0 ? 20 + random() % 600 : random() % 25;
    for (std::size_t k = 0; k < length; ++k) digits.push_back(static_cast<char>('0' + random() % 10));
    const long power = static_cast<long>(random() % 9800) - 4900 - static_cast<long>(length);
    const std::string text = digits + "e" + std::to_string(power);
    const long double expected = std::strtold(text.c_str(), nullptr);
    if (!std::isfinite(expected) || expected < LDBL_MIN) continue;
    ASSERT_EQ(ScaleDecimal(digits, power), expected) << text;

    char printed[64];
    std::snprintf(printed, sizeof printed, "%.17Le", expected);
    const TDecimalDigits decimal = DecimalDigits(expected);
    ASSERT_EQ(std::to_string(decimal.Digits), std::string(1, printed[0]) + std::string(printed + 2, 17)) << printed;
    ASSERT_EQ(decimal.Exponent, std::atoi(printed + 20) + 1) << printed;
  }
}
#endif

}  // namespace
}  // namespace octaro
