#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds Dec, Frc and the double text against Python's decimal, fractions and repr(float).

Draws random operations from a seed, runs them through the differential driver and through
Python, and compares result texts and raised conditions. Fraction solves of equations built
from chosen rational roots must give those roots back exactly. Solves whose b is far above a and c,
in both kinds, must give every root within 1e-7 of the true root of the typed equation (computed
here at 200 digits), and within 1e-14 where the textbook formula would lose it to cancellation.
Prints the operations compared per kind and every mismatch; exits 1 on any mismatch.

    tests/solver/differential.py --driver build/bin/differential_driver --seed 7 --count 1000000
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


def scaled_text(rng, kind, log10):
    """A coefficient near 10^log10 as a user might type it in the kind."""
    sign = "-" if rng.random() < 0.5 else ""
    n = rng.randint(1, 12)
    exp = log10 - n + 1
    body = digits(rng, n)
    while int(body) == 0:  # a coefficient of 0 would be another equation, or none
        body = digits(rng, n)
    if kind == "frc" and rng.random() < 0.3:
        # A fraction near body × 10^exp with a denominator of its own.
        den = rng.randint(1, 999)
        num = int(body) * 10 ** max(exp, 0) * den + rng.randint(0, den - 1)
        return f"{sign}{num}/{den * 10 ** max(-exp, 0)}"
    if exp == 0 or (exp > 0 and rng.random() < 0.5):
        return sign + body + "0" * exp
    return f"{sign}{body}{rng.choice('eE')}{exp:+d}"


def exact_value(kind, text):
    if kind == "frc":
        return fractions.Fraction(text.replace(" ", ""))
    return fractions.Fraction(decimal.Decimal(text))


def as_decimal(f):
    return decimal.Decimal(f.numerator) / decimal.Decimal(f.denominator)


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


def true_roots(kind, a, b, c):
    """x1 (with +√D) and x2 of the typed equation, to 200 digits."""
    with decimal.localcontext(decimal.Context(prec=200)):
        av, bv, cv = (as_decimal(exact_value(kind, t)) for t in (a, b, c))
        root = (bv * bv - 4 * av * cv).sqrt()
        return (-bv + root) / (2 * av), (-bv - root) / (2 * av)


def relative_error(kind, text, true):
    with decimal.localcontext(decimal.Context(prec=200)):
        got = as_decimal(exact_value(kind, text))
        return abs((got - true) / true)


def frc_line(case):
    op, args = case
    return "|".join(["F", op] + args)


def hex_to_c(text):
    """float.hex() and the driver's %a agree on value but not on trailing zeros."""
    if text.startswith("error"):
        return text
    return float.fromhex(text).hex()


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
    parser.add_argument("--batch", type=int, default=50000)
    parser.add_argument("--show", type=int, default=20, help="mismatches printed per kind")
    parser.add_argument("--no-skip", action="store_true",
                        help="count the cases where Python departs from the standard as well")
    args = parser.parse_args()
    frc_count = args.count // 4 if args.frc_count is None else args.frc_count
    text_count = args.count // 4 if args.text_count is None else args.text_count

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

    # Root accuracy: every root to 1e-7, and a root taken from the other one to 1e-14.
    cases = cancellation_cases(rng, frc_count // 4)
    lines = ["|".join(["S", *case]) for case in cases]
    worst = Counter()
    retaken_count = 0
    for case, line, got in zip(cases, lines, run_driver(args.driver, lines) if lines else []):
        compared["cancellation equations"] += 1
        x1, x2, book1, book2 = got.split(";")
        for text, book, true in zip((x1, x2), (book1, book2), true_roots(*case)):
            compared["cancellation roots"] += 1
            err = relative_error(case[0], text, true)
            retaken = text != book
            retaken_count += retaken
            worst["all"] = max(worst["all"], err)
            worst["textbook"] = max(worst["textbook"], relative_error(case[0], book, true))
            if retaken:
                worst["retaken"] = max(worst["retaken"], err)
            if err > (decimal.Decimal("1e-14") if retaken else decimal.Decimal("1e-7")):
                report("cancellation", line, f"within {'1e-14' if retaken else '1e-7'} "
                       f"of {true:.20E}", f"{text} (relative error {err:.3E})")
    if worst:
        print(f"cancellation roots taken from the other root: {retaken_count}; largest relative "
              "error of a root: " + ", ".join(f"{k} {v:.3E}" for k, v in sorted(worst.items())))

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
