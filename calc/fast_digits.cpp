// 18 decimal digits from one 64 x 128-bit product and a proof that they are
// the correctly rounded ones.
//
// The value is v = m * 2^(e - 63) with 2^63 <= m < 2^64. Its decimal
// exponent d = floor(log10(v)) comes from the tables (k, or k + 1 past the
// decade's end), and p = 17 - d puts X = v * 10^p in [10^17, 10^18). For
// 10^p the table holds P and x with P <= P' < P + 1, where P' = 10^p * 2^-x,
// so
//   X = (m * P' / 2^64) * 2^-t,  t = -(e + 1 + x).
// Let r = floor(m * P / 2^64), made from two 64 x 64-bit products, and c
// the 64 bits cut from the lower one. With r in [2^126, 2^128) and X in
// [10^17, 10^18), t lies from 67 to 71. Write n = r >> t (the integer
// part), f = r mod 2^t (the fraction) and h = 2^(t - 1) (one half).
//
// Where 10^p has at most 128 bits (p from 0 to 55) P = P', and r and c
// hold m * P' exactly: X rounds up when f > h, or f = h and c > 0, or on a
// tie (f = h, c = 0) when n is odd. Every tie of a value below 10^18 falls
// here.
//
// Elsewhere
//   m * P' / 2^64 - r = m * (P' - P) / 2^64 + c / 2^64,
// and both parts lie in [0, 1) (m < 2^64): r falls short of the true scaled
// value by less than 2 units and never exceeds it. So
//   f <= h - 2: the true fraction is below one half: X rounds to n;
//   f >= h + 1: the true fraction is above one half, or X has passed n + 1:
//               X rounds to n + 1 either way;
//   f = h - 1 or h: X lies within 2^(1 - t) of a half, or on it; only exact
//               arithmetic can tell, and the exact path answers (2^-66 of
//               random values, and the ties of whole numbers from 10^18 on).
// X rounds to 10^18 at most, which is 10^17 at the next decimal exponent.
#include "calc/fast_digits.h"

#include <cassert>

#include "calc/uint128.h"

namespace octaro {

namespace {

constexpr std::uint64_t kTenTo17 = 100000000000000000;
constexpr std::uint64_t kTenTo18 = 1000000000000000000;

// floor(e * log10(2)); the table's generator proves it for the fast range.
constexpr int FloorLog10Pow2(int e) { return (e * 78913) >> 18; }

inline std::optional<TDecimalDigits> ProvenDigits(const TWorkingParts& magnitude) {
  const std::uint64_t m = magnitude.Significand;
  const int e = magnitude.Exponent;
  if (m == 0 || e < kFirstFastExponent || e > kLastFastExponent) return std::nullopt;
  const int d = FloorLog10Pow2(e) + (m > kDecadeEnds[e - kFirstFastExponent] ? 1 : 0);
  const int p = 17 - d;
  const TPowerOfTen& power = kPowersOfTen[p - kFirstPowerOfTen];
  const TUInt128 lower = TUInt128{m} * power.Low;
  const TUInt128 r = TUInt128{m} * power.High + (lower >> 64);
  const auto cut = static_cast<std::uint64_t>(lower);
  // With t from 67 to 71, n is the upper word shifted by s = t - 64, and f
  // is the upper word's low s bits (fHigh) above all of the lower word;
  // h is 2^(s - 1) above zeros.
  const int shift = -(e + 1 + power.Exponent) - 64;
  assert(shift >= 3 && shift <= 7);  // t from 67 to 71, as the tables' generator proves
  const auto upper = static_cast<std::uint64_t>(r >> 64);
  const auto fLow = static_cast<std::uint64_t>(r);
  const std::uint64_t fHigh = upper & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t hHigh = std::uint64_t{1} << (shift - 1);
  std::uint64_t digits = upper >> shift;
  const bool aboveHalf = fHigh > hHigh || (fHigh == hHigh && fLow != 0);
  const bool onHalf = fHigh == hHigh && fLow == 0;
  bool up = aboveHalf;
  if (p >= 0 && p <= kLastExactPowerOfTen) up = up || (onHalf && (cut != 0 || digits % 2 != 0));
  else if (onHalf || (fHigh == hHigh - 1 && fLow == ~std::uint64_t{0})) return std::nullopt;  // f = h or h - 1
  digits += up ? 1 : 0;
  if (digits == kTenTo18) return TDecimalDigits{kTenTo17, d + 2};
  return TDecimalDigits{digits, d + 1};
}

}  // namespace

std::optional<TDecimalDigits> FastDecimalDigits(const TWorkingParts& magnitude) { return ProvenDigits(magnitude); }

TDecimalDigits MagnitudeDigits(const TWorkingParts& magnitude) {
  if (const std::optional<TDecimalDigits> fast = ProvenDigits(magnitude)) [[likely]]
    return *fast;
  return ExactDecimalDigits(magnitude);
}

}  // namespace octaro
