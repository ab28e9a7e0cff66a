#include "calc/decimal_levels.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

#include "calc/errors.h"
#include "calc/exact_decimal.h"
#include "calc/price_text.h"

namespace octaro {

// The level sets' own steps, beside the shared ones.
namespace exact {
namespace {

// What a level is measured from: Base (zero where there is none), then
// ratio x (high - low), downwards where Down.
struct TMeasure {
  const TExactPrice* Base = nullptr;
  bool Down = false;
};

template <Fixed T>
bool RatioOperands(const TDecimalRatio& ratio, T& numerator, T& scale) {
  if (!(sizeof(T) == 8 ? ratio.Fits64 : ratio.Fits128)) return false;
  numerator = static_cast<T>(ratio.Negative ? -ratio.Numerator128 : ratio.Numerator128);
  scale = static_cast<T>(ratio.Scale128);
  return true;
}
bool RatioOperands(const TDecimalRatio& ratio, TBig& numerator, TBig& scale) {
  FromDigits(ratio.Digits, numerator);
  if (ratio.Negative) numerator = -numerator;
  TenTo(-ratio.Power, scale);
  scale *= ratio.Divisor;
  return true;
}

// The range's multiple of the unit into multiples[0] and each level's after
// it, or false where a 128-bit step would overflow. Throws EHighNotAboveLow.
template <typename TInt>
bool LevelMultiples(const TExactPrice& high, const TExactPrice& low, const TMeasure& measure,
                    std::span<const TDecimalRatio> ratios, const TUnit& unit, TInt* multiples) {
  // Every price a whole number of 10^exponent.
  long exponent = LONG_MAX;
  for (const TExactPrice* price : {&high, &low, measure.Base})
    if (price != nullptr && !price->Significant.empty()) exponent = std::min(exponent, price->Power);
  if (exponent == LONG_MAX) exponent = 0;
  TInt h, l, base = 0, range;
  if (!Scaled(high, exponent, h) || !Scaled(low, exponent, l) || !Subtract(h, l, range)) return false;
  if (!(range > 0)) throw EHighNotAboveLow();
  if (measure.Base != nullptr && !Scaled(*measure.Base, exponent, base)) return false;
  const TInt measured = measure.Down ? TInt(-range) : range;
  TInt step = 0;
  FromDigits(unit.Digits, step);
  if (!RoundedMultiple(range, exponent, 1, step, unit.Decimals, multiples[0])) return false;
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    // base + ratio * measured = (base * scale + numerator * measured) * 10^(exponent + Power) / Divisor
    const TDecimalRatio& ratio = ratios[i];
    TInt numerator, scale, offset, start, level;
    if (!RatioOperands(ratio, numerator, scale) || !Multiply(base, scale, start) ||
        !Multiply(numerator, measured, offset) || !Add(start, offset, level) ||
        !RoundedMultiple(level, exponent + ratio.Power, ratio.Divisor, step, unit.Decimals, multiples[i + 1]))
      return false;
  }
  return true;
}

}  // namespace
}  // namespace exact

TDecimalRatio DecimalRatio(const TRatio& ratio) {
  using namespace exact;
  TDecimalRatio exact;
  if (!ratio.Fraction.empty()) {  // "numerator/denominator", the built-in sets' own
    const std::size_t slash = ratio.Fraction.find('/');
    exact.Digits = ratio.Fraction.substr(0, slash);
    exact.Divisor = static_cast<unsigned>(std::stoul(ratio.Fraction.substr(slash + 1)));
  } else {
    ValidRatio(ratio.Text);
    const std::optional<TDecimalText> number = ReadDecimalText(ratio.Text, '.');
    exact.Negative = number->Negative;
    exact.Digits = number->Significant;
    long power = number->Power;
    const std::size_t last = exact.Digits.find_last_not_of('0');
    if (last == std::string::npos) {
      exact.Digits.clear();
      power = 0;
    } else {
      power += static_cast<long>(exact.Digits.size() - 1 - last);
      exact.Digits.resize(last + 1);
    }
    // Within 1000: at most three zeros to append.
    if (power > 0) exact.Digits.append(static_cast<std::size_t>(power), '0');
    exact.Power = static_cast<int>(std::min(power, 0L));
  }
  TInt128 power = 0;
  exact.Fits128 = FromDigits(exact.Digits, exact.Numerator128) && TenTo(-exact.Power, power) &&
                  Multiply(TInt128{exact.Divisor}, power, exact.Scale128);
  constexpr TInt128 kLargest64 = std::numeric_limits<std::int64_t>::max();
  exact.Fits64 = exact.Fits128 && exact.Numerator128 <= kLargest64 && exact.Scale128 <= kLargest64;
  return exact;
}

void CalculateDecimalTexts(const TRangeInput& input, TMeasuredFrom from, std::span<const TDecimalRatio> ratios,
                           const TPrecision& precision, char separator, TResultTexts& texts) {
  using namespace exact;
  TExactPrice low, high, start;
  ReadExactPrice(input.LowText, separator, low);
  ReadExactPrice(input.HighText, separator, high);
  CheckRange(input.HighText, input.LowText, high, low, separator);
  const bool hasStart = !input.StartText.empty();
  if (hasStart) ReadExactPrice(input.StartText, separator, start);
  const bool bull = input.Direction == TDirection::Bull;
  const TMeasure measure = from == TMeasuredFrom::End ? TMeasure{bull ? &high : &low, bull}
                           : hasStart                 ? TMeasure{&start, !bull}
                                                      : TMeasure{};
  const TUnit unit = UnitOf(precision);
  // All made before any is written, so that wider integers can take over
  // wherever a step would overflow: 64 bits for most, 128 for long prices.
  const std::size_t count = ratios.size() + 1;
  if (count <= kMaxRatios + 1) {
    std::array<std::int64_t, kMaxRatios + 1> narrow;
    if (LevelMultiples<std::int64_t>(high, low, measure, ratios, unit, narrow.data()))
      return WriteTexts<std::int64_t>(std::span(narrow.data(), count), unit.Decimals, separator, texts);
    std::array<TInt128, kMaxRatios + 1> wide;
    if (LevelMultiples<TInt128>(high, low, measure, ratios, unit, wide.data()))
      return WriteTexts<TInt128>(std::span(wide.data(), count), unit.Decimals, separator, texts);
  }
  std::vector<TBig> big(count);
  LevelMultiples<TBig>(high, low, measure, ratios, unit, big.data());
  WriteTexts(big, unit.Decimals, separator, texts);
}

}  // namespace octaro
