// The working format on the x87 hardware: long double, taken apart through
// its memory layout (64-bit significand with explicit integer bit, then sign
// and 15-bit exponent biased by 16383).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "calc/working.h"

namespace octaro {

namespace {

constexpr int kBias = 16383;

// The value's bytes are the long double's, which the two below read and write.
static_assert(sizeof(TWorking) == sizeof(long double) && std::is_trivially_copyable_v<TWorking>);

}  // namespace

bool IsFinite(const TWorking& value) { return std::isfinite(static_cast<long double>(value)); }

bool IsNegative(const TWorking& value) { return std::signbit(static_cast<long double>(value)); }

TWorkingParts SplitWorking(const TWorking& finite) {
  unsigned char raw[sizeof(TWorking)];
  std::memcpy(raw, &finite, sizeof raw);
  TWorkingParts parts;
  std::memcpy(&parts.Significand, raw, 8);
  std::uint16_t top = 0;
  std::memcpy(&top, raw + 8, 2);
  parts.Negative = (top & 0x8000) != 0;
  if (parts.Significand == 0) return parts;
  // A subnormal has a biased exponent of 0 but counts as 1; normalise it.
  const int biased = std::max(top & 0x7FFF, 1);
  const int shift = std::countl_zero(parts.Significand);
  parts.Significand <<= shift;
  parts.Exponent = biased - kBias - shift;
  return parts;
}

TWorking JoinWorking(const TWorkingParts& parts) {
  unsigned char raw[sizeof(TWorking)]{};
  std::memcpy(raw, &parts.Significand, 8);
  const int biased = parts.Significand == 0 ? 0 : parts.Exponent + kBias;
  const auto top = static_cast<std::uint16_t>(biased | (parts.Negative ? 0x8000 : 0));
  std::memcpy(raw + 8, &top, 2);
  TWorking value;
  std::memcpy(&value, raw, sizeof value);
  return value;
}

}  // namespace octaro
