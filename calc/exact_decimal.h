#pragma once
// The engine's own steps for values exact from decimal texts: prices read as
// typed, integer arithmetic checked on 64 and 128 bits (false where a step
// would overflow, and the next wider integers take the whole calculation
// over) and exact on big integers, one rounding to the precision, a half
// away from zero, and every digit written. The level sets and the pivot
// points share them; nothing outside the engine includes this.
#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "calc/digit_pairs.h"
#include "calc/precision.h"
#include "calc/price_text.h"
#include "calc/ratios.h"
#include "calc/result_texts.h"
#include "calc/uint128.h"

namespace octaro::exact {

// Without expression templates: each step a value, as the 128-bit ones are.
using TBig = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

// ---- The integer steps.

template <typename T>
concept Fixed = std::same_as<T, std::int64_t> || std::same_as<T, TInt128>;
template <Fixed T>
using TUnsignedOf = std::conditional_t<std::same_as<T, std::int64_t>, std::uint64_t, TUInt128>;

// The largest power of ten each holds: 10^18 < 2^63, 10^38 < 2^127.
template <Fixed T>
constexpr int kMaxPowerOfTen = sizeof(T) == 8 ? 18 : 38;
inline constexpr auto kDecimalPowers = [] {
  std::array<TInt128, kMaxPowerOfTen<TInt128> + 1> powers{1};
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

template <Fixed T>
bool Multiply(T a, T b, T& product) {
  return !__builtin_mul_overflow(a, b, &product);
}
inline bool Multiply(const TBig& a, const TBig& b, TBig& product) {
  product = a * b;
  return true;
}
template <Fixed T>
bool Add(T a, T b, T& sum) {
  return !__builtin_add_overflow(a, b, &sum);
}
inline bool Add(const TBig& a, const TBig& b, TBig& sum) {
  sum = a + b;
  return true;
}
template <Fixed T>
bool Subtract(T a, T b, T& difference) {
  return !__builtin_sub_overflow(a, b, &difference);
}
inline bool Subtract(const TBig& a, const TBig& b, TBig& difference) {
  difference = a - b;
  return true;
}
template <Fixed T>
bool TenTo(long power, T& value) {
  if (power > kMaxPowerOfTen<T>) return false;
  value = static_cast<T>(kDecimalPowers[static_cast<std::size_t>(power)]);
  return true;
}
inline bool TenTo(long power, TBig& value) {
  value = boost::multiprecision::pow(TBig(10), static_cast<unsigned>(power));
  return true;
}
template <Fixed T>
bool FromDigits(std::string_view digits, T& value) {
  if (digits.size() > static_cast<std::size_t>(kMaxPowerOfTen<T>)) return false;
  value = 0;
  for (const char digit : digits) value = value * 10 + (digit - '0');
  return true;
}
inline bool FromDigits(std::string_view digits, TBig& value) {
  value = digits.empty() ? TBig(0) : TBig(std::string(digits));
  return true;
}

// floor(n / d) for every n below 2^63 as (n * Multiplier) >> Shift, with
// Shift = 63 + l, 2^(l - 1) < d <= 2^l, and Multiplier = ceil(2^Shift / d),
// which is below 2^64: Multiplier * d exceeds 2^Shift by less than d <= 2^l,
// too little to reach the next whole number for such n (Granlund and
// Montgomery, "Division by invariant integers using multiplication").
// A multiplication instead of a division: the ladder divides by 10^k, or
// 3 * 10^k for its thirds, on every level.
struct TReciprocal {
  std::uint64_t Multiplier = 0;
  int Shift = 0;
};

constexpr TReciprocal ReciprocalOf(std::uint64_t d) {
  const int shift = 63 + static_cast<int>(std::bit_width(d - 1));
  return {static_cast<std::uint64_t>(((TUInt128{1} << shift) + d - 1) / d), shift};
}

// For 10^k and 3 * 10^k, k from 0 to 18.
template <std::uint64_t kFactor>
inline constexpr auto kReciprocals = [] {
  std::array<TReciprocal, 19> table{};
  std::uint64_t power = 1;
  for (auto& reciprocal : table) {
    reciprocal = ReciprocalOf(kFactor * power);
    power *= 10;
  }
  return table;
}();

// The condition the proof rests on, for every entry: Multiplier * d exceeds
// 2^Shift by less than 2^l = 2^(Shift - 63).
static_assert([] {
  for (const std::uint64_t factor : {std::uint64_t{1}, std::uint64_t{3}}) {
    std::uint64_t d = factor;
    for (const TReciprocal& r : factor == 1 ? kReciprocals<1> : kReciprocals<3>) {
      const TUInt128 excess = TUInt128{r.Multiplier} * d - (TUInt128{1} << r.Shift);
      if (excess >= TUInt128{1} << (r.Shift - 63)) return false;
      d *= 10;
    }
  }
  return true;
}());

// The reciprocal of factor * 10^power (factor 1 or 3), where the tables
// have it.
inline const TReciprocal* ReciprocalOf(unsigned factor, long power) {
  if (power < 0 || power > 18 || (factor != 1 && factor != 3)) return nullptr;
  return &(factor == 1 ? kReciprocals<1> : kReciprocals<3>)[static_cast<std::size_t>(power)];
}

// numerator / denominator (positive) to the nearest whole number, halves
// away from zero; by the denominator's reciprocal where one is given.
// Always inlined: called out of line, as a template of a shared header it
// makes its callers keep their registers across the call (1.4 % more
// instructions per calculation of the fourteen levels).
template <Fixed T>
[[gnu::always_inline]] inline T RoundedQuotient(T numerator, T denominator, const TReciprocal* reciprocal = nullptr) {
  using TUnsigned = TUnsignedOf<T>;
  if (denominator == 1) return numerator;
  const bool negative = numerator < 0;
  const TUnsigned magnitude = negative ? -static_cast<TUnsigned>(numerator) : static_cast<TUnsigned>(numerator);
  const auto divisor = static_cast<TUnsigned>(denominator);
  TUnsigned quotient = 0;
  if (reciprocal != nullptr && magnitude >> 63 == 0)
    quotient = static_cast<TUnsigned>((TUInt128{magnitude} * reciprocal->Multiplier) >> reciprocal->Shift);
  else quotient = magnitude / divisor;
  const TUnsigned rest = magnitude - quotient * divisor;
  if (rest >= divisor - rest) ++quotient;  // 2 * rest >= divisor, without overflow
  // Below 2^(bits - 1): the divisor is at least 2.
  return negative ? -static_cast<T>(quotient) : static_cast<T>(quotient);
}
TBig RoundedQuotient(const TBig& numerator, const TBig& denominator);

// ---- Writing the multiples of the precision's unit.

// Room for the text of a 64- or 128-bit multiple: a sign, 39 digits (or a
// zero and 40 decimals) and the separator.
inline constexpr std::size_t kMaxFixedText = 43;

// digits (no leading zeros; "0" for zero) * 10^-decimals from `out` on, with
// the sign where the digits are not all zero; returns the end.
char* WriteScaledDigits(char* out, bool negative, std::string_view digits, int decimals, char separator);

// The usual case, below 2^64: the digits with their leading zeros in one go.
inline char* WriteScaled(char* out, bool negative, std::uint64_t magnitude, int decimals, char separator) {
  if (negative && magnitude != 0) *out++ = '-';
  const int count = std::max(DigitCount(magnitude), decimals + 1);
  WriteDigits(magnitude, count, out);
  if (decimals == 0) return out + count;
  // The decimals one place on, the separator before them.
  char* const point = out + count - decimals;
  for (char* p = out + count; p > point; --p) *p = p[-1];
  *point = separator;
  return out + count + 1;
}

inline char* WriteScaled(char* out, std::int64_t value, int decimals, char separator) {
  const bool negative = value < 0;
  return WriteScaled(out, negative, negative ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value),
                     decimals, separator);
}

char* WriteScaled(char* out, TInt128 value, int decimals, char separator);

// The multiples' texts, each written in place into `texts`.
template <Fixed T>
void WriteTexts(std::span<const T> multiples, int decimals, char separator, TResultTexts& texts) {
  for (const T& multiple : multiples)
    texts.Commit(WriteScaled(texts.Room(kMaxFixedText), multiple, decimals, separator));
}
void WriteTexts(std::span<const TBig> multiples, int decimals, char separator, TResultTexts& texts);

// ---- The prices, exactly as typed.

// A price as the decimal arithmetic takes it: (-1)^Negative * Significant *
// 10^Power, Significant without trailing zeros too, and empty for zero.
using TExactPrice = TDecimalText;

// A price text's exact value, with the classic arithmetic's errors and
// magnitude limits: EInvalidPriceText, EPriceOverflow where storing it as a
// Price overflows, zero where it stores as zero.
void ReadExactPrice(const std::string& text, char separator, TExactPrice& price);

// EPriceOverflow where high - low, stored as a Price, overflows: the classic
// arithmetic stores the range before it compares the high with the low, so
// an oversized difference overflows even when the high is under the low.
void CheckRange(const std::string& highText, const std::string& lowText, const TExactPrice& high,
                const TExactPrice& low, char separator);

// The precision as a unit: Digits * 10^-Decimals, 1 * 10^-N for N decimals.
struct TUnit {
  std::string_view Digits;
  int Decimals = 0;
};

inline TUnit UnitOf(const TPrecision& precision) {
  if (const auto* tick = std::get_if<TTick>(&precision)) return {tick->Digits, tick->Decimals};
  return {"1", std::get<TDecimals>(precision).Count};
}

// The price as a whole number of 10^exponent, which is at most its power.
template <typename TInt>
bool Scaled(const TExactPrice& price, long exponent, TInt& value) {
  if (price.Significant.empty()) {
    value = 0;
    return true;
  }
  TInt digits, power;
  if (!FromDigits(price.Significant, digits) || !TenTo(price.Power - exponent, power) ||
      !Multiply(digits, power, value))
    return false;
  if (price.Negative) value = -value;
  return true;
}

// numerator * 10^exponent / divisor to the nearest multiple of the unit,
// halves away from zero, as a whole number of 10^-decimals.
template <typename TInt>
bool RoundedMultiple(const TInt& numerator, long exponent, unsigned divisor, const TInt& unit, int decimals,
                     TInt& multiple) {
  // value / (unit * 10^-decimals) = numerator * 10^shift / (divisor * unit)
  const long shift = exponent + decimals;
  TInt dividend = numerator, denominator = unit, power;
  if ((divisor != 1 && !Multiply(TInt(divisor), unit, denominator)) || !TenTo(shift >= 0 ? shift : -shift, power))
    return false;
  if (!(shift >= 0 ? Multiply(numerator, power, dividend) : Multiply(denominator, power, denominator))) return false;
  if constexpr (std::same_as<TInt, std::int64_t>) {
    if (unit == 1 && shift < 0)
      return Multiply(RoundedQuotient(dividend, denominator, ReciprocalOf(divisor, -shift)), unit, multiple);
  }
  return Multiply(RoundedQuotient(dividend, denominator), unit, multiple);
}

}  // namespace octaro::exact
