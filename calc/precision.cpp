#include "calc/precision.h"

#include "calc/price_text.h"
#include "calc/visible_text.h"

namespace octaro {

std::optional<TDecimals> ParseDecimals(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] - '0' > kMaxDecimals) return std::nullopt;
  return TDecimals{text[0] - '0'};
}

std::string DecimalsFaultText(std::string_view name, std::string_view text) {
  return std::string(name) + " must be a number from 0 to " + std::to_string(kMaxDecimals) + ", not " + Quoted(text);
}

void AppendResultText(std::string& text, const TWorking& value, const TPrecision& precision, char separator) {
  if (const auto* tick = std::get_if<TTick>(&precision)) {
    AppendTickText(text, value, *tick, separator);
    return;
  }
  char written[kMaxResultTextLength];
  const char* end = WriteResultText(written, value, std::get<TDecimals>(precision).Count, separator);
  text.append(written, static_cast<std::size_t>(end - written));
}

std::string ResultText(const TWorking& value, const TPrecision& precision, char separator) {
  std::string text;
  AppendResultText(text, value, precision, separator);
  return text;
}

}  // namespace octaro
