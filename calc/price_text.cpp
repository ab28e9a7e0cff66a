#include "calc/price_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "calc/errors.h"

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

std::string FormatResultText(const TWorking& value, int decimals, char separator) {
  if (!IsFinite(value)) throw std::invalid_argument("result value is not finite");
  if (decimals < 0 || decimals > kMaxDecimals) throw std::invalid_argument("decimals must be 0 to 9");
  constexpr std::size_t kWidth = 7;
  constexpr int kSignificant = 18;
  const auto pad = [](std::string text) {
    if (text.size() < kWidth) text.append(kWidth - text.size(), ' ');
    return text;
  };
  const auto zero = [&] {
    return pad(decimals == 0 ? std::string("0")
                             : "0" + std::string(1, separator) + std::string(static_cast<std::size_t>(decimals), '0'));
  };
  if (value == 0) return zero();
  const bool negative = IsNegative(value);
  // Exactly 18 significant digits, ties to even: value = 0.d1d2...d18 * 10^e.
  const TDecimalDigits decimal = DecimalDigits(value);
  std::string digits(decimal.Digits.begin(), decimal.Digits.end());
  int e = decimal.Exponent;
  if (e + decimals < 0) return zero();
  if (e + decimals < kSignificant) {
    const auto keep = static_cast<std::size_t>(e + decimals);
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t k = keep;
      while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
      if (k == 0) {
        digits.assign(1, '1');
        ++e;
      } else {
        ++digits[k - 1];
      }
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();

  std::string text = negative ? "-" : "";
  const auto digitAt = [&](int position) {
    return position >= 0 && static_cast<std::size_t>(position) < digits.size()
               ? digits[static_cast<std::size_t>(position)]
               : '0';
  };
  if (e <= kSignificant) {
    if (e <= 0) text += '0';
    for (int k = 0; k < e; ++k) text += digitAt(k);
    if (decimals > 0) {
      text += separator;
      for (int k = 0; k < decimals; ++k) text += digitAt(e + k);
    }
  } else {
    text += digits[0];
    if (digits.size() > 1) text.append(1, separator).append(digits, 1);
    text += 'E' + std::to_string(e - 1);
  }
  return pad(std::move(text));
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
