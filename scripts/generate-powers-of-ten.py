"""Writes calc/powers_of_ten.inc, the tables of the fast digit path
(calc/fast_digits.cpp), worked out with Python's exact integers.

For a working value m * 2^(e - 63) (2^63 <= m < 2^64) with e from
FIRST_BINARY to LAST_BINARY:

- kDecadeEnds[e - FIRST_BINARY] is the largest m for which the value lies
  below 10^(k + 1), where k = floor(e * log10(2)) (so 10^k <= 2^e); 2^64 - 1
  where the whole binade does. The value's decimal exponent floor(log10(v))
  is therefore k, or k + 1 for a larger m. The script also proves that
  (e * 78913) >> 18, which the C++ code computes, is that k.

- kPowersOfTen[p - kFirstPowerOfTen] holds 10^p for every power
  p = 17 - floor(log10(v)) those values need, as a 128-bit significand with
  its top bit set and a binary exponent, cut (rounded towards zero):

      Significand * 2^Exponent <= 10^p < (Significand + 1) * 2^Exponent

  exactly where 10^p has at most 128 significant bits (p from 0 to
  kLastExactPowerOfTen, 55).

The script also proves the shift window the C++ code relies on: for every
exponent e and each power p its values need, the scaled significand
m * Significand / 2^64 carries t = -(e + 1 + Exponent) fraction bits, and t
lies from MIN_SHIFT to MAX_SHIFT (67 to 71), so that the digits are the upper
64-bit word shifted right by t - 64, from 3 to 7.

usage: python3 scripts/generate-powers-of-ten.py > calc/powers_of_ten.inc
"""
from fractions import Fraction

FIRST_BINARY = -256
LAST_BINARY = 255
MIN_SHIFT = 67
MAX_SHIFT = 71


def floor_log10_pow2(e):
    """The k with 10^k <= 2^e < 10^(k+1)."""
    value = Fraction(2) ** e
    k = 0
    while Fraction(10) ** k > value:
        k -= 1
    while Fraction(10) ** (k + 1) <= value:
        k += 1
    return k


def decade_end(e, k):
    """The largest m < 2^64 with m * 2^(e - 63) < 10^(k + 1)."""
    bound = Fraction(10) ** (k + 1) / Fraction(2) ** (e - 63)  # m < bound
    largest = -(-bound.numerator // bound.denominator) - 1  # ceil(bound) - 1
    return min(largest, 2**64 - 1)


def cut_power_of_ten(p):
    """(significand, exponent) with 2^127 <= significand < 2^128."""
    if p >= 0:
        n = 10**p
        shift = n.bit_length() - 128
        return (n >> shift, shift) if shift >= 0 else (n << -shift, shift)
    d = 10**-p
    shift = 127 + d.bit_length()
    return (2**shift) // d, -shift


def main():
    ends = []
    needs = []  # (e, p): the binary exponent and a power of ten its values need
    for e in range(FIRST_BINARY, LAST_BINARY + 1):
        k = floor_log10_pow2(e)
        assert (e * 78913) >> 18 == k
        end = decade_end(e, k)
        assert 2**63 <= end < 2**64
        ends.append(end)
        needs.append((e, 17 - k))
        if end < 2**64 - 1:
            needs.append((e, 16 - k))
    powers = {p for _, p in needs}
    first, last = min(powers), max(powers)
    cuts = {p: cut_power_of_ten(p) for p in range(first, last + 1)}
    for e, p in needs:
        shift = -(e + 1 + cuts[p][1])
        assert MIN_SHIFT <= shift <= MAX_SHIFT, "2^%d with 10^%d: %d fraction bits" % (e, p, shift)
    for p, (significand, exponent) in cuts.items():
        cut = Fraction(significand) * Fraction(2) ** exponent
        assert 2**127 <= significand < 2**128 and cut <= Fraction(10) ** p < cut + Fraction(2) ** exponent
    exact = [p for p, (significand, exponent) in cuts.items() if significand * Fraction(2) ** exponent == 10**p]
    assert exact == list(range(0, exact[-1] + 1))

    print("// Made by scripts/generate-powers-of-ten.py, which explains them.")
    print("inline constexpr int kFirstFastExponent = %d;" % FIRST_BINARY)
    print("inline constexpr int kLastFastExponent = %d;" % LAST_BINARY)
    print("inline constexpr std::uint64_t kDecadeEnds[] = {")
    for i in range(0, len(ends), 4):
        print("    " + " ".join("0x%016XU," % end for end in ends[i:i + 4]))
    print("};")
    print("inline constexpr int kLastExactPowerOfTen = %d;" % exact[-1])
    print("inline constexpr int kFirstPowerOfTen = %d;" % first)
    print("inline constexpr TPowerOfTen kPowersOfTen[] = {")
    for p, (significand, exponent) in cuts.items():
        print("    {0x%016XU, 0x%016XU, %d},  // 10^%d" % (significand >> 64, significand & (2**64 - 1), exponent, p))
    print("};")


if __name__ == "__main__":
    main()
