"""Exact model of the pivot points, written with rationals straight from the published formulas: each level exact
from the prices as typed, rounded once, a half away from zero. The levels' model decides which texts are prices (their
errors, their magnitude limits, the range's overflow), as the decimal arithmetic does."""
from fractions import Fraction

import levels_model as model

KINDS = ["classic", "woodie", "camarilla", "fibonacci", "demark"]


def levels(kind, h, l, c, o=None):
    """(name, exact value) of each level of the kind, from the top down."""
    if kind == "classic":
        p = (h + l + c) / 3
        return [("R3", h + 2 * (p - l)), ("R2", p + (h - l)), ("R1", 2 * p - l), ("P", p), ("S1", 2 * p - h),
                ("S2", p - (h - l)), ("S3", l - 2 * (h - p))]
    if kind == "woodie":
        p = (h + l + 2 * c) / 4
        return [("R2", p + (h - l)), ("R1", 2 * p - l), ("P", p), ("S1", 2 * p - h), ("S2", p - (h - l))]
    if kind == "camarilla":
        k = (h - l) * Fraction("1.1")
        return [("R4", c + k / 2), ("R3", c + k / 4), ("R2", c + k / 6), ("R1", c + k / 12), ("P", (h + l + c) / 3),
                ("S1", c - k / 12), ("S2", c - k / 6), ("S3", c - k / 4), ("S4", c - k / 2)]
    if kind == "fibonacci":
        p = (h + l + c) / 3
        return [("R3", p + (h - l)), ("R2", p + Fraction("0.618") * (h - l)), ("R1", p + Fraction("0.382") * (h - l)),
                ("P", p), ("S1", p - Fraction("0.382") * (h - l)), ("S2", p - Fraction("0.618") * (h - l)),
                ("S3", p - (h - l))]
    assert kind == "demark" and o is not None
    x = h + 2 * l + c if c < o else 2 * h + l + c if c > o else h + l + 2 * c
    return [("R1", x / 2 - l), ("P", x / 4), ("S1", x / 2 - h)]


def names(kind):
    return [name for name, _ in levels(kind, Fraction(2), Fraction(1), Fraction(1), Fraction(1))]


def calculate(kind, high_text, low_text, close_text, open_text, decimals, step=None):
    """Each level's text, from the top down: with that many decimals, or snapped to the tick (step) where there is
    one. The open (None: not given) is read wherever given, and only DeMark uses it."""
    low = model.exact_price(low_text)
    high = model.exact_price(high_text)
    model.store(model.work(model.store(model.parse(high_text)) - model.store(model.parse(low_text))))
    close = model.exact_price(close_text)
    session_open = model.exact_price(open_text) if open_text is not None else None
    if not high > low:
        raise model.ModelError("EHighNotAboveLow", "The High Value must be greater than the Low Value.")
    values = [value for _, value in levels(kind, high, low, close, session_open)]
    return [model.decimals_text(v, decimals) if step is None else model.tick_text(v, step) for v in values]
