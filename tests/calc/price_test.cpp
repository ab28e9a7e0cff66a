#include "calc/price.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/errors.h"

namespace octaro {
namespace {

TPrice Bytes(std::uint8_t e, std::uint8_t f0, std::uint8_t f1, std::uint8_t f2, std::uint8_t f3, std::uint8_t f4s) {
  return TPrice{{e, f0, f1, f2, f3, f4s}};
}

TWorking Pow2(int exponent) { return std::ldexp(1.0L, exponent); }

struct StoreCase {
  const char* name;
  TWorking value;
  TPrice stored;
};

TEST(StorePrice, LaysOutBytesAndRoundsTo40Bits) {
  const TPrice zero{};
  const StoreCase cases[] = {
      {"one", 1.0L, Bytes(129, 0, 0, 0, 0, 0)},
      {"minus one sets the sign bit", -1.0L, Bytes(129, 0, 0, 0, 0, 0x80)},
      {"one and a half: top fraction bit", 1.5L, Bytes(129, 0, 0, 0, 0, 0x40)},
      {"lowest fraction bit", 1.0L + Pow2(-39), Bytes(129, 1, 0, 0, 0, 0)},
      {"tie rounds away from zero", 1.0L + Pow2(-40), Bytes(129, 1, 0, 0, 0, 0)},
      {"negative tie rounds away from zero", -(1.0L + Pow2(-40)), Bytes(129, 1, 0, 0, 0, 0x80)},
      {"just under a tie rounds down", 1.0L + Pow2(-40) - Pow2(-63), Bytes(129, 0, 0, 0, 0, 0)},
      {"tie with kept part odd still rounds up", 1.0L + Pow2(-39) + Pow2(-40), Bytes(129, 2, 0, 0, 0, 0)},
      {"carry out of the significand", 2.0L - Pow2(-40), Bytes(130, 0, 0, 0, 0, 0)},
      {"largest price", (2.0L - Pow2(-39)) * Pow2(126), Bytes(255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
      {"smallest price", Pow2(-128), Bytes(1, 0, 0, 0, 0, 0)},
      {"rounding up into the smallest price", (2.0L - Pow2(-40)) * Pow2(-129), Bytes(1, 0, 0, 0, 0, 0)},
      {"below the smallest price is zero", (2.0L - Pow2(-39)) * Pow2(-129), zero},
      {"negative tiny loses its sign", -Pow2(-140), zero},
      {"zero", 0.0L, zero},
      {"negative zero has no sign", -0.0L, zero},
      {"denormal", std::ldexp(1.0L, -16400), zero},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StorePrice(c.value), c.stored);
  }
}

TEST(StorePrice, OverflowsAboveTheLargestPrice) {
  for (const TWorking value : {(2.0L - Pow2(-40)) * Pow2(126), Pow2(127), -Pow2(127), 1E39L,
                               std::numeric_limits<TWorking>::infinity(), std::numeric_limits<TWorking>::quiet_NaN()}) {
    SCOPED_TRACE(static_cast<double>(value));
    EXPECT_THROW(StorePrice(value), EPriceOverflow);
  }
}

TEST(PriceToWorking, IsExactAndIgnoresOtherBytesOfZero) {
  for (const TWorking value : {1.0L, -1.5L, 1.0L + Pow2(-39), (2.0L - Pow2(-39)) * Pow2(126), Pow2(-128), -3.25L}) {
    EXPECT_EQ(PriceToWorking(StorePrice(value)), value);
  }
  EXPECT_EQ(PriceToWorking(Bytes(0, 0xFF, 0x12, 0, 0, 0x80)), 0.0L);
  EXPECT_LT(RoundToPrice(2.675L), 2.675L);  // why 2.675 shows as 2.67
}

}  // namespace
}  // namespace octaro
