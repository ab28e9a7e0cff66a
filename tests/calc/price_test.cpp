#include "calc/price.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/errors.h"
#include "tests/support/nearest_working.h"

namespace octaro {
namespace {

using test::Pow2;
using test::W;

TPrice Bytes(std::uint8_t e, std::uint8_t f0, std::uint8_t f1, std::uint8_t f2, std::uint8_t f3, std::uint8_t f4s) {
  return TPrice{{e, f0, f1, f2, f3, f4s}};
}

struct StoreCase {
  const char* name;
  TWorking value;
  TPrice stored;
};

TEST(StorePrice, LaysOutBytesAndRoundsTo40Bits) {
  const TPrice zero{};
  const StoreCase cases[] = {
      {"one", W("1.0"), Bytes(129, 0, 0, 0, 0, 0)},
      {"minus one sets the sign bit", -W("1.0"), Bytes(129, 0, 0, 0, 0, 0x80)},
      {"one and a half: top fraction bit", W("1.5"), Bytes(129, 0, 0, 0, 0, 0x40)},
      {"lowest fraction bit", W("1.0") + Pow2(-39), Bytes(129, 1, 0, 0, 0, 0)},
      {"tie rounds away from zero", W("1.0") + Pow2(-40), Bytes(129, 1, 0, 0, 0, 0)},
      {"negative tie rounds away from zero", -(W("1.0") + Pow2(-40)), Bytes(129, 1, 0, 0, 0, 0x80)},
      {"just under a tie rounds down", W("1.0") + Pow2(-40) - Pow2(-63), Bytes(129, 0, 0, 0, 0, 0)},
      {"tie with kept part odd still rounds up", W("1.0") + Pow2(-39) + Pow2(-40), Bytes(129, 2, 0, 0, 0, 0)},
      {"carry out of the significand", W("2.0") - Pow2(-40), Bytes(130, 0, 0, 0, 0, 0)},
      {"largest price", (W("2.0") - Pow2(-39)) * Pow2(126), Bytes(255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
      {"smallest price", Pow2(-128), Bytes(1, 0, 0, 0, 0, 0)},
      {"rounding up into the smallest price", (W("2.0") - Pow2(-40)) * Pow2(-129), Bytes(1, 0, 0, 0, 0, 0)},
      {"below the smallest price is zero", (W("2.0") - Pow2(-39)) * Pow2(-129), zero},
      {"negative tiny loses its sign", -Pow2(-140), zero},
      {"zero", W("0.0"), zero},
      {"negative zero has no sign", -W("0.0"), zero},
      {"below the smallest normal value", Pow2(-16382) / W("4"), zero},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StorePrice(c.value), c.stored);
  }
}

TEST(StorePrice, OverflowsAboveTheLargestPrice) {
  for (const TWorking& value :
       {(W("2.0") - Pow2(-40)) * Pow2(126), Pow2(127), -Pow2(127), W("1E39"), std::numeric_limits<TWorking>::infinity(),
        std::numeric_limits<TWorking>::quiet_NaN()}) {
    SCOPED_TRACE(static_cast<long double>(value));
    EXPECT_THROW(StorePrice(value), EPriceOverflow);
  }
}

TEST(PriceToWorking, IsExactAndIgnoresOtherBytesOfZero) {
  for (const TWorking& value :
       {W("1.0"), -W("1.5"), W("1.0") + Pow2(-39), (W("2.0") - Pow2(-39)) * Pow2(126), Pow2(-128), -W("3.25")}) {
    EXPECT_EQ(PriceToWorking(StorePrice(value)), value);
  }
  EXPECT_EQ(PriceToWorking(Bytes(0, 0xFF, 0x12, 0, 0, 0x80)), W("0.0"));
  EXPECT_LT(RoundToPrice(W("2.675")), W("2.675"));  // why 2.675 shows as 2.67
}

}  // namespace
}  // namespace octaro
