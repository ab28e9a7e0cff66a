// Decimal digits of a working value, on both paths through Boost's exact
// conversion: it rounds ties to even, knows no locale, and is faster than
// printf and std::to_chars on long double.
#include <cstdlib>
#include <ios>
#include <string>

#include "calc/software_working.h"
#include "calc/working.h"

namespace octaro {

TDecimalDigits DecimalDigits(const TWorking& finite) {
  TWorkingParts parts = SplitWorking(finite);
  parts.Negative = false;
  TSoftwareWorking magnitude = 0;
  auto& backend = magnitude.backend();
  backend.bits() = parts.Significand;
  backend.exponent() = static_cast<std::int16_t>(parts.Exponent);
  // "d.ddddddddddddddddde+X": the same digits as 0.dd...d * 10^(X + 1).
  const std::string text = magnitude.str(17, std::ios_base::scientific);
  TDecimalDigits result;
  result.Digits[0] = text[0];
  text.copy(result.Digits.data() + 1, result.Digits.size() - 1, 2);
  result.Exponent = std::atoi(text.c_str() + 2 + result.Digits.size()) + 1;
  return result;
}

}  // namespace octaro
