#pragma once
// Working precision: the x87 double-extended format (64-bit significand,
// exponents 2^-16382 to 2^16383), rounding to nearest even after every
// operation. Where long double is that format the hardware does the work;
// elsewhere a software type with the same significand and exponent range does
// it, bit for bit. The software type has no subnormals, and the engine never
// needs them: texts below the smallest normal value read as zero, and prices
// stop at 2^-128. The build picks the path (OCTARO_SOFTWARE_WORKING).
#include <cstdint>
#include <optional>
#include <string_view>

#if OCTARO_SOFTWARE_WORKING
#include "calc/software_working.h"
#else
#include <cfloat>

#include "calc/x87_working.h"
#endif

namespace octaro {

#if OCTARO_SOFTWARE_WORKING
using TWorking = TSoftwareWorking;
#else
using TWorking = TX87Working;
static_assert(LDBL_MANT_DIG == 64 && LDBL_MIN_EXP == -16381 && LDBL_MAX_EXP == 16384,
              "the hardware path needs the x87 extended long double");
#endif

// The x87 unit rounds to the precision and in the direction its control
// word says, and the program does not own that word: a library loaded into
// the process (a graphics runtime, an input method, a hook) may leave it at
// 53 or 24 bits or another rounding, and a new thread on Windows starts at
// 53 bits. While a TWorkingArithmetic lives, the unit works in the working
// format (64-bit precision, rounding to nearest, every exception masked);
// afterwards the caller's control word and exception flags are back exactly
// as they were. Every entry point of the engine that does arithmetic holds
// one. The software format needs nothing.
//
// The guarantee rests on volatile asm alone, never on what the optimiser
// happens to do: the set-up and the restore are volatile asm here, inline,
// and so is every operation of TX87Working that rounds (x87_working.h);
// neither GCC nor Clang reorders volatile asm statements among themselves.
class TWorkingArithmetic {
 public:
#if OCTARO_SOFTWARE_WORKING
  TWorkingArithmetic() {}  // user-provided, so that holding one counts as using it
#else
  TWorkingArithmetic();
  ~TWorkingArithmetic();
#endif
  TWorkingArithmetic(const TWorkingArithmetic&) = delete;
  TWorkingArithmetic& operator=(const TWorkingArithmetic&) = delete;

#if !OCTARO_SOFTWARE_WORKING
 private:
  // The caller's control and status words, kept only where the control word
  // had to be changed.
  std::uint16_t control_ = 0;
  std::uint16_t status_ = 0;
  bool changed_ = false;
#endif
};

#if !OCTARO_SOFTWARE_WORKING
namespace x87 {

// Exceptions masked (bits 0-5), 64-bit precision (bits 8-9 set), rounding to
// nearest (bits 10-11 clear).
inline constexpr std::uint16_t kWorkingControl = 0x037F;
inline constexpr std::uint16_t kControlThatMatters = 0x0F3F;
// The status word's stack top (bits 11-13).
inline constexpr std::uint16_t kStackTop = 0x3800;

// What FNSTENV stores and FLDENV loads (the 28-byte protected-mode form).
struct TEnvironment {
  std::uint16_t Control, ControlHigh;
  std::uint16_t Status, StatusHigh;
  std::uint16_t Tag, TagHigh;
  std::uint32_t Pointers[4];
};
static_assert(sizeof(TEnvironment) == 28);

}  // namespace x87

inline TWorkingArithmetic::TWorkingArithmetic() {
  __asm__ volatile("fnstcw %0" : "=m"(control_) : : "memory");
  if ((control_ & x87::kControlThatMatters) == (x87::kWorkingControl & x87::kControlThatMatters)) return;
  // FNSTENV masks every exception, so that none the caller left pending can
  // fire before the new control word is in.
  x87::TEnvironment caller;
  __asm__ volatile("fnstenv %0\n\tfldcw %1" : "=m"(caller) : "m"(x87::kWorkingControl) : "memory");
  status_ = caller.Status;
  changed_ = true;
}

// The caller's status word comes back too, so that the flags this work
// raised cannot fire an exception the caller had unmasked; but the stack's
// top and tags are left as they are now: the compiler may hold values of
// its own in x87 registers here, which the unit must not forget.
inline TWorkingArithmetic::~TWorkingArithmetic() {
  if (!changed_) return;
  x87::TEnvironment now;
  __asm__ volatile("fnstenv %0" : "=m"(now) : : "memory");
  now.Control = control_;
  now.Status = static_cast<std::uint16_t>((status_ & ~x87::kStackTop) | (now.Status & x87::kStackTop));
  __asm__ volatile("fldenv %0" : : "m"(now) : "memory");
}
#endif

// A finite working value taken apart, exactly:
// value = (-1)^Negative * Significand * 2^(Exponent - 63), where Significand
// has its top bit set, or is 0 for zero.
struct TWorkingParts {
  std::uint64_t Significand = 0;
  int Exponent = 0;
  bool Negative = false;
};

bool IsFinite(const TWorking& value);
bool IsNegative(const TWorking& value);  // the sign bit: true for -0 too
TWorkingParts SplitWorking(const TWorking& finite);
// Exact for every normal value; Exponent must lie within the format's range.
TWorking JoinWorking(const TWorkingParts& parts);

// digits * 10^power rounded to nearest even, for a digit string that starts
// with 1 to 9; zero where that lies below the smallest normal value, nothing
// where it lies above the largest finite one.
std::optional<TWorking> ScaleDecimal(std::string_view digits, long power);

// The first 18 significant digits of a finite non-zero value's magnitude,
// rounded to nearest even, as one number from 10^17 to 10^18 - 1:
// |value| ~ 0.d1d2...d18 * 10^Exponent = Digits * 10^(Exponent - 18).
struct TDecimalDigits {
  std::uint64_t Digits = 0;
  int Exponent = 0;
  friend bool operator==(const TDecimalDigits&, const TDecimalDigits&) = default;
};
TDecimalDigits DecimalDigits(const TWorking& finite);

}  // namespace octaro
