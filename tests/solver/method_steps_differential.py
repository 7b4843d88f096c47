#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads every line of factoring and of completing the square back into sympy.

Draws random quadratics from a seed in families meant to reach every road and every step:
small integers, decimals (coefficients with a power of ten below them, down to 10^-30),
fractions, equations built from rational roots (D a square: the roads of grouping, Vieta's
theorem, a common factor and a difference of squares), double roots, D < 0, c = 0, b = 0,
coefficients of up to 100 digits whose roots are rational, and nearly equal roots. Runs them
through the steps driver and for each method checks, with sympy as the oracle, that

  - the first line is the equation a·x² + b·x + c = 0 itself;
  - every equation a line shows (with ± standing for both signs, "or" for either equation) has
    exactly the roots of the first: its polynomial, the product of its branches, is a multiple
    of a·x² + b·x + c by a number, or, for a double root r, of x − r; so each "⇔" between two
    lines holds;
  - every "=" inside a line is an identity, in x and in the letters a, b, c and D (bound to the
    coefficients of the equation the line stands under) and x₁, x₂ (bound to the roots);
  - what a line claims holds: the least common denominator and the common factor divided out
    are the coefficients' own and the next equation is the last one times or divided by them,
    the two numbers with product ac and sum b have them, the factor taken out divides, Vieta's
    whole numbers are the roots, D is not the square of a rational number or is negative where
    a line says so, and the factored identity starts from the equation's own polynomial;
  - the road taken is the first of the rules that applies (D not a rational square, then c = 0,
    b = 0, D = 0, x² + px + q, else grouping), worked out here from the coefficients;
  - the roots both methods end with are sympy's, in the formula's order (x₁ = (−b + √D)/(2a)),
    and each root's shown decimal is correctly rounded to 28 digits, or exact where it says so;
  - with --shown, the tabs as the window shows them (working_text_driver): each step's line holds
    its formulas as the solver gave them, "⇔ " before an equation, and the roots after them are
    sympy's with their decimals; and the formula's tab is read back section by section, its
    equation, coefficients, D worked out, the sign of D, √D, x = (−b ± √D)/(2a) = … (± standing
    for the pair of values), the roots, the vertex form, the vertex and the axis, Vieta's check
    and the factored form, each "=" an identity.

Prints the counts of equations, of lines and of relations checked. Exits 77 when sympy is
missing, 1 on any mismatch. A longer run by hand:

    tests/solver/method_steps_differential.py --driver build/bin/method_steps_driver \\
        --shown build/bin/working_text_driver --seed 7 --count 20000
"""
import argparse
import math
import multiprocessing
import random
import re
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

sys.set_int_max_str_digits(0)

try:
    import sympy
except ImportError:
    print("skipped: python3-sympy is not installed")
    sys.exit(77)

X = sympy.Symbol("x")
MINUS = "\u2212"
PLUS_MINUS = "\u00b1"
SUBSCRIPTS = {"\u2081": 1, "\u2082": 2}


class Unreadable(Exception):
    pass


class Reader:
    """A strict reader of the steps' notation: integers, +, − (U+2212), ± (read as the sign
    given), / over a product, juxtaposition and · as a product, ² as a power, √ before an
    integer or a bracket, i, x, x₁, x₂ and the letters a, b, c, D as bound. Anything else fails."""

    def __init__(self, text, bound, pm=1):
        self.s = text.replace(" ", "")
        self.at = 0
        self.bound = bound
        self.pm = pm

    def peek(self):
        return self.s[self.at] if self.at < len(self.s) else ""

    def read(self):
        value = self.sum()
        if self.at != len(self.s):
            raise Unreadable(f"left over at {self.at} in {self.s!r}")
        return value

    def sum(self):
        sign = 1
        if self.peek() == MINUS:
            self.at += 1
            sign = -1
        elif self.peek() == PLUS_MINUS:
            self.at += 1
            sign = self.pm
        value = sign * self.quotient()
        while self.peek() in ("+", MINUS, PLUS_MINUS):
            op = self.peek()
            self.at += 1
            term = self.quotient()
            value += term if op == "+" else -term if op == MINUS else self.pm * term
        return value

    def quotient(self):
        value = self.product()
        while self.peek() == "/":
            self.at += 1
            value /= self.product()
        return value

    def product(self):
        value = self.power()
        while self.peek() and self.peek() in "0123456789(√ix·abcD":
            if self.peek() == "·":
                self.at += 1
            value *= self.power()
        return value

    def power(self):
        value = self.atom()
        if self.peek() == "\u00b2":
            self.at += 1
            value = value**2
        return value

    def integer(self):
        start = self.at
        while self.peek() and self.peek() in "0123456789":
            self.at += 1
        if start == self.at:
            raise Unreadable(f"expected a number at {start} in {self.s!r}")
        return sympy.Integer(int(self.s[start:self.at]))

    def bracket(self):
        if self.peek() != "(":
            raise Unreadable(f"expected '(' at {self.at} in {self.s!r}")
        self.at += 1
        value = self.sum()
        if self.peek() != ")":
            raise Unreadable(f"expected ')' at {self.at} in {self.s!r}")
        self.at += 1
        return value

    def atom(self):
        ch = self.peek()
        if ch == "(":
            return self.bracket()
        if ch == "\u221a":
            self.at += 1
            if self.peek() == "(":
                return sympy.sqrt(self.bracket())
            if self.peek() == "D":
                return sympy.sqrt(self.atom())
            return sympy.sqrt(self.integer())
        if ch == "i":
            self.at += 1
            return sympy.I
        if ch == "x":
            self.at += 1
            if self.peek() in SUBSCRIPTS:
                name = "x" + self.peek()
                self.at += 1
                if name not in self.bound:
                    raise Unreadable(f"{name} unbound in {self.s!r}")
                return self.bound[name]
            return X
        if ch in "abcD":
            self.at += 1
            if ch not in self.bound:
                raise Unreadable(f"{ch} unbound in {self.s!r}")
            return self.bound[ch]
        return self.integer()


def read(text, bound, pm=1):
    return Reader(text, bound, pm).read()


def rational_text(v):
    return f"{v.numerator}/{v.denominator}" if v.denominator != 1 else str(v.numerator)


def sym(v):
    return sympy.Rational(v.numerator, v.denominator)


def zero(e):
    return sympy.expand(e) == 0


# The families ---------------------------------------------------------------------------------

def small(rng, n=12):
    return Fraction(rng.randint(-n, n))


def digits(rng, n):
    return rng.choice([-1, 1]) * rng.randrange(10**(n - 1), 10**n)


def nonzero(v):
    return v if v != 0 else Fraction(1)


def from_roots(rng, p, q, k):
    """k·(x − p)(x − q)."""
    return k, -k * (p + q), k * p * q


def rational_root(rng, n=6, den=6):
    return Fraction(rng.randint(-n, n), rng.randint(1, den))


def draw(rng):
    """One equation (a, b, c) of Fractions, a ≠ 0, and the name of its family."""
    family = rng.choice(FAMILIES)
    a, b, c = family[1](rng)
    return (nonzero(a), b, c), family[0]


def integers(rng):
    return small(rng), small(rng), small(rng)


def decimals(rng):
    def dec():
        e = rng.choice([0, 1, 1, 2, 3, 30])
        return Fraction(rng.randint(-999, 999), 10**e)
    return dec(), dec(), dec()


def fractions(rng):
    return tuple(Fraction(rng.randint(-20, 20), rng.randint(1, 12)) for _ in range(3))


def whole_roots(rng):
    k = Fraction(rng.choice([1, 1, 1, -1, 2, 3, -4, 6]))
    return from_roots(rng, small(rng, 9), small(rng, 9), k)


def rational_roots(rng):
    k = Fraction(rng.choice([1, 2, -3, 5, 12])) / rng.choice([1, 1, 2, 10])
    return from_roots(rng, rational_root(rng), rational_root(rng), k)


def double_roots(rng):
    p = rational_root(rng, 9, 5)
    return from_roots(rng, p, p, Fraction(rng.choice([1, -1, 4, 9, 2, -3])) / rng.choice([1, 3]))


def negative_d(rng):
    a = nonzero(small(rng, 9))
    b = small(rng, 9)
    # c above b²/4a on a's side.
    c = (b * b / (4 * a)) + (1 if a > 0 else -1) * Fraction(rng.randint(1, 40), rng.choice([1, 4]))
    return a, b, c


def no_c(rng):
    return nonzero(small(rng)), small(rng, 20), Fraction(0)


def no_b(rng):
    a = nonzero(small(rng))
    if rng.random() < 0.5:
        # −c/a the square of a rational.
        v = rational_root(rng, 9, 4)
        return a, Fraction(0), -a * v * v
    return a, Fraction(0), small(rng, 30)


def huge(rng):
    # 30 to 100 digits, roots rational so that the texts hold no surd of a long D.
    n = rng.choice([30, 60, 100])
    p = Fraction(digits(rng, n // 2), digits(rng, n // 4) or 1)
    q = Fraction(digits(rng, n // 2), abs(digits(rng, n // 4)) or 1)
    k = Fraction(digits(rng, n // 3) or 1)
    return from_roots(rng, p, q, k)


def huge_irrational(rng):
    n = rng.choice([20, 30])
    return nonzero(Fraction(digits(rng, n))), Fraction(digits(rng, n)), Fraction(digits(rng, n))


def close_roots(rng):
    # Roots a tiny fraction apart: their difference cancels in every step.
    p = Fraction(rng.randint(1, 10**6), rng.randint(1, 1000))
    eps = Fraction(1, 10**rng.randint(10, 40))
    return from_roots(rng, p, p + eps, Fraction(rng.choice([1, -2, 7])))


def monic_after_scaling(rng):
    # x² + px + q with whole roots hidden behind a common factor or a denominator.
    k = Fraction(rng.choice([2, 3, -5, 7])) / rng.choice([1, 2, 10, 100])
    return from_roots(rng, small(rng, 9), small(rng, 9), k)


FAMILIES = [
    ("integers", integers), ("decimals", decimals), ("fractions", fractions),
    ("whole roots", whole_roots), ("rational roots", rational_roots),
    ("double roots", double_roots), ("D < 0", negative_d), ("c = 0", no_c), ("b = 0", no_b),
    ("huge, rational roots", huge), ("huge, irrational", huge_irrational),
    ("close roots", close_roots), ("monic after scaling", monic_after_scaling),
]


# The checks -----------------------------------------------------------------------------------

def expected_road(a, b, c):
    """The first rule that applies, from the coefficients alone."""
    d = b * b - 4 * a * c
    if d < 0:
        return "complex"
    num, den = d.numerator, d.denominator
    if math.isqrt(num)**2 != num or math.isqrt(den)**2 != den:
        return "irrational"
    lcd = math.lcm(a.denominator, b.denominator, c.denominator)
    A, B, C = (int(v * lcd) for v in (a, b, c))
    g = math.gcd(A, B, C) * (1 if A > 0 else -1)
    A, B, C = A // g, B // g, C // g
    if C == 0 and B != 0:
        return "common_factor"
    if B == 0 and C != 0:
        return "difference_of_squares"
    if d == 0:
        return "perfect_square"
    if A == 1:
        return "vieta"
    return "grouping"


def coefficients(poly):
    """a, b, c of a polynomial of degree at most 2 in x, or None."""
    e = sympy.expand(poly)
    cs = [e.coeff(X, k) for k in range(3)]
    if not zero(e - (cs[2] * X**2 + cs[1] * X + cs[0])) or any(c.has(X) for c in cs):
        return None
    return cs[2], cs[1], cs[0]


class Method:
    """The state of one method's lines as they are read."""

    def __init__(self, name, eq, roots):
        self.name = name
        a, b, c = (sym(v) for v in eq)
        self.original = a * X**2 + b * X + c
        self.d = b * b - 4 * a * c
        self.double = roots[0] if self.d == 0 else None
        self.roots = roots
        self.poly = None  # the polynomial of the last equation, lhs − rhs
        self.pending = None  # what the next equation must be, after a scaling step
        self.relations = 0
        self.lines = 0

    def bound(self):
        bound = {"x\u2081": self.roots[0], "x\u2082": self.roots[1]}
        cs = coefficients(self.poly) if self.poly is not None else None
        if cs is not None:
            bound.update(a=cs[0], b=cs[1], c=cs[2], D=cs[1]**2 - 4 * cs[0] * cs[2])
        return bound

    def chain(self, text, pm=1):
        """The pieces of an identity chain, each "=" checked; returns the pieces' values."""
        pieces = [read(p, self.bound(), pm) for p in text.split(" = ")]
        for u, v in zip(pieces, pieces[1:]):
            self.relations += 1
            if not zero(u - v):
                raise Mismatch(f"{text}: {u} is not {v}")
        return pieces

    def branches(self, text):
        """The polynomials of an equation, one a sign where it holds ±; checks the "="s between
        its right sides."""
        if " = " not in text:
            raise Unreadable(f"no '=' in {text!r}")
        signs = [1, -1] if PLUS_MINUS in text else [1]
        pieces = text.split(" = ")
        # Each side for each sign: with ±, a side stands for the pair of its values.
        sides = [[read(p, self.bound(), pm) for pm in signs] for p in pieces]
        for u, v in zip(sides[1:], sides[2:]):
            self.relations += 1
            if not (all(zero(x - y) for x, y in zip(u, v)) or
                    all(zero(x - y) for x, y in zip(u, v[::-1]))):
                raise Mismatch(f"{text}: {u} are not {v}")
        return [sympy.expand(lhs - rhs) for lhs, rhs in zip(sides[0], sides[1])]

    def equivalent(self, texts):
        """The equations, taken together, have exactly the roots of the first line."""
        product = sympy.Integer(1)
        for t in texts:
            for p in self.branches(t):
                product *= p
        product = sympy.expand(product)
        self.relations += 1
        cs = coefficients(product)
        if cs is None:
            raise Mismatch(f"{' or '.join(texts)} is not of degree 2 or less")
        target = coefficients(self.original)
        # A multiple of the equation by a nonzero number, or, for a double root r, of x − r.
        if cs[0] != 0 and all(zero(cs[i] * target[0] - target[i] * cs[0]) for i in range(3)):
            return product
        if self.double is not None and cs[0] == 0 and cs[1] != 0 and \
                zero(cs[2] + cs[1] * self.double):
            return product
        raise Mismatch(f"{' or '.join(texts)} is not equivalent to {self.original} = 0")

    def equation(self, texts, kind):
        product = self.equivalent(texts)
        if self.pending is not None:
            self.relations += 1
            if not zero(product - self.pending):
                raise Mismatch(f"{texts[0]} is not the equation before it scaled as said: "
                               f"{self.pending}")
            self.pending = None
        if kind == "equation" and self.poly is None and not zero(product - self.original):
            raise Mismatch(f"{texts[0]} is not the equation itself")
        if len(texts) == 1 and PLUS_MINUS not in texts[0] and coefficients(product)[0] != 0:
            self.poly = product


class Mismatch(Exception):
    pass


def whole_primitive(cs):
    """Whether a, b, c are whole numbers without a common factor, a > 0."""
    if any(not c.is_integer for c in cs):
        return False
    return cs[0] > 0 and math.gcd(*(int(c) for c in cs)) == 1


def check_step(m, kind, math_texts, road):
    m.lines += 1
    cs = coefficients(m.poly) if m.poly is not None else None
    if kind in ("equation", "equivalent"):
        if len(math_texts) != 1:
            raise Mismatch(f"{kind} with {len(math_texts)} formulas")
        m.equation(math_texts, kind)
    elif kind == "either":
        if len(math_texts) != 2:
            raise Mismatch(f"either with {len(math_texts)} formulas")
        m.equation(math_texts, kind)
    elif kind == "multiply_by_denominator":
        lcd = read(math_texts[0], {})
        if lcd != sympy.ilcm(*(sympy.fraction(c)[1] for c in cs)) or lcd == 1:
            raise Mismatch(f"{lcd} is not the least common denominator of {cs}")
        m.pending = sympy.expand(m.poly * lcd)
    elif kind in ("divide_both_sides", "divide_by_a"):
        k = read(math_texts[0], {})
        if kind == "divide_by_a":
            want = cs[0]
        else:
            want = sympy.igcd(*(int(c) for c in cs)) * (1 if cs[0] > 0 else -1)
        if k != want or k in (1, -1) and kind == "divide_both_sides":
            raise Mismatch(f"divides by {k}, not by {want}")
        m.pending = sympy.expand(m.poly / k)
    elif kind == "change_signs":
        if not (cs[0] < 0 and whole_primitive([-c for c in cs])):
            raise Mismatch(f"changes the signs of {cs}")
        m.pending = sympy.expand(-m.poly)
    elif kind in ("difference_of_squares", "perfect_square", "identity"):
        pieces = m.chain(math_texts[0])
        m.relations += 1
        if len(pieces) < 2 or not zero(pieces[0] - m.poly):
            raise Mismatch(f"{math_texts[0]} does not start from {m.poly}")
    elif kind in ("split", "discriminant", "add_half_square"):
        pieces = m.chain(math_texts[0])
        m.relations += 1
        if kind == "split" and not zero(pieces[0] - cs[1] * X):
            raise Mismatch(f"{math_texts[0]} is not the middle term {cs[1] * X}")
        if kind == "discriminant" and not zero(pieces[0] - (cs[1]**2 - 4 * cs[0] * cs[2])):
            raise Mismatch(f"{math_texts[0]} is not D")
        if kind == "add_half_square" and not zero(pieces[-1] - (cs[1] / (2 * cs[0]))**2):
            raise Mismatch(f"{math_texts[0]} is not (b/(2a))²")
    elif kind == "pair":
        if not whole_primitive(cs):
            raise Mismatch(f"the pair is sought for {cs}, not whole coefficients")
        product = m.chain(math_texts[0])[-1]
        total = m.chain(math_texts[1])[-1]
        p, q = read(math_texts[2], {}), read(math_texts[3], {})
        m.relations += 4
        if product != cs[0] * cs[2] or total != cs[1] or p * q != product or p + q != total \
                or not (p.is_integer and q.is_integer):
            raise Mismatch(f"{p} and {q} are not the numbers with product {cs[0] * cs[2]} and "
                           f"sum {cs[1]}")
    elif kind == "vieta":
        if cs[0] != 1 or not whole_primitive(cs):
            raise Mismatch(f"Vieta's theorem for {cs}")
        total = m.chain(math_texts[0])[-1]
        product = m.chain(math_texts[1])[-1]
        p, q = read(math_texts[2], {}), read(math_texts[3], {})
        m.relations += 2
        if total != -cs[1] or product != cs[2] or [p, q] != list(m.roots) or \
                not (p.is_integer and q.is_integer):
            raise Mismatch(f"Vieta's {p} and {q} are not the roots {m.roots}")
    elif kind in ("not_rational_square", "negative_discriminant"):
        d = m.chain(math_texts[0])[-1]
        m.relations += 1
        if d != m.d or (kind == "negative_discriminant") != (d < 0) or \
                (kind == "not_rational_square" and sympy.sqrt(d).is_rational):
            raise Mismatch(f"{math_texts[0]}: wrong claim about D = {m.d}")
    elif kind == "common_factor":
        if math_texts != ["x"] or cs[2] != 0:
            raise Mismatch(f"common factor {math_texts} of {m.poly}")
    elif kind == "bracket":
        factor = read(math_texts[0], {})
        m.relations += 1
        if sympy.degree(factor, X) != 1 or sympy.rem(m.poly, factor, X) != 0:
            raise Mismatch(f"{math_texts[0]} does not divide {m.poly}")
    elif kind in ("group", "move_constant", "write_square", "already_square", "take_root",
                  "zero_square", "negative_square"):
        if math_texts:
            raise Mismatch(f"{kind} holds formulas")
        if kind == "already_square" and cs[1] != 0:
            raise Mismatch(f"{m.poly} is not a square already")
        if kind == "negative_square" and m.d >= 0:
            raise Mismatch("a negative square where D ≥ 0")
        if kind == "zero_square" and m.d != 0:
            raise Mismatch("a zero square where D ≠ 0")
    else:
        raise Mismatch(f"unknown kind {kind}")


def decimal_wrong(text, root):
    """What is wrong with a shown decimal of root (text then its mark), or None."""
    shown, mark = text.rsplit(" ", 1)
    shown = shown.replace(MINUS, "-")
    if shown.endswith("i"):
        for op in (" + ", " - "):
            if op in shown:
                re_text, im_text = shown[:-1].split(op)
                im_text = im_text if op == " + " else "-" + im_text
                break
        else:
            return f"no imaginary part in {text!r}"
    else:
        re_text, im_text = shown, "0"
    parts = [sympy.re(root), sympy.im(root)]
    exact = True
    for t, part in zip((re_text, im_text), parts):
        value = sym(Fraction(Decimal(t)))
        if value == part:
            continue
        exact = False
        # Within half a unit of the 28th digit.
        e = Decimal(t).adjusted() if value != 0 else 0
        error = abs(sympy.N(value - part, 60))
        if error > sympy.Rational(10)**(e - 27) / 2:
            return f"{t} is not {part} correctly rounded"
    if (mark == "=") != exact:
        return f"{text} says the wrong thing about its being exact"
    return None


def check_block(eq, block):
    """Every mismatch of one equation's block, and the counts (lines, relations)."""
    a, b, c = (sym(v) for v in eq)
    d = b * b - 4 * a * c
    want = [(-b + sympy.sqrt(d)) / (2 * a), (-b - sympy.sqrt(d)) / (2 * a)]
    theirs = sympy.roots(sympy.Poly(a * X**2 + b * X + c, X))
    wrong = []
    fields = [f.strip() for f in block[0].split("|")]
    if fields[0] != "roots":
        return [f"no roots line: {block[0]}"], 0, 0
    try:
        roots = [read(t, {}) for t in fields[1:3]]
    except Unreadable as e:
        return [f"unreadable roots: {e}"], 0, 0
    if not all(zero(r - w) for r, w in zip(roots, want)):
        wrong.append(f"roots {fields[1:3]} are not {want} in that order")
    if any(not any(zero(r - t) for t in theirs) for r in roots) or \
            (len(theirs) == 1) != (d == 0):
        wrong.append(f"roots {fields[1:3]} are not sympy's {list(theirs)}")
    for i in range(2):
        w = decimal_wrong(fields[3 + i], roots[i])
        if w:
            wrong.append(f"x{i + 1}: {w}")
    lines = relations = 0
    m = None
    road = None
    for line in block[1:]:
        if line.startswith("method "):
            if m is not None:
                lines, relations = lines + m.lines, relations + m.relations
            words = line.split()
            m = Method(words[1], eq, roots)
            road = words[2] if len(words) > 2 else None
            if words[1] == "factoring" and road != expected_road(*eq):
                wrong.append(f"road {road}, not {expected_road(*eq)}")
            continue
        kind, *math_texts = [f.strip() for f in line.split("|")]
        try:
            check_step(m, kind, math_texts, road)
        except (Mismatch, Unreadable) as e:
            wrong.append(f"{m.name}, {line}: {e}")
            break
        except Exception as e:  # sympy failing on a line is a finding too
            wrong.append(f"{m.name}, {line}: {type(e).__name__} {e}")
            break
    if m is not None:
        lines, relations = lines + m.lines, relations + m.relations
    return wrong, lines, relations


# The tabs as shown ----------------------------------------------------------------------------

# A decimal as the working shows it, a complex one with its two parts; told from an exact
# text by its point or exponent, which no exact text holds.
DECIMAL = re.compile("^\u2212?[0-9.]+(E\u2212?[0-9]+)?( [+\u2212] [0-9.]+(E\u2212?[0-9]+)?i)?$")


def is_decimal(text):
    return DECIMAL.match(text) is not None and ("." in text or "E" in text)


# How many shown lines a step takes where it takes more than one.
TWO_LINES = {"not_rational_square", "negative_discriminant", "negative_square"}
# Steps shown as their formula alone, or after "⇔ ".
BARE = {"equation", "discriminant", "identity"}


def shown_tabs(block):
    tabs = {}
    name = None
    for line in block:
        if line.startswith("tab "):
            name = line[4:]
            tabs[name] = []
        else:
            tabs[name].append(line)
    return tabs


def steps_of(block, method):
    """The steps the solver gave for one method: (kind, formulas)."""
    steps, inside = [], False
    for line in block[1:]:
        if line.startswith("method "):
            inside = line.split()[1] == method
            continue
        if inside:
            kind, *math_texts = [f.strip() for f in line.split("|")]
            steps.append((kind, math_texts))
    return steps


def check_roots_lines(lines, m, roots):
    """The Roots section as shown: each root with its decimal, in the formula's order."""
    for line in lines:
        m.lines += 1
        name, rest = line.split(" ", 1)
        if name not in ("x\u2081", "x\u2082"):
            raise Mismatch(f"not a root's line: {line}")
        value = roots[0 if name == "x\u2081" else 1]
        if rest.startswith("= x\u2082 = "):
            # A double root.
            m.relations += 2
            if not (zero(read(rest[len("= x\u2082 = "):], m.bound()) - roots[0]) and
                    zero(roots[0] - roots[1])):
                raise Mismatch(f"{line}: not the double root {roots[0]}")
            continue
        decimal = None
        body = rest[2:]
        if rest.startswith("\u2248 "):
            decimal = body + " ~"  # the decimal alone, x₁ ≈ 0.38…
        elif rest.startswith("= ") and is_decimal(body):
            decimal = body + " ="  # the decimal alone, exact: x₁ = −1.25
        elif rest.startswith("= "):
            text = body
            for mark, sign in ((" \u2248 ", "~"), (" = ", "=")):
                if mark in text:
                    text, tail = text.split(mark, 1)
                    decimal = tail + " " + sign
                    break
            m.relations += 1
            if not zero(read(text, m.bound()) - value):
                raise Mismatch(f"{line}: {text} is not {value}")
        else:
            raise Mismatch(f"unreadable root line {line}")
        if decimal is not None:
            m.relations += 1
            w = decimal_wrong(decimal, value)
            if w:
                raise Mismatch(f"{line}: {w}")


def check_method_tab(lines, steps, m, roots):
    """A method's tab as shown: its heading, each step's line holding the step's formulas as the
    solver gave them (already proved), then the roots."""
    at = 1
    for kind, math_texts in steps:
        count = 2 if kind in TWO_LINES else 1
        shown = lines[at:at + count]
        at += count
        joined = "\n".join(shown)
        if kind in BARE:
            ok = shown == math_texts
        elif kind == "equivalent":
            ok = shown == ["\u21d4 " + math_texts[0]]
        elif kind == "either":
            ok = shown == ["\u21d4 " + math_texts[0] + " or " + math_texts[1]]
        else:
            # The words hold the formulas in order.
            ok, pos = True, 0
            for t in math_texts:
                found = joined.find(t, pos)
                ok = ok and found >= 0
                pos = found + len(t)
        if not ok:
            raise Mismatch(f"shown {shown} do not hold the step {kind} {math_texts}")
    if lines[at:at + 2] != ["", "Roots"]:
        raise Mismatch(f"no roots after the steps: {lines[at:at + 2]}")
    check_roots_lines(lines[at + 2:], m, roots)


def sections(lines):
    out, heading = {}, None
    for line in lines:
        if heading is None:
            heading = line
            out[heading] = []
        elif line == "":
            heading = None
        else:
            out[heading].append(line)
    return out


def check_formula_tab(lines, m, roots):
    """The formula's tab as shown, section by section: each line read back into sympy."""
    parts = sections(lines)
    if list(parts) != ["Equation", "Discriminant", "Roots", "Vertex form", "Check",
                       "Factored form"]:
        raise Mismatch(f"sections {list(parts)}")
    equation, given = parts["Equation"]
    m.lines += 2
    m.equation([equation], "equation")
    m.relations += 1
    if [read(p.split(" = ")[1], {}) for p in given.split(", ")] != list(m.bound()[k]
                                                                         for k in "abc"):
        raise Mismatch(f"{given} are not the coefficients")
    d = m.d
    for line in parts["Discriminant"]:
        m.lines += 1
        if line.startswith("D = b"):
            m.chain(line)
        elif line.startswith(("D > 0:", "D = 0:", "D < 0:")):
            m.relations += 1
            if not bool((d > 0, d == 0, d < 0)[["D > 0:", "D = 0:", "D < 0:"].index(line[:6])]):
                raise Mismatch(f"{line}, but D = {d}")
        elif line.startswith("\u221aD = "):
            pieces = m.chain(line)
            if not zero(pieces[0] - sympy.sqrt(d)):
                raise Mismatch(f"{line} is not √D")
        elif not line.startswith(("D is too large", "The square root may simplify")):
            raise Mismatch(f"unknown line {line}")
    roots_lines = parts["Roots"]
    if roots_lines[0].startswith("x = "):
        m.lines += 1
        m.equation([roots_lines[0]], "equivalent")
        roots_lines = roots_lines[1:]
    if roots_lines[0].startswith("x\u2081 = x\u2082 = \u2212b/(2a) = "):
        m.lines += 1
        m.chain(roots_lines[0].split(" = ", 1)[1])
        roots_lines = [roots_lines[0].replace("\u2212b/(2a) = ", "")] + roots_lines[1:]
        m.lines -= 1
    check_roots_lines(roots_lines, m, roots)
    form, vertex = parts["Vertex form"]
    m.lines += 2
    if form.endswith(" is already in vertex form"):
        if m.bound()["b"] != 0:
            raise Mismatch(f"{form}, but b ≠ 0")
    else:
        m.chain(form)
    a, b = m.bound()["a"], m.bound()["b"]
    h, k = -b / (2 * a), -d / (4 * a)
    want = "vertex (" + "".join(vertex.split("vertex (", 1)[1:]).split(")")[0] + ")"
    point, axis = vertex.split(";  axis x = ")
    px, py = point[len("vertex ("):-1].split(", ")
    m.relations += 3
    if read(px, {}) != h or read(py, {}) != k or read(axis, {}) != h or want != point:
        raise Mismatch(f"{vertex}: the vertex is ({h}, {k})")
    for line in parts["Check"]:
        m.lines += 1
        m.chain(line)
    for line in parts["Factored form"]:
        m.lines += 1
        if line == "No real factors, as D < 0. Over the complex numbers:":
            if d >= 0:
                raise Mismatch(f"{line}, but D = {d}")
        elif line.endswith(" is already in factored form"):
            if m.bound()["b"] != 0 or m.bound()["c"] != 0:
                raise Mismatch(f"{line}, but b or c ≠ 0")
        else:
            pieces = m.chain(line)
            m.relations += 1
            if not zero(pieces[0] - m.original):
                raise Mismatch(f"{line} does not start from the equation")


def check_shown(eq, block, shown):
    """Every mismatch of one equation's tabs as shown, and the counts (lines, relations)."""
    fields = [f.strip() for f in block[0].split("|")]
    roots = [read(t, {}) for t in fields[1:3]]
    tabs = shown_tabs(shown)
    wrong = []
    lines = relations = 0
    for name, method in (("Quadratic formula", None), ("Factoring", "factoring"),
                         ("Completing the square", "completing_square")):
        m = Method(name, eq, roots)
        lines_of_tab = tabs.get(name)
        try:
            if lines_of_tab is None:
                raise Mismatch("no such tab")
            if method is None:
                check_formula_tab(lines_of_tab, m, roots)
            else:
                if lines_of_tab[0] != name:
                    raise Mismatch(f"heading {lines_of_tab[0]!r}")
                check_method_tab(lines_of_tab, steps_of(block, method), m, roots)
        except (Mismatch, Unreadable, ValueError, IndexError) as e:
            wrong.append(f"tab {name} as shown: {type(e).__name__} {e}")
        lines, relations = lines + m.lines, relations + m.relations
    return wrong, lines, relations


def check_chunk(args):
    cases, blocks, shown_blocks = args
    out = []
    for i, ((eq, family), block) in enumerate(zip(cases, blocks)):
        wrong, lines, relations = check_block(eq, block)
        if shown_blocks is not None and not wrong and not block[0].startswith("error:"):
            more, n_lines, n_relations = check_shown(eq, block, shown_blocks[i])
            wrong += more
            lines, relations = lines + n_lines, relations + n_relations
        out.append((eq, family, wrong, lines, relations))
    return out


def blocks_of(text):
    blocks, current = [], []
    for line in text.splitlines():
        if line.startswith("error:"):
            blocks.append([line])
            continue
        if line == "end":
            blocks.append(current)
            current = []
        else:
            current.append(line)
    return blocks


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--driver", required=True, help="the method_steps_driver program")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=2000, help="equations to draw")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--shown", help="the working_text_driver program, whose tabs as shown "
                        "are read back too")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    cases = [draw(rng) for _ in range(args.count)]
    lines = "".join(f"{' '.join(rational_text(v) for v in eq)}\n" for eq, _ in cases)
    run = subprocess.run([args.driver], input=lines, capture_output=True, text=True, check=True)
    blocks = blocks_of(run.stdout)
    if len(blocks) != len(cases):
        print(f"{len(blocks)} blocks for {len(cases)} equations")
        return 1
    shown = None
    if args.shown:
        run = subprocess.run([args.shown], input=lines, capture_output=True, text=True,
                             check=True)
        shown = blocks_of(run.stdout)
        if len(shown) != len(cases):
            print(f"{len(shown)} shown blocks for {len(cases)} equations")
            return 1
    chunk = max(1, len(cases) // (4 * args.jobs))
    work = [(cases[i:i + chunk], blocks[i:i + chunk], shown and shown[i:i + chunk])
            for i in range(0, len(cases), chunk)]
    with multiprocessing.Pool(args.jobs) as pool:
        results = [r for part in pool.map(check_chunk, work) for r in part]
    failures = 0
    total_lines = total_relations = 0
    families = {}
    roads = {}
    for (eq, family, wrong, n_lines, n_relations), block in zip(results, blocks):
        total_lines += n_lines
        total_relations += n_relations
        families[family] = families.get(family, 0) + 1
        for line in block:
            if line.startswith("method factoring"):
                roads[line.split()[2]] = roads.get(line.split()[2], 0) + 1
        if block and block[0].startswith("error:"):
            wrong = [block[0]]
        if wrong:
            failures += 1
            print(f"{' '.join(rational_text(v) for v in eq)} ({family}):")
            for w in wrong[:5]:
                print(f"    {w}")
    print(f"{len(cases)} equations (seed {args.seed}): " +
          ", ".join(f"{n} {name}" for name, n in sorted(families.items())))
    print("roads of factoring: " + ", ".join(f"{n} {name}" for name, n in sorted(roads.items())))
    print(f"{total_lines} lines and {total_relations} relations (= and ⇔) checked in sympy; "
          f"{failures} equations mismatched")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
