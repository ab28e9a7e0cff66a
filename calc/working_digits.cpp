// Decimal digits of a working value, on both paths: by 128-bit integer
// arithmetic where that proves its rounding (calc/fast_digits.cpp), else
// through Boost's exact conversion here, which rounds ties to even and knows
// no locale.
#include <cstdlib>
#include <ios>
#include <string>

#include "calc/fast_digits.h"
#include "calc/software_working.h"

namespace octaro {

TDecimalDigits ExactDecimalDigits(const TWorkingParts& magnitude) {
  TSoftwareWorking value = 0;
  auto& backend = value.backend();
  backend.bits() = magnitude.Significand;
  backend.exponent() = static_cast<std::int16_t>(magnitude.Exponent);
  // "d.ddddddddddddddddde+X": the same digits as 0.dd...d * 10^(X + 1).
  const std::string text = value.str(17, std::ios_base::scientific);
  TDecimalDigits result{static_cast<std::uint64_t>(text[0] - '0'), 0};
  for (std::size_t i = 2; i < 19; ++i) result.Digits = result.Digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
  result.Exponent = std::atoi(text.c_str() + 20) + 1;
  return result;
}

TDecimalDigits DecimalDigits(const TWorking& finite) { return MagnitudeDigits(SplitWorking(finite)); }

}  // namespace octaro
