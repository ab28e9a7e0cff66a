#include "calc/parsed.h"

#include "calc/pivots.h"
#include "calc/price_text.h"
#include "calc/ratios.h"
#include "calc/tick.h"
#include "calc/visible_text.h"

namespace octaro {

std::string FaultText(const TParseFault& fault, std::string_view name) {
  const std::string what(name);
  const std::string quoted = Quoted(fault.Text);
  const auto example = [&](const char* text) { return WithSeparator(text, fault.Separator); };
  const std::string separator = " (the decimal separator is \"" + std::string(1, fault.Separator) + "\")";
  switch (fault.Kind) {
    case TFault::NotADecimalsCount:
      return what + " must be a number from 0 to " + std::to_string(kMaxDecimals) + ", not " + quoted;
    case TFault::TickNotAPositivePrice:
      return what + " must be a positive price such as " + example("0.25") + " or " + example("0.0001") + separator +
             ", not " + quoted;
    case TFault::TickTooLarge:
      return what + " " + quoted + " is too large to be stored as a price (the largest is about " + example("1.7E38") +
             ")";
    case TFault::TickTooSmall:
      return what + " " + quoted + " is too small to be stored as a price (the smallest is about " +
             example("2.94E-39") + ")";
    case TFault::TickTooManyDecimals:
      return what + " " + quoted + " has more than " + std::to_string(kMaxTickDecimals) + " decimals";
    case TFault::RatioNotANumber:
      return what + " must be a number such as " + example("0.618") + " or " + example("-0.5") + separator + ", not " +
             quoted;
    case TFault::RatioTooManyDigits:
      return what + " " + quoted + " has more than " + std::to_string(kMaxRatioDigits) + " significant digits";
    case TFault::RatioOutOfRange:
      return what + " " + quoted + " is outside -" + std::to_string(kMaxRatioMagnitude) + " to " +
             std::to_string(kMaxRatioMagnitude);
    case TFault::NoRatios:
      return "a level set needs at least one ratio";
    case TFault::TooManyRatios:
      return "a level set has at most " + std::to_string(kMaxRatios) + " ratios, not " + fault.Text;
    case TFault::NotAnArithmetic:
      return what + " must be classic or decimal, not " + quoted;
    case TFault::NotAPivotKind:
      break;
  }
  std::string kinds;
  for (std::size_t i = 0; i < kPivotKinds.size(); ++i)
    kinds += (i == 0 ? "" : i + 1 == kPivotKinds.size() ? " or " : ", ") + std::string(PivotKindName(kPivotKinds[i]));
  return what + " must be " + kinds + ", not " + quoted;
}

}  // namespace octaro
