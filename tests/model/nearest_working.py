#!/usr/bin/python3
"""Writes the working value nearest each decimal text that the engine's tests
name, as MPFR rounds it, for tests/support/nearest_working.h: the values the
tests expect owe nothing to the engine's own reader.

usage: nearest_working.py OUTPUT SOURCE...

The texts are every string literal in the sources that reads as a decimal
number, [-]digits[.digits][E[-]digits], and the texts that working_test.cpp
builds at run time: 1E0 to 1E40 and 7E-0 to 7E-27; those beyond the working
format's normal range are left out (they name prices that cannot be read, and
W() of one fails). Each line of OUTPUT is
{"text", significand, exponent, negative}: the value is significand *
2^(exponent - 63), the significand's top bit set (zero for zero)."""
import re
import sys

from mpfr_check import MAX_EXPONENT, MIN_EXPONENT, rounded

LITERAL = re.compile(r'"(-?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[Ee]-?[0-9]+)?)"')
BUILT_AT_RUN_TIME = [f"1E{k}" for k in range(41)] + [f"7E-{k}" for k in range(28)]


def nearest(text):
    """(significand, exponent, negative) of the working value nearest the text; None beyond the normal range."""
    negative = text.startswith("-")
    mantissa, _, exponent = text.lstrip("-").upper().partition("E")
    whole, _, fraction = mantissa.partition(".")
    digits = (whole + fraction).lstrip("0")
    if not digits:
        return 0, 0, negative
    value = rounded(f"{digits}e{int(exponent or '0') - len(fraction)}")
    mantissa_bits, binary_exponent = value.as_mantissa_exp()
    mantissa_bits = int(mantissa_bits)
    shift = 64 - mantissa_bits.bit_length()
    exponent = int(binary_exponent) - shift + 63
    if not MIN_EXPONENT <= exponent <= MAX_EXPONENT:
        return None
    return mantissa_bits << shift, exponent, negative


def main():
    output, sources = sys.argv[1], sys.argv[2:]
    texts = set(BUILT_AT_RUN_TIME)
    for source in sources:
        with open(source, encoding="utf-8") as file:
            texts.update(LITERAL.findall(file.read()))
    lines = ["// The working values nearest the tests' texts, as MPFR rounds them; written by",
             "// tests/model/nearest_working.py."]
    for text in sorted(texts):
        value = nearest(text)
        if value is None:
            continue
        significand, exponent, negative = value
        lines.append(f'{{"{text}", 0x{significand:016x}u, {exponent}, {"true" if negative else "false"}}},')
    with open(output, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
