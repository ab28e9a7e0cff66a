#include "calc/tick.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>

#include "calc/errors.h"
#include "calc/price.h"
#include "calc/price_text.h"
#include "calc/visible_text.h"

namespace octaro {

namespace {

using boost::multiprecision::cpp_int;

cpp_int PowerOfTen(int power) { return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(power)); }

// A number for a message, with the separator in force.
std::string Written(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

}  // namespace

std::variant<TTick, TTickFault> ParseTick(std::string_view text, char separator) {
  const std::optional<TDecimalText> number = ReadDecimalText(text, separator);
  if (!number || number->Negative || number->Significant.empty()) return TTickFault::NotAPositivePrice;
  try {
    if (StorePrice(ParsePriceText(text, separator)) == TPrice{}) return TTickFault::TooSmall;
  } catch (const EPriceOverflow&) {
    return TTickFault::TooLarge;
  } catch (const EInvalidPriceText&) {  // a number beyond even the working format
    return TTickFault::TooLarge;
  }
  if (number->Power < -kMaxTickDecimals) return TTickFault::TooManyDecimals;
  TTick tick;
  tick.Digits = number->Significant;
  if (number->Power >= 0) tick.Digits.append(static_cast<std::size_t>(number->Power), '0');
  else tick.Decimals = static_cast<int>(-number->Power);
  return tick;
}

std::string TickFaultText(TTickFault fault, std::string_view name, std::string_view text, char separator) {
  const std::string quoted = "'" + VisibleText(text) + "'";
  const std::string tick(name);
  switch (fault) {
    case TTickFault::NotAPositivePrice:
      return tick + " must be a positive price such as " + Written("0.25", separator) + " or " +
             Written("0.0001", separator) + " (the decimal separator is \"" + separator + "\"), not " + quoted;
    case TTickFault::TooLarge:
      return tick + " " + quoted + " is too large to be stored as a price (the largest is about " +
             Written("1.7E38", separator) + ")";
    case TTickFault::TooSmall:
      return tick + " " + quoted + " is too small to be stored as a price (the smallest is about " +
             Written("2.94E-39", separator) + ")";
    case TTickFault::TooManyDecimals:
      break;
  }
  return tick + " " + quoted + " has more than " + std::to_string(kMaxTickDecimals) + " decimals";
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
