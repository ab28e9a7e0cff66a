#pragma once
// Writing the decimal digits of a 64-bit number quickly: two at a time, into
// room the caller has made.
#include <array>
#include <bit>
#include <cstdint>

namespace octaro {

// The `count` decimal digits of `value` (below 10^count), leading zeros
// included, two at a time; in 32 bits, which divide faster, where they
// hold the value.
template <typename TUnsigned>
inline char* WritePairs(TUnsigned value, int count, char* out) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* end = out + count;
  for (char* p = end; p - out >= 2; value /= 100) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    *--p = kPairs[pair + 1];
    *--p = kPairs[pair];
  }
  if (count % 2 != 0) *out = static_cast<char>('0' + value);
  return end;
}

inline char* WriteDigits(std::uint64_t value, int count, char* out) {
  return count <= 9 ? WritePairs(static_cast<std::uint32_t>(value), count, out) : WritePairs(value, count, out);
}

// How many decimal digits `value` has (1 for zero).
inline int DigitCount(std::uint64_t value) {
  static constexpr auto kPowers = [] {
    std::array<std::uint64_t, 20> powers{1};
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    return powers;
  }();
  if (value == 0) return 1;
  // floor(bit_width * log10(2)) is the count or one less.
  const int guess = (static_cast<int>(std::bit_width(value)) * 1233) >> 12;
  return guess + (value >= kPowers[static_cast<std::size_t>(guess)] ? 1 : 0);
}

}  // namespace octaro
