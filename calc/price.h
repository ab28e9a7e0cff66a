#pragma once
// TPrice: a price or price difference held in six bytes.
//   byte 0      exponent e, biased by 129 (0 means zero)
//   bytes 1..5  39 fraction bits, least significant first
//   byte 5 bit 7 sign
// value = (-1)^s * (1 + f / 2^39) * 2^(e - 129)
#include <array>
#include <cstdint>

#include "calc/working.h"

namespace octaro {

struct TPrice {
  std::array<std::uint8_t, 6> Bytes{};
  friend bool operator==(const TPrice&, const TPrice&) = default;
};
static_assert(sizeof(TPrice) == 6);

// Rounds to a 40-bit significand, ties away from zero; magnitudes below
// 2^-128 become zero. Throws EPriceOverflow above (2 - 2^-39) * 2^126.
TPrice StorePrice(const TWorking& value);

// Exact: every Price is a working-precision value.
TWorking PriceToWorking(const TPrice& price);

// StorePrice then back: the value as a Price holds it.
inline TWorking RoundToPrice(const TWorking& value) { return PriceToWorking(StorePrice(value)); }

}  // namespace octaro
