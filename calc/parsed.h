#pragma once
// What the engine reads besides prices (a count of decimals, a tick, a
// ratio, a level set's count of ratios, an arithmetic's or a pivot kind's
// name): the value, or what is wrong with the text, whose message is built
// in one place (FaultText) for whoever names the thing read. Prices keep
// their own contract: ParsePriceText raises EInvalidPriceText.
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace octaro {

// Each in the order a reader looks for them.
enum class TFault {
  NotADecimalsCount,      // not one digit from 0 to kMaxDecimals
  TickNotAPositivePrice,  // no number, zero or negative
  TickTooLarge,           // storing it as a Price fails
  TickTooSmall,           // storing it as a Price gives zero
  TickTooManyDecimals,    // more than kMaxTickDecimals
  RatioNotANumber,        // not a price text
  RatioTooManyDigits,     // more than kMaxRatioDigits from the first to the last non-zero digit
  RatioOutOfRange,        // beyond kMaxRatioMagnitude either way
  NoRatios,               // a level set without a ratio
  TooManyRatios,          // more than kMaxRatios
  NotAnArithmetic,        // neither "classic" nor "decimal"
  NotAPivotKind,          // none of the pivot kinds' names
};

struct TParseFault {
  TFault Kind{};
  std::string Text;      // as given; for a count, the count
  char Separator = '.';  // examples in the message are written with it
};

// The fault as a phrase without a full stop, calling what was read `name`
// ("--tick", "the ratio"); a level set's count needs no name. A text from
// outside is quoted as VisibleText shows it.
std::string FaultText(const TParseFault& fault, std::string_view name = {});

// A value, or the fault that kept the text from being one.
template <typename T>
class TParsed {
 public:
  TParsed(T value) : result_(std::move(value)) {}
  TParsed(TParseFault fault) : result_(std::move(fault)) {}

  explicit operator bool() const { return std::holds_alternative<T>(result_); }
  const T& operator*() const { return std::get<T>(result_); }
  const T* operator->() const { return &std::get<T>(result_); }
  const TParseFault& Fault() const { return std::get<TParseFault>(result_); }
  std::string Message(std::string_view name = {}) const { return FaultText(Fault(), name); }

 private:
  std::variant<T, TParseFault> result_;
};

}  // namespace octaro
