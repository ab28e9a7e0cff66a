"""Compares octaro-levels --batch with the exact model on generated ranges, with the standard levels and with
random level sets.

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
    kind = rng.randrange(13)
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
    if kind == 11:  # a trader's price: up to 18 digits, 0 to 10 of them decimals
        digits = str(rng.randrange(1, 10**rng.randrange(1, 19)))
        decimals = min(rng.randrange(11), len(digits))
        return sign + (digits[:len(digits) - decimals] or "0") + ("." + digits[len(digits) - decimals:] if decimals else "")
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
        return rng.choice(["0.25", "0.01", "0.015625", "0.0001", "0.03125", "1", "5", "0.5", "0.10", "1E1", "0.00001",
                           ""])
    if kind == 1:
        return exact_decimal(Fraction(rng.randrange(1, 1000), 10 ** rng.randrange(0, 7)))
    if kind == 2:  # a binary fraction, as futures quote in 1/32 and 1/64
        return exact_decimal(Fraction(1, 2 ** rng.randrange(0, 9)))
    return rng.choice(["0", "-0.25", "x", "1E-41", "1E39", " 0.5 ", "0,5"])


def ratio_text(rng):
    kind = rng.randrange(7)
    sign = "-" if rng.random() < 0.25 else ""
    if kind == 0:
        return rng.choice(["0.236", "0.382", "0.5", "0.618", "0.786", "1.272", "1.618", "2.618", "4.236", "0.33333"])
    if kind == 1:
        return sign + rng.choice(["0", "0.000", "1000", "999.999", "1E3", "1000.0"])
    if kind == 2:  # 18 significant digits, the point after 0 to 3 of them
        digits = str(rng.randrange(1, 10)) + "".join(rng.choice("0123456789") for _ in range(16)) + \
            str(rng.randrange(1, 10))
        whole = rng.randrange(4)
        return sign + (digits[:whole] or "0") + "." + digits[whole:]
    if kind == 3:  # a power of ten read as the nearest value, beyond where price texts are
        return sign + "%dE-%d" % (rng.randrange(1, 10**6), rng.randrange(20, 40))
    if kind == 4:
        return sign + "%d.%0*d" % (rng.randrange(100), rng.randrange(1, 6), rng.randrange(10**5))
    return sign + str(rng.randrange(1, 1001))


def ratio_set(rng):
    count = rng.choice([1, 2, 7, rng.randrange(1, 65), 64])
    return [ratio_text(rng) for _ in range(count)]


def is_classic(row, ratios, arithmetic):
    """Whether a row is calculated in the classic arithmetic: forced, or the fourteen levels as whole numbers or with
    two decimals."""
    if arithmetic is not None:
        return arithmetic == "classic"
    has_tick = len(row) == 6 and row[5] != ""
    return ratios is model.STANDARD_RATIOS and not has_tick and row[4] in ("0", "2")


def expected(row, line, ratios=model.STANDARD_RATIOS, arithmetic=None, from_end=False):
    high, low, start, direction, decimals = row[:5]
    step = None
    if len(row) == 6 and row[5] != "":
        if decimals != "":
            return ["error", "usage", "line %d: decimals and tick are exclusive: leave decimals empty for a tick" % line]
        try:
            step = model.tick(row[5])
        except model.ModelError as error:
            return ["error", "usage", "line %d: %s" % (line, error.message)]
    bear = direction == "bear"
    try:
        if is_classic(row, ratios, arithmetic):
            return model.calculate(high, low, start, bear, int(decimals or "0"), step, ratios, from_end)
        exact = model.DECIMAL_STANDARD_RATIOS if ratios is model.STANDARD_RATIOS else ratios
        return model.calculate_decimal(high, low, start, bear, int(decimals or "0"), step, exact, from_end)
    except model.ModelError as error:
        return ["error", error.name, error.message]


def check(program, rows, ratios, options, arithmetic=None, from_end=False):
    """Runs one batch and compares each row with the model; the failures, and the first few printed."""
    text = io.StringIO()
    csv.writer(text, lineterminator="\n").writerows(rows)
    if arithmetic is not None:
        options = options + ["--arithmetic", arithmetic]
    if from_end:
        options = options + ["--from", "end"]
    run = subprocess.run([program, "--batch", "--separator", "."] + options, input=text.getvalue(),
                         capture_output=True, text=True, check=False)
    got = list(csv.reader(io.StringIO(run.stdout)))
    failures = 0
    if len(got) != len(rows):
        print("%s: expected %d output rows, got %d %s" % (options, len(rows), len(got), run.stderr))
        failures += 1
    wants = [expected(row, number, ratios, arithmetic, from_end) for number, row in enumerate(rows, 1)]
    for row, want, line in zip(rows, wants, got):
        if line != want:
            failures += 1
            if failures <= 10:
                print("options  %r\ninput    %r\nexpected %r\ngot      %r" % (options, row, want, line))
    want_status = 1 if any(want[0] == "error" for want in wants) else 0
    if run.returncode != want_status:
        print("%s: exit status %d, expected %d" % (options, run.returncode, want_status))
        failures += 1
    return failures


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20261215
    rows = generate(count, seed)
    # Each row in the arithmetic its precision asks for, then every row in the classic one, and a share of them in
    # the decimal one (the fourteen levels as whole numbers and with two decimals too).
    failures = check(program, rows, model.STANDARD_RATIOS, [])
    failures += check(program, rows, model.STANDARD_RATIOS, [], "classic")
    failures += check(program, rows[::4], model.STANDARD_RATIOS, [], "decimal")
    # Random level sets, each on its share of the rows: negative, zero, above 1, 18 digits, tiny powers of ten;
    # measured from the start and from the end of the move, in the decimal arithmetic (their own) and the classic.
    rng = random.Random(seed + 1)
    sets = 20
    for k in range(sets):
        ratios = ratio_set(rng)
        failures += check(program, rows[k::sets], ratios, ["--ratio=" + r for r in ratios],
                          "classic" if k % 4 == 3 else None, from_end=k % 2 == 1)
    print("%d rows and %d level sets: %d failed" % (len(rows), sets, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
