#include "calc/tick.h"

#include <charconv>

#include "calc/price.h"
#include "calc/price_text.h"
#include "calc/tick_multiple.h"

namespace octaro {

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
