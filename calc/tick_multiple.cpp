#include "calc/tick_multiple.h"

#include <boost/multiprecision/cpp_int.hpp>

#include "calc/uint128.h"

namespace octaro {

namespace {

using boost::multiprecision::cpp_int;

cpp_int PowerOfTen(int power) { return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(power)); }

// 10^19 is the last power of ten below 2^64.
constexpr int kMaxFastDecimals = 19;

}  // namespace

// |value| / tick = m * 2^(e - 63) * 10^Decimals / step. With A = m *
// 10^Decimals (exact in 128 bits) and s = 63 - e, the whole part of
// |value| * 10^Decimals is Q = A >> s and its fraction f = (A mod 2^s) / 2^s.
// Then |value| / tick = (Q + f) / step = q + (r + f) / step with q, r the
// quotient and remainder of Q / step, and the fraction (r + f) / step is at
// least one half exactly when 2r >= step, or 2r + 1 = step and f >= 1/2
// (2r and step are whole numbers and 0 <= 2f < 2). No step rounds. With Q
// below 2^63 and step below 10^19 the multiple, (q + 1) * step = Q + step - r
// <= Q + (step + 1) / 2 when rounding up, fits 64 bits.
std::optional<std::uint64_t> FastTickMultiple(const TWorkingParts& magnitude, const TTick& tick) {
  const int shift = 63 - magnitude.Exponent;
  if (tick.Decimals > kMaxFastDecimals || tick.Digits.size() > kMaxFastDecimals || shift < 0 || shift > 127)
    return std::nullopt;
  std::uint64_t step = 0;
  for (const char digit : tick.Digits) step = step * 10 + static_cast<std::uint64_t>(digit - '0');
  std::uint64_t scale = 1;
  for (int k = 0; k < tick.Decimals; ++k) scale *= 10;
  const TUInt128 a = TUInt128{magnitude.Significand} * scale;
  const TUInt128 whole = a >> shift;
  if (whole >> 63 != 0) return std::nullopt;
  const auto q = static_cast<std::uint64_t>(whole) / step;
  const auto r = static_cast<std::uint64_t>(whole) % step;
  const bool halfOrMore = shift > 0 && ((a >> (shift - 1)) & 1) != 0;
  const bool up = r >= step - r || (step - r == r + 1 && halfOrMore);
  return (q + (up ? 1 : 0)) * step;
}

std::string ExactTickMultiple(const TWorkingParts& magnitude, const TTick& tick) {
  // |value| / tick = Significand * 2^(Exponent - 63) * 10^Decimals / Digits;
  // its nearest whole number, halves away from zero, counts the ticks.
  const cpp_int step(tick.Digits);
  cpp_int numerator = cpp_int(magnitude.Significand) * PowerOfTen(tick.Decimals);
  cpp_int denominator = step;
  const int shift = magnitude.Exponent - 63;
  if (shift >= 0) numerator <<= static_cast<unsigned>(shift);
  else denominator <<= static_cast<unsigned>(-shift);
  cpp_int ticks;
  cpp_int rest;
  divide_qr(numerator, denominator, ticks, rest);
  if (2 * rest >= denominator) ++ticks;
  return cpp_int(ticks * step).str();
}

}  // namespace octaro
