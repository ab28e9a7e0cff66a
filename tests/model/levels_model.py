"""Exact models of the two range-level arithmetics, written with rationals.

Classic: every working-precision step is modelled as exact rational arithmetic
followed by rounding to a 64-bit significand (ties to even); prices round to 40
bits (ties away from zero). Decimal: each level exact from the texts, rounded
once, a half away from zero; the classic model decides only which texts are
prices (its errors, its overflow, its zero). Nothing here touches floating
point, so it checks the engine from outside.
"""
from fractions import Fraction

SEPARATOR = "."
WORKING_MAX = (2 - Fraction(1, 2**63)) * Fraction(2) ** 16383
WORKING_MIN_NORMAL = Fraction(1, 2**16382)
PRICE_MAX = (2 - Fraction(1, 2**39)) * Fraction(2) ** 126


class ModelError(Exception):
    def __init__(self, name, message):
        super().__init__(message)
        self.name, self.message = name, message


def binary_exponent(q):
    """k with 2^k <= |q| < 2^(k+1)."""
    n, d = abs(q.numerator), q.denominator
    # n / d lies in (2^(k-1), 2^(k+1)) for this k: one comparison decides.
    k = n.bit_length() - d.bit_length()
    if (n << max(-k, 0)) < (d << max(k, 0)):
        k -= 1
    return k


def round_bits(q, bits, ties_away):
    """q rounded to a significand of the given bits, in whole numbers: q * 2^shift
    lies in [2^(bits-1), 2^bits)."""
    if q == 0:
        return Fraction(0)
    shift = bits - 1 - binary_exponent(q)
    n, d = abs(q.numerator) << max(shift, 0), q.denominator << max(-shift, 0)
    whole, rest = divmod(n, d)
    if 2 * rest > d or (2 * rest == d and (ties_away or whole % 2 == 1)):
        whole += 1
    r = Fraction(whole, 1 << shift) if shift > 0 else Fraction(whole << -shift)
    return r if q > 0 else -r


def work(q):
    """Round to working precision; None stands for overflow."""
    r = round_bits(q, 64, ties_away=False)
    return None if abs(r) > WORKING_MAX else r


def store(q):
    if q == 0:
        return Fraction(0)
    r = round_bits(q, 40, ties_away=True)
    if binary_exponent(r) + 129 <= 0:
        return Fraction(0)
    if abs(r) > PRICE_MAX:
        raise ModelError("EPriceOverflow", "Floating point overflow")
    return r


def visible(text):
    """A message shows ASCII control characters as \\xNN and a backslash doubled."""
    assert text.isascii(), "the model quotes ASCII texts only"
    return "".join("\\\\" if c == "\\" else "\\x%02x" % ord(c) if ord(c) < 0x20 or c == "\x7f" else c for c in text)


def decimal_text(text):
    """(negative, digits, power): the number a price text writes, exactly; None for any other text."""
    i, n = 0, len(text)
    while i < n and text[i] == " ":
        i += 1
    negative = False
    if i < n and text[i] in "+-":
        negative = text[i] == "-"
        i += 1
    whole_digits = frac_digits = ""
    seen = False
    while i < n and text[i].isdigit() and text[i] in "0123456789":
        whole_digits += text[i]
        i += 1
        seen = True
    if i < n and text[i] == SEPARATOR:
        i += 1
        seen = True
        while i < n and text[i] in "0123456789":
            frac_digits += text[i]
            i += 1
    if not seen:
        return None
    exponent = 0
    if i < n and text[i] in "Ee":
        i += 1
        exponent_negative = False
        if i < n and text[i] in "+-":
            exponent_negative = text[i] == "-"
            i += 1
        while i < n and text[i] in "0123456789" and exponent < 500:
            exponent = exponent * 10 + int(text[i])
            i += 1
        if exponent_negative:
            exponent = -exponent
    while i < n and text[i] == " ":
        i += 1
    if i != n:
        return None
    return negative, whole_digits + frac_digits, exponent - len(frac_digits)


def parse(text):
    number = decimal_text(text)
    if number is None:
        raise ModelError("EInvalidPriceText", "'%s' is not a valid floating point value" % visible(text))
    negative, digits, power = number
    significant = digits.lstrip("0")
    integer = int(digits) if digits else 0
    if integer == 0:
        value = Fraction(0)
    elif len(significant) <= 19 and abs(power) <= 31:
        ten = work(Fraction(10) ** abs(power))
        value = work(integer * ten if power >= 0 else integer / ten)
    else:
        value = work(integer * Fraction(10) ** power)
    if value is None:
        raise ModelError("EInvalidPriceText", "'%s' is not a valid floating point value" % visible(text))
    if abs(value) < WORKING_MIN_NORMAL:
        value = Fraction(0)
    return -value if negative else value


def decimal_digits(q):
    """18 significant digits (ties to even) and E with |q| = 0.d1..d18 * 10^E."""
    q = abs(q)
    e = len(str(q.numerator)) - len(str(q.denominator))
    while Fraction(10) ** e <= q:
        e += 1
    while Fraction(10) ** (e - 1) > q:
        e -= 1
    scaled = q * Fraction(10) ** (18 - e)
    n = scaled.numerator // scaled.denominator
    rest = scaled - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    if n == 10**18:
        n, e = 10**17, e + 1
    return str(n), e


def format_text(q, d):
    zero = "0" if d == 0 else "0" + SEPARATOR + "0" * d
    if q == 0:
        return zero
    digits, e = decimal_digits(q)
    if e + d < 0:
        return zero
    if e + d < 18:
        keep = e + d
        up = digits[keep] >= "5"
        digits = digits[:keep]
        if up:
            if digits and digits != "9" * len(digits):
                digits = str(int(digits) + 1).rjust(len(digits), "0")
            else:
                digits, e = "1", e + 1
    digits = digits.rstrip("0")
    sign = "-" if q < 0 else ""
    at = lambda k: digits[k] if 0 <= k < len(digits) else "0"
    if e <= 18:
        text = sign + ("0" if e <= 0 else "".join(at(k) for k in range(e)))
        if d:
            text += SEPARATOR + "".join(at(e + k) for k in range(d))
    else:
        text = sign + digits[0] + (SEPARATOR + digits[1:] if len(digits) > 1 else "") + "E" + str(e - 1)
    return text


def tick(text):
    """(step, decimals) of a tick text: a positive Price with at most 40 decimals; else ModelError("usage", why)."""
    def refused(why):
        return ModelError("usage", ("tick " + why) % {"text": visible(text), "sep": SEPARATOR})
    number = decimal_text(text)
    if number is None or number[0] or int(number[1] or "0") == 0:
        raise refused("must be a positive price such as 0%(sep)s25 or 0%(sep)s0001 (the decimal separator is "
                      "\"%(sep)s\"), not '%(text)s'")
    try:
        stored = store(parse(text))
    except ModelError:  # beyond a Price, or beyond even the working format
        raise refused("'%(text)s' is too large to be stored as a price (the largest is about 1%(sep)s7E38)") from None
    if stored == 0:
        raise refused("'%(text)s' is too small to be stored as a price (the smallest is about 2%(sep)s94E-39)")
    _, digits, power = number
    if power < -40:
        raise refused("'%(text)s' has more than 40 decimals")
    return int(digits) * Fraction(10) ** power, max(0, -power)


def tick_text(q, step):
    """The multiple of the tick nearest q, halves away from zero, with the tick's decimals."""
    step, decimals = step
    ratio = abs(q) / step
    ticks = ratio.numerator // ratio.denominator
    if ratio - ticks >= Fraction(1, 2):
        ticks += 1
    scaled = ticks * step * 10**decimals
    assert scaled.denominator == 1
    digits = str(scaled.numerator).rjust(decimals + 1, "0")
    text = digits[:len(digits) - decimals] + (SEPARATOR + digits[len(digits) - decimals:] if decimals else "")
    return ("-" if q < 0 and ticks else "") + text


STANDARD_RATIOS = ["0.125", "0.25", "0.33333", "0.375", "0.5", "0.625", "0.66667", "0.75", "0.875", "1", "1.25", "1.5",
                   "1.75", "2"]
# The decimal arithmetic's ladder: its thirds are exact.
DECIMAL_STANDARD_RATIOS = [{"0.33333": "1/3", "0.66667": "2/3"}.get(r, r) for r in STANDARD_RATIOS]


def ratio(text):
    """The working value nearest a ratio's decimal text (every ratio is read so, whatever its power of ten)."""
    number = decimal_text(text)
    assert number is not None, text
    negative, digits, power = number
    value = work(int(digits or "0") * Fraction(10) ** power)
    return -value if negative else value


def calculate(high_text, low_text, start_text, bear, decimals, step=None, ratios=STANDARD_RATIOS, from_end=False):
    """The range's text and a level's for each ratio: result texts with that many decimals, or snapped to the tick
    (step) where there is one; from_end measures back from the end of the move (retracements)."""
    start = Fraction(0)
    low = store(parse(low_text))
    high = store(parse(high_text))
    stored = rng = store(work(high - low))
    if start_text != "":
        start = store(parse(start_text))
        if bear:
            rng = store(-rng)
    if not high > low:
        raise ModelError("EHighNotAboveLow", "The High Value must be greater than the Low Value.")
    if from_end:
        start, rng = (low, stored) if bear else (high, -stored)
    values = [work(high - low)] + [work(work(rng * ratio(r)) + start) for r in ratios]
    return [format_text(v, decimals) if step is None else tick_text(v, step) for v in values]


def exact_ratio(text):
    """A ratio's decimal text, or "p/q", as the exact number it writes."""
    if "/" in text:
        numerator, denominator = text.split("/")
        return Fraction(int(numerator), int(denominator))
    negative, digits, power = decimal_text(text)
    value = int(digits or "0") * Fraction(10) ** power
    return -value if negative else value


def exact_price(text):
    """The number a price text writes, exactly; zero where the classic arithmetic stores zero, and its errors."""
    if store(parse(text)) == 0:
        return Fraction(0)
    negative, digits, power = decimal_text(text)
    value = int(digits) * Fraction(10) ** power
    return -value if negative else value


def round_half_away(q):
    whole = abs(q.numerator) // q.denominator
    if abs(q) - whole >= Fraction(1, 2):
        whole += 1
    return whole if q >= 0 else -whole


def decimals_text(q, decimals):
    """q to that many decimals, a half away from zero, every digit, no negative zero."""
    n = round_half_away(q * 10**decimals)
    digits = str(abs(n)).rjust(decimals + 1, "0")
    text = digits[:len(digits) - decimals] + (SEPARATOR + digits[len(digits) - decimals:] if decimals else "")
    return ("-" if n < 0 else "") + text


def calculate_decimal(high_text, low_text, start_text, bear, decimals, step=None, ratios=DECIMAL_STANDARD_RATIOS,
                      from_end=False):
    """As calculate, in the decimal arithmetic; from_end measures back from the end of the move (retracements)."""
    low = exact_price(low_text)
    high = exact_price(high_text)
    store(work(store(parse(high_text)) - store(parse(low_text))))  # the range overflows where the classic one does
    start = exact_price(start_text) if start_text != "" else Fraction(0)
    if not high > low:
        raise ModelError("EHighNotAboveLow", "The High Value must be greater than the Low Value.")
    rng = high - low
    if from_end:
        base, measure = (low, rng) if bear else (high, -rng)
    else:
        base, measure = start, (-rng if bear and start_text != "" else rng)
    values = [rng] + [base + exact_ratio(r) * measure for r in ratios]
    return [decimals_text(v, decimals) if step is None else tick_text(v, step) for v in values]
