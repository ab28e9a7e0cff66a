// Decimal texts to working values, exactly, with big integers. Both paths
// share it, so a text reads the same everywhere; it runs only for texts that
// the engine's powers-of-ten table cannot do in one step.
#include <boost/multiprecision/cpp_int.hpp>
#include <string>

#include "calc/working.h"

namespace octaro {

namespace {

using boost::multiprecision::cpp_int;

// Every working value and every halfway point between neighbouring values
// has at most 11,515 significant digits (those near the smallest normal
// value), so the digits after this many only tell whether anything non-zero
// follows: one non-zero digit stands for all of them.
constexpr std::size_t kDigitsThatDecide = 11600;

// Decimal exponents beyond which the value is surely out of range either way.
constexpr long kAboveLargest = 4933;    // 10^4932 > 1.19E4932
constexpr long kBelowSmallest = -4933;  // 10^-4933 < 3.36E-4932

constexpr int kMinExponent = -16382;
constexpr int kMaxExponent = 16383;

cpp_int PowerOfFive(long power) { return boost::multiprecision::pow(cpp_int(5), static_cast<unsigned>(power)); }

}  // namespace

std::optional<TWorking> ScaleDecimal(std::string_view digits, long power) {
  std::string kept(digits.substr(0, kDigitsThatDecide));
  if (digits.size() > kDigitsThatDecide && digits.find_first_not_of('0', kDigitsThatDecide) != std::string_view::npos)
    kept.push_back('1');
  power += static_cast<long>(digits.size()) - static_cast<long>(kept.size());
  // value = kept * 10^power lies in [10^(magnitude - 1), 10^magnitude).
  const long magnitude = static_cast<long>(kept.size()) + power;
  if (magnitude > kAboveLargest) return std::nullopt;
  if (magnitude < kBelowSmallest) return TWorking(0);

  // value = numerator / denominator * 2^power
  cpp_int numerator(kept);
  cpp_int denominator = 1;
  if (power >= 0) numerator *= PowerOfFive(power);
  else denominator = PowerOfFive(-power);

  // q = floor(numerator / denominator * 2^(63 - top)) with 2^63 <= q < 2^64,
  // where 2^top <= numerator / denominator < 2^(top + 1).
  long top = static_cast<long>(msb(numerator)) - static_cast<long>(msb(denominator));
  cpp_int q, r, d;
  const auto divide = [&] {
    cpp_int n = numerator;
    d = denominator;
    if (top <= 63) n <<= static_cast<unsigned>(63 - top);
    else d <<= static_cast<unsigned>(top - 63);
    divide_qr(n, d, q, r);
  };
  divide();
  if (msb(q) < 63) {
    --top;
    divide();
  }
  r <<= 1;
  const int half = r.compare(d);
  if (half > 0 || (half == 0 && bit_test(q, 0))) ++q;
  if (msb(q) == 64) {
    q >>= 1;
    ++top;
  }
  const long exponent = top + power;
  if (exponent > kMaxExponent) return std::nullopt;
  if (exponent < kMinExponent) return TWorking(0);
  return JoinWorking({static_cast<std::uint64_t>(q), static_cast<int>(exponent), false});
}

}  // namespace octaro
