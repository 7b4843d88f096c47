#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Random quadratic inequalities, answered by nelmora and by the window, held against sympy.

Draws inequalities a·x² + b·x + c R 0 from a seed, R each of <, <=, >, >= (also as ≤ and ≥),
in families: small integers; integer and rational roots (D > 0 a square); D > 0 not a square;
double roots (D = 0); D < 0; decimals of a few places; fractions; integers of 30 to 60 digits;
coefficients scaled by 10^±(250 to 320); and cancellation, roots a 10^-k apart or one of them
tiny beside the other. a takes both signs. Each is written in one of these forms:

  - typed, "a b c R 0", the numbers as the number kinds read them (fractions with '/');
  - written, its terms shuffled across both sides of R ("2x^2 + 5 > 3x − 1"), or the two sides
    swapped with R turned ("0 < x^2 − 4" for "x^2 − 4 > 0"), minus as '-' or '−';
  - factored where the roots are rational ("3(x − 1/2)(x + 4) ≥ 0");
  - and for nelmora sometimes with "-f" after it.

sympy's solve_univariate_inequality gives the solution set of R(a·x² + b·x + c, 0), and three
answers are read back into sympy sets and compared with it: nelmora's line "Розв'язок: …" (with
and without --exact); the status line of the real window after Calculate
(status_line_driver), both its words and its interval notation; and the last line of every
tab of the working, "Solution: …" (working_text_driver). An end read back must be exactly the
same number as sympy's: a root of a·x² + b·x + c exactly, and on the same side of −b/(2a); an
end the status line rounds (where the exact ones do not fit) must be the exact one correctly
rounded to 10 digits. Besides, every line nelmora writes before the set must be, byte for byte,
what it writes for the same line with '=' in place of R: the equation's lines are kept.

Exits 77 when sympy is missing, 1 on any mismatch. The suite runs a fixed seed; by hand:

    tests/solver/inequality_differential.py --nelmora build/bin/nelmora \\
        --status build/bin/status_line_driver --working build/bin/working_text_driver \\
        --seed 7 --count 20000
"""
import argparse
import multiprocessing
import os
import random
import re
import subprocess
import sys
from fractions import Fraction

sys.set_int_max_str_digits(0)

try:
    import sympy
except ImportError:
    print("skipped: python3-sympy is not installed")
    sys.exit(77)

# solve_univariate_inequality first asks whether the expression is periodic, which for a
# polynomial of degree 2 it never is; the question, answered by simplify(), takes most of its
# time, so it is answered here.
import sympy.solvers.inequalities  # noqa: E402
sympy.solvers.inequalities.periodicity = lambda expression, symbol: None

X = sympy.Symbol("x", real=True)
RELATIONS = {"<": sympy.Lt, "<=": sympy.Le, ">": sympy.Gt, ">=": sympy.Ge}
TURNED = {"<": ">", "<=": ">=", ">": "<", ">=": "<="}
UNICODE = {"<=": "≤", ">=": "≥"}
MINUS = ["-", "-", "−"]
NAMES = ["x", "x", "x", "t", "y", "швидкість", "t₁"]


# ---------------------------------------------------------------------------------------------
# The families: each gives a, b, c as Fractions and how its numbers are written.

def nonzero(rnd, low, high):
    return rnd.choice([1, -1]) * rnd.randint(low, high)


def family_small(rnd):
    return [Fraction(nonzero(rnd, 1, 9)), Fraction(rnd.randint(-20, 20)),
            Fraction(rnd.randint(-30, 30))], "integer"


def family_integer_roots(rnd):
    k, p, q = nonzero(rnd, 1, 6), rnd.randint(-12, 12), rnd.randint(-12, 12)
    return [Fraction(k), Fraction(-k * (p + q)), Fraction(k * p * q)], "integer"


def family_rational_roots(rnd):
    k = Fraction(nonzero(rnd, 1, 6), rnd.randint(1, 4))
    p = Fraction(rnd.randint(-15, 15), rnd.randint(1, 6))
    q = Fraction(rnd.randint(-15, 15), rnd.randint(1, 6))
    return [k, -k * (p + q), k * p * q], rnd.choice(["fraction", "factored"])


def family_surds(rnd):
    while True:
        a, b, c = nonzero(rnd, 1, 9), rnd.randint(-30, 30), rnd.randint(-30, 30)
        d = b * b - 4 * a * c
        if d > 0 and sympy.sqrt(d).is_rational is False:
            return [Fraction(a), Fraction(b), Fraction(c)], "integer"


def family_double(rnd):
    k = Fraction(nonzero(rnd, 1, 5), rnd.choice([1, 1, 3]))
    r = Fraction(rnd.randint(-20, 20), rnd.choice([1, 1, 2, 5]))
    return [k, -2 * k * r, k * r * r], rnd.choice(["fraction", "factored"])


def family_negative(rnd):
    while True:
        a, b, c = nonzero(rnd, 1, 9), rnd.randint(-12, 12), rnd.randint(-40, 40)
        if b * b - 4 * a * c < 0:
            return [Fraction(a), Fraction(b), Fraction(c)], "integer"


def family_decimals(rnd):
    def value(nonzero_only):
        v = Fraction(rnd.randint(-999, 999), 10 ** rnd.randint(0, 3))
        return v if v != 0 or not nonzero_only else Fraction(1, 4)
    return [value(True), value(False), value(False)], "decimal"


def family_fractions(rnd):
    def value():
        return Fraction(rnd.randint(-20, 20), rnd.randint(1, 12))
    a = value() or Fraction(1, 3)
    return [a, value(), value()], "fraction"


def family_long(rnd):
    def value():
        return Fraction(nonzero(rnd, 10**29, 10**60))
    return [value(), value(), value()], "integer"


def family_exponents(rnd):
    # A polynomial of ordinary roots scaled far out: its roots stay where they were.
    scale = Fraction(10) ** (rnd.choice([1, -1]) * rnd.randint(250, 320))
    base, _ = rnd.choice([family_small, family_integer_roots, family_surds, family_double])(rnd)
    if base[0] == 0:
        base[0] = Fraction(1)
    return [v * scale for v in base], "exponent"


def family_cancellation(rnd):
    if rnd.random() < 0.5:
        # Roots m ± 10^-k: D a tiny positive square, or not.
        m, k = rnd.randint(-10**6, 10**6), rnd.randint(5, 40)
        e = Fraction(rnd.randint(1, 9), 10**k)
        shift = rnd.choice([e * e, e * e * 2, -e * e])  # two roots, irrational two, none
        return [Fraction(1), Fraction(-2 * m), Fraction(m * m) - shift], "decimal"
    # b far above a and c: one tiny root, one huge.
    return [Fraction(nonzero(rnd, 1, 9)), Fraction(nonzero(rnd, 1, 9) * 10 ** rnd.randint(8, 40)),
            Fraction(nonzero(rnd, 1, 9))], "exponent"


FAMILIES = [family_small, family_integer_roots, family_rational_roots, family_surds,
            family_double, family_negative, family_decimals, family_fractions, family_long,
            family_exponents, family_cancellation]


# ---------------------------------------------------------------------------------------------
# Writing.

def is_decimal(v):
    d = v.denominator
    while d % 2 == 0:
        d //= 2
    while d % 5 == 0:
        d //= 5
    return d == 1


def decimal_text(v, rnd, style):
    """|v| as a decimal text the number kinds read, exactly: "2.5", "0.001", "3E-300"."""
    v = abs(v)
    n, scale = v.numerator, 0
    while (v * 10**scale).denominator != 1:
        scale += 1
    n = int(v * 10**scale)
    if style == "exponent" or scale > 30 or len(str(n)) > 40:
        digits = str(n).rstrip("0") or "0"
        exponent = len(str(n)) - len(digits) - scale
        return digits + rnd.choice(["e", "E"]) + str(exponent)
    if scale == 0:
        return str(n)
    text = str(n).rjust(scale + 1, "0")
    return text[:-scale] + "." + text[-scale:]


def number_text(v, rnd, style):
    """|v| as written; a value that is no decimal as p/q."""
    v = abs(v)
    if v.denominator == 1 and style != "exponent":
        return str(v.numerator)
    if is_decimal(v) and (style in ("decimal", "exponent") or rnd.random() < 0.5):
        return decimal_text(v, rnd, style)
    return f"{v.numerator}/{v.denominator}"


def signed_text(v, rnd, style, minus=None):
    return ((minus or rnd.choice(MINUS)) if v < 0 else "") + number_text(v, rnd, style)


def term(v, power, name, rnd, style):
    """One signed term: (sign, body)."""
    sign = rnd.choice(MINUS) if v < 0 else "+"
    magnitude = abs(v)
    power_text = ["", name, rnd.choice([name + "^2", name + "²", name + "**2"])][power]
    if power and magnitude == 1 and rnd.random() < 0.7:
        return sign, power_text
    number = number_text(magnitude, rnd, style)
    if power and "/" in number:
        # "1/3x" is (1/3)·x already; "(1/3)x" reads the same.
        number = rnd.choice([number, f"({number})"])
    glue = rnd.choice(["", "", " ", "*", "·"]) if power else ""
    if power and number[-1].isalpha():
        glue = "*"
    return sign, number + glue + power_text


def side(terms):
    if not terms:
        return "0"
    out = ""
    for i, (sign, body) in enumerate(terms):
        if i == 0:
            out += ("" if sign == "+" else sign) + body
        else:
            out += " " + sign + " " + body
    return out


def linear_factor(root, name, rnd, style):
    """(x − r) as written: "x", "(x − 3)", "(x + 1/2)"."""
    if root == 0:
        return name
    sign = rnd.choice(MINUS) if root > 0 else "+"
    return f"({name} {sign} {number_text(root, rnd, style)})"


def sign_text(relation, unicode):
    return UNICODE.get(relation, relation) if unicode else relation


def written(coefficients, relation, name, rnd, style):
    """The inequality as a person might write it."""
    a, b, c = coefficients
    unicode = rnd.random() < 0.3
    sign = sign_text(relation, unicode)
    if style == "factored":
        d = b * b - 4 * a * c
        root = sympy.sqrt(sympy.Rational(d.numerator, d.denominator))
        if root.is_rational:
            r1 = (-b + Fraction(int(root.p), int(root.q))) / (2 * a)
            r2 = (-b - Fraction(int(root.p), int(root.q))) / (2 * a)
            k = "" if a == 1 else (rnd.choice(MINUS) if a == -1 else signed_text(a, rnd, "fraction"))
            if k and "/" in k:
                k = f"({k})"
            f1, f2 = linear_factor(r1, name, rnd, style), linear_factor(r2, name, rnd, style)
            product = k + (f1 + "²" if r1 == r2 and rnd.random() < 0.5 and f1 != name else
                           f1 + f2 if f1 != name or f2 != name else name + "^2")
            if rnd.random() < 0.5:
                return f"{product} {sign} 0"
            return f"0 {sign_text(TURNED[relation], unicode)} {product}"
    left, right = [], []
    for power, v in ((2, a), (1, b), (0, c)):
        if v == 0:
            continue
        to_right = rnd.random() < 0.4
        (right if to_right else left).append(term(-v if to_right else v, power, name, rnd, style))
    rnd.shuffle(left)
    rnd.shuffle(right)
    if rnd.random() < 0.5:
        return f"{side(left)} {sign} {side(right)}"
    return f"{side(right)} {sign_text(TURNED[relation], unicode)} {side(left)}"


def typed(coefficients, relation, rnd, style):
    sign = sign_text(relation, rnd.random() < 0.3)
    # The numbers of a b c take the ASCII minus, as the number kinds read them.
    return " ".join(signed_text(v, rnd, style if style != "factored" else "fraction", "-")
                    for v in coefficients) + f" {sign} 0"


def draw(rnd):
    family = rnd.choice(FAMILIES)
    coefficients, style = family(rnd)
    if coefficients[0] == 0:
        coefficients[0] = Fraction(1)
    if rnd.random() < 0.5:
        coefficients = [-v for v in coefficients]
    relation = rnd.choice(list(RELATIONS))
    name = rnd.choice(NAMES)
    form = rnd.random()
    if form < 0.3:
        line, name = typed(coefficients, relation, rnd, style), "x"
    else:
        line = written(coefficients, relation, name, rnd, style)
    # Fractions beyond a double's range are refused as the equation's are ("discriminant too
    # large for a double"): the switch is drawn only within it.
    in_range = all(v == 0 or Fraction(1, 10**150) < abs(v) < 10**150 for v in coefficients)
    console = line + (" -f" if in_range and rnd.random() < 0.15 else "")
    return {"family": family.__name__[len("family_"):], "coefficients": coefficients,
            "relation": relation, "name": name, "line": line, "console": console}


# ---------------------------------------------------------------------------------------------
# Reading the answers back. An end is read into p + q·√m exactly, by a reader of the programs'
# own notation (never through sympy, whose square root of a long integer factors it); a set is
# its pieces in order: ("point", end) and ("interval", low, low_open, high, high_open), an end
# None for an infinity.

class Unreadable(Exception):
    pass


class Surd:
    """p + q·√m, with rational p and q."""

    def __init__(self, p, q=Fraction(0), m=1):
        self.p, self.q, self.m = Fraction(p), Fraction(q), m

    def _other(self, other):
        if not isinstance(other, Surd):
            other = Surd(other)
        if self.q and other.q and self.m != other.m:
            raise Unreadable("two radicands")
        return other, self.m if self.q else other.m

    def __add__(self, other):
        other, m = self._other(other)
        return Surd(self.p + other.p, self.q + other.q, m)

    def __sub__(self, other):
        other, m = self._other(other)
        return Surd(self.p - other.p, self.q - other.q, m)

    def __neg__(self):
        return Surd(-self.p, -self.q, self.m)

    def __pos__(self):
        return self

    def __mul__(self, other):
        other, m = self._other(other)
        if self.q and other.q:
            raise Unreadable("a product of surds")
        return Surd(self.p * other.p, self.p * other.q + self.q * other.p, m)

    def __truediv__(self, other):
        other, _ = self._other(other)
        if other.q:
            raise Unreadable("a division by a surd")
        return Surd(self.p / other.p, self.q / other.p, self.m)

    def sign(self):
        """The sign of p + q√m, exactly."""
        s_p = (self.p > 0) - (self.p < 0)
        s_q = (self.q > 0) - (self.q < 0)
        if s_q == 0 or s_p == s_q:
            return s_p or s_q
        if s_p == 0:
            return s_q
        # Opposite signs: the larger magnitude wins.
        return s_p if self.p * self.p > self.q * self.q * self.m else s_q

    def value(self, digits=120):
        return sympy.Rational(self.p.numerator, self.p.denominator) + \
            sympy.Rational(self.q.numerator, self.q.denominator) * \
            sympy.sqrt(sympy.Integer(self.m), evaluate=False).evalf(digits)


def number(text):
    """An end as the programs write it: "(3 − √5)/2", "−1", "5/2", "2√2", "2.5",
    "1.000000000E+20"."""
    t = text.replace("−", "-")
    if not re.fullmatch(r"[0-9+\-/() .√E]+", t):
        raise Unreadable(text)
    t = re.sub(r"(?<![√\d.])(\d+(?:\.\d+)?(?:E[+-]?\d+)?)", r"N('\1')", t)
    t = t.replace(")√", ")*√")
    t = re.sub(r"√(\d+)", r"S(\1)", t)
    try:
        v = eval(t, {"__builtins__": {}},
                 {"S": lambda m: Surd(0, 1, m), "N": lambda s: Surd(Fraction(s.replace("E", "e")))})
    except (SyntaxError, ZeroDivisionError, NameError, TypeError) as e:
        raise Unreadable(text) from e
    return v if isinstance(v, Surd) else Surd(v)


SIGNS = {"<": (True, False), "≤": (True, True), ">": (False, False), "≥": (False, True),
         "<=": (True, True), ">=": (False, True)}


def statement(text, name):
    """One statement about the variable, as pieces."""
    parts = re.split(r" (<=|>=|<|≤|>|≥|≠|=) ", text)
    if len(parts) == 5 and parts[2] == name and parts[1] == parts[3] and \
            parts[1] in ("<", "≤", "<="):
        open_ = not SIGNS[parts[1]][1]
        return [("interval", number(parts[0]), open_, number(parts[4]), open_)]
    if len(parts) != 3 or parts[0] != name:
        raise Unreadable(text)
    end = number(parts[2])
    if parts[1] == "≠":
        return [("interval", None, True, end, True), ("interval", end, True, None, True)]
    if parts[1] == "=":
        return [("point", end)]
    below, closed = SIGNS[parts[1]]
    if below:
        return [("interval", None, True, end, not closed)]
    return [("interval", end, not closed, None, True)]


def words(text, name, every, no, or_word):
    if text == f"{every} {name}":
        return [("interval", None, True, None, True)]
    if text == f"{no} {name}":
        return []
    parts = text.split(f" {or_word} ")
    if len(parts) > 2:
        raise Unreadable(text)
    return [piece for part in parts for piece in statement(part, name)]


def intervals(text):
    """Interval notation: "(2, 3)", "(−∞, 1] ∪ [2, +∞)", "{3}", "∅"."""
    if text == "∅":
        return []
    if text.startswith("{") and text.endswith("}"):
        return [("point", number(text[1:-1]))]
    out = []
    for piece in text.split(" ∪ "):
        if piece[0] not in "([" or piece[-1] not in ")]" or piece.count(", ") != 1:
            raise Unreadable(text)
        low, high = piece[1:-1].split(", ")
        out.append(("interval", None if low == "−∞" else number(low), piece[0] == "(",
                    None if high == "+∞" else number(high), piece[-1] == ")"))
    return out


def sympy_pieces(s):
    """sympy's set as pieces, in order."""
    if s == sympy.S.EmptySet:
        return []
    parts = sorted(s.args, key=lambda p: p.inf) if isinstance(s, sympy.Union) else [s]
    out = []
    for part in parts:
        if isinstance(part, sympy.FiniteSet):
            out.extend(("point", e) for e in sorted(part.args, key=lambda e: sympy.N(e, 100)))
        else:
            infinite = (sympy.oo, -sympy.oo)
            out.append(("interval", None if part.start in infinite else part.start,
                        bool(part.left_open), None if part.end in infinite else part.end,
                        bool(part.right_open)))
    return out


READ_BACK = re.compile(r"^(.+?) ([<>≤≥]) 0: (.*)$")
READ_BACK_SIGNS = {"<": "<", "≤": "<=", ">": ">", "≥": ">="}


def read_back_polynomial(text, name):
    """The coefficients of a polynomial as the status line reads it back, "(1/3)x² − 2.5x + 1":
    a fraction in brackets, a decimal with its exponent ("1E+275/3", "7/1E+64"), a name with
    its square."""
    out = [Fraction(0)] * 3
    for piece in re.split(r" (?=[+−] )", text):
        sign = -1 if piece.startswith("−") else 1
        body = piece.lstrip("+− ")
        power = 2 if body.endswith(name + "²") else 1 if body.endswith(name) else 0
        if power:
            body = body[:-len(name + "²" if power == 2 else name)]
        body = body.strip("()").replace("−", "-")
        try:
            # Either part of a fraction may be a decimal with its exponent: "1E+275/3".
            top, _, bottom = body.partition("/")
            value = Fraction(top) / Fraction(bottom or 1) if body else Fraction(1)
            out[2 - power] += sign * value
        except ValueError:
            raise Unreadable(piece)
    return out


class Oracle:
    def __init__(self, coefficients):
        self.a, self.b, self.c = coefficients
        self.vertex = -self.b / (2 * self.a)

    def is_root(self, e):
        """Whether p + q√m is a root of a·x² + b·x + c, exactly."""
        a, b, c = self.a, self.b, self.c
        rational = a * (e.p * e.p + e.q * e.q * e.m) + b * e.p + c
        surd = (2 * a * e.p + b) * e.q
        return rational == 0 and (surd == 0 or e.m == 1 and rational + surd * 0 == 0)

    def same(self, ours, theirs, rounded=False):
        """Whether an end read back is sympy's end: exactly, or correctly rounded to 10
        digits."""
        if ours is None or theirs is None:
            return ours is None and theirs is None
        if rounded:
            if ours.q:
                return False
            true = sympy.N(theirs, 80)
            if true == 0:
                return ours.p == 0
            unit = sympy.Rational(10) ** (sympy.floor(sympy.log(abs(true), 10)) - 9)
            error = abs(sympy.Rational(ours.p.numerator, ours.p.denominator) - true)
            return error <= unit / 2 * (1 + sympy.Rational(1, 10**6))
        if ours.m == 1:
            ours = Surd(ours.p + ours.q)
        if not self.is_root(ours):
            return False
        # Of the polynomial's two roots, the one on the same side of its vertex; two roots lie
        # more than 10^-100 from it here.
        mine = (ours - self.vertex).sign()
        difference = sympy.N(theirs - sympy.Rational(self.vertex.numerator,
                                                      self.vertex.denominator), 200)
        return mine == (0 if difference == 0 else 1 if difference > 0 else -1)

    def same_set(self, ours, expected, rounded=False):
        if len(ours) != len(expected):
            return False
        for m, e in zip(ours, expected):
            if m[0] != e[0]:
                return False
            if m[0] == "point":
                if not self.same(m[1], e[1], rounded):
                    return False
            elif m[2] != e[2] or m[4] != e[4] or not self.same(m[1], e[1], rounded) or \
                    not self.same(m[3], e[3], rounded):
                return False
        return True


def sign_chart(poly, relation):
    """The set where poly R 0 holds, from sympy's real roots as CRootOf (no radicals) and the
    sign of poly at rational points between them: for the inequalities sympy's own
    solve_univariate_inequality cannot take (its square root of some long discriminants fails
    in sympy 1.14's factor cache)."""
    p = sympy.Poly(poly, X)
    roots = [r for r, _ in p.real_roots(multiple=False, radicals=False)]
    holds = RELATIONS[relation]
    parts = [sympy.FiniteSet(r) for r in roots if holds(sympy.Integer(0), 0) is sympy.true]
    ends = [-sympy.oo] + roots + [sympy.oo]
    for left, right in zip(ends, ends[1:]):
        if left == -sympy.oo and right == sympy.oo:
            point = sympy.Integer(0)
        elif left == -sympy.oo:
            point = sympy.floor(sympy.N(right, 120)) - 1
        elif right == sympy.oo:
            point = sympy.ceiling(sympy.N(left, 120)) + 1
        else:
            point = sympy.nsimplify((sympy.N(left, 200) + sympy.N(right, 200)) / 2, rational=True)
        if holds(p.eval(point), 0) is sympy.true:
            parts.append(sympy.Interval.open(left, right))
    return sympy.Union(*parts)


def check(task):
    case, console_lines, equation_lines, status, solutions = task
    wrong = []
    poly = sum(sympy.Rational(v.numerator, v.denominator) * X**k
               for k, v in zip((2, 1, 0), case["coefficients"]))
    charted = False
    try:
        solved = sympy.solve_univariate_inequality(RELATIONS[case["relation"]](poly, 0), X,
                                                   relational=False)
    except (NotImplementedError, ValueError):
        solved, charted = sign_chart(poly, case["relation"]), True
    expected = sympy_pieces(solved)
    oracle = Oracle(case["coefficients"])
    name = case["name"]

    def read(where, text, parse, rounded=False):
        try:
            if not oracle.same_set(parse(), expected, rounded):
                wrong.append(f"{where}: {text!r}, sympy {solved}")
        except Unreadable as e:
            wrong.append(f"{where}: cannot read {e} in {text!r}")

    for answer, twin in zip(console_lines, equation_lines):
        lines = answer.rstrip("\n").split("\n")
        if not lines or not lines[-1].startswith("Розв'язок: "):
            wrong.append(f"console: no set line: {answer!r}")
            continue
        if answer[:answer.rindex("Розв'язок: ")] != twin:
            wrong.append(f"console: the equation's lines changed: {answer!r} against {twin!r}")
        said = lines[-1][len("Розв'язок: "):]
        read("console", lines[-1], lambda: words(said, name, "усі", "жодного", "або"))

    form = None
    told = None
    if status is not None:
        # What was read is said first, where the line is written or not three whole numbers:
        # the inequality as collected, the same coefficients and relation or all three negated
        # and the relation turned. Long numbers are cut in the middle there, and not compared.
        m = READ_BACK.match(status)
        if m:
            status = m.group(3)
            told = "cut" if "…" in m.group(1) else "read back"
            if told == "read back":
                try:
                    k = read_back_polynomial(m.group(1), name)
                    relation = READ_BACK_SIGNS[m.group(2)]
                    same = k == list(case["coefficients"]) and relation == case["relation"]
                    turned = k == [-v for v in case["coefficients"]] and \
                        relation == TURNED[case["relation"]]
                    if not same and not turned:
                        wrong.append(f"window: read back {m.group(1)} {m.group(2)} 0, not the "
                                     f"typed inequality")
                except Unreadable as e:
                    wrong.append(f"window: cannot read {e} in {m.group(1)!r}")
        form = "rounded" if status.endswith(" (ends rounded)") else \
            "whole" if ", that is " in status else "in words alone"
        if status.endswith(" (ends rounded)"):
            said = status[:-len(" (ends rounded)")]
            read("window", status, lambda: words(said, name, "every", "no", "or"), True)
        elif ", that is " in status:
            said, notation = status.split(", that is ")
            read("window", status, lambda: words(said, name, "every", "no", "or"))
            read("window", status, lambda: intervals(notation))
        else:
            read("window", status, lambda: words(status, name, "every", "no", "or"))

    if solutions is not None:
        if len(solutions) != 3:
            wrong.append(f"working: {len(solutions)} solutions for three tabs: {solutions}")
        for line in solutions:
            if ", that is " not in line:
                wrong.append(f"working: {line!r}")
                continue
            said, notation = line[len("Solution: "):].split(", that is ")
            read("working", line, lambda: words(said, "x", "every", "no", "or"))
            read("working", line, lambda: intervals(notation))
    return wrong, type(solved).__name__, charted, form, told


# ---------------------------------------------------------------------------------------------

def nelmora_answers(nelmora, lines, extra):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    run = subprocess.run([nelmora, *extra], input="\n".join(lines) + "\n", env=env,
                         capture_output=True, text=True, timeout=600, check=True)
    return re.split(r"(?m)^: ", run.stdout)[1:-1]


def as_equation(line):
    """The line with '=' in place of its relation."""
    return re.sub(r"<=|>=|≤|≥|<|>", "=", line, count=1)


def rational_text(v):
    return str(v.numerator) if v.denominator == 1 else f"{v.numerator}/{v.denominator}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nelmora", required=True)
    parser.add_argument("--status", help="the status_line_driver program (the window)")
    parser.add_argument("--working", help="the working_text_driver program (the working)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    rnd = random.Random(args.seed)
    cases = [draw(rnd) for _ in range(args.count)]

    console = [nelmora_answers(args.nelmora, [c["console"] for c in cases], extra)
               for extra in ([], ["--exact"])]
    equations = [nelmora_answers(args.nelmora, [as_equation(c["console"]) for c in cases], extra)
                 for extra in ([], ["--exact"])]
    for answers in console + equations:
        if len(answers) != len(cases):
            print(f"{len(answers)} console answers for {len(cases)} lines")
            return 1
    statuses = [None] * len(cases)
    if args.status:
        env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen")
        run = subprocess.run([args.status], input="".join(c["line"] + "\n" for c in cases),
                             env=env, capture_output=True, text=True, timeout=600, check=True)
        statuses = [line[len("status "):] for line in run.stdout.splitlines()]
        if len(statuses) != len(cases):
            print(f"{len(statuses)} status lines for {len(cases)} lines")
            return 1
    solutions = [None] * len(cases)
    if args.working:
        lines = "".join(" ".join(rational_text(v) for v in c["coefficients"]) +
                        f" {c['relation']}\n" for c in cases)
        run = subprocess.run([args.working], input=lines, capture_output=True, text=True,
                             timeout=600, check=True)
        blocks, block = [], []
        for line in run.stdout.splitlines():
            if line == "end" or line.startswith("error:"):
                blocks.append(block if line == "end" else [line])
                block = []
            elif line.startswith("Solution: "):
                block.append(line)
        solutions = blocks
        if len(solutions) != len(cases):
            print(f"{len(solutions)} workings for {len(cases)} inequalities")
            return 1

    tasks = [(c, [console[0][i], console[1][i]], [equations[0][i], equations[1][i]],
              statuses[i], solutions[i]) for i, c in enumerate(cases)]
    with multiprocessing.Pool(args.jobs) as pool:
        results = pool.map(check, tasks, chunksize=max(1, len(tasks) // (8 * args.jobs)))

    failures = 0
    families, shapes, relations = {}, {}, {}
    charted = 0
    forms = {}
    told = {}
    for case, (wrong, shape, by_chart, form, said_first) in zip(cases, results):
        charted += by_chart
        if said_first:
            told[said_first] = told.get(said_first, 0) + 1
        if form:
            forms[form] = forms.get(form, 0) + 1
        families[case["family"]] = families.get(case["family"], 0) + 1
        shapes[shape] = shapes.get(shape, 0) + 1
        relations[case["relation"]] = relations.get(case["relation"], 0) + 1
        if wrong:
            failures += 1
            print(f"{case['console']!r} ({case['family']}):")
            for w in wrong[:4]:
                print(f"    {w}")
    print(f"{len(cases)} inequalities (seed {args.seed}): " +
          ", ".join(f"{n} {name}" for name, n in sorted(families.items())))
    print("relations: " + ", ".join(f"{n} {r}" for r, n in sorted(relations.items())) +
          "; sympy's sets: " + ", ".join(f"{n} {s}" for s, n in sorted(shapes.items())))
    read = ["nelmora (plain and --exact)"] + (["the status line"] if args.status else []) + \
        (["three working tabs"] if args.working else [])
    print(f"sets from solve_univariate_inequality, {charted} from real roots and a sign chart "
          "where it failed")
    if forms:
        print("status lines: " + ", ".join(f"{n} {f}" for f, n in sorted(forms.items())) +
              "; what was read said first: " +
              ", ".join(f"{n} {t}" for t, n in sorted(told.items())))
    print(f"answers read back from {', '.join(read)}; {failures} inequalities mismatched")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
