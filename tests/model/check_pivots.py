"""Compares octaro-levels --batch --pivots with the exact model, every kind on the same generated trading sessions.

usage: check_pivots.py OCTARO_LEVELS [COUNT] [SEED]
"""
import csv
import io
import random
import subprocess
import sys

import pivots_model as pivots
import levels_model as model
from check_levels import price_text, tick_text


def fixed(units, decimals):
    """units * 10^-decimals as a price text with that many decimals."""
    digits = str(abs(units)).rjust(decimals + 1, "0")
    text = digits[:len(digits) - decimals] + ("." + digits[len(digits) - decimals:] if decimals else "")
    return ("-" if units < 0 else "") + text


def session(rng):
    """high, low, close, open of one session: most of them a trader's, quoted in 0 to 9 decimals (a share negative,
    as spreads and crude oil in 2020 were, or huge), the close and the open in the range, at its ends, equal, or
    gapped beyond it; the rest any price texts, the open sometimes left out."""
    if rng.random() < 0.15:
        prices = [price_text(rng) for _ in range(4)]
        if rng.random() < 0.2:
            prices[3] = ""
        return prices
    decimals = rng.randrange(10)
    magnitude = rng.choice([1, 10**3, 10**5, 10**8, 10**12, 10**25, 10**36])
    low = rng.randrange(-magnitude // 3, magnitude) if rng.random() < 0.2 else rng.randrange(1, magnitude + 1)
    width = rng.randrange(1, max(2, abs(low) // rng.choice([2, 10, 100, 1000]) + 2))
    high = low + width
    gap = width // 4 + 1

    def inside():
        return rng.choice([low, high, rng.randrange(low, high + 1), rng.randrange(low - gap, high + gap + 1)])
    close = inside()
    session_open = close if rng.random() < 0.25 else inside()
    texts = [fixed(units, decimals) for units in (high, low, close, session_open)]
    if rng.random() < 0.1:  # the same numbers written another way
        texts = [text + "0" * rng.randrange(1, 3) if "." in text else text + "E0" for text in texts]
    return texts


def generate(count, seed):
    rng = random.Random(seed)
    rows = []
    for _ in range(count):
        row = session(rng) + [str(rng.randrange(10))]
        if rng.random() < 0.3:
            row.append(tick_text(rng))
            if row[5] != "" and rng.random() < 0.9:  # else decimals and a tick: an error row
                row[4] = ""
        rows.append(row)
    return rows


def expected(kind, row, line):
    high, low, close, session_open, decimals = row[:5]
    if session_open == "" and kind == "demark":
        return ["error", "usage", "line %d: the open is empty: demark pivots need it" % line]
    step = None
    if len(row) == 6 and row[5] != "":
        if decimals != "":
            return ["error", "usage", "line %d: decimals and tick are exclusive: leave decimals empty for a tick" % line]
        try:
            step = model.tick(row[5])
        except model.ModelError as error:
            return ["error", "usage", "line %d: %s" % (line, error.message)]
    try:
        return pivots.calculate(kind, high, low, close, session_open or None, int(decimals or "0"), step)
    except model.ModelError as error:
        return ["error", error.name, error.message]


def check(program, kind, rows):
    """Runs one batch and compares each row with the model; the failures, and the first few printed."""
    text = io.StringIO()
    csv.writer(text, lineterminator="\n").writerows(rows)
    run = subprocess.run([program, "--batch", "--pivots", kind, "--separator", "."], input=text.getvalue(),
                         capture_output=True, text=True, check=False)
    got = list(csv.reader(io.StringIO(run.stdout)))
    failures = 0
    if len(got) != len(rows):
        print("%s: expected %d output rows, got %d %s" % (kind, len(rows), len(got), run.stderr))
        failures += 1
    wants = [expected(kind, row, number) for number, row in enumerate(rows, 1)]
    for row, want, line in zip(rows, wants, got):
        if line != want:
            failures += 1
            if failures <= 10:
                print("kind     %s\ninput    %r\nexpected %r\ngot      %r" % (kind, row, want, line))
    want_status = 1 if any(want[0] == "error" for want in wants) else 0
    if run.returncode != want_status:
        print("%s: exit status %d, expected %d" % (kind, run.returncode, want_status))
        failures += 1
    return failures


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20270105
    rows = generate(count, seed)
    failures = sum(check(program, kind, rows) for kind in pivots.KINDS)
    print("%d sessions, %d kinds: %d failed" % (len(rows), len(pivots.KINDS), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
