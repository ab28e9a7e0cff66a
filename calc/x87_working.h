#pragma once
// The hardware form of the working format: long double on the x87 unit, in a
// class whose operations that round are each one x87 instruction in volatile
// asm. The compiler can neither fold them nor move them past the volatile asm
// that sets and restores the unit's control word (working.h), so they run at
// 64 bits whatever the optimiser, the build's units or the caller's state.
// What is exact at any precision and in any rounding (loading, storing,
// negation, comparison, exact conversions) stays ordinary C++.
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace octaro {

class TX87Working {
 public:
  constexpr TX87Working() = default;
  // float and double widen exactly, but only where asked: a double constant
  // in the arithmetic would be a narrower value than its text.
  template <std::floating_point T>
  constexpr explicit(!std::is_same_v<T, long double>) TX87Working(T value) : value_(static_cast<long double>(value)) {}
  template <std::integral T>
  TX87Working(T value) : value_(Exactly(value)) {}

  explicit constexpr operator long double() const { return value_; }

  // st(0) = st(0) op st(1): the left operand on top, the right one below.
  friend TX87Working operator+(TX87Working a, TX87Working b) {
    __asm__ volatile("fadd %2, %0" : "=t"(a.value_) : "0"(a.value_), "u"(b.value_));
    return a;
  }
  friend TX87Working operator-(TX87Working a, TX87Working b) {
    __asm__ volatile("fsub %2, %0" : "=t"(a.value_) : "0"(a.value_), "u"(b.value_));
    return a;
  }
  friend TX87Working operator*(TX87Working a, TX87Working b) {
    __asm__ volatile("fmul %2, %0" : "=t"(a.value_) : "0"(a.value_), "u"(b.value_));
    return a;
  }
  friend TX87Working operator/(TX87Working a, TX87Working b) {
    __asm__ volatile("fdiv %2, %0" : "=t"(a.value_) : "0"(a.value_), "u"(b.value_));
    return a;
  }
  friend TX87Working operator-(TX87Working a) {
    a.value_ = -a.value_;
    return a;
  }
  friend bool operator==(const TX87Working&, const TX87Working&) = default;
  friend std::partial_ordering operator<=>(const TX87Working&, const TX87Working&) = default;

 private:
  // A signed integer, or an unsigned one below 2^63, loads exactly (FILD).
  // From 2^63 on the compiler would add 2^64 to the signed reading, an
  // addition that rounds, so the bits are laid out instead.
  template <std::integral T>
  static long double Exactly(T value) {
    static_assert(sizeof(T) <= 8, "wider integers convert through library code that rounds");
    if constexpr (std::is_signed_v<T> || sizeof(T) < 8) {
      return static_cast<long double>(value);
    } else {
      if (value >> 63 == 0) return static_cast<long double>(static_cast<std::int64_t>(value));
      // Significand, then sign and exponent: 2^63 <= value < 2^64.
      const std::uint16_t top = 16383 + 63;
      long double result = 0;
      std::memcpy(&result, &value, 8);
      std::memcpy(reinterpret_cast<unsigned char*>(&result) + 8, &top, 2);
      return result;
    }
  }

  long double value_ = 0;
};

}  // namespace octaro

template <>
class std::numeric_limits<octaro::TX87Working> : public std::numeric_limits<long double> {
  using TBase = std::numeric_limits<long double>;

 public:
  static constexpr octaro::TX87Working min() noexcept { return TBase::min(); }
  static constexpr octaro::TX87Working max() noexcept { return TBase::max(); }
  static constexpr octaro::TX87Working lowest() noexcept { return TBase::lowest(); }
  static constexpr octaro::TX87Working epsilon() noexcept { return TBase::epsilon(); }
  static constexpr octaro::TX87Working round_error() noexcept { return TBase::round_error(); }
  static constexpr octaro::TX87Working infinity() noexcept { return TBase::infinity(); }
  static constexpr octaro::TX87Working quiet_NaN() noexcept { return TBase::quiet_NaN(); }
  static constexpr octaro::TX87Working signaling_NaN() noexcept { return TBase::signaling_NaN(); }
  static constexpr octaro::TX87Working denorm_min() noexcept { return TBase::denorm_min(); }
};
