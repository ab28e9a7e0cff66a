"""Compares octaro-levels --batch with the exact model on generated ranges.

usage: check_levels.py OCTARO_LEVELS [COUNT] [SEED]
"""
import csv
import io
import random
import subprocess
import sys
from fractions import Fraction

import levels_model as model


def exact_decimal(q):
    """The finite decimal text of a dyadic rational."""
    sign = "-" if q < 0 else ""
    q = abs(q)
    places = 0
    while q.denominator != 1:
        q *= 10
        places += 1
    digits = str(q.numerator).rjust(places + 1, "0")
    return sign + (digits[:-places] + "." + digits[-places:] if places else digits)


def price_text(rng):
    kind = rng.randrange(12)
    sign = "-" if rng.random() < 0.15 else ""
    if kind == 0:
        return sign + str(rng.randrange(10 ** rng.randrange(1, 9)))
    if kind == 1:
        return sign + "%d.%0*d" % (rng.randrange(100000), rng.randrange(1, 7), rng.randrange(1000000))
    if kind == 2:  # a tie when stored as a 40-bit price
        m = rng.randrange(2**39, 2**40)
        return sign + exact_decimal((m + Fraction(1, 2)) * Fraction(2) ** rng.randrange(-45, 20))
    if kind == 3:  # halves and other short binary fractions that tie at the cut
        return sign + exact_decimal(Fraction(rng.randrange(1, 10**6), 2 ** rng.randrange(1, 9)))
    if kind == 4:  # huge, around the largest price
        return sign + "%d.%dE%d" % (rng.randrange(1, 10), rng.randrange(10**6), rng.randrange(17, 40))
    if kind == 5:  # tiny, around the smallest price
        return sign + "%dE-%d" % (rng.randrange(1, 10**4), rng.randrange(30, 46))
    if kind == 6:
        return " " * rng.randrange(3) + str(rng.randrange(1000)) + " " * rng.randrange(3)
    if kind == 7:  # many digits
        return sign + "".join(rng.choice("0123456789") for _ in range(rng.randrange(18, 40))) + "." + "7" * rng.randrange(30)
    if kind == 8:
        return sign + "%dE%d" % (rng.randrange(1, 10**6), rng.randrange(-35, 35))
    if kind == 9:
        return rng.choice(["abc", "", " ", "1,5", "\t1", "1E5000", "--1", "1.2.3", ".", "1E", "-", "5.", ".5", "1e-4999",
                           "1E0500", "12 x"])
    if kind == 10:
        return sign + "0.00%d" % rng.randrange(10**5)
    return sign + "%d.%02d" % (rng.randrange(10**6), rng.randrange(100))


def reads_below(a, b):
    try:
        return model.parse(a) < model.parse(b)
    except model.ModelError:
        return False


def generate(count, seed):
    rng = random.Random(seed)
    rows = []
    for _ in range(count):
        low = price_text(rng)
        high = price_text(rng) if rng.random() < 0.5 else exact_decimal(Fraction(rng.randrange(1, 10**7), 100))
        if rng.random() < 0.85 and reads_below(high, low):
            low, high = high, low
        bear = rng.random() < 0.5
        start = rng.choice([low, high, "", price_text(rng), high if bear else low])
        decimals = rng.choice(["0", "2"]) if rng.random() < 0.7 else str(rng.randrange(10))
        row = [high, low, start, "bear" if bear else "bull", decimals]
        if rng.random() < 0.3:
            row.append(tick_text(rng))
            if row[5] != "" and rng.random() < 0.9:  # else decimals and a tick: an error row
                row[4] = ""
        rows.append(row)
    return rows


def tick_text(rng):
    kind = rng.randrange(4)
    if kind == 0:
        return rng.choice(["0.25", "0.01", "0.0001", "0.03125", "1", "5", "0.5", "0.10", "1E1", "0.00001", ""])
    if kind == 1:
        return exact_decimal(Fraction(rng.randrange(1, 1000), 10 ** rng.randrange(0, 7)))
    if kind == 2:  # a binary fraction, as futures quote in 1/32 and 1/64
        return exact_decimal(Fraction(1, 2 ** rng.randrange(0, 9)))
    return rng.choice(["0", "-0.25", "x", "1E-41", "1E39", " 0.5 ", "0,5"])


def expected(row, line):
    high, low, start, direction, decimals = row[:5]
    step = None
    if len(row) == 6 and row[5] != "":
        if decimals != "":
            return ["error", "usage", "line %d: decimals and tick are exclusive: leave decimals empty for a tick" % line]
        try:
            step = model.tick(row[5])
        except model.ModelError as error:
            return ["error", "usage", "line %d: %s" % (line, error.message)]
    try:
        return model.calculate(high, low, start, direction == "bear", int(decimals or "0"), step)
    except model.ModelError as error:
        return ["error", error.name, error.message]


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20261215
    rows = generate(count, seed)
    text = io.StringIO()
    csv.writer(text, lineterminator="\n").writerows(rows)
    run = subprocess.run([program, "--batch", "--separator", "."], input=text.getvalue(), capture_output=True,
                         text=True, check=False)
    got = list(csv.reader(io.StringIO(run.stdout)))
    failures = 0
    if len(got) != len(rows):
        print("expected %d output rows, got %d" % (len(rows), len(got)))
        failures += 1
    for number, (row, line) in enumerate(zip(rows, got), 1):
        want = expected(row, number)
        if line != want:
            failures += 1
            if failures <= 10:
                print("input   %r\nexpected %r\ngot      %r" % (row, want, line))
    want_status = 1 if any(expected(r, n)[0] == "error" for n, r in enumerate(rows, 1)) else 0
    if run.returncode != want_status:
        print("exit status %d, expected %d" % (run.returncode, want_status))
        failures += 1
    print("%d passed, %d failed" % (len(rows) - min(failures, len(rows)), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
