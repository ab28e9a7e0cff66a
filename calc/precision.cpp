#include "calc/precision.h"

#include "calc/price_text.h"

namespace octaro {

TParsed<TDecimals> ParseDecimals(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] - '0' > kMaxDecimals)
    return TParseFault{TFault::NotADecimalsCount, std::string(text)};
  return TDecimals{text[0] - '0'};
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
