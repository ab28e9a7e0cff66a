#include "calc/price_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "calc/digit_pairs.h"
#include "calc/errors.h"
#include "calc/fast_digits.h"

namespace octaro {

namespace {

// 10^0 to 10^31 as the nearest working values, made from their texts; up to
// 10^27 they are exact.
constexpr int kMaxTablePower = 31;

const std::array<TWorking, kMaxTablePower + 1>& PowersOfTen() {
  static const auto table = [] {
    std::array<TWorking, kMaxTablePower + 1> powers;
    for (int k = 0; k <= kMaxTablePower; ++k) powers[static_cast<std::size_t>(k)] = *ScaleDecimal("1", k);
    return powers;
  }();
  return table;
}

// 10^power for power from 0 to 17.
std::uint64_t TenTo(int power) {
  static constexpr auto kPowers = [] {
    std::array<std::uint64_t, 18> powers{1};
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    return powers;
  }();
  return kPowers[static_cast<std::size_t>(power)];
}

// A result text shows at most this many significant digits.
constexpr int kSignificant = 18;

// Up to this many significant digits the integer accumulates exactly.
constexpr int kExactDigits = 19;
// Exponent digits are read while the exponent so far is below this.
constexpr int kExponentLimit = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<TDecimalText> ReadDecimalText(std::string_view text, char separator) {
  TDecimalText number;
  if (!ReadDecimalText(text, separator, number)) return std::nullopt;
  return number;
}

// One blank, so that the reader skips it by one comparison per character.
static_assert(kPriceBlanks.size() == 1);
constexpr char kPriceBlank = kPriceBlanks.front();

bool ReadDecimalText(std::string_view text, char separator, TDecimalText& number) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == kPriceBlank) ++i;

  number.Negative = false;
  number.Significant.clear();
  if (i < n && (text[i] == '+' || text[i] == '-')) number.Negative = text[i++] == '-';

  // A run of digits, appended to Significant from its first non-zero digit
  // on; returns how many there were.
  const auto takeDigits = [&] {
    const std::size_t start = i;
    while (i < n && IsDigit(text[i])) ++i;
    std::size_t first = start;
    if (number.Significant.empty())
      while (first < i && text[first] == '0') ++first;
    number.Significant.append(text.data() + first, i - first);
    return static_cast<long>(i - start);
  };
  bool mantissaSeen = takeDigits() > 0;
  long fractionDigits = 0;
  if (i < n && text[i] == separator) {
    ++i;
    mantissaSeen = true;
    fractionDigits = takeDigits();
  }
  if (!mantissaSeen) return false;

  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && exponent < kExponentLimit) exponent = exponent * 10 + (text[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (i < n && text[i] == kPriceBlank) ++i;
  if (i != n) return false;
  number.Power = exponent - fractionDigits;
  return true;
}

long DecimalsOf(std::string_view text, char separator) {
  const std::optional<TDecimalText> number = ReadDecimalText(text, separator);
  if (!number) return 0;
  const std::size_t last = number->Significant.find_last_not_of('0');
  if (last == std::string::npos) return 0;
  const long trailingZeros = static_cast<long>(number->Significant.size() - 1 - last);
  return std::max(0L, -(number->Power + trailingZeros));
}

TWorking ParsePriceText(std::string_view text, char separator) {
  const TWorkingArithmetic arithmetic;
  const std::optional<TDecimalText> number = ReadDecimalText(text, separator);
  if (!number) throw EInvalidPriceText(text);
  const std::string& significant = number->Significant;
  const long power = number->Power;
  TWorking value = 0;
  if (significant.empty()) {
    value = 0;
  } else if (significant.size() <= kExactDigits && power >= -kMaxTablePower && power <= kMaxTablePower) {
    // Exact: 10^19 < 2^64.
    std::uint64_t whole = 0;
    for (const char digit : significant) whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
    const auto& powers = PowersOfTen();
    value = power >= 0 ? TWorking(whole) * powers[static_cast<std::size_t>(power)]
                       : TWorking(whole) / powers[static_cast<std::size_t>(-power)];
  } else {
    const std::optional<TWorking> scaled = ScaleDecimal(significant, power);
    if (!scaled) throw EInvalidPriceText(text);
    value = *scaled;
  }
  return number->Negative ? -value : value;
}

char* WriteResultText(char* out, const TWorking& value, int decimals, char separator) {
  if (!IsFinite(value)) throw std::invalid_argument("result value is not finite");
  if (decimals < 0 || decimals > kMaxDecimals)
    throw std::invalid_argument("decimals must be 0 to " + std::to_string(kMaxDecimals));
  const auto zeros = [&](int n) {
    for (; n > 0; --n) *out++ = '0';
  };
  const auto zero = [&] {
    *out++ = '0';
    if (decimals > 0) *out++ = separator;
    zeros(decimals);
    return out;
  };
  const TWorkingParts parts = SplitWorking(value);
  if (parts.Significand == 0) return zero();
  // Exactly 18 significant digits, ties to even: |value| = 0.d1d2...d18 * 10^e.
  const TDecimalDigits decimal = MagnitudeDigits(parts);
  // The digits kept, `count` of them (the first one not zero), or none.
  std::uint64_t kept = decimal.Digits;
  int count = kSignificant;
  int e = decimal.Exponent;
  if (e + decimals < 0) return zero();
  if (e + decimals < kSignificant) {
    // Cut after e + decimals digits; a first dropped digit of 5 or more
    // rounds up, whatever follows.
    count = e + decimals;
    kept = RoundDigits(kept, count);
    if (kept == TenTo(count)) {  // a carry past the first digit: the single digit 1
      kept = 1;
      count = 1;
      ++e;
    }
  }

  if (parts.Negative) *out++ = '-';
  if (e <= 0) {  // 0.000ddd000: the digits, all after the separator, end by e + decimals
    *out++ = '0';
    if (decimals > 0) *out++ = separator;
    zeros(-e);
    out = WriteDigits(kept, count, out);
    zeros(e + decimals - count);
  } else if (e <= kSignificant && count <= e) {  // ddd000, then decimals that are all zeros
    out = WriteDigits(kept, count, out);
    zeros(e - count);
    if (decimals > 0) *out++ = separator;
    zeros(decimals);
  } else if (e <= kSignificant) {  // ddd.ddd000: the separator among the digits
    char* const point = out + e;
    out = WriteDigits(kept, count, out);
    for (char* p = out; p > point; --p) *p = p[-1];
    *point = separator;
    ++out;
    zeros(e + decimals - count);
  } else {  // d.dddEx, the 18 digits without their trailing zeros
    while (kept % 10 == 0) {
      kept /= 10;
      --count;
    }
    char* const first = out;
    out = WriteDigits(kept, count, first + 1);  // one place on, to make room for the separator
    first[0] = first[1];
    if (count > 1) first[1] = separator;
    else out = first + 1;
    *out++ = 'E';
    out = std::to_chars(out, out + 6, e - 1).ptr;
  }
  return out;
}

std::string FormatResultText(const TWorking& value, int decimals, char separator) {
  char text[kMaxResultTextLength];
  return std::string(text, WriteResultText(text, value, decimals, separator));
}

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

bool IsUsableSeparator(char separator) {
  const bool printable = separator > ' ' && separator < 0x7F;
  return printable && !IsDigit(separator) && separator != '+' && separator != '-' && separator != 'E' &&
         separator != 'e';
}

char UsableSeparator(std::string_view reported) {
  return reported.size() == 1 && IsUsableSeparator(reported[0]) ? reported[0] : '.';
}

}  // namespace octaro
