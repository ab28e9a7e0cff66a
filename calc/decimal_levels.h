#pragma once
// The decimal arithmetic: each level exact from the texts as typed (prices
// and ratios are finite decimals, the ladder's thirds exact thirds, so every
// level is an exact rational), rounded once to the precision, a half away
// from zero. 128-bit integers where the digits fit, big integers beyond; no
// floating point, so every system writes the same digits whatever a library
// has left the x87 unit at.
//
// What it keeps of the classic arithmetic: the same texts are prices and
// ratios, with the same errors and messages, met in the same order (low,
// high, the range, start, then the high not above the low), and the same
// magnitude limits: EPriceOverflow where storing a Price overflows, zero for
// a price below the smallest Price. What it changes: the high is compared
// with the low as typed, and a result is written with every digit (no
// 18-digit cut, no scientific form) and never as a negative zero.
#include <span>
#include <string>

#include "calc/levels.h"
#include "calc/precision.h"
#include "calc/ratios.h"
#include "calc/result_texts.h"
#include "calc/uint128.h"

namespace octaro {

// A ratio as the decimal arithmetic takes it, read once for every range:
// (-1)^Negative * Digits / (Divisor * 10^-Power), with Power <= 0.
struct TDecimalRatio {
  bool Negative = false;
  std::string Digits;  // no leading zeros; empty for zero
  int Power = 0;
  unsigned Divisor = 1;  // 3 for the ladder's thirds
  // Digits and Divisor * 10^-Power as 128-bit integers, where both fit (in
  // 64 bits too, where Fits64).
  bool Fits128 = false;
  bool Fits64 = false;
  TInt128 Numerator128 = 0;
  TInt128 Scale128 = 0;
};

// The ratio's Fraction where it has one, else its Text (with "."). Throws
// std::invalid_argument for a ratio ParseRatio refuses.
TDecimalRatio DecimalRatio(const TRatio& ratio);

// The range's text, then a level's for each ratio, written by the precision
// after what `texts` holds; or the first error met, as CalculateLevels
// raises them, before any text is written.
void CalculateDecimalTexts(const TRangeInput& input, TMeasuredFrom from, std::span<const TDecimalRatio> ratios,
                           const TPrecision& precision, char separator, TResultTexts& texts);

}  // namespace octaro
