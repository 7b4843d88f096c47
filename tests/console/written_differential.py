#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Random equations in random written forms, each answered by nelmora as its coefficients typed.

Draws equations from a seed and writes each in a random form: terms split into pieces and
shuffled across both sides of '=', products side by side ("3x") or with '*', '·' and '×', powers
as "x^2", "x**2", "x²" and "x·x", minus as '-' or '−', blanks or none, and factored forms
("2(x − 3)² = 8", "(x − 1)(x + 2) = 0", "x(x + 4) = 5"). The families: small integers; decimals
of a few places; exponents beyond the doubles' range; long integers; rational roots and
fractions (written with '/' or asked for with "-f"); near-double roots and cancellation.

Each equation is expanded twice, independently: by sympy's Poly from a sympy rendering of the
same terms, and by Python's decimal at a precision no product here reaches (so each
coefficient keeps the exponent the decimal arithmetic gives it: 2.50 × 2 is 5.00, a sum takes
the smaller exponent) or by fractions. The two must agree in value; the decimal (or fraction)
texts, typed plainly as "a b c variable [-f]", are the twin line. Both files of lines go
through the real nelmora in one pass each, and each written line's answer must be its twin's,
byte for byte.

Exits 77 when sympy is missing, 1 on any mismatch. The suite runs a fixed seed; by hand:

    tests/console/written_differential.py --nelmora build/bin/nelmora --seed 7 --count 20000
"""
import argparse
import decimal
import os
import random
import re
import subprocess
import sys
from fractions import Fraction

try:
    import sympy
except ImportError:
    print("skipped: python3-sympy is not installed")
    sys.exit(77)

decimal.getcontext().prec = 100000
decimal.getcontext().Emax = 10**8
decimal.getcontext().Emin = -(10**8)
decimal.getcontext().traps[decimal.Inexact] = True
D = decimal.Decimal

NAMES = ["x", "x", "x", "t", "y", "z", "p", "x1", "t₁", "α", "швидкість", "F", "long_name"]
MINUS = ["-", "-", "−"]
TIMES = ["*", "·", "×", "⋅"]


def neg(v):
    """The reader's negation: a zero keeps no sign."""
    if isinstance(v, D):
        return v.copy_negate() if v != 0 else v.copy_abs()
    return -v


class Term:
    """coefficient × variable^power × the linear factors (each {power: coefficient})."""

    def __init__(self, coef, power=0, factors=(), implicit_one=False):
        self.coef = coef
        self.power = power
        self.factors = list(factors)
        self.implicit_one = implicit_one  # a coefficient of ±1 written as nothing or '-'


def expand(term, negate):
    """The term as {power: value}, as the reader collects it: the sign on the number first, then
    the brackets multiplied in, a coefficient no piece gave left absent."""
    value = neg(term.coef) if negate else term.coef
    poly = {term.power: value}
    for factor in term.factors:
        out = {}
        for i, x in poly.items():
            for j, y in factor.items():
                product = x * y
                out[i + j] = out[i + j] + product if i + j in out else product
        poly = out
    return poly


def collect(left, right, zero):
    """a, b and c as the reader collects them, and whether it collected them on the right: where
    the left side has no x² term and a comes out negative, every sign turns (3 = x² is
    x² − 3 = 0)."""
    pieces = {0: [], 1: [], 2: []}
    left_squares = 0
    for side, negate in ((left, False), (right, True)):
        for term in side:
            for k, v in expand(term, negate).items():
                pieces[k].append(v)
        if not negate:
            left_squares = len(pieces[2])
    out = []
    for k in (2, 1, 0):
        if not pieces[k]:
            out.append(zero)
            continue
        # A term that is 0 lends its exponent only to a sum of nothing else.
        nonzero = [v for v in pieces[k] if v != 0]
        terms = nonzero or pieces[k]
        total = terms[0]
        for v in terms[1:]:
            total = total + v
        out.append(total)
    turned = left_squares == 0 and out[0] < 0
    return ([neg(v) if v != 0 else v for v in out] if turned else out), turned


def number_text(v, rnd, fractions):
    """The text of |v| as written; a Fraction that is no decimal is written p/q."""
    if isinstance(v, Fraction):
        v = abs(v)
        if v.denominator == 1:
            return str(v.numerator)
        return f"{v.numerator}/{v.denominator}"
    v = abs(v)
    text = str(v)
    if "E" in text and rnd.random() < 0.5:
        text = text.replace("E+", rnd.choice(["e", "E", "e+"])).replace("E-", "e-")
    return text


def sign_and_number(term, rnd, fractions):
    """'-' or '' for the sign, then the number's text (empty for an implicit 1)."""
    negative = term.coef < 0
    sign = rnd.choice(MINUS) if negative else ""
    if term.implicit_one:
        return sign, ""
    return sign, number_text(term.coef, rnd, fractions)


def power_text(name, power, rnd):
    if power == 0:
        return ""
    if power == 1:
        return name if rnd.random() < 0.9 else rnd.choice([name + "^1", name + "¹"])
    return rnd.choice([name + "^2", name + "**2", name + "²", name + " ^ 2",
                       name + rnd.choice(TIMES) + name, name + " " + rnd.choice(TIMES) + " " + name])


def factor_text(factor, name, rnd, fractions):
    """A linear factor: "x" alone, or "(p·x + q)" with its terms in either order."""
    if 0 not in factor and factor[1] == 1:
        return name, True
    parts = []
    for k in rnd.sample([1, 0], 2) if 0 in factor else [1]:
        v = factor[k]
        t = Term(v, k, implicit_one=(k == 1 and abs(v) == 1 and (not isinstance(v, D) or
                                                                 v.as_tuple().exponent == 0)))
        parts.append(t)
    text = "("
    for i, t in enumerate(parts):
        sign, number = sign_and_number(t, rnd, fractions)
        if i > 0:
            text += " " + (sign or "+") + " " if rnd.random() < 0.7 else (sign or "+")
        else:
            text += sign
        text += join(number, power_text(name, t.power, rnd), rnd)
    return text + ")", False


def join(number, variable, rnd):
    if not number:
        return variable
    if not variable:
        return number
    if "/" in number:  # "1/3x" is (1/3)·x; "1/3·x" would be too, but keep it plain
        return number + variable
    return number + rnd.choice(["", "", "", " ", rnd.choice(TIMES), " " + rnd.choice(TIMES) + " "]) \
        + variable


def term_text(term, name, rnd, fractions):
    sign, number = sign_and_number(term, rnd, fractions)
    body = join(number, power_text(name, term.power, rnd), rnd)
    if term.factors:
        texts = [factor_text(f, name, rnd, fractions) for f in term.factors]
        if len(term.factors) == 2 and term.factors[0] == term.factors[1] and not texts[0][1] \
                and rnd.random() < 0.7:
            body = join(body, texts[0][0] + rnd.choice(["²", "^2", "**2"]), rnd) if body \
                else texts[0][0] + rnd.choice(["²", "^2", "**2"])
        else:
            for text, bare in texts:
                if not body:
                    body = text
                elif bare:
                    # A name after a letter needs a blank or a sign between; after a digit or a
                    # bracket it may stand right there.
                    glue = [" ", "*", "·"] if body[-1].isalpha() or body[-1] in "_₁" else \
                        ["", "", " ", "*", "·"]
                    body += rnd.choice(glue) + text
                else:
                    body += rnd.choice(["", "", " ", "*", "·", " × "]) + text
    if not body:
        body = "1"
    return sign, body


def side_text(side, name, rnd, fractions):
    if not side:
        return "0"
    out = ""
    for i, term in enumerate(side):
        sign, body = term_text(term, name, rnd, fractions)
        if i == 0:
            out += sign + body
        else:
            blank = " " if rnd.random() < 0.8 else ""
            out += blank + (sign or "+") + blank + body
    return out


def sympy_of(side, x):
    total = sympy.Integer(0)
    for term in side:
        e = sympy.Rational(Fraction(term.coef)) * x**term.power
        for f in term.factors:
            e *= sum(sympy.Rational(Fraction(v)) * x**k for k, v in f.items())
        total += e
    return total


# ---------------------------------------------------------------------------------------------
# The families: each gives the left and right terms and whether fractions are asked for.

def small_int(rnd):
    return rnd.choice([1, -1]) * rnd.randint(1, 12)


def decimal_value(rnd):
    places = rnd.randint(0, 3)
    return D(small_int(rnd) * rnd.randint(1, 99)).scaleb(-places)


def split(value, rnd, make):
    """value as up to three nonzero pieces drawn by make(), the last one what remains."""
    pieces = []
    for _ in range(rnd.randint(0, 2)):
        p = make(rnd)
        if p != 0 and value - p != 0:
            pieces.append(p)
            value = value - p
    if value != 0:
        pieces.append(value)
    return pieces


def monomials(coefs, rnd, make, one):
    """Terms for a·x² + b·x + c, split and shuffled across both sides."""
    left, right = [], []
    for power, value in zip((2, 1, 0), coefs):
        for piece in split(value, rnd, make) if value != 0 else []:
            to_right = rnd.random() < 0.4
            v = neg(piece) if to_right else piece
            implicit = power > 0 and abs(v) == one and rnd.random() < 0.7 and \
                (not isinstance(v, D) or v.as_tuple().exponent == 0)
            (right if to_right else left).append(Term(v, power, implicit_one=implicit))
    rnd.shuffle(left)
    rnd.shuffle(right)
    return left, right


def family_small(rnd):
    coefs = [small_int(rnd), rnd.randint(-20, 20), rnd.randint(-30, 30)]
    return (*monomials([D(v) for v in coefs], rnd, lambda r: D(small_int(r)), 1), False)


def family_decimals(rnd):
    coefs = [decimal_value(rnd), decimal_value(rnd), decimal_value(rnd)]
    return (*monomials(coefs, rnd, decimal_value, 1), False)


def family_exponents(rnd):
    def value(r):
        return D(small_int(r)).scaleb(r.choice([-1, 1]) * r.randint(300, 420))
    coefs = [value(rnd), value(rnd), value(rnd)]
    return (*monomials(coefs, rnd, value, 1), False)


def family_long(rnd):
    def value(r):
        return D(r.choice([1, -1]) * r.randint(10**30, 10**60))
    coefs = [value(rnd), value(rnd), value(rnd)]
    return (*monomials(coefs, rnd, value, 1), False)


def family_fractions(rnd):
    def value(r):
        return Fraction(small_int(r), r.randint(1, 9))
    coefs = [value(rnd), value(rnd), value(rnd)]
    return (*monomials(coefs, rnd, value, 1), True)


def family_cancellation(rnd):
    # b far above a and c: one root tiny, the other huge; or a double root moved a little.
    if rnd.random() < 0.5:
        coefs = [D(small_int(rnd)), D(small_int(rnd)).scaleb(rnd.randint(8, 40)), D(small_int(rnd))]
    else:
        r = small_int(rnd)
        coefs = [D(1), D(-2 * r), D(r * r) + D(rnd.choice([1, -1])).scaleb(-rnd.randint(5, 40))]
    return (*monomials(coefs, rnd, lambda r: D(small_int(r)), 1), False)


def linear(rnd, fractions):
    """{1: p, 0: q}: p·x + q, p mostly 1; q never 0."""
    if fractions:
        p = rnd.choice([Fraction(1)] * 3 + [Fraction(small_int(rnd), rnd.randint(1, 4))])
        q = Fraction(small_int(rnd), rnd.randint(1, 6))
    else:
        p = rnd.choice([D(1)] * 4 + [D(-1), D(small_int(rnd))])
        q = rnd.choice([D(small_int(rnd)), decimal_value(rnd)])
    return {1: p, 0: q}


def family_factored(rnd):
    fractions = rnd.random() < 0.35
    one = Fraction(1) if fractions else D(1)
    k = rnd.choice([one, one, -one, (Fraction(small_int(rnd), rnd.randint(1, 5)) if fractions
                                     else D(small_int(rnd)))])
    shape = rnd.choice(["two", "square", "times_x"])
    f1 = linear(rnd, fractions)
    if shape == "two":
        factors = [f1, linear(rnd, fractions)]
    elif shape == "square":
        factors = [f1, dict(f1)]
    else:
        factors = [{1: one}, f1]
        rnd.shuffle(factors)
    main = Term(k, 0, factors, implicit_one=abs(k) == 1 and rnd.random() < 0.8)
    # Other side: a constant or a term or two.
    other = []
    for _ in range(rnd.randint(0, 2)):
        power = rnd.choice([0, 0, 1, 2])
        v = Fraction(small_int(rnd), rnd.randint(1, 3)) if fractions else D(small_int(rnd))
        other.append(Term(v, power))
    if rnd.random() < 0.7:
        left, right = [main], other
    else:
        left, right = other, [main]
    return left, right, fractions


FAMILIES = [family_small, family_decimals, family_exponents, family_long, family_fractions,
            family_cancellation, family_factored]


def draw(rnd):
    while True:
        left, right, fractions = rnd.choice(FAMILIES)(rnd)
        if not left and not right:
            continue
        zero = Fraction(0) if fractions else D(0)
        # An empty side is written "0", a term like any other.
        left = left or [Term(zero)]
        right = right or [Term(zero)]
        (a, b, c), turned = collect(left, right, zero)
        if a == 0:
            continue
        name = rnd.choice(NAMES)
        written = side_text(left, name, rnd, fractions) + rnd.choice([" = ", "=", " =", "= "]) + \
            side_text(right, name, rnd, fractions)
        # Decimals written with fractions asked for, or any '/' written: fractions throughout.
        divided = "/" in written
        # Fractions beyond the doubles' range are refused ("discriminant too large"): the
        # switch is drawn for decimals within it.
        in_range = all(v == 0 or D("1e-300") < abs(D(v) if isinstance(v, D) else D(0)) < D("1e300")
                       for v in (a, b, c)) and not fractions
        switch = fractions and not divided or (in_range and rnd.random() < 0.1)
        as_fractions = fractions or divided or switch
        if switch:
            written += rnd.choice([" -f", "  -f", "\u00a0-f"])
        if as_fractions:
            a, b, c = (Fraction(v) for v in (a, b, c))
        x = sympy.Symbol("x")
        poly = sympy.Poly(sympy_of(left, x) - sympy_of(right, x), x)
        if turned:
            poly = -poly
        coeffs = [Fraction(int(sympy.fraction(v)[0]), int(sympy.fraction(v)[1]))
                  for v in poly.all_coeffs()]
        coeffs = [Fraction(0)] * (3 - len(coeffs)) + coeffs
        if coeffs != [Fraction(a), Fraction(b), Fraction(c)]:
            sys.exit(f"the oracles disagree on {written!r}: sympy {coeffs}, "
                     f"arithmetic {[a, b, c]}")
        typed = " ".join(str(v) for v in (a, b, c)) + " " + name + (" -f" if as_fractions else "")
        return written, typed


def answers(nelmora, lines, extra):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    run = subprocess.run([nelmora, *extra], input="\n".join(lines) + "\n", env=env,
                         capture_output=True, text=True, timeout=600, check=False)
    return re.split(r"(?m)^: ", run.stdout)[1:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nelmora", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=3000)
    args = parser.parse_args()
    rnd = random.Random(args.seed)
    pairs = [draw(rnd) for _ in range(args.count)]
    failures = 0
    for extra in ([], ["--exact"]):
        written = answers(args.nelmora, [w for w, _ in pairs], extra)
        typed = answers(args.nelmora, [t for _, t in pairs], extra)
        if len(written) != len(typed) or len(written) != len(pairs) + 1:
            print(f"answers counted: {len(written)} written, {len(typed)} typed, "
                  f"{len(pairs)} lines")
            failures += 1
        for (w, t), one, other in zip(pairs, written, typed):
            if one != other:
                failures += 1
                if failures <= 10:
                    print(f"{' '.join(extra)} {w!r} answered\n{one}\nbut {t!r} answered\n{other}")
        unanswered = sum(1 for one in typed if "\nD = " not in one)
        if unanswered > len(pairs) // 100:
            print(f"{unanswered} of the typed twins were not solved: the draw is broken")
            failures += 1
    print(f"{len(pairs)} written equations, seed {args.seed}: {failures} mismatches")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
