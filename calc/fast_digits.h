#pragma once
// The two roads to DecimalDigits' 18 digits, apart, so that the checks can
// hold one against the other: a fast one with 128-bit integers that declines
// where it cannot prove its rounding, and the exact one behind it.
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "calc/uint128.h"
#include "calc/working.h"

namespace octaro {

// 10^p ~ (High * 2^64 + Low) * 2^Exponent, the 128-bit significand (top bit
// set) cut, never rounded up: exact where 10^p has at most 128 bits, from
// 10^0 to 10^kLastExactPowerOfTen.
// The tables (kDecadeEnds, kPowersOfTen) are explained where they are made,
// scripts/generate-powers-of-ten.py.
struct TPowerOfTen {
  std::uint64_t High;
  std::uint64_t Low;
  int Exponent;
};

#include "calc/powers_of_ten.inc"

// The digits of a non-zero magnitude (the sign is ignored) whose binary
// exponent lies from kFirstFastExponent to kLastFastExponent, where the
// error bound proves them; nothing otherwise.
std::optional<TDecimalDigits> FastDecimalDigits(const TWorkingParts& magnitude);

// The same digits by exact big-number arithmetic, for any non-zero magnitude.
TDecimalDigits ExactDecimalDigits(const TWorkingParts& magnitude);

// DecimalDigits of a value already taken apart: the fast road where it
// proves its digits, else the exact one.
TDecimalDigits MagnitudeDigits(const TWorkingParts& magnitude);

// The first `keep` (0 to 17) of 18 digits, halves up: floor(digits /
// 10^k + 1/2) with k = 18 - keep, as n * m >> s with n = digits + 10^k / 2 <
// 2^61: where d = 10^k has l bits and m = floor(2^(61 + l) / d) + 1,
// n * m / 2^(61 + l) exceeds n / d by less than n / (d * 2^61) < 1 / d, too
// little to reach the next whole number (m * d lies in (2^(61 + l),
// 2^(61 + l) + d]). A division would take longer than the rest.
inline std::uint64_t RoundDigits(std::uint64_t digits, int keep) {
  struct TReciprocal {
    std::uint64_t Half;
    std::uint64_t Multiplier;
    int Shift;
  };
  static constexpr auto kReciprocals = [] {
    std::array<TReciprocal, 19> table{};
    std::uint64_t power = 1;
    for (std::size_t k = 1; k < table.size(); ++k) {
      power *= 10;
      const int shift = 61 + static_cast<int>(std::bit_width(power));
      table[k] = {power / 2, static_cast<std::uint64_t>((TUInt128{1} << shift) / power + 1), shift};
    }
    return table;
  }();
  const TReciprocal& r = kReciprocals[static_cast<std::size_t>(18 - keep)];
  return static_cast<std::uint64_t>((TUInt128{digits + r.Half} * r.Multiplier) >> r.Shift);
}

}  // namespace octaro
