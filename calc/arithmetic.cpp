#include "calc/arithmetic.h"

namespace octaro {

std::string_view ArithmeticName(TArithmetic arithmetic) {
  return arithmetic == TArithmetic::Classic ? "classic" : "decimal";
}

TParsed<TArithmetic> ParseArithmetic(std::string_view name) {
  for (const TArithmetic arithmetic : {TArithmetic::Classic, TArithmetic::Decimal})
    if (name == ArithmeticName(arithmetic)) return arithmetic;
  return TParseFault{TFault::NotAnArithmetic, std::string(name)};
}

TArithmetic ArithmeticFor(const TPrecision& precision, bool ladderOnly) {
  const auto* decimals = std::get_if<TDecimals>(&precision);
  const bool classic = ladderOnly && decimals != nullptr && (decimals->Count == 0 || decimals->Count == 2);
  return classic ? TArithmetic::Classic : TArithmetic::Decimal;
}

}  // namespace octaro
