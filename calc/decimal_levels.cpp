#include "calc/decimal_levels.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "calc/digit_pairs.h"
#include "calc/errors.h"
#include "calc/price.h"
#include "calc/price_text.h"

namespace octaro {

namespace {

// Without expression templates: each step a value, as the 128-bit ones are.
using TBig = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

// ---- The integer steps: checked on 64 and 128 bits (false where a step
// would overflow, and the next wider integers take the whole calculation
// over), exact on big integers.

template <typename T>
concept Fixed = std::same_as<T, std::int64_t> || std::same_as<T, TInt128>;
template <Fixed T>
using TUnsignedOf = std::conditional_t<std::same_as<T, std::int64_t>, std::uint64_t, TUInt128>;

// The largest power of ten each holds: 10^18 < 2^63, 10^38 < 2^127.
template <Fixed T>
constexpr int kMaxPowerOfTen = sizeof(T) == 8 ? 18 : 38;
constexpr auto kDecimalPowers = [] {
  std::array<TInt128, kMaxPowerOfTen<TInt128> + 1> powers{1};
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

template <Fixed T>
bool Multiply(T a, T b, T& product) {
  return !__builtin_mul_overflow(a, b, &product);
}
bool Multiply(const TBig& a, const TBig& b, TBig& product) {
  product = a * b;
  return true;
}
template <Fixed T>
bool Add(T a, T b, T& sum) {
  return !__builtin_add_overflow(a, b, &sum);
}
bool Add(const TBig& a, const TBig& b, TBig& sum) {
  sum = a + b;
  return true;
}
template <Fixed T>
bool Subtract(T a, T b, T& difference) {
  return !__builtin_sub_overflow(a, b, &difference);
}
bool Subtract(const TBig& a, const TBig& b, TBig& difference) {
  difference = a - b;
  return true;
}
template <Fixed T>
bool TenTo(long power, T& value) {
  if (power > kMaxPowerOfTen<T>) return false;
  value = static_cast<T>(kDecimalPowers[static_cast<std::size_t>(power)]);
  return true;
}
bool TenTo(long power, TBig& value) {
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
bool FromDigits(std::string_view digits, TBig& value) {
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
constexpr auto kReciprocals = [] {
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
const TReciprocal* ReciprocalOf(unsigned factor, long power) {
  if (power < 0 || power > 18 || (factor != 1 && factor != 3)) return nullptr;
  return &(factor == 1 ? kReciprocals<1> : kReciprocals<3>)[static_cast<std::size_t>(power)];
}

// numerator / denominator (positive) to the nearest whole number, halves
// away from zero; by the denominator's reciprocal where one is given.
template <Fixed T>
T RoundedQuotient(T numerator, T denominator, const TReciprocal* reciprocal = nullptr) {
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
TBig RoundedQuotient(const TBig& numerator, const TBig& denominator) {
  TBig quotient, rest;
  divide_qr(abs(numerator), denominator, quotient, rest);
  if (2 * rest >= denominator) ++quotient;
  return numerator < 0 ? TBig(-quotient) : quotient;
}

// Room for the text of a 64- or 128-bit multiple: a sign, 39 digits (or a
// zero and 40 decimals) and the separator.
constexpr std::size_t kMaxFixedText = 43;

// digits (no leading zeros; "0" for zero) * 10^-decimals from `out` on, with
// the sign where the digits are not all zero; returns the end.
char* WriteScaledDigits(char* out, bool negative, std::string_view digits, int decimals, char separator) {
  const auto places = static_cast<std::size_t>(decimals);
  if (negative && digits != "0") *out++ = '-';
  if (digits.size() <= places) {
    *out++ = '0';
    *out++ = separator;
    out = std::fill_n(out, places - digits.size(), '0');
    return std::copy(digits.begin(), digits.end(), out);
  }
  out = std::copy_n(digits.begin(), digits.size() - places, out);
  if (places == 0) return out;
  *out++ = separator;
  return std::copy(digits.end() - static_cast<std::ptrdiff_t>(places), digits.end(), out);
}

// The usual case, below 2^64: the digits with their leading zeros in one go.
char* WriteScaled(char* out, bool negative, std::uint64_t magnitude, int decimals, char separator) {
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

char* WriteScaled(char* out, std::int64_t value, int decimals, char separator) {
  const bool negative = value < 0;
  return WriteScaled(out, negative, negative ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value),
                     decimals, separator);
}

char* WriteScaled(char* out, TInt128 value, int decimals, char separator) {
  const bool negative = value < 0;
  const TUInt128 magnitude = negative ? -static_cast<TUInt128>(value) : static_cast<TUInt128>(value);
  if ((magnitude >> 64) == 0)
    return WriteScaled(out, negative, static_cast<std::uint64_t>(magnitude), decimals, separator);
  // Below 2^127, so the part above 10^19 fits 64 bits.
  constexpr std::uint64_t kTenTo19 = 10000000000000000000ULL;
  const auto high = static_cast<std::uint64_t>(magnitude / kTenTo19);
  char digits[40];
  char* end = WriteDigits(high, DigitCount(high), digits);
  end = WriteDigits(static_cast<std::uint64_t>(magnitude % kTenTo19), 19, end);
  return WriteScaledDigits(out, negative, std::string_view(digits, static_cast<std::size_t>(end - digits)), decimals,
                           separator);
}

template <Fixed T>
void WriteTexts(std::span<const T> multiples, int decimals, char separator, TResultTexts& texts) {
  for (const T& multiple : multiples)
    texts.Commit(WriteScaled(texts.Room(kMaxFixedText), multiple, decimals, separator));
}

void WriteTexts(std::span<const TBig> multiples, int decimals, char separator, TResultTexts& texts) {
  for (const TBig& multiple : multiples) {
    const std::string digits = abs(multiple).str();
    char* const out = texts.Room(digits.size() + static_cast<std::size_t>(decimals) + 3);
    texts.Commit(WriteScaledDigits(out, multiple < 0, digits, decimals, separator));
  }
}

// ---- The prices, exactly as typed.

// A price as the decimal arithmetic takes it: (-1)^Negative * Significant *
// 10^Power, Significant without trailing zeros too, and empty for zero.
using TExactPrice = TDecimalText;

// |value| lies in [10^(Magnitude - 1), 10^Magnitude); zero lies below all.
long Magnitude(const TExactPrice& price) {
  return price.Significant.empty() ? LONG_MIN : static_cast<long>(price.Significant.size()) + price.Power;
}

// A price text's value as the classic arithmetic stores it.
TWorking ClassicPrice(const std::string& text, char separator) { return RoundToPrice(ParsePriceText(text, separator)); }

// From 10^-38 to below 10^38 a price is a Price that neither overflows nor
// becomes zero; nearer the limits the classic arithmetic decides, so that
// both raise EPriceOverflow and read zero for the same texts.
constexpr long kLowestSafeMagnitude = -37;
constexpr long kHighestSafeMagnitude = 38;

void ReadExactPrice(const std::string& text, char separator, TExactPrice& price) {
  if (!ReadDecimalText(text, separator, price)) throw EInvalidPriceText(text);
  std::string& digits = price.Significant;
  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) {
    price = {};
    return;
  }
  price.Power += static_cast<long>(digits.size() - 1 - last);
  digits.resize(last + 1);
  const long magnitude = Magnitude(price);
  if ((magnitude < kLowestSafeMagnitude || magnitude > kHighestSafeMagnitude) && ClassicPrice(text, separator) == 0)
    price = {};
}

// The range is stored before the high and the low are compared, so an
// oversized difference overflows even when the high is under the low. Both
// below 10^37: the difference lies far inside a Price.
void CheckRange(const TRangeInput& input, const TExactPrice& high, const TExactPrice& low, char separator) {
  constexpr long kSafeRangeMagnitude = 37;
  if (Magnitude(high) <= kSafeRangeMagnitude && Magnitude(low) <= kSafeRangeMagnitude) return;
  const TWorkingArithmetic arithmetic;
  StorePrice(ClassicPrice(input.HighText, separator) - ClassicPrice(input.LowText, separator));
}

// What a level is measured from: Base (zero where there is none), then
// ratio x (high - low), downwards where Down.
struct TMeasure {
  const TExactPrice* Base = nullptr;
  bool Down = false;
};

// The precision as a unit: Digits * 10^-Decimals, 1 * 10^-N for N decimals.
struct TUnit {
  std::string_view Digits;
  int Decimals = 0;
};

TUnit UnitOf(const TPrecision& precision) {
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

TDecimalRatio DecimalRatio(const TRatio& ratio) {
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
  TExactPrice low, high, start;
  ReadExactPrice(input.LowText, separator, low);
  ReadExactPrice(input.HighText, separator, high);
  CheckRange(input, high, low, separator);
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
