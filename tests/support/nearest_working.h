#pragma once
// The working value nearest a decimal text, worked out with big integers, so
// that expected values owe nothing to the conversions under test or to the
// compiler's reading of literals (which is narrower than the working format
// on some targets).
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/working.h"

namespace octaro::test {

// "[-]digits[.digits][E[-]digits]" in the normal range, or zero; ties to even.
inline TWorking W(std::string_view text) {
  using boost::multiprecision::cpp_int;
  bool negative = false;
  std::size_t i = 0;
  if (text.starts_with('-')) {
    negative = true;
    ++i;
  }
  cpp_int num = 0;
  long power = 0;
  bool fraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      fraction = true;
    } else if (c == 'E' || c == 'e') {
      power += std::stol(std::string(text.substr(i + 1)));
      break;
    } else {
      num = num * 10 + (c - '0');
      if (fraction) --power;
    }
  }
  if (num == 0) return JoinWorking({0, 0, negative});
  cpp_int den = 1;
  if (power >= 0) num *= boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(power));
  else den = boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(-power));
  // q = floor(num / den * 2^(63 - e)) with 2^63 <= q < 2^64.
  int e = static_cast<int>(msb(num)) - static_cast<int>(msb(den));
  cpp_int q, r, d;
  const auto divide = [&] {
    cpp_int n = num;
    d = den;
    if (63 - e >= 0) n <<= 63 - e;
    else d <<= e - 63;
    divide_qr(n, d, q, r);
  };
  divide();
  if (q < (cpp_int(1) << 63)) {
    --e;
    divide();
  }
  const int half = cpp_int(2 * r).compare(d);
  if (half > 0 || (half == 0 && bit_test(q, 0))) ++q;
  if (q == (cpp_int(1) << 64)) {
    q >>= 1;
    ++e;
  }
  return JoinWorking({static_cast<std::uint64_t>(q), e, negative});
}

// 2^exponent, in the normal range.
inline TWorking Pow2(int exponent) { return JoinWorking({std::uint64_t{1} << 63, exponent, false}); }

}  // namespace octaro::test
