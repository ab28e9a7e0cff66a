#pragma once
// The working value nearest a decimal text, as MPFR rounds it: the values
// the tests expect owe nothing to the conversions under test or to the
// compiler's reading of literals (which is narrower than the working format
// on some targets). tests/model/nearest_working.py writes the table at build
// time from the texts the tests name.
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/working.h"

namespace octaro::test {

struct TNearestWorking {
  std::string_view Text;
  std::uint64_t Significand;
  int Exponent;
  bool Negative;
};

inline constexpr TNearestWorking kNearestWorking[] = {
#include "nearest_working.inc"
};

// A text of the tests' sources (a string literal there) or one that the
// generator adds; any other text throws.
inline TWorking W(std::string_view text) {
  for (const TNearestWorking& known : kNearestWorking)
    if (known.Text == text) return JoinWorking({known.Significand, known.Exponent, known.Negative});
  throw std::invalid_argument("no MPFR value for \"" + std::string(text) + "\": write it as a literal in the test");
}

// 2^exponent, in the normal range.
inline TWorking Pow2(int exponent) { return JoinWorking({std::uint64_t{1} << 63, exponent, false}); }

}  // namespace octaro::test

#if !OCTARO_SOFTWARE_WORKING
namespace octaro {

// How GoogleTest shows a hardware working value (Boost's type prints itself):
// every digit, and the bits in hexadecimal.
inline void PrintTo(const TX87Working& value, std::ostream* out) {
  const auto raw = static_cast<long double>(value);
  *out << std::setprecision(21) << raw << " (" << std::hexfloat << raw << std::defaultfloat << ")";
}

}  // namespace octaro
#endif
