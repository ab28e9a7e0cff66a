#include "calc/tick.h"

#include <boost/multiprecision/cpp_int.hpp>

#include "calc/price.h"
#include "calc/price_text.h"

namespace octaro {

namespace {

using boost::multiprecision::cpp_int;

cpp_int PowerOfTen(int power) { return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(power)); }

}  // namespace

std::optional<TTick> ParseTick(std::string_view text, char separator) {
  const std::optional<TDecimalText> number = ReadDecimalText(text, separator);
  if (!number || number->Negative || number->Significant.empty()) return std::nullopt;
  if (number->Power < -kMaxTickDecimals) return std::nullopt;
  // A positive Price: not so small that storing makes it zero, nor so large
  // that storing fails.
  try {
    if (StorePrice(ParsePriceText(text, separator)) == TPrice{}) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  TTick tick;
  tick.Digits = number->Significant;
  if (number->Power >= 0) tick.Digits.append(static_cast<std::size_t>(number->Power), '0');
  else tick.Decimals = static_cast<int>(-number->Power);
  return tick;
}

std::string FormatTickText(const TWorking& value, const TTick& tick, char separator) {
  const TWorkingParts parts = SplitWorking(value);
  // |value| / tick = Significand * 2^(Exponent - 63) * 10^Decimals / Digits;
  // its nearest whole number, halves away from zero, counts the ticks.
  const cpp_int step(tick.Digits);
  cpp_int numerator = cpp_int(parts.Significand) * PowerOfTen(tick.Decimals);
  cpp_int denominator = step;
  const int shift = parts.Exponent - 63;
  if (shift >= 0) numerator <<= static_cast<unsigned>(shift);
  else denominator <<= static_cast<unsigned>(-shift);
  cpp_int ticks;
  cpp_int rest;
  divide_qr(numerator, denominator, ticks, rest);
  if (2 * rest >= denominator) ++ticks;

  std::string digits = cpp_int(ticks * step).str();
  const auto decimals = static_cast<std::size_t>(tick.Decimals);
  if (decimals > 0) {
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, 1, separator);
  }
  return parts.Negative && ticks != 0 ? "-" + digits : digits;
}

}  // namespace octaro
