#include "calc/price_text.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "calc/errors.h"

namespace octaro {

namespace {

// Powers of ten as the nearest working values; up to 1E27 they are exact.
constexpr TWorking kPowersOfTen[] = {
    1E0L,  1E1L,  1E2L,  1E3L,  1E4L,  1E5L,  1E6L,  1E7L,  1E8L,  1E9L,  1E10L,
    1E11L, 1E12L, 1E13L, 1E14L, 1E15L, 1E16L, 1E17L, 1E18L, 1E19L, 1E20L, 1E21L,
    1E22L, 1E23L, 1E24L, 1E25L, 1E26L, 1E27L, 1E28L, 1E29L, 1E30L, 1E31L};
constexpr int kMaxTablePower = 31;
// Up to this many significant digits the integer accumulates exactly.
constexpr int kExactDigits = 19;
// Exponent digits are read while the exponent so far is below this.
constexpr int kExponentLimit = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Correctly rounded digits * 10^power, for what the table cannot do in one step.
TWorking ScaleExactly(const std::string& digits, long power, bool& overflow) {
  const std::string text = digits + "e" + std::to_string(power);
  errno = 0;
  const TWorking value = std::strtold(text.c_str(), nullptr);
  if (errno == ERANGE) {
    if (std::isinf(value)) overflow = true;
    return 0.0L;  // too small for working precision
  }
  return value;
}

}  // namespace

TWorking ParsePriceText(std::string_view text, char separator) {
  const auto invalid = [&] { return EInvalidPriceText(text); };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  TWorking accumulated = 0.0L;
  std::string significant;  // the digits from the first non-zero one on
  long fractionDigits = 0;
  bool mantissaSeen = false;
  const auto takeDigits = [&](bool afterSeparator) {
    while (i < n && IsDigit(text[i])) {
      const int digit = text[i++] - '0';
      accumulated = accumulated * 10.0L;
      accumulated = accumulated + static_cast<TWorking>(digit);
      if (!significant.empty() || digit != 0) significant.push_back(static_cast<char>('0' + digit));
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
  if (!mantissaSeen) throw invalid();

  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && exponent < kExponentLimit) exponent = exponent * 10 + (text[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw invalid();

  const long power = exponent - fractionDigits;
  TWorking value = 0.0L;
  if (significant.empty()) {
    value = 0.0L;
  } else if (significant.size() <= kExactDigits && power >= -kMaxTablePower && power <= kMaxTablePower) {
    value = power >= 0 ? accumulated * kPowersOfTen[power] : accumulated / kPowersOfTen[-power];
  } else {
    bool overflow = false;
    value = ScaleExactly(significant, power, overflow);
    if (overflow) throw invalid();
  }
  if (std::isinf(value) || std::isnan(value)) throw invalid();
  if (value != 0.0L && std::fabs(value) < LDBL_MIN) value = 0.0L;
  return negative ? -value : value;
}

std::string FormatResultText(TWorking value, int decimals, char separator) {
  if (!std::isfinite(value)) throw std::invalid_argument("result value is not finite");
  if (decimals != 0 && decimals != 2) throw std::invalid_argument("decimals must be 0 or 2");
  constexpr std::size_t kWidth = 7;
  constexpr int kSignificant = 18;
  const auto pad = [](std::string text) {
    if (text.size() < kWidth) text.append(kWidth - text.size(), ' ');
    return text;
  };
  const auto zero = [&] { return pad(decimals == 0 ? std::string("0") : std::string("0") + separator + "00"); };
  if (value == 0.0L) return zero();

  const bool negative = std::signbit(value);
  // Exactly 18 significant digits, ties to even: "d.ddddddddddddddddde+XX".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificant - 1, std::fabs(value));
  std::string digits;
  digits.push_back(buffer[0]);
  digits.append(buffer + 2, kSignificant - 1);
  int e = std::atoi(buffer + 2 + kSignificant) + 1;  // value = 0.d1d2...d18 * 10^e

  if (e + decimals < 0) return zero();
  if (e + decimals < kSignificant) {
    const auto keep = static_cast<std::size_t>(e + decimals);
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t k = keep;
      while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
      if (k == 0) {
        digits = "1";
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

}  // namespace octaro
