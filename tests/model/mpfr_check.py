#!/usr/bin/python3
"""Checks the engine's reading of price texts, and its level multipliers,
against MPFR: a reader that shares nothing with the engine's. Run by
Debian's own interpreter, where Debian's binding of MPFR (python3-gmpy2) is.

usage: mpfr_check.py PROGRAM [COUNT [SEED]]

PROGRAM is tests/calc/working_values (or the script that starts it under
an emulator). COUNT random texts across the whole range are read, and the
halfway points between neighbouring working values in six binades, exactly
and with a trace above and below, and the powers of ten the engine keeps.

The expected value of a text: its value rounded to 64 significant bits,
to nearest with ties to even, with no bound on the exponent; then an
exponent above 2^16383 is out of range ("invalid"), and one below 2^-16382
reads as zero (the engine keeps no subnormals). Texts of up to 19
significant digits with a power of ten of 28 to 31 are the exception: their
integer is multiplied or divided by the nearest working value of that power,
two roundings. An exponent of 5000 or more is invalid whatever the digits."""
import random
import subprocess
import sys

import gmpy2

# Halfway points near the smallest value have some 11,500 digits.
sys.set_int_max_str_digits(0)

MIN_EXPONENT = -16382
MAX_EXPONENT = 16383


def rounded(number):
    """A number (a text or an mpfr) to 64 significant bits, nearest even."""
    with gmpy2.local_context(gmpy2.context(), precision=64, round=gmpy2.RoundToNearest,
                             emin=-(1 << 30), emax=1 << 30):
        return gmpy2.mpfr(number)


def exactly(value, negative):
    """The engine's way of writing a value rounded to 64 bits."""
    sign = "-" if negative else ""
    if value == 0:
        return sign + "0"
    mantissa, exponent = value.as_mantissa_exp()
    mantissa = abs(int(mantissa))
    shift = 64 - mantissa.bit_length()
    exponent = int(exponent) - shift + 63
    if exponent > MAX_EXPONENT:
        return "invalid"
    if exponent < MIN_EXPONENT:
        return sign + "0"
    return f"{sign}0x{mantissa << shift:016x}p{exponent}"


def expected(text):
    """The engine's answer for a price text that the generators below write:
    [-]digits[.digits][E[-]digits]."""
    negative = text.startswith("-")
    mantissa, _, exponent = text.lstrip("-").partition("E")
    if abs(int(exponent or "0")) >= 5000:
        return "invalid"
    whole, _, fraction = mantissa.partition(".")
    digits = (whole + fraction).lstrip("0")
    power = int(exponent or "0") - len(fraction)
    if not digits:
        return exactly(rounded(0), negative)
    if len(digits) <= 19 and 28 <= abs(power) <= 31:
        scale = rounded(f"1e{abs(power)}")
        with gmpy2.local_context(gmpy2.context(), precision=64, round=gmpy2.RoundToNearest):
            value = gmpy2.mpfr(int(digits)) * scale if power > 0 else gmpy2.mpfr(int(digits)) / scale
        return exactly(value, negative)
    return exactly(rounded(f"{digits}e{power}"), negative)


def text_of(digits, power, negative, rng):
    """A price text for digits * 10^power: the point anywhere in or around
    the digits, an exponent only where one is needed or by chance."""
    point = rng.randint(0, len(digits))
    exponent = power + (len(digits) - point)
    if rng.random() < 0.5 or abs(exponent) >= 500:
        mantissa = digits[:point] + "." + digits[point:] if point < len(digits) else digits
        text = f"{mantissa}E{exponent}" if exponent else mantissa
    else:
        # Written out: zeros after the digits or before them.
        if power >= 0:
            text = digits + "0" * power
        else:
            whole, fraction = digits[:power], digits[power:]
            text = (whole or "0") + "." + fraction.rjust(-power, "0")
    return ("-" if negative else "") + text


def random_cases(count, rng):
    cases = []
    for _ in range(count):
        kind = rng.random()
        if kind < 0.4:
            # Where the engine's table of powers of ten reads in one step.
            size, power = rng.randint(1, 19), rng.randint(-31, 31)
        elif kind < 0.8:
            # Anywhere in the range, and a little past either end.
            size = rng.choice([rng.randint(1, 25), rng.randint(26, 120)])
            power = rng.randint(-4955 - size, 4935 - size)
        else:
            # At the ends of the range.
            size = rng.randint(18, 40)
            power = rng.choice([4932, -4932, -4931]) - size + rng.randint(-1, 1)
        digits = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(size - 1))
        negative = rng.random() < 0.2
        cases.append(text_of(digits, power, negative, rng))
    return [(text, expected(text)) for text in cases]


def halfway_cases(rng):
    """(2m + 1) * 2^(e - 64): halfway between m * 2^(e - 63) and the next
    value, written out exactly, and a trace 30 digits out above and below."""
    cases = []
    top = 1 << 63
    for exponent in (0, 40, -30, 200, MIN_EXPONENT, 16300):
        for lower in (top, top + 1, (1 << 64) - 2, rng.randrange(top, 1 << 64)):
            k = exponent - 64
            odd = 2 * lower + 1
            digits, power = (str(odd * 5 ** -k), k) if k < 0 else (str(odd * 2 ** k), 0)
            for delta in (0, 1, -1):
                d, p = (digits, power) if delta == 0 else (str(int(digits) * 10 ** 30 + delta), power - 30)
                cases.append(f"{d}E{p}" if abs(p) < 500 else f"{d[0]}.{d[1:]}E{p + len(d) - 1}")
    return [(text, expected(text)) for text in cases]


def powers_of_ten():
    return [(text, expected(text)) for k in range(-31, 32) for text in [f"1E{k}"]]


def run(program, arguments, text=""):
    done = subprocess.run([program, *arguments], input=text, capture_output=True, text=True, check=True)
    return done.stdout.splitlines()


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    rng = random.Random(seed)
    cases = powers_of_ten() + halfway_cases(rng) + random_cases(count, rng)
    answers = [line.rstrip("\r") for line in run(program, [], "".join(text + "\n" for text, _ in cases))]
    wrong = [(text, want, got) for (text, want), got in zip(cases, answers) if got != want]
    if len(answers) != len(cases):
        wrong.append(("(all)", f"{len(cases)} answers", f"{len(answers)}"))

    for line in run(program, ["--constants"]):
        text, got = line.rstrip("\r").split(" ")
        want = expected(text)
        if got != want:
            wrong.append((text, want, got))

    for text, want, got in wrong[:20]:
        shown = text if len(text) <= 80 else f"{text[:40]}...{text[-30:]} ({len(text)} characters)"
        print(f"{shown}: MPFR {want}, engine {got}")
    print(f"{len(cases)} texts and the level multipliers: {len(wrong)} differ from MPFR")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
