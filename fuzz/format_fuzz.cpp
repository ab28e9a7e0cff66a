// Any finite working value: the text is bare, carries a minus sign only for a
// negative value, and reads back, except within 18 digits of the largest
// working value, where it rounds to a number above it.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz/invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 11) return 0;
  octaro::TWorking value = 0;
  std::memcpy(&value, data, 10);
  const int decimals = (data[10] & 1) ? 2 : 0;
  if (!octaro::IsFinite(value)) return 0;
  const std::string text = octaro::FormatResultText(value, decimals, '.');
  if (std::fabs(static_cast<long double>(value)) < 1.18973149535723176E4932L) {
    octaro::fuzz::CheckResultText(text, '.');
  } else {
    octaro::fuzz::CheckBare(text);
  }
  octaro::fuzz::Require(text[0] != '-' || octaro::IsNegative(value), "minus sign on a positive value", text);
  return 0;
}
