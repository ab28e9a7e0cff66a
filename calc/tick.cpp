#include "calc/tick.h"

#include <charconv>

#include "calc/errors.h"
#include "calc/price.h"
#include "calc/price_text.h"
#include "calc/tick_multiple.h"
#include "calc/visible_text.h"

namespace octaro {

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
  const std::string quoted = Quoted(text);
  const std::string tick(name);
  switch (fault) {
    case TTickFault::NotAPositivePrice:
      return tick + " must be a positive price such as " + WithSeparator("0.25", separator) + " or " +
             WithSeparator("0.0001", separator) + " (the decimal separator is \"" + separator + "\"), not " + quoted;
    case TTickFault::TooLarge:
      return tick + " " + quoted + " is too large to be stored as a price (the largest is about " +
             WithSeparator("1.7E38", separator) + ")";
    case TTickFault::TooSmall:
      return tick + " " + quoted + " is too small to be stored as a price (the smallest is about " +
             WithSeparator("2.94E-39", separator) + ")";
    case TTickFault::TooManyDecimals:
      break;
  }
  return tick + " " + quoted + " has more than " + std::to_string(kMaxTickDecimals) + " decimals";
}

std::string TickText(const TTick& tick, char separator) {
  const auto decimals = static_cast<std::size_t>(tick.Decimals);
  std::string text(decimals >= tick.Digits.size() ? decimals + 1 - tick.Digits.size() : 0, '0');
  text += tick.Digits;
  if (decimals > 0) text.insert(text.size() - decimals, 1, separator);
  return text;
}

void AppendTickText(std::string& text, const TWorking& value, const TTick& tick, char separator) {
  const TWorkingParts parts = SplitWorking(value);
  char fast[20];  // the most digits a 64-bit number has
  std::string exact;
  std::string_view digits;
  if (const std::optional<std::uint64_t> multiple = FastTickMultiple(parts, tick)) {
    digits = std::string_view(fast, std::to_chars(fast, fast + sizeof fast, *multiple).ptr);
  } else {
    exact = ExactTickMultiple(parts, tick);
    digits = exact;
  }
  const auto decimals = static_cast<std::size_t>(tick.Decimals);
  if (parts.Negative && digits != "0") text += '-';
  if (digits.size() <= decimals) text.append(decimals + 1 - digits.size(), '0');
  text += digits;
  if (decimals > 0) text.insert(text.size() - decimals, 1, separator);
}

std::string FormatTickText(const TWorking& value, const TTick& tick, char separator) {
  std::string text;
  AppendTickText(text, value, tick, separator);
  return text;
}

}  // namespace octaro
