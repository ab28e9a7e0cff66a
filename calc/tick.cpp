#include "calc/tick.h"

#include <charconv>

#include "calc/errors.h"
#include "calc/price.h"
#include "calc/price_text.h"
#include "calc/tick_multiple.h"

namespace octaro {

TParsed<TTick> ParseTick(std::string_view text, char separator) {
  const auto fault = [&](TFault kind) { return TParseFault{kind, std::string(text), separator}; };
  const std::optional<TDecimalText> number = ReadDecimalText(text, separator);
  if (!number || number->Negative || number->Significant.empty()) return fault(TFault::TickNotAPositivePrice);
  try {
    if (StorePrice(ParsePriceText(text, separator)) == TPrice{}) return fault(TFault::TickTooSmall);
  } catch (const EPriceOverflow&) {
    return fault(TFault::TickTooLarge);
  } catch (const EInvalidPriceText&) {  // a number beyond even the working format
    return fault(TFault::TickTooLarge);
  }
  if (number->Power < -kMaxTickDecimals) return fault(TFault::TickTooManyDecimals);
  TTick tick;
  tick.Digits = number->Significant;
  if (number->Power >= 0) tick.Digits.append(static_cast<std::size_t>(number->Power), '0');
  else tick.Decimals = static_cast<int>(-number->Power);
  return tick;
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
