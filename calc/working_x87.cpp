// The working format on the x87 hardware: long double, taken apart through
// its memory layout (64-bit significand with explicit integer bit, then sign
// and 15-bit exponent biased by 16383).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "calc/working.h"

namespace octaro {

namespace {

constexpr int kBias = 16383;

// Exceptions masked (bits 0-5), 64-bit precision (bits 8-9 set), rounding to
// nearest (bits 10-11 clear).
constexpr std::uint16_t kWorkingControl = 0x037F;
constexpr std::uint16_t kControlThatMatters = 0x0F3F;

}  // namespace

// Out of line and opaque, so that the compiler keeps every x87 operation of
// the caller between the two calls: the stack is empty across a call, and no
// value is computed before the unit is set. Not inlining is not enough where
// the caller is compiled in the same unit (a unity or link-time build): GCC
// then uses what it knows of the body at the call (which registers it
// clobbers, what it reads), and a unity build gave wrong results at 53 bits.
// noipa forbids any of that (Clang lacks it).
#if __has_attribute(noipa)
#define OCTARO_OPAQUE gnu::noipa
#else
#define OCTARO_OPAQUE gnu::noinline
#endif
[[OCTARO_OPAQUE]] TWorkingArithmetic::TWorkingArithmetic() {
  std::uint16_t control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control) : : "memory");
  if ((control & kControlThatMatters) == (kWorkingControl & kControlThatMatters)) return;
  __asm__ volatile("fnstenv %0" : "=m"(saved_) : : "memory");
  __asm__ volatile("fldcw %0" : : "m"(kWorkingControl) : "memory");
  changed_ = true;
}

// The caller's status word comes back too, so that the flags this work
// raised cannot fire an exception the caller had unmasked.
[[OCTARO_OPAQUE]] TWorkingArithmetic::~TWorkingArithmetic() {
  if (changed_) __asm__ volatile("fldenv %0" : : "m"(saved_) : "memory");
}
#undef OCTARO_OPAQUE

bool IsFinite(const TWorking& value) { return std::isfinite(value); }

bool IsNegative(const TWorking& value) { return std::signbit(value); }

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
