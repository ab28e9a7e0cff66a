#include "calc/price_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>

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

// The `count` decimal digits of `value` (below 10^count), leading zeros
// included, two at a time.
char* WriteDigits(std::uint64_t value, int count, char* out) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* end = out + count;
  for (char* p = end; p - out >= 2; value /= 100) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    *--p = kPairs[pair + 1];
    *--p = kPairs[pair];
  }
  if (count % 2 != 0) *out = static_cast<char>('0' + value);
  return end;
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
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  TDecimalText number;
  if (i < n && (text[i] == '+' || text[i] == '-')) number.Negative = text[i++] == '-';

  long fractionDigits = 0;
  bool mantissaSeen = false;
  const auto takeDigits = [&](bool afterSeparator) {
    while (i < n && IsDigit(text[i])) {
      const char digit = text[i++];
      if (!number.Significant.empty() || digit != '0') number.Significant.push_back(digit);
      if (afterSeparator) ++fractionDigits;
      mantissaSeen = true;
    }
  };
  takeDigits(false);
  if (i < n && text[i] == separator) {
    ++i;
    mantissaSeen = true;
    takeDigits(true);
  }
  if (!mantissaSeen) return std::nullopt;

  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && exponent < kExponentLimit) exponent = exponent * 10 + (text[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  number.Power = exponent - fractionDigits;
  return number;
}

TWorking ParsePriceText(std::string_view text, char separator) {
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

std::string FormatResultText(const TWorking& value, int decimals, char separator) {
  if (!IsFinite(value)) throw std::invalid_argument("result value is not finite");
  if (decimals < 0 || decimals > kMaxDecimals) throw std::invalid_argument("decimals must be 0 to 9");
  constexpr int kWidth = 7;
  // The longest text: a sign, 18 digits, the separator and 9 decimals.
  char text[2 * kSignificant];
  char* out = text;
  const auto finish = [&] {
    while (out < text + kWidth) *out++ = ' ';
    return std::string(text, out);
  };
  const auto zero = [&] {
    out = text;
    *out++ = '0';
    if (decimals > 0) {
      *out++ = separator;
      for (int k = 0; k < decimals; ++k) *out++ = '0';
    }
    return finish();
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
  if (e <= kSignificant) {
    char digits[kSignificant];
    WriteDigits(kept, count, digits);
    const auto digitAt = [&](int position) { return position >= 0 && position < count ? digits[position] : '0'; };
    if (e <= 0) *out++ = '0';
    for (int k = 0; k < e; ++k) *out++ = digitAt(k);
    if (decimals > 0) {
      *out++ = separator;
      for (int k = 0; k < decimals; ++k) *out++ = digitAt(e + k);
    }
  } else {
    // All 18 digits, without their trailing zeros.
    while (kept % 10 == 0) {
      kept /= 10;
      --count;
    }
    *out = static_cast<char>('0' + kept / TenTo(count - 1));
    if (count > 1) {
      out[1] = separator;
      out = WriteDigits(kept % TenTo(count - 1), count - 1, out + 2);
    } else {
      ++out;
    }
    *out++ = 'E';
    out = std::to_chars(out, text + sizeof text, e - 1).ptr;
  }
  return finish();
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
