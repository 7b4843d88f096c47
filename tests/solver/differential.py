#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
r"""Holds Dec, Frc and the double text against Python's decimal, fractions and repr(float).

Draws random operations from a seed, runs them through the differential driver and through
Python, and compares result texts and raised conditions. Fraction solves of equations built
from chosen rational roots must give those roots back exactly.

Whole solves, in both kinds, are held to the solver's promises, against the exact discriminant
and the true roots of the coefficients as read (fractions, and decimal at 250 digits): D is
b² − 4ac rounded once to 28 digits (exact in fractions), so of the exact sign, at every exponent
the kinds read; √D is within a relative 2.5·2⁻⁵³ of the square root of that D (exact in
fractions where D is a square; a fraction D that is no square and no double fails, and only such
a D); every root has at least 15 significant digits right, and is within about 2.8e-16 where its
numerator does not cancel or it was taken from the other root; a cancelling root is taken from
the other exactly where |b| ÷ |n| > 2¹⁶ or the textbook root, worked out here from the driver's
√D, would have fewer than 15 digits right; with c = 0 the cancelling root is exactly 0.
Families: b far above a and c; c = 0; perfect squares (p·x − q)² of 28-digit coefficients and
their neighbours; |b| ÷ |n| of the cancelling numerator just below and above 2¹⁶ and 2²⁶; D in
and below the double's subnormal range and above its largest value; |b| ÷ |n| from 0.5 to 1000,
where the textbook root's digits fall past 15; and coefficients from 10^±400000 to 10^±999990
with roots of ordinary size. Prints, per family, the lines, roots, roots beyond their bound,
answers of the wrong kind, the largest relative errors and the fewest digits right of any root.
Prints the operations compared per kind and every mismatch; exits 1 on any mismatch.

    tests/solver/differential.py --driver build/bin/differential_driver --seed 7 --count 1000000

and 630,000 solves alone, 90,000 in each of the seven families (a few minutes):

    tests/solver/differential.py --driver build/bin/differential_driver \
        --count 0 --solve-count 90000
"""
import argparse
import decimal
import fractions
import math
import random
import re
import struct
import subprocess
import sys
import time
from collections import Counter

sys.set_int_max_str_digits(0)

ROUNDINGS = [decimal.ROUND_CEILING, decimal.ROUND_DOWN, decimal.ROUND_FLOOR,
             decimal.ROUND_HALF_DOWN, decimal.ROUND_HALF_EVEN, decimal.ROUND_HALF_UP,
             decimal.ROUND_UP, decimal.ROUND_05UP]
SIGNALS = [decimal.Clamped, decimal.DivisionByZero, decimal.Inexact, decimal.InvalidOperation,
           decimal.Overflow, decimal.Rounded, decimal.Subnormal, decimal.Underflow]
SYSTEM_TRAPS = [decimal.InvalidOperation, decimal.DivisionByZero, decimal.Overflow]
BINARY = ["add", "subtract", "multiply", "divide", "compare"]
UNARY = ["minus", "plus", "abs", "square", "apply", "text"]


class Ctx:
    """A decimal context as both sides spell it."""

    def __init__(self, prec, rounding, emax, emin, clamp, traps):
        self.prec, self.rounding, self.emax, self.emin = prec, rounding, emax, emin
        self.clamp, self.traps = clamp, traps

    @property
    def etiny(self):
        return self.emin - self.prec + 1

    def python(self):
        return decimal.Context(prec=self.prec, rounding=self.rounding, Emax=self.emax,
                               Emin=self.emin, clamp=self.clamp, traps=list(self.traps), flags=[])

    def fields(self):
        traps = ",".join(s.__name__ for s in SIGNALS if s in self.traps) or "-"
        return [str(self.prec), self.rounding, str(self.emax), str(self.emin), str(self.clamp),
                traps]


SYSTEM = Ctx(28, decimal.ROUND_HALF_EVEN, 999999, -999999, 0, SYSTEM_TRAPS)


def random_context(rng):
    prec = rng.choice([rng.randint(1, 9), rng.randint(1, 50), rng.randint(1, 50),
                       rng.randint(51, 120), 28, 38, 39])
    emax = rng.choice([rng.randint(0, 9), rng.randint(0, 99), 999, 999999,
                       rng.randint(0, 10 ** 6), 10 ** 9, 999999999999999999])
    emin = rng.choice([-emax, -emax, 1 - emax, -rng.randint(0, 99), -rng.randint(0, 10 ** 6),
                       -999999999999999999])
    emin = min(emin, 0)
    traps = []
    if rng.random() < 0.25:
        traps = [s for s in SIGNALS if rng.random() < 0.3]
    return Ctx(prec, rng.choice(ROUNDINGS), emax, emin, rng.randint(0, 1), traps)


def digits(rng, n):
    """n random digits, now and then of a shape that rounds on an edge."""
    shape = rng.random()
    if shape < 0.08:
        return "9" * n
    if shape < 0.14:
        return "1" + "0" * (n - 1)
    if shape < 0.22 and n > 1:
        body = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, n - 1)))
        return (body + "5" + "0" * n)[:n] if body[0] != "0" else "5" + "0" * (n - 1)
    if shape < 0.28 and n > 2:
        return "".join(rng.choice("0123456789") for _ in range(n - 1)) + rng.choice("0459")
    first = rng.choice("123456789")
    return first + "".join(rng.choice("0123456789") for _ in range(n - 1))


def coefficient_length(rng, ctx):
    return max(1, rng.choice([rng.randint(1, 4), rng.randint(1, ctx.prec),
                              ctx.prec, ctx.prec + 1, ctx.prec + rng.randint(2, 5),
                              rng.randint(1, 40), rng.randint(1, 300) if rng.random() < 0.1 else 3]))


def exponent_for(rng, ctx, n):
    """An exponent for a coefficient of n digits, often near a limit of ctx."""
    top = ctx.emax - n + 1
    choice = rng.random()
    if choice < 0.3:
        e = rng.randint(-30, 30)
    elif choice < 0.45:
        e = top + rng.randint(-3, 3)
    elif choice < 0.6:
        e = ctx.emin - n + 1 + rng.randint(-3, 3)
    elif choice < 0.75:
        e = ctx.etiny + rng.randint(-4, 3)
    elif choice < 0.85:
        e = rng.randint(ctx.etiny - 40, ctx.emax + 40)
    else:
        e = rng.choice([ctx.emax * 2 + rng.randint(0, 9), ctx.etiny * 2 - rng.randint(0, 9),
                        -n - rng.randint(0, 5)])
    # Keep within what any implementation holds, so that both sides read the operand.
    return max(min(e, 999999999999999999 - n), -999999999999999999)


def text_of(sign, coeff, exp, rng):
    """A numeric string for sign, coefficient digits and exponent, in one of several forms."""
    s = "-" if sign else ("+" if rng.random() < 0.03 else "")
    form = rng.random()
    if form < 0.5 or not coeff:
        return f"{s}{coeff}E{exp:+d}" if rng.random() < 0.8 else f"{s}{coeff}e{exp}"
    if exp < 0 and -exp <= len(coeff) + 8:
        places = -exp
        padded = coeff.rjust(places + 1, "0")
        return f"{s}{padded[:-places]}.{padded[-places:]}"
    if 0 <= exp <= 6:
        return f"{s}{coeff}{'0' * exp}" if rng.random() < 0.5 else f"{s}{coeff}E+{exp}"
    return f"{s}{coeff}E{exp:+d}"


def special(rng, ctx):
    sign = "-" if rng.random() < 0.5 else ""
    kind = rng.random()
    if kind < 0.3:
        return sign + rng.choice(["Infinity", "Inf", "inf", "INFINITY"])
    payload = ""
    if rng.random() < 0.5:
        payload = str(rng.randint(0, 10 ** rng.randint(1, min(ctx.prec + 2, 60))))
    return sign + rng.choice(["NaN", "nan", "sNaN", "snan"]) + payload


def operand(rng, ctx):
    kind = rng.random()
    if kind < 0.06:
        return special(rng, ctx)
    if kind < 0.16:
        e = exponent_for(rng, ctx, 1)
        return text_of(rng.random() < 0.4, "0" * rng.randint(1, 3), e, rng)
    n = coefficient_length(rng, ctx)
    return text_of(rng.random() < 0.4, digits(rng, n), exponent_for(rng, ctx, n), rng)


def split_text(text):
    d = decimal.Decimal(text)
    return d


def related(rng, ctx, a):
    """A second operand that meets the first: cancelling, tying, far below it or equal."""
    try:
        d = decimal.Decimal(a)
    except decimal.InvalidOperation:
        return operand(rng, ctx)
    if not d.is_finite() or d.is_zero():
        return operand(rng, ctx)
    sign, coeff, exp = d.as_tuple()
    c = "".join(map(str, coeff))
    choice = rng.random()
    if choice < 0.3:
        # Nearly the same magnitude: cancellation in a difference, tiny quotients.
        delta = rng.randint(-3, 3)
        v = max(int(c) + delta, 0)
        return text_of(bool(sign) != (rng.random() < 0.5), str(v), exp, rng)
    if choice < 0.5:
        # A five in the first place that rounding drops.
        shift = len(c) + rng.randint(0, ctx.prec + 2) - ctx.prec
        return text_of(rng.random() < 0.5, "5", exp - max(shift, 1), rng)
    if choice < 0.7:
        return text_of(rng.random() < 0.5, digits(rng, rng.randint(1, 5)),
                       exp - ctx.prec - rng.randint(1, 200), rng)
    if choice < 0.8:
        return a
    return operand(rng, ctx)


def square_operand(rng, ctx):
    """A number whose square sits on a tie of precision + 3 digits, or near Etiny or Emax."""
    p = ctx.prec
    choice = rng.random()
    if choice < 0.5:
        target = int(digits(rng, p) + "5" + "0" * rng.randint(2, 3))
        m = 2 * rng.randint(1, 6)
        x = math.isqrt(target * 10 ** m) + rng.randint(0, 1)
    else:
        x = int(digits(rng, rng.randint(1, min(p + 3, 60))))
    n = len(str(x))
    if choice < 0.5:
        e = rng.randint(-20, 20)
    elif choice < 0.75:
        # Around the bottom: the square's adjusted exponent near Emin, or its last digit near
        # Etiny − 3.
        e = (ctx.emin - 2 * n + 2) // 2 + rng.randint(-p - 3, 3)
    elif choice < 0.9:
        e = (ctx.emax - 2 * n + 2) // 2 + rng.randint(-3, 3)
    else:
        # Far outside the exponent range: the square lies far below the smallest subnormal
        # (or far above the largest number), where only the rounding mode decides the result.
        e = rng.choice([ctx.etiny - rng.randint(p + 4, 10 ** 6), ctx.emax + rng.randint(1, 10 ** 6)])
    e = max(min(e, 999999999999999999 - n), -999999999999999999)
    return text_of(rng.random() < 0.5, str(x), e, rng)


def beyond_text(rng):
    """Texts for apply: exponents past what any decimal holds, and near misses."""
    sign = "-" if rng.random() < 0.5 else ""
    coeff = digits(rng, rng.randint(1, 4))
    big = rng.choice([999999999999999999, 1000000000000000000, 1999999999999999997,
                      1999999999999999998, 10 ** rng.randint(18, 25)])
    exp = rng.choice([big - rng.randint(0, 4), -big + rng.randint(-4, 4)])
    point = rng.randint(0, len(coeff))
    body = coeff[:point] + ("." + coeff[point:] if point < len(coeff) else "")
    return f"{sign}{body or '0'}E{exp:+d}"


def bad_text(rng):
    return rng.choice(["", "1..2", " 1", "1 ", "1e", "e5", "--1", "+", ".", "1e+", "0x10",
                       "Infinit", "NaN1.5", "sNaN-1", "1,5", "Inf1", "NaN+1", "1e1.5", ".e1",
                       "1" + rng.choice("xX_ ") + "2"])


def python_dec(case):
    ctx_obj, op, args = case
    ctx = ctx_obj.python()
    try:
        if op == "apply":
            r = ctx.create_decimal(args[0])
        elif op == "text":
            r = decimal.Decimal(args[0], ctx)
        else:
            x = [decimal.Decimal(a) for a in args]
            if op == "square":
                r = ctx.power(x[0], 2)
            elif op in ("minus", "plus", "abs"):
                r = getattr(ctx, op)(x[0])
            else:
                r = getattr(ctx, op)(x[0], x[1])
        text = str(r)
    except decimal.DecimalException:
        text = "trap"
    flags = ",".join(s.__name__ for s in SIGNALS if ctx.flags[s]) or "-"
    return f"{text}\t{flags}"


def departs_from_standard(case):
    """The classes of case where Python's decimal itself departs from the standard.

    - Python's power finds the square of zero or of a power of ten exactly and returns it
      without applying clamp = 1 (1 ** 2 with Emax 1 and precision 5 gives 1, not the clamped
      1.0000). The standard rounds and clamps every result of power like any other result.
    - Python's Decimal constructor strips blanks and drops underscores between digits; neither
      is part of the standard's numeric string.
    - Python's power gives zero for a square below half a unit at Etiny − 3 in the modes that
      round away from zero (up, ceiling, 05up), unless the operand lies so far down that it
      takes another route (then it gives the smallest subnormal). A nonzero value rounded away
      from zero is never zero: the standard's answer is the smallest subnormal throughout.
    """
    ctx, op, args = case
    if op == "text":
        return args[0] != args[0].strip() or "_" in args[0]
    if op != "square":
        return False
    try:
        x = decimal.Decimal(args[0])
    except decimal.InvalidOperation:
        return False
    if not x.is_finite():
        return False
    if (ctx.rounding in (decimal.ROUND_UP, decimal.ROUND_CEILING, decimal.ROUND_05UP)
            and not x.is_zero()):
        t = x.as_tuple()
        square = int("".join(map(str, t.digits))) ** 2
        k = ctx.etiny - 3 - 2 * t.exponent  # below half of 10^k, in units of the operand's
        n = len(str(2 * square))
        if k > n or (k == n and 2 * square < 10 ** k):
            return True
    if not ctx.clamp:
        return False
    return x.is_zero() or x.as_tuple().digits[0] == 1 and not any(x.as_tuple().digits[1:])


def dec_cases(rng, count, system_share):
    cases = []
    for _ in range(count):
        ctx = SYSTEM if rng.random() < system_share else random_context(rng)
        op = rng.choice(BINARY + UNARY + ["square", "add", "subtract"])
        if op == "square":
            args = [square_operand(rng, ctx) if rng.random() < 0.5 else operand(rng, ctx)]
        elif op in ("apply", "text"):
            # Only the exact reading meets exponents beyond every context: apply rounds a Dec,
            # and a text must first become one.
            r = rng.random()
            args = [beyond_text(rng) if r < 0.2 and op == "text" else bad_text(rng) if r < 0.25
                    else operand(rng, ctx)]
        elif op in UNARY:
            args = [operand(rng, ctx)]
        else:
            a = operand(rng, ctx)
            b = related(rng, ctx, a) if rng.random() < 0.5 else operand(rng, ctx)
            args = [a, b] if rng.random() < 0.5 else [b, a]
        cases.append((ctx, op, args))
    return cases


def dec_line(case):
    ctx, op, args = case
    return "|".join(["D", op] + ctx.fields() + args)


# ---- Fractions -----------------------------------------------------------------------------

FRC_TEXT = re.compile(r"([+-]?)(?:(\d+)[ \t]*/[ \t]*(\d+)|(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?)")


def frc_value(text):
    """The fraction a text of the grammar stands for, or a failure text."""
    m = FRC_TEXT.fullmatch(text)
    if not m:
        return "error: not a number"
    sign, num, den, whole, frac, exp = m.groups()
    if num is not None:
        if int(den) == 0:
            return "error: division by zero"
        v = fractions.Fraction(int(num), int(den))
    else:
        whole, frac = whole or "", frac or ""
        if not whole and not frac:
            return "error: not a number"
        e = int(exp) if exp is not None else 0
        if abs(e) > 999999:
            return "error: not a number"
        v = fractions.Fraction(int(whole + frac or "0")) * fractions.Fraction(10) ** (e - len(frac))
    return -v if sign == "-" else v


def frc_text(v):
    return str(v.numerator) if v.denominator == 1 else f"{v.numerator}/{v.denominator}"


def frc_operand(rng, op):
    choice = rng.random()
    sign = rng.choice(["", "", "-", "+"])
    if choice < 0.35:
        num = digits(rng, rng.randint(1, 40))
        den = digits(rng, rng.randint(1, 40)) if rng.random() < 0.95 else "0"
        blank = rng.choice(["", "", " ", "\t", "  "])
        return f"{sign}{num}{blank}/{rng.choice(['', blank])}{den}"
    if choice < 0.7:
        whole = digits(rng, rng.randint(1, 30)) if rng.random() < 0.9 else ""
        frac = digits(rng, rng.randint(0, 30))
        text = sign + whole + ("." + frac if frac or rng.random() < 0.3 else "")
        if rng.random() < 0.5:
            e = rng.choice([rng.randint(-40, 40), rng.randint(-330, 310), 1000000, -1000000,
                            rng.randint(-400, 400), 10 ** rng.randint(7, 30)])
            if op == "double" and rng.random() < 0.05:
                # The edges of the exponent range: only the conversion to double is cheap there.
                e = rng.choice([999999, -999999])
            text += rng.choice("eE") + (f"{e:+d}" if rng.random() < 0.5 else str(e))
        return text
    if choice < 0.75:
        return rng.choice(["", "1/", "/2", "1/-2", "-1 /2x", "1e", "1.2.3", "inf", "NaN", " 1",
                           "1 ", "1/2/3", ".", "e5", "1 2", "1/2e3", "0x1", "1_0"])
    if choice < 0.85:
        return sign + rng.choice(["0", "0/5", "0.000", "0e9"])
    # Magnitudes near the ends of the double range.
    mant = digits(rng, rng.randint(1, 25))
    return f"{sign}{mant[0]}.{mant[1:] or '0'}e{rng.choice([308, 307, 309, -308, -323, -324, -325, -330, -400, 400])}"


def python_frc(case):
    op, args = case
    vals = [frc_value(a) for a in args]
    for v in vals:
        if isinstance(v, str):
            return v
    a = vals[0]
    if op == "text":
        return frc_text(a)
    if op == "double":
        try:
            return float(a).hex()
        except OverflowError:
            return "error: range"
    if op == "minus":
        return frc_text(-a)
    if op == "square":
        return frc_text(a * a)
    if op == "abs":
        return frc_text(abs(a))
    b = vals[1]
    if op == "divide":
        if b == 0:
            return "error: division by zero"
        return frc_text(a / b)
    return frc_text({"add": a + b, "subtract": a - b, "multiply": a * b}[op])


def frc_cases(rng, count):
    cases = []
    for _ in range(count):
        op = rng.choice(["add", "subtract", "multiply", "divide", "minus", "square", "abs",
                         "text", "double", "double"])
        n = 2 if op in ("add", "subtract", "multiply", "divide") else 1
        cases.append((op, [frc_operand(rng, op) for _ in range(n)]))
    return cases


def rational_root(rng):
    """A fraction of up to 40 digits over up to 40, or now and then a small or whole one."""
    sign = rng.choice([1, -1])
    if rng.random() < 0.2:
        return fractions.Fraction(sign * rng.randint(0, 12), rng.randint(1, 12))
    num = int(digits(rng, rng.randint(1, 40)))
    den = int(digits(rng, rng.randint(1, 40))) or 1
    return fractions.Fraction(sign * num, den)


def roots_cases(rng, count):
    """Equations a·(x − p)(x − q) from chosen rational roots p > q: D is the square of a
    fraction, so √D and the roots must come back exactly, x1 = p when a > 0, q when a < 0."""
    cases = []
    for _ in range(count):
        p, q = rational_root(rng), rational_root(rng)
        while p == q:
            q = rational_root(rng)
        p, q = max(p, q), min(p, q)
        a = rational_root(rng) or fractions.Fraction(1)
        b, c = -a * (p + q), a * p * q
        first, second = (p, q) if a > 0 else (q, p)
        expected = ";".join(frc_text(v) for v in (abs(a) * (p - q), first, second))
        cases.append(("|".join(["R", frc_text(a), frc_text(b), frc_text(c)]), expected))
    return cases


def frc_line(case):
    op, args = case
    return "|".join(["F", op] + args)


def hex_to_c(text):
    """float.hex() and the driver's %a agree on value but not on trailing zeros."""
    if text.startswith("error"):
        return text
    return float.fromhex(text).hex()


# ---- Solves --------------------------------------------------------------------------------
#
# Every solve is held to what the solver promises of it, against values computed here from the
# coefficients as read: exactly in fractions, at 250 digits in decimal.
#
# - D is b² − 4ac computed exactly and, in decimals, rounded once to 28 digits half even: the
#   same text as Python's subtraction of the exact terms in the calculator's context, so its
#   sign is always the exact sign. In fractions it is exact.
# - √D is exact in fractions where D is the square of a fraction. Otherwise it comes through a
#   double, scaled by an even power of ten into the double's range wherever D lies: D (as
#   computed) to the nearest double, its square root rounded and written as its shortest text,
#   so within 2.5·2⁻⁵³ of the square root of D as computed. A fraction D that is not a square
#   and that a double cannot hold fails with too_large_for_double, and only such a D.
# - The roots. With ε = 2.5·2⁻⁵³ + 2.5·10⁻²⁸ (√D against the exact discriminant) and 5·10⁻²⁸
#   for each 28-digit rounding: a numerator −b ± √D whose two terms have one sign keeps ε, and
#   its root adds the roundings of −b, of the numerator, of 2a and of the quotient: ε + 2·10⁻²⁷.
#   A numerator whose terms cancel, n with r = |b| ÷ |n|, carries ε·(r + 1) and the rounding of
#   −b times r. The solver keeps it while r ≤ 2¹⁶ and otherwise takes that root from the other,
#   c ÷ (a·x_other), two roundings more: ε + 3·10⁻²⁷. Which way a root went is worked out here
#   from the driver's √D as the solver works it out, and each root is held to the bound of its
#   way and to the promised 1.82·10⁻¹¹ of every root. With c = 0 the cancelling root is 0
#   exactly; with D = 0 the one root −b ÷ 2a is three roundings from the truth. In fractions
#   everything but √D is exact, so with an exact √D every root is exact.

HP = decimal.Context(prec=250, Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN)
EXACT = decimal.Context(prec=decimal.MAX_PREC, Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN)
CTX28 = SYSTEM.python()
with decimal.localcontext(HP):
    UNIT = decimal.Decimal(2) ** -53
    SQRT_BOUND = decimal.Decimal("2.5") * UNIT + decimal.Decimal("1e-30")
    EPSILON = decimal.Decimal("2.5") * UNIT + decimal.Decimal("2.5e-28")
    ROUNDING = decimal.Decimal("5e-28")
    TIGHT = EPSILON + 6 * ROUNDING + decimal.Decimal("1e-30")
    DOUBLE_ROOT = 3 * ROUNDING + decimal.Decimal("1e-40")
    GENERAL = decimal.Decimal("1.82e-11")
    # Halfway between the largest double and 2¹⁰²⁴: a fraction from here up is no double.
    DOUBLE_EDGE = 2 ** 1024 - 2 ** 970
    THRESHOLD = 2 ** 16
    # Every root keeps this many significant digits; a textbook root whose error takes less than
    # KEEP_SHARE of that room must have been kept, the estimate's margin being 1 %.
    PROMISED_DIGITS = 15
    KEEP_SHARE = decimal.Decimal("0.97")
    # The promise follows from the derivation: the bound of a kept numerator at r = 2¹⁶.
    assert (THRESHOLD + 1) * EPSILON + 4 * ROUNDING < GENERAL


# Where |b| ÷ |n| of a cancelling numerator lies around the threshold 2¹⁶ and the former 2²⁶.
RATIO_CLASSES = [(decimal.Decimal(edge), name) for edge, name in [
    (0.99 * 2 ** 16, "below 0.99·2^16"), (2 ** 16, "0.99·2^16 to 2^16"),
    (1.01 * 2 ** 16, "2^16 to 1.01·2^16"), (0.99 * 2 ** 26, "1.01·2^16 to 0.99·2^26"),
    (2 ** 26, "0.99·2^26 to 2^26"), (1.01 * 2 ** 26, "2^26 to 1.01·2^26")]]


def ratio_class(r):
    if r is None:
        return "n = 0"
    return next((name for edge, name in RATIO_CLASSES if r <= edge), "above 1.01·2^26")


def side_order(side):
    """The order in which a family's counts are printed: D first, then |b|/|n| upwards."""
    names = [name for _, name in RATIO_CLASSES] + ["above 1.01·2^26", "n = 0"]
    return next((i + 1 for i, name in enumerate(names) if f"|b|/|n| {name}," in side), 0), side


def digit_share(value, true, digits, below=False):
    """How much of the room for `digits` right significant digits a value's error takes: at most
    1 where |value − true| ≤ ½·10^(e − digits + 1), 10^e ≤ |true| < 10^(e + 1). With `below`,
    e is taken as a root a hair below `true` has it, one less where `true` is a power of ten."""
    with decimal.localcontext(HP):
        t = true if isinstance(true, decimal.Decimal) else as_decimal(true)
        v = value if isinstance(value, decimal.Decimal) else as_decimal(value)
        if t == 0:
            return decimal.Decimal(0) if v == 0 else decimal.Decimal("Infinity")
        e = (t * (1 - decimal.Decimal("1e-12")) if below else t).adjusted()
        return abs(v - t) / (decimal.Decimal(5) * decimal.Decimal(10) ** (e - digits))


def digits_right(value, true):
    """The most significant digits of `true` that `value` has right, up to 40."""
    n = 0
    while n < 40 and digit_share(value, true, n + 1) <= 1:
        n += 1
    return n


def cancelling_bound(r):
    """The bound of a root whose numerator cancels with |b| ÷ |n| = r, kept as the textbook's."""
    with decimal.localcontext(HP):
        return ((EPSILON + ROUNDING) * (r + 1) + 4 * ROUNDING) * decimal.Decimal("1.000000001")


def exact_value(kind, text):
    if kind == "frc":
        return frc_value(text)
    return fractions.Fraction(decimal.Decimal(text))


def as_decimal(f):
    return HP.divide(decimal.Decimal(f.numerator), decimal.Decimal(f.denominator))


def square_root_of(f):
    """The square root of a fraction when it is the square of one, else None."""
    if f < 0:
        return None
    n, d = math.isqrt(f.numerator), math.isqrt(f.denominator)
    return fractions.Fraction(n, d) if n * n == f.numerator and d * d == f.denominator else None


def true_roots(a, b, c, d):
    """x1 = (−b + √D) ÷ 2a and x2 = (−b − √D) ÷ 2a of exact coefficients, to 250 digits, the
    cancelling one from the other so that no digit is lost here."""
    with decimal.localcontext(HP):
        root = as_decimal(d).sqrt()
        av, bv, cv = as_decimal(a), as_decimal(b), as_decimal(c)
        if b == 0:
            return root / (2 * av), -root / (2 * av)
        q = -(bv + root) / 2 if b > 0 else (-bv + root) / 2
        return (cv / q, q / av) if b > 0 else (q / av, cv / q)


def relative_error(got, true):
    with decimal.localcontext(HP):
        return abs((got - true) / true)


def error_of(value, true):
    """The relative error of an exact value against an exact one: 0 only when they are equal,
    infinite when the true value is 0 and the other is not."""
    if value == true:
        return decimal.Decimal(0)
    if true == 0:
        return decimal.Decimal("Infinity")
    return max(relative_error(as_decimal(value), as_decimal(true)), decimal.Decimal("1e-249"))


def error_text(err):
    return "0" if err == 0 else f"{err:.3E}"


class SolveStats:
    """What one family of solves met: lines, roots, roots beyond their bound, the largest
    relative error per way of computing a root (and √D), and which side of the threshold the
    cancelling numerators fell."""

    def __init__(self):
        self.lines = self.roots = self.beyond = self.failed = 0
        self.worst = {}
        self.share = {}
        self.sides = Counter()
        self.least_digits = 40
        self.wrong_kind = 0

    def note(self, way, err, bound=None):
        """Notes an error, and how much of its bound it used where the bound is not 0."""
        self.worst[way] = max(self.worst.get(way, err), err)
        if bound:
            self.share[way] = max(self.share.get(way, 0), err / bound)

    def largest_root_error(self):
        return max((e for w, e in self.worst.items() if w != "√D"), default=decimal.Decimal(0))


def check_solve(kind, a, b, c, got, stats):
    """Holds one driver answer to the promises above; returns the problems found."""
    problems = []
    A, B, C = (exact_value(kind, t) for t in (a, b, c))
    D = B * B - 4 * A * C
    fields = got.split(";")
    exact_sqrt = square_root_of(D) if kind == "frc" else None
    at_edge = kind == "frc" and abs(D - DOUBLE_EDGE) <= 2 ** 971
    if kind == "frc" and D > 0 and exact_sqrt is None:
        try:
            float(D)
        except OverflowError:
            stats.sides["D too large for a double"] += 1
            if at_edge:
                stats.sides["D at the double's edge, too large"] += 1
            if got != "error: too_large_for_double":
                problems.append("D is no square and beyond a double: expected "
                                f"too_large_for_double, got {got}")
            return problems
    if exact_sqrt is not None and D > 2 ** 1024:
        stats.sides["D an exact square beyond a double"] += 1
    if fields[0].startswith("error"):
        return [f"unexpected failure {got}"]
    if kind == "dec" and not all(decimal.Decimal(f).is_finite() for f in fields if f != "None"):
        return [f"a result that is not finite: {got}"]
    stats.sides["D < 0" if D < 0 else "D = 0" if D == 0 else "D > 0"] += 1
    if at_edge:
        stats.sides["D at the double's edge, solved"] += 1

    # D: its text, and above all its sign.
    if kind == "dec":
        bd, ad, cd = (decimal.Decimal(t) for t in (b, a, c))
        expected_d = CTX28.subtract(EXACT.multiply(bd, bd),
                                    EXACT.multiply(EXACT.multiply(decimal.Decimal(4), ad), cd))
        got_d = decimal.Decimal(fields[0])
        if (got_d > 0) - (got_d < 0) != (D > 0) - (D < 0):
            problems.append(f"D = {fields[0]} has the wrong sign")
        elif fields[0] != str(expected_d):
            problems.append(f"D = {fields[0]}, not {expected_d} (b² − 4ac rounded once)")
        d_as_computed = fractions.Fraction(got_d)
    else:
        if fields[0] != frc_text(D):
            problems.append(f"D = {fields[0]}, not {frc_text(D)}")
        d_as_computed = D

    if D < 0:
        if fields[1:] != ["None"]:
            problems.append(f"D < 0 gave {';'.join(fields[1:])}")
        return problems
    if len(fields) != (3 if D == 0 else 4):
        return problems + [f"{len(fields) - 2} roots for D = {fields[0]}"]
    sqrt_got = exact_value(kind, fields[1])
    if D == 0:
        true = -B / (2 * A)
        err = error_of(exact_value(kind, fields[2]), true)
        stats.roots += 1
        stats.note("double root", err, DOUBLE_ROOT if kind == "dec" else None)
        if sqrt_got != 0 or err > (0 if kind == "frc" else DOUBLE_ROOT):
            stats.beyond += 1
            problems.append(f"the one root {fields[2]} is {err:.3E} from {as_decimal(true):.30E}")
        return problems

    # √D against the square root of D as computed.
    if exact_sqrt is not None:
        if fields[1] != frc_text(exact_sqrt):
            problems.append(f"√D = {fields[1]}, not the exact {frc_text(exact_sqrt)}")
    else:
        with decimal.localcontext(HP):
            true_sqrt = as_decimal(d_as_computed).sqrt()
            sqrt_err = relative_error(as_decimal(sqrt_got), true_sqrt)
        stats.note("√D", sqrt_err, SQRT_BOUND)
        if sqrt_err > SQRT_BOUND:
            problems.append(f"√D = {fields[1]} is {sqrt_err:.3E} from {true_sqrt:.25E}")

    # Which numerator can cancel, which way the solver took its root, and which way it should
    # have: beyond |b| ÷ |n| = 2¹⁶ always from the other root, and below wherever the textbook
    # root, worked out here from the driver's √D as the solver works it out, has fewer than 15
    # digits right. A textbook root with its 15 digits (and a little to spare) must be kept.
    cancelling = 0 if B > 0 else 1 if B < 0 else None
    ratio = None
    way_taken = None
    trues = true_roots(A, B, C, D)
    if cancelling is not None and C != 0 and exact_sqrt is None:
        other = exact_value(kind, fields[2 + (1 - cancelling)])
        got_text = fields[2 + cancelling]
        if kind == "dec":
            minus_b = CTX28.minus(decimal.Decimal(b))
            sq = decimal.Decimal(fields[1])
            n = CTX28.add(minus_b, sq) if cancelling == 0 else CTX28.subtract(minus_b, sq)
            textbook = CTX28.divide(n, CTX28.multiply(decimal.Decimal(2), decimal.Decimal(a)))
            vieta = CTX28.divide(decimal.Decimal(c), CTX28.multiply(decimal.Decimal(a),
                                                                    decimal.Decimal(
                                                                        fields[3 - cancelling])))
            textbook_value = fractions.Fraction(textbook) if n != 0 else None
            kept = n != 0 and got_text == str(textbook)
            taken = got_text == str(vieta)
            above = n.is_zero() or CTX28.compare(
                CTX28.divide(CTX28.abs(decimal.Decimal(b)), decimal.Decimal(THRESHOLD)),
                CTX28.abs(n)) > 0
            if not n.is_zero():
                ratio = HP.divide(CTX28.abs(decimal.Decimal(b)), CTX28.abs(n))
        else:
            n = -B + sqrt_got if cancelling == 0 else -B - sqrt_got
            textbook_value = n / (2 * A) if n != 0 else None
            value = exact_value(kind, got_text)
            kept = n != 0 and value == textbook_value
            taken = other != 0 and value == C / (A * other)
            above = n == 0 or abs(n) * THRESHOLD < abs(B)
            if n != 0:
                ratio = as_decimal(abs(B) / abs(n))
        share = None if textbook_value is None else \
            digit_share(textbook_value, trues[cancelling], PROMISED_DIGITS)
        # Just above a power of ten the solver cannot tell the root from one just below it,
        # whose unit in the 15th digit is ten times smaller: it must keep the textbook root only
        # where that one would have its 15 digits too.
        keep_share = None if textbook_value is None else \
            digit_share(textbook_value, trues[cancelling], PROMISED_DIGITS, below=True)
        if kept:
            way_taken = "kept"
        elif taken:
            way_taken = "taken"
        else:
            problems.append(f"x{cancelling + 1} = {got_text} is neither the textbook root nor "
                            "the one taken from the other")
        if way_taken == "kept" and (above or share > 1):
            problems.append(f"x{cancelling + 1} = {got_text} kept, though "
                            + ("|b|/|n| > 2^16" if above else
                               f"it has fewer than {PROMISED_DIGITS} digits right"))
        if way_taken == "taken" and not above and max(share, keep_share) < KEEP_SHARE:
            problems.append(f"x{cancelling + 1} = {got_text} taken from the other root, though the "
                            f"textbook's {textbook_value} has its {PROMISED_DIGITS} digits")
        reason = ("|b|/|n| > 2^16" if above else
                  f"fewer than {PROMISED_DIGITS} digits" if share > 1 else
                  f"{PROMISED_DIGITS} digits, narrowly" if share >= KEEP_SHARE else
                  f"{PROMISED_DIGITS} digits")
        stats.sides[f"|b|/|n| {ratio_class(ratio)}, "
                    f"{'taken from the other' if way_taken == 'taken' else 'kept'}"] += 1
        stats.sides[f"textbook root with {reason}, {way_taken}"] += 1

    for i, (text, true) in enumerate(zip(fields[2:], trues)):
        stats.roots += 1
        value = exact_value(kind, text)
        if C == 0 and i == cancelling:
            stats.note("zero", error_of(value, 0))
            if value != 0:
                stats.beyond += 1
                problems.append(f"x{i + 1} = {text}, not 0")
            continue
        if exact_sqrt is not None:
            way, bound = "exact", decimal.Decimal(0)
            err = error_of(value, (-B + (exact_sqrt if i == 0 else -exact_sqrt)) / (2 * A))
        else:
            err = relative_error(as_decimal(value), true)
            if i != cancelling:
                way, bound = "one sign", TIGHT
            elif way_taken == "taken":
                way, bound = "from the other", TIGHT
            else:
                way, bound = "kept, cancelling", min(cancelling_bound(ratio), GENERAL)
            share = digit_share(value, true, PROMISED_DIGITS)
            stats.least_digits = min(stats.least_digits, digits_right(value, true))
            if share > 1:
                stats.beyond += 1
                problems.append(f"x{i + 1} = {text} has fewer than {PROMISED_DIGITS} digits of "
                                f"{true:.30E} right")
                continue
        stats.note(way, err, bound)
        if err > bound:
            stats.beyond += 1
            ratio_text = f", |b|/|n| = {ratio:.6E}" if i == cancelling and ratio is not None else ""
            problems.append(f"x{i + 1} = {text} ({way}{ratio_text}) is {err:.3E} from "
                            f"{true:.30E}, beyond {bound:.3E}")
    return problems


def nonzero_digits(rng, n):
    body = digits(rng, n)
    while int(body) == 0:
        body = digits(rng, n)
    return body


def coefficient_text(rng, kind, n, exp, negative=None):
    """A nonzero coefficient of n digits times 10^exp as typed in the kind, now and then a
    fraction p/q in fractions."""
    negative = rng.random() < 0.5 if negative is None else negative
    body = nonzero_digits(rng, n)
    if kind == "frc" and rng.random() < 0.25:
        # About as large, over a denominator of its own.
        den = int(nonzero_digits(rng, rng.randint(1, 12)))
        num = int(body) * den + rng.randint(0, den - 1)
        blank = rng.choice(["", " "])
        return (f"{'-' if negative else ''}{num * 10 ** max(exp, 0)}{blank}/{blank}"
                f"{den * 10 ** max(-exp, 0)}")
    return text_of(negative, body, exp, rng)


def scaled_text(rng, kind, log10):
    """A coefficient near 10^log10 as a user might type it in the kind."""
    sign = "-" if rng.random() < 0.5 else ""
    n = rng.randint(1, 12)
    exp = log10 - n + 1
    body = nonzero_digits(rng, n)
    if kind == "frc" and rng.random() < 0.3:
        # A fraction near body × 10^exp with a denominator of its own.
        den = rng.randint(1, 999)
        num = int(body) * 10 ** max(exp, 0) * den + rng.randint(0, den - 1)
        return f"{sign}{num}/{den * 10 ** max(-exp, 0)}"
    if exp == 0 or (exp > 0 and rng.random() < 0.5):
        return sign + body + "0" * exp
    return f"{sign}{body}{rng.choice('eE')}{exp:+d}"


def cancellation_cases(rng, count):
    """Equations whose |b| is far above |a| and |c| (b up to 10^26), in both kinds: one root
    is the difference of two nearly equal numbers in the textbook formula."""
    cases = []
    for _ in range(count):
        kind = rng.choice(["dec", "frc"])
        lb = rng.randint(1, 26)
        a = scaled_text(rng, kind, rng.randint(lb - 30, lb - 2))
        b = scaled_text(rng, kind, lb)
        c = scaled_text(rng, kind, rng.randint(lb - 30, lb - 2))
        cases.append((kind, a, b, c))
    return cases


ZERO_TEXTS = {"dec": ["0", "-0", "0.0", "0E+3", "0e-5", "-0.000", "+0", "0E-30"],
              "frc": ["0", "-0", "0/7", "0.00", "0e9", "-0/3", "+0.0e-4"]}


def zero_c_cases(rng, count):
    """x(ax + b) = 0 with b of 1 to 40 digits, integers and decimals of both signs: √D = |b| is
    rarely a double, and the root −b + √D would miss 0 by the difference."""
    cases = []
    for _ in range(count):
        kind = rng.choice(["dec", "frc"])
        a = coefficient_text(rng, kind, rng.randint(1, 28), rng.choice([0, rng.randint(-30, 30)]))
        n = rng.randint(1, 40)
        b = coefficient_text(rng, kind, n, rng.choice([0, 0, rng.randint(-n - 5, 10),
                                                       rng.randint(-300, 300)]))
        cases.append((kind, a, b, rng.choice(ZERO_TEXTS[kind])))
    return cases


def squares_cases(rng, count):
    """(p·x − q)² of p and q up to 14 digits, so a and c up to 28 digits and b up to 29, and its
    near neighbours: one unit more or less in b, c or a. b² and 4ac then agree in most of their
    digits, and D is their small difference, or 0."""
    cases = []
    for _ in range(count):
        kind = rng.choice(["dec", "frc"])
        p = int(nonzero_digits(rng, rng.randint(1, 14))) * rng.choice([1, -1])
        q = int(nonzero_digits(rng, rng.randint(1, 14))) * rng.choice([1, -1])
        ep, eq = (0, 0) if rng.random() < 0.5 else (rng.randint(-12, 12), rng.randint(-12, 12))
        terms = [[p * p, 2 * ep], [-2 * p * q, ep + eq], [q * q, 2 * eq]]
        nudge = rng.random()
        if nudge >= 0.4:
            which = 1 if nudge < 0.7 else 2 if nudge < 0.85 else 0
            step = rng.choice([1, 1, 2, rng.randint(1, 9), rng.randint(1, 999)])
            terms[which][0] += rng.choice([step, -step])
            if terms[0][0] == 0:
                terms[0][0] = 1
        if kind == "frc" and rng.random() < 0.3:
            # The same equation divided through by a number: coefficients with denominators.
            den = rng.randint(2, 9999)
            texts = [frc_text(fractions.Fraction(v) * fractions.Fraction(10) ** e / den)
                     .replace("/", rng.choice(["/", " / "])) for v, e in terms]
        else:
            texts = [text_of(v < 0, str(abs(v)), e, rng) for v, e in terms]
        cases.append((kind, *texts))
    return cases


def decimal_text_of(f, prec):
    """A fraction rounded to prec significant digits, as a decimal text."""
    return str(decimal.Context(prec=prec, Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN).divide(
        decimal.Decimal(f.numerator), decimal.Decimal(f.denominator)))


def threshold_cases(rng, count):
    """Equations whose cancelling numerator n has |b| ÷ |n| just below or above 2¹⁶, where the
    solver stops keeping it, or 2²⁶. With t = x_other ÷ x_cancelling, |b| ÷ |n| = |1 + t| ÷ 2:
    t = 2R − 1 (roots of one sign) or −(2R + 1) (of both) for the ratio R, and c follows from
    a, b and t."""
    cases = []
    for _ in range(count):
        kind = rng.choice(["dec", "frc"])
        bits = 16 if rng.random() < 0.7 else 26
        choice = rng.random()
        delta = fractions.Fraction(0)
        if choice < 0.9:
            delta = fractions.Fraction(rng.randint(1, 9), 10 ** rng.randint(1, 13))
            if choice < 0.45:
                delta = -delta
        ratio = 2 ** bits * (1 + delta)
        t = 2 * ratio - 1 if rng.random() < 0.5 else -(2 * ratio + 1)
        wide = rng.random() < 0.1
        ea = rng.randint(-300, 300) if wide else rng.randint(-20, 20)
        # D is about b²: in fractions it stays within a double.
        eb = rng.randint(-300, 300 if kind == "dec" else 130) if wide else rng.randint(-20, 20)
        a = coefficient_text(rng, "dec", rng.randint(1, 12), ea)
        b = coefficient_text(rng, "dec", rng.randint(1, 20), eb)
        A, B = exact_value("dec", a), exact_value("dec", b)
        C = t * B * B / (A * (1 + t) ** 2)
        if kind == "frc" and rng.random() < 0.5:
            c = frc_text(C)
        else:
            c = decimal_text_of(C, rng.randint(16, 28))
        cases.append((kind, a, b, c))
    return cases


def extreme_cases(rng, count):
    """Coefficients from 10⁻⁴⁵⁰ to 10⁴⁵⁰ whose D lies in and below the double's subnormal range
    and above its largest value; in fractions only the D below, and the D above that must fail
    or be exact squares, with D on both sides of the double's largest value."""
    cases = []
    for _ in range(count):
        kind = rng.choice(["dec", "frc"])
        choice = rng.random()
        if kind == "frc" and choice < 0.1:
            # D on either side of the largest double, and of the rounding boundary above it.
            top = 2 ** 1024
            target = rng.choice([top - 2 ** 971, top - 2 ** 970 - 1, top - 2 ** 970,
                                 top - 2 ** 970 + 1, top - 1, top, top + 1,
                                 top - 2 ** 971 - rng.randint(1, 10 ** 6)])
            b = math.isqrt(target) + rng.randint(1, 10 ** 6)
            cases.append((kind, "1", str(b), frc_text(fractions.Fraction(b * b - target, 4))))
            continue
        if kind == "frc" and choice < 0.3:
            # An exact square far beyond a double: a·(x − p)(x − q).
            p = fractions.Fraction(int(nonzero_digits(rng, rng.randint(150, 400))),
                                   rng.randint(1, 10 ** 6)) * rng.choice([1, -1])
            q = fractions.Fraction(rng.randint(-10 ** 9, 10 ** 9), rng.randint(1, 99))
            a = fractions.Fraction(int(nonzero_digits(rng, rng.randint(1, 10))),
                                   rng.randint(1, 99)) * rng.choice([1, -1])
            if rng.random() < 0.3:
                q = fractions.Fraction(0)
            cases.append((kind, frc_text(a), frc_text(-a * (p + q)), frc_text(a * p * q)))
            continue
        if kind == "dec":
            scale = rng.choice([(-324, -307), (-324, -307), (-800, -325), (-2000, -800),
                                (308, 900), (900, 2000), (-300, 300)])
        else:
            scale = rng.choice([(-324, -300), (-324, -307), (-360, -325), (-1000, -360),
                                (300, 330), (330, 800)])
        s = rng.randint(*scale)
        if rng.random() < 0.5:
            la = rng.choice([-400, -200, -170, 0, 170, 200, 400]) + rng.randint(-5, 5)
        else:
            la = rng.randint(-450, 450)
        lb = s // 2 + rng.randint(-2, 2)
        lc = s - la + rng.randint(-3, 3)

        def coefficient(log10):
            n = 1 if rng.random() < 0.2 else rng.randint(1, 28)
            return coefficient_text(rng, kind, n, log10 - n + 1)

        a, b, c = coefficient(la), coefficient(lb), coefficient(lc)
        if rng.random() < 0.05:
            b = "0"
        elif rng.random() < 0.05:
            c = "0"
        cases.append((kind, a, b, c))
    return cases


def fifteen_digit_cases(rng, count):
    """Equations whose cancelling numerator n has |b| ÷ |n| from 0.5 to 1000, where the textbook
    root's digits right run from a double's 16 down past the promised 15: built as in the
    threshold family, from the ratio R and the roots' quotient t."""
    cases = []
    for _ in range(count):
        kind = rng.choice(["dec", "dec", "frc"])
        ratio = fractions.Fraction(10 ** rng.uniform(-0.3, 3)).limit_denominator(10 ** 6)
        t = 2 * ratio - 1 if rng.random() < 0.5 else -(2 * ratio + 1)
        if t == 0:
            t = fractions.Fraction(1, 3)
        ea, eb = rng.randint(-12, 12), rng.randint(-12, 12)
        a = coefficient_text(rng, "dec", rng.randint(1, 12), ea)
        b = coefficient_text(rng, "dec", rng.randint(1, 16), eb)
        A, B = exact_value("dec", a), exact_value("dec", b)
        C = t * B * B / (A * (1 + t) ** 2)
        c = frc_text(C) if kind == "frc" and rng.random() < 0.5 else \
            decimal_text_of(C, rng.randint(8, 28))
        cases.append((kind, a, b, c))
    return cases


WIDE = decimal.Context(prec=28, Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN)


def far_cases(rng, count):
    """Decimal coefficients far out in the range, from 10^±400000 to 10^±999990, whose roots are
    of ordinary size (all three of about one size), now and then with b or c 0, and a few in
    fractions, which read exponents up to ±999,999."""
    cases = []
    for _ in range(count):
        kind = "frc" if rng.random() < 0.05 else "dec"
        # A fraction's D beyond a double fails, as it must: in fractions only the small ones.
        if kind == "dec":
            scale = rng.randint(400000, 999990) * rng.choice([1, -1])
        else:
            scale = -rng.randint(400000, 500000)
        if rng.random() < 0.1:
            # A perfect square k(px + q)², D = 0, and its neighbour one unit away in c.
            p, q = rng.randint(1, 10 ** 6), rng.randint(-10 ** 6, 10 ** 6) or 1
            k = rng.choice([1, -1, 3, -7])
            c_units = k * q * q + rng.choice([0, 0, 1, -1])
            e = f"E{scale:+d}"
            cases.append((kind, f"{k * p * p}{e}", f"{2 * k * p * q}{e}", f"{c_units}{e}"))
            continue

        def coefficient():
            n = rng.randint(1, 28 if kind == "dec" else 8)
            return coefficient_text(rng, "dec", n, scale + rng.randint(-3, 3) - n + 1)

        a, b, c = coefficient(), coefficient(), coefficient()
        if rng.random() < 0.05:
            b = "0"
        elif rng.random() < 0.05:
            c = "0"
        cases.append((kind, a, b, c))
    return cases


def check_far_solve(kind, a, b, c, got, stats):
    """The promises far out in the range, worked out in decimal alone: the exact D's sign and
    its text rounded once to 28 digits, √D within its bound, and every root with its 15 digits;
    fractions' outputs are read as decimals of 250 digits."""
    problems = []
    with decimal.localcontext(EXACT):
        A, B, C = (decimal.Decimal(t) for t in (a, b, c))
        D = B * B - 4 * A * C
    fields = got.split(";")
    if fields[0].startswith("error"):
        return [f"unexpected failure {got}"]
    d_sign = (D > 0) - (D < 0)
    stats.sides["D < 0" if d_sign < 0 else "D = 0" if d_sign == 0 else "D > 0"] += 1

    def read(text):
        if kind == "dec":
            return decimal.Decimal(text)
        num, _, den = text.partition("/")
        return HP.divide(decimal.Decimal(num), decimal.Decimal(den or "1"))

    got_d = read(fields[0])
    if (got_d > 0) - (got_d < 0) != d_sign:
        problems.append(f"D = {fields[0]} has the wrong sign")
    if kind == "dec" and fields[0] != str(WIDE.plus(D)):
        problems.append(f"D = {fields[0]}, not {WIDE.plus(D)} (b² − 4ac rounded once)")
    expected = 0 if d_sign < 0 else 1 if d_sign == 0 else 2
    if len(fields) - 2 != expected:
        stats.wrong_kind += 1
        return problems + [f"{len(fields) - 2} roots where D has the sign {d_sign}"]
    if d_sign <= 0:
        return problems
    with decimal.localcontext(HP):
        sqrt_err = relative_error(read(fields[1]), HP.sqrt(got_d))
        root = HP.sqrt(D)
        if B == 0:
            trues = (root / (2 * A), -root / (2 * A))
        else:
            q = -(B + root) / 2 if B > 0 else (-B + root) / 2
            trues = (C / q, q / A) if B > 0 else (q / A, C / q)
    stats.note("√D", sqrt_err, SQRT_BOUND)
    if sqrt_err > SQRT_BOUND:
        problems.append(f"√D = {fields[1]} is {sqrt_err:.3E} from the square root of D")
    for i, (text, true) in enumerate(zip(fields[2:], trues)):
        stats.roots += 1
        value = read(text)
        if true == 0:
            if value != 0:
                stats.beyond += 1
                problems.append(f"x{i + 1} = {text}, not 0")
            continue
        stats.note("far out", relative_error(value, true))
        stats.least_digits = min(stats.least_digits, digits_right(value, true))
        if digit_share(value, true, PROMISED_DIGITS) > 1:
            stats.beyond += 1
            problems.append(f"x{i + 1} = {text} has fewer than {PROMISED_DIGITS} digits of "
                            f"{true:.30E} right")
    return problems


def lopsided_cases(rng, count):
    """a at the top or the bottom of the range with b and c of ordinary size, c now and then 0:
    one root of ordinary size and one near or below the range's smallest normal number (or near
    its top), which the scale chosen for D must not push out of the range with a."""
    cases = []
    for _ in range(count):
        top = rng.random() < 0.5
        exponent = rng.randint(999970, 999999) if top else -rng.randint(999950, 999999)
        n = rng.randint(1, 28)
        digits = nonzero_digits(rng, n)
        a = text_of(rng.random() < 0.5, digits, exponent - n + 1 if top else exponent, rng)
        b = coefficient_text(rng, "dec", rng.randint(1, 28), rng.randint(-20, 5))
        c = "0" if rng.random() < 0.3 else coefficient_text(rng, "dec", rng.randint(1, 28),
                                                           rng.randint(-20, 5))
        cases.append(("dec", a, b, c))
    return cases


def check_lopsided_solve(kind, a, b, c, got, stats):
    """As far out, but where a root lies beyond the range: above it the solve overflows; below
    the smallest normal number, with fewer than 28 digits left, it underflows unless it is
    exact."""
    with decimal.localcontext(HP):
        A, B, C = (decimal.Decimal(t) for t in (a, b, c))
        D = B * B - 4 * A * C
        trues = []
        if D >= 0:
            root = D.sqrt()
            if B == 0:
                trues = [root / (2 * A), -root / (2 * A)]
            else:
                q = -(B + root) / 2 if B > 0 else (-B + root) / 2
                trues = [C / q, q / A] if B > 0 else [q / A, C / q]
        sizes = [abs(t) for t in trues if t != 0]
        # A root within its 15 digits of the range's ends may fall either side of them.
        above = any(t >= decimal.Decimal("0.99999999999999E+1000000") for t in sizes)
        below = any(t < decimal.Decimal("1.00000000000001E-999999") for t in sizes)
        if got.startswith("error: arithmetic 2"):
            stats.sides["overflow"] += 1
            return [] if above else [f"overflow, but the roots are {trues}"]
        if got.startswith("error: arithmetic 3"):
            stats.sides["underflow"] += 1
            return [] if below else [f"underflow, but the roots are {trues}"]
        if below:
            # Below the smallest normal number a root has fewer digits to hold: exact, or with
            # its 15 right, or the solve underflows.
            stats.sides["a root below the normal range, answered"] += 1
            for text, true in zip(got.split(";")[2:], trues):
                value = decimal.Decimal(text)
                if abs(true) < decimal.Decimal("1E-999999") and value != true and \
                        digits_right(value, true) < PROMISED_DIGITS:
                    return [f"{text} is {true:.30E} to fewer than {PROMISED_DIGITS} digits: it "
                            "should underflow"]
            return []
    stats.sides["answered in range"] += 1
    return check_far_solve(kind, a, b, c, got, stats)


# What each family is for, as counted in its SolveStats.sides.
MUST_REACH = {
    "squares": ["D < 0", "D = 0", "D > 0"],
    "threshold": ["|b|/|n| 0.99·2^16 to 2^16, kept",
                  "|b|/|n| 2^16 to 1.01·2^16, taken from the other",
                  "|b|/|n| 0.99·2^26 to 2^26, taken from the other",
                  "|b|/|n| 2^26 to 1.01·2^26, taken from the other"],
    "extreme D": ["D too large for a double", "D an exact square beyond a double",
                  "D at the double's edge, too large", "D at the double's edge, solved"],
    "15 digits": [f"textbook root with {PROMISED_DIGITS} digits, kept",
                  f"textbook root with fewer than {PROMISED_DIGITS} digits, taken"],
    "far out": ["D < 0", "D = 0", "D > 0"],
    "lopsided": ["answered in range", "underflow", "a root below the normal range, answered"],
}

SOLVE_FAMILIES = [
    ("cancellation", cancellation_cases),
    ("c = 0", zero_c_cases),
    ("squares", squares_cases),
    ("threshold", threshold_cases),
    ("extreme D", extreme_cases),
    ("15 digits", fifteen_digit_cases),
    ("far out", far_cases),
    ("lopsided", lopsided_cases),
]
CHECKS = {"far out": check_far_solve, "lopsided": check_lopsided_solve}


# ---- Double text ---------------------------------------------------------------------------

def double_text(v):
    """The layout rules of the double text, over the shortest digits repr finds."""
    if math.isnan(v):
        return "nan"
    if math.isinf(v):
        return "-inf" if v < 0 else "inf"
    if v == 0:
        return "-0.0" if math.copysign(1, v) < 0 else "0.0"
    sign, ds, exp = decimal.Decimal(repr(v)).as_tuple()
    d = "".join(map(str, ds)).rstrip("0")
    stripped = len(ds) - len(d)
    exp += stripped
    sci = exp + len(d) - 1
    s = "-" if sign else ""
    if -4 <= sci < 16:
        if sci < 0:
            return f"{s}0.{'0' * (-sci - 1)}{d}"
        if len(d) > sci + 1:
            return f"{s}{d[:sci + 1]}.{d[sci + 1:]}"
        return f"{s}{d}{'0' * (sci + 1 - len(d))}.0"
    body = d[0] + ("." + d[1:] if len(d) > 1 else "")
    return f"{s}{body}e{'-' if sci < 0 else '+'}{abs(sci):02d}"


def random_double(rng):
    choice = rng.random()
    if choice < 0.4:
        return struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0]
    if choice < 0.7:
        return rng.choice([-1, 1]) * 10.0 ** rng.uniform(-6, 18)
    if choice < 0.85:
        # Values on the layout's edges: powers of ten and their neighbours.
        v = 10.0 ** rng.choice([-5, -4, -3, 15, 16, 17, 0, 22, -7])
        return math.nextafter(v, rng.choice([0.0, math.inf])) if rng.random() < 0.5 else v
    return rng.choice([0.0, -0.0, math.inf, -math.inf, 5e-324, 1.7976931348623157e308,
                       float(rng.randint(0, 10 ** 17)), rng.randint(1, 9999) / 10 ** rng.randint(0, 8)])


# ---- Running -------------------------------------------------------------------------------

def run_driver(driver, lines):
    out = subprocess.run([driver], input="\n".join(lines) + "\n", capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"driver failed ({out.returncode}): {out.stderr.strip()}")
    got = out.stdout.split("\n")[:-1]
    if len(got) != len(lines):
        sys.exit(f"driver answered {len(got)} of {len(lines)} lines")
    return got


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=20000, help="decimal operations")
    parser.add_argument("--system-share", type=float, default=0.5,
                        help="share of decimal operations in the calculator's own context")
    parser.add_argument("--frc-count", type=int, default=None, help="default: count / 4")
    parser.add_argument("--text-count", type=int, default=None, help="default: count / 4")
    parser.add_argument("--solve-count", type=int, default=None,
                        help="equations per family of solves; default: count / 8")
    parser.add_argument("--batch", type=int, default=50000)
    parser.add_argument("--show", type=int, default=20, help="mismatches printed per kind")
    parser.add_argument("--no-skip", action="store_true",
                        help="count the cases where Python departs from the standard as well")
    args = parser.parse_args()
    frc_count = args.count // 4 if args.frc_count is None else args.frc_count
    text_count = args.count // 4 if args.text_count is None else args.text_count
    solve_count = args.count // 8 if args.solve_count is None else args.solve_count

    rng = random.Random(args.seed)
    started = time.monotonic()
    compared = Counter()
    per_op = Counter()
    mismatches = Counter()
    skipped = Counter()

    def report(kind, line, expected, got):
        mismatches[kind] += 1
        if mismatches[kind] <= args.show:
            print(f"MISMATCH {kind}: {line!r}\n    python {expected}\n    ours   {got}")

    done = 0
    while done < args.count:
        n = min(args.batch, args.count - done)
        cases = dec_cases(rng, n, args.system_share)
        lines = [dec_line(c) for c in cases]
        for case, line, got in zip(cases, lines, run_driver(args.driver, lines)):
            kind = "dec system" if case[0] is SYSTEM else "dec other"
            expected = python_dec(case)
            compared[kind] += 1
            per_op[case[1]] += 1
            if got == expected:
                continue
            if not args.no_skip and departs_from_standard(case):
                skipped[kind] += 1
                continue
            report(kind, line, expected, got)
        done += n

    cases = frc_cases(rng, frc_count)
    lines = [frc_line(c) for c in cases]
    for case, line, got in zip(cases, lines, run_driver(args.driver, lines) if lines else []):
        compared["frc"] += 1
        expected = python_frc(case)
        if case[0] == "double":
            got = hex_to_c(got)
        if got != expected:
            report("frc", line, expected, got)

    cases = roots_cases(rng, frc_count // 4)
    lines = [line for line, _ in cases]
    for (line, expected), got in zip(cases, run_driver(args.driver, lines) if lines else []):
        compared["frc roots"] += 1
        if got != expected:
            report("frc roots", line, expected, got)

    # Solves: every root within its bound, D and √D as promised.
    for family, make in SOLVE_FAMILIES:
        cases = make(rng, solve_count)
        lines = ["|".join(["S", *case]) for case in cases]
        stats = SolveStats()
        for case, line, got in zip(cases, lines, run_driver(args.driver, lines) if lines else []):
            stats.lines += 1
            problems = CHECKS.get(family, check_solve)(*case, got, stats)
            compared["solve " + family] += 1
            if problems:
                stats.failed += 1
                report("solve " + family, line, "; ".join(problems), got)
        print(f"solve {family}: {stats.lines} lines, {stats.roots} roots, {stats.beyond} beyond "
              f"their bound, {stats.wrong_kind} of the wrong kind, {stats.failed} lines failing; "
              f"largest relative error of a root {error_text(stats.largest_root_error())}, "
              f"fewest digits right of a root {stats.least_digits}")
        print("    largest relative error (share of its bound): " + ", ".join(
            f"{way} {error_text(err)}"
            + (f" ({stats.share[way]:.2f})" if way in stats.share else "")
            for way, err in sorted(stats.worst.items())))
        print("    " + ", ".join(f"{side}: {stats.sides[side]}"
                                 for side in sorted(stats.sides, key=side_order)))
        # A family that no longer reaches what it is for would pass without proving it.
        if solve_count >= 1000:
            for side in MUST_REACH.get(family, []):
                if not stats.sides[side]:
                    report("solve " + family, "(the family as a whole)", f"some {side}", "none")

    values = [random_double(rng) for _ in range(text_count)]
    lines = ["T|" + v.hex() for v in values]
    for v, line, got in zip(values, lines, run_driver(args.driver, lines) if lines else []):
        compared["double text"] += 1
        expected = double_text(v)
        if got != expected:
            report("double text", line, expected, got)

    for kind in sorted(compared):
        extra = f", {skipped[kind]} skipped where Python departs" if skipped[kind] else ""
        print(f"{kind}: {compared[kind]} compared, {mismatches[kind]} mismatches{extra}")
    if per_op:
        print("dec operations: " + ", ".join(f"{op} {n}" for op, n in sorted(per_op.items())))
    print(f"seed {args.seed}, {time.monotonic() - started:.1f} s")
    return 1 if sum(mismatches.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
