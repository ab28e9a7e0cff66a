// The fast roads to a value's 18 digits and to a tick's multiple: their
// tables against big integers, and their answers against the exact roads
// where a slip would show first. bench/compare_paths runs the same
// comparisons on some 10^8 values.
#include "calc/fast_digits.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <random>
#include <string>

#include "calc/tick_multiple.h"
#include "tests/support/nearest_working.h"

namespace octaro {
namespace {

using boost::multiprecision::cpp_int;
using test::W;

cpp_int Pow(unsigned base, int power) {
  return boost::multiprecision::pow(cpp_int(base), static_cast<unsigned>(power));
}

// a * 2^x compared with b * 2^y, exactly.
int CompareScaled(const cpp_int& a, int x, const cpp_int& b, int y) {
  const int low = std::min(x, y);
  return cpp_int(a << (x - low)).compare(cpp_int(b << (y - low)));
}

TEST(PowersOfTen, EachIsTenToItsPowerCutTo128Bits) {
  for (std::size_t i = 0; i < std::size(kPowersOfTen); ++i) {
    const int p = kFirstPowerOfTen + static_cast<int>(i);
    SCOPED_TRACE(p);
    const TPowerOfTen& power = kPowersOfTen[i];
    const cpp_int significand = (cpp_int(power.High) << 64) | power.Low;
    EXPECT_EQ(msb(significand), 127u);
    // significand * 2^x <= 10^p < (significand + 1) * 2^x
    const cpp_int ten = Pow(10, std::abs(p));
    const auto compare = [&](const cpp_int& s) {
      return p >= 0 ? CompareScaled(s, power.Exponent, ten, 0) : CompareScaled(s * ten, power.Exponent, 1, 0);
    };
    EXPECT_LE(compare(significand), 0);
    EXPECT_GT(compare(significand + 1), 0);
    EXPECT_EQ(compare(significand) == 0, p >= 0 && p <= kLastExactPowerOfTen);
  }
}

// For each binary exponent e of the fast range, 10^k <= 2^e < 10^(k+1) with
// k the code's floor(e * log10(2)), and a significand m gives a value
// below 10^(k+1) exactly up to the decade's end; the table holds the power
// of ten each value needs, with the scale the code relies on.
TEST(PowersOfTen, DecadeEndsSplitEachBinadeAtItsPowerOfTen) {
  const cpp_int top = cpp_int(1) << 63;
  for (int e = kFirstFastExponent; e <= kLastFastExponent; ++e) {
    SCOPED_TRACE(e);
    const int k = (e * 78913) >> 18;
    const auto compareToTen = [&](const cpp_int& m, int power) {  // m * 2^(e - 63) against 10^power
      return power >= 0 ? CompareScaled(m, e - 63, Pow(10, power), 0)
                        : CompareScaled(m * Pow(10, -power), e - 63, 1, 0);
    };
    EXPECT_GE(compareToTen(top, k), 0);
    EXPECT_LT(compareToTen(top, k + 1), 0);
    const std::uint64_t end = kDecadeEnds[e - kFirstFastExponent];
    EXPECT_LT(compareToTen(end, k + 1), 0);
    if (end == ~std::uint64_t{0}) {
      EXPECT_LE(compareToTen(top * 2, k + 1), 0);  // the whole binade lies below 10^(k+1)
    } else {
      EXPECT_GE(compareToTen(cpp_int(end) + 1, k + 1), 0);
    }
    // The powers the values need are in the table, and scale them so that
    // the digits' fraction has 67 to 71 bits.
    for (const int d : {k, k + 1}) {
      if (d == k + 1 && end == ~std::uint64_t{0}) continue;
      const int index = 17 - d - kFirstPowerOfTen;
      ASSERT_GE(index, 0);
      ASSERT_LT(index, static_cast<int>(std::size(kPowersOfTen)));
      const int fractionBits = -(e + 1 + kPowersOfTen[index].Exponent);
      EXPECT_GE(fractionBits, 67);
      EXPECT_LE(fractionBits, 71);
    }
  }
}

TWorkingParts Parts(const char* text) { return SplitWorking(W(text)); }

// Where the fast road decides ties itself (below 10^18, where 10^p is
// exact), at the edges of its range, and where it must leave the value to
// the exact road.
TEST(FastDecimalDigits, AgreesWithTheExactRoadOrDeclines) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  const struct {
    const char* name;
    TWorkingParts value;
    bool answered;
  } cases[] = {
      {"100 + 2^-16, a tie: to the even 2", Parts("100.0000152587890625"), true},
      {"100 + 3 * 2^-16, a tie: to the even 8", Parts("100.0000457763671875"), true},
      {"a hair above the tie", {Parts("100.0000152587890625").Significand + 1, 6, false}, true},
      {"0.125", Parts("0.125"), true},
      {"2^63 + 1, 19 digits: just above a tie at 10^18 and up", {top + 1, 63, false}, true},
      {"1000000000000000005, a tie of a whole number", Parts("1000000000000000005"), false},
      {"1000000000000000015, a tie of a whole number", Parts("1000000000000000015"), false},
      {"the value nearest 0.9999999999999999995 rounds up to 1", Parts("0.9999999999999999995"), true},
      {"the value nearest 999999999999999999.5 rounds up to 10^18", Parts("999999999999999999.5"), true},
      {"10^18 - 1", Parts("999999999999999999"), true},
      {"1E20", Parts("1E20"), true},
      {"the smallest value of the fast range", {top, kFirstFastExponent, false}, true},
      {"the largest value of the fast range", {~std::uint64_t{0}, kLastFastExponent, false}, true},
      {"below the fast range", {~std::uint64_t{0}, kFirstFastExponent - 1, false}, false},
      {"above the fast range", {top, kLastFastExponent + 1, false}, false},
      {"the smallest normal value", {top, -16382, false}, false},
      {"zero", {0, 0, false}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TDecimalDigits> fast = FastDecimalDigits(c.value);
    ASSERT_EQ(fast.has_value(), c.answered);
    if (fast) {
      EXPECT_EQ(*fast, ExactDecimalDigits(c.value));
    }
    if (c.value.Significand != 0) {
      EXPECT_EQ(MagnitudeDigits(c.value), ExactDecimalDigits(c.value));
    }
  }
  EXPECT_EQ(FastDecimalDigits(Parts("100.0000152587890625"))->Digits, 100000015258789062u);
  EXPECT_EQ(FastDecimalDigits(Parts("100.0000457763671875"))->Digits, 100000045776367188u);
  EXPECT_EQ(*FastDecimalDigits(Parts("999999999999999999.5")), (TDecimalDigits{100000000000000000, 19}));
}

TEST(FastDecimalDigits, AgreesWithTheExactRoadOnRandomValues) {
  std::mt19937_64 random(20261218);
  for (int i = 0; i < 20000; ++i) {
    // A Price's 40 bits or all 64, over the fast range and a little beyond.
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    if (i % 2 == 0) significand &= ~((std::uint64_t{1} << 24) - 1);
    const int span = kLastFastExponent - kFirstFastExponent + 5;
    const TWorkingParts value{significand, kFirstFastExponent - 2 + static_cast<int>(random() % span), false};
    if (const std::optional<TDecimalDigits> fast = FastDecimalDigits(value)) {
      ASSERT_EQ(*fast, ExactDecimalDigits(value)) << value.Significand << " * 2^" << value.Exponent;
    }
  }
}

// floor(digits / 10^(18 - keep) + 1/2), against the division, at and next
// to every half.
TEST(RoundDigits, RoundsHalvesUpLikeTheDivision) {
  std::mt19937_64 random(20261219);
  for (int keep = 0; keep < 18; ++keep) {
    SCOPED_TRACE(keep);
    std::uint64_t unit = 1;
    for (int k = keep; k < 18; ++k) unit *= 10;
    for (int i = 0; i < 200; ++i) {
      const std::uint64_t kept = random() % (1000000000000000000 / unit);
      for (const std::uint64_t rest : {std::uint64_t{0}, unit / 2 - 1, unit / 2, unit - 1, random() % unit}) {
        const std::uint64_t digits = kept * unit + rest;
        ASSERT_EQ(RoundDigits(digits, keep), kept + (rest >= unit / 2 ? 1 : 0)) << digits;
      }
    }
  }
  EXPECT_EQ(RoundDigits(999999999999999999, 17), 100000000000000000u);
  EXPECT_EQ(RoundDigits(500000000000000000, 0), 1u);
  EXPECT_EQ(RoundDigits(499999999999999999, 0), 0u);
}

TTick Tick(const char* digits, int decimals) { return {digits, decimals}; }

// The fast multiple where everything fits 64 bits (or 128 for the product
// of the significand and 10^decimals), nothing past that.
TEST(FastTickMultiple, AgreesWithTheExactRoadOrDeclines) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  const struct {
    const char* name;
    TWorkingParts value;
    TTick tick;
    bool answered;
  } cases[] = {
      {"half way to 0.25 rounds up", Parts("0.125"), Tick("25", 2), true},
      {"a step of the working format below half way", Parts("0.12499999999999999999"), Tick("25", 2), true},
      {"half way to 0.0001", Parts("0.00005"), Tick("1", 4), true},
      {"1/32", Parts("100.99"), Tick("3125", 5), true},
      {"an odd step: 4.5 is 1.5 steps of 3", Parts("4.5"), Tick("3", 0), true},
      {"4.4 is less", Parts("4.4"), Tick("3", 0), true},
      {"2^63 - 1/2: 2^63 ticks of 1", {~std::uint64_t{0}, 62, false}, Tick("1", 0), true},
      {"2^63: a whole part past 63 bits", {top, 63, false}, Tick("1", 0), false},
      {"19 decimals", Parts("0.5"), Tick("1", 19), true},
      {"20 decimals", Parts("0.5"), Tick("1", 20), false},
      {"19 digits", Parts("5E18"), Tick("1000000000000000000", 0), true},
      {"20 digits", Parts("5E18"), Tick("10000000000000000000", 0), false},
      {"the largest step", Parts("9E18"), Tick("9999999999999999999", 0), true},
      {"the smallest value the fast road takes", {top, -64, false}, Tick("1", 19), true},
      {"smaller", {top, -65, false}, Tick("1", 19), false},
      {"zero", {0, 0, false}, Tick("25", 2), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::uint64_t> fast = FastTickMultiple(c.value, c.tick);
    ASSERT_EQ(fast.has_value(), c.answered);
    if (fast) {
      EXPECT_EQ(std::to_string(*fast), ExactTickMultiple(c.value, c.tick));
    }
  }
}

TEST(FastTickMultiple, AgreesWithTheExactRoadOnRandomValues) {
  std::mt19937_64 random(20261220);
  for (int i = 0; i < 20000; ++i) {
    TTick tick{std::to_string(1 + random() % 9), static_cast<int>(random() % 21)};
    for (std::uint64_t k = random() % 19; k > 0; --k) tick.Digits += static_cast<char>('0' + random() % 10);
    const TWorkingParts value{random() | (std::uint64_t{1} << 63), static_cast<int>(random() % 161) - 80, false};
    if (const std::optional<std::uint64_t> fast = FastTickMultiple(value, tick)) {
      ASSERT_EQ(std::to_string(*fast), ExactTickMultiple(value, tick))
          << value.Significand << " * 2^" << value.Exponent << " to " << tick.Digits << "E-" << tick.Decimals;
    }
  }
}

}  // namespace
}  // namespace octaro
