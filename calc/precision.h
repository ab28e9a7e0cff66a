#pragma once
// How a result is written: cut to a number of decimals, or snapped to the
// tick an instrument's price moves in. The window and the command each pass
// one; every value is written by the one function below.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calc/parsed.h"
#include "calc/tick.h"
#include "calc/working.h"

namespace octaro {

// 0 to kMaxDecimals decimals.
struct TDecimals {
  int Count = 0;
  friend bool operator==(const TDecimals&, const TDecimals&) = default;
};

using TPrecision = std::variant<TDecimals, TTick>;

// The count of decimals a text names: one digit, 0 to kMaxDecimals;
// NotADecimalsCount for any other text.
TParsed<TDecimals> ParseDecimals(std::string_view text);

// The value's text by the precision, bare (no blanks around it): a result
// text with that many decimals, or the nearest multiple of the tick.
std::string ResultText(const TWorking& value, const TPrecision& precision, char separator);
// The same text, appended.
void AppendResultText(std::string& text, const TWorking& value, const TPrecision& precision, char separator);

}  // namespace octaro
