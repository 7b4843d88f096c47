#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds the exact roots in surds against sympy and each decimal against Python's decimal.

Draws random quadratics with integer and rational coefficients from a seed (small ones, where
squares and double roots are common; long ones; ones built from chosen surd roots; ones whose
discriminant holds the square of a prime just below or above a million), and two hostile
families besides: discriminants that are products of many small prime powers, up to dozens of
distinct exponents (the i-th prime to the power n + 1 − i among them), and roots just below, at
and just above powers of ten, rational and irrational, with and without cancellation, their
decimals asked at 1, 2, 10 and 28 digits. It runs them through the exact roots driver and for
each checks that

  - D is b² − 4ac, and √|D| = k·√m with k²·m = |D|;
  - m is square-free where the driver says so (sympy's factorint for m below 10^24; above it,
    no square of a prime below a million divides m and what is left once those primes are
    divided out is below 1000003³ and square-free), and free of the squares of primes below a
    million where it says only that, with a part above them too large to settle;
  - for a product of small prime powers, k and m are the ones its exponents give;
  - p = −b/2a, q = k/2|a|, and the kind follows the sign of D;
  - the first root p + sgn(a)·q√m (times i when complex) satisfies the equation exactly in
    sympy and is sympy's (−b + √D)/(2a), the second its twin, where D has at most 200 digits
    (sympy hunts for square factors in the square root of a longer one for minutes);
  - each decimal (a real root, or a complex root's two parts) is the value correctly rounded
    to the digits asked, half even, from decimal's square root at 60 more digits than asked (a
    rational value by decimal's own exact division), and is marked exact exactly when it is.
  - the texts the working shows, read back into sympy expressions by a strict reader of their
    notation, where D has at most 200 digits: each root's surd form ("(3 + √5)/2") is that root
    exactly, and its shown decimal ("−0.5 + 0.866…i", Unicode minus) is the correctly rounded
    decimal of each part; both roots with ± and the formula with the numbers put in give the
    two roots; every step of D worked out is D; the vertex form and the factored form expand to
    a·x² + b·x + c.

Exits 77 when sympy is missing, 1 on any mismatch. The suite runs a fixed seed and count; a
bigger run by hand:

    tests/solver/exact_roots_differential.py --driver build/bin/exact_roots_driver \\
        --seed 7 --count 100000 --digits 50
"""
import argparse
import decimal
import math
import random
import subprocess
import sys
from fractions import Fraction

sys.set_int_max_str_digits(0)

try:
    import sympy
except ImportError:
    print("skipped: python3-sympy is not installed")
    sys.exit(77)

BOUND = 10**6
FIRST_PRIME_ABOVE = 1000003
LAST_PRIME_BELOW = 999983


def rational_text(v):
    return f"{v.numerator}/{v.denominator}" if v.denominator != 1 else str(v.numerator)


def random_integer(rng, digits):
    return rng.choice([-1, 1]) * rng.randrange(10**digits)


def random_rational(rng, digits):
    return Fraction(random_integer(rng, digits), rng.randrange(1, 10**max(1, digits // 2) + 1))


def draw(rng):
    """One equation (a, b, c) of Fractions, a ≠ 0."""
    shape = rng.random()
    if shape < 0.3:
        a, b, c = (Fraction(rng.randint(-12, 12)) for _ in range(3))
    elif shape < 0.5:
        n = rng.choice([3, 8, 15, 30, 60])
        a, b, c = (Fraction(random_integer(rng, n)) for _ in range(3))
    elif shape < 0.7:
        n = rng.choice([2, 4, 10])
        a, b, c = (random_rational(rng, n) for _ in range(3))
    elif shape < 0.9:
        # a·((x − p)² ∓ q²·m): roots p ± q√m or p ± q·i·√m with m holding square factors.
        a = random_rational(rng, 3)
        p = random_rational(rng, 4)
        q = random_rational(rng, 3)
        m = rng.randint(1, 200) * rng.choice([1, 4, 9, 12, 25, 49, 121, 1000])
        s = rng.choice([-1, 1])
        b = -2 * a * p
        c = a * (p * p + s * q * q * m)
    else:
        # x² − P²·r: D = 4·P²·r, with P a prime near the bound.
        big = rng.choice([LAST_PRIME_BELOW, FIRST_PRIME_ABOVE, 999979, 1000033])
        r = rng.choice([2, 3, 7, rng.randint(2, 10**6), sympy.nextprime(rng.randint(10**6, 10**9))])
        a, b, c = Fraction(rng.choice([1, -3])), Fraction(0), Fraction(-big * big * r)
    if a == 0:
        a = Fraction(1)
    return a, b, c


def prime_powers_root(factors):
    """k and m with k²·m = ∏ p^e: k = ∏ p^(e div 2), m the primes of odd exponent."""
    k = m = 1
    for p, e in factors:
        k *= p ** (e // 2)
        if e % 2:
            m *= p
    return k, m


SMOOTH_PRIMES = None


def draw_smooth(rng):
    """x² + 2t·x + t² − N, D = 4N with N a product of many small prime powers, and the k and m
    its exponents give for √D, or None where a random cofactor leaves them unknown."""
    global SMOOTH_PRIMES
    if SMOOTH_PRIMES is None:
        SMOOTH_PRIMES = primes_below(BOUND)
    count = rng.randint(20, 120)
    shape = rng.random()
    if shape < 0.4:
        # The i-th prime to the power count + 1 − i: every exponent distinct.
        primes = SMOOTH_PRIMES[1:count + 1] if rng.random() < 0.5 else SMOOTH_PRIMES[:count]
        exponents = [count - i for i in range(count)]
    elif shape < 0.7:
        # Primes from all over the range below the bound, exponents distinct and shuffled.
        primes = (rng.sample(SMOOTH_PRIMES[:200], count // 2) +
                  rng.sample(SMOOTH_PRIMES[200:], count - count // 2))
        exponents = rng.sample(range(1, 2 * count), len(primes))
    else:
        primes = rng.sample(SMOOTH_PRIMES[:2000], count)
        exponents = [rng.randint(1, 12) for _ in primes]
    factors = list(zip(primes, exponents))
    n = math.prod(p ** e for p, e in factors)
    k, m = prime_powers_root(factors)
    cofactor = rng.random()
    if cofactor < 0.2:
        # A prime above the bound, once or squared: left whole, or found as the square it is.
        big = rng.choice([FIRST_PRIME_ABOVE, 1000033,
                          sympy.nextprime(rng.randint(10**6, 10**9))])
        if rng.random() < 0.5:
            n, m = n * big, m * big
        else:
            n, k = n * big * big, k * big
    elif cofactor < 0.3:
        n *= rng.randrange(10**30, 10**40)
        k = m = None
    t = rng.randint(-50, 50)
    a, b, c = Fraction(1), Fraction(2 * t), Fraction(t * t - n)
    expected = None if k is None else (2 * k, m)
    return (a, b, c), expected


BOUNDARY_DIGITS = [1, 2, 10, 28]


def looks_longer(v):
    """Whether v's digits, as its bit length suggests them, are one too many (999 has ten bits,
    and ten bits can hold four digits)."""
    return v.bit_length() * 30103 // 100000 + 1 > len(str(v))


def near_power_of_ten(rng, power, digits, s):
    """A fraction just below the power, by less than five units of the digit after the last kept
    (s = 0, where it rounds to digits below the power or up to it) or less than a hundredth of
    that, with a long denominator; where one can be found, its numerator looks one digit longer
    than it is and its denominator does not, so that a scale taken from bit lengths would be one
    too small."""
    delta = Fraction(rng.randint(1, 9 * 10**5), 2 * 10**(digits + 5 + 2 * s))
    for _ in range(40):
        den = rng.randrange(10**(digits + 4), 10**(digits + 30))
        v = Fraction(math.floor(power * (1 - delta) * den), den)
        if looks_longer(v.numerator) and not looks_longer(v.denominator):
            break
    return v


def draw_boundary(rng, digits):
    """An equation with a root just below, at or just above a power of ten, and the digits to
    ask: the places where a decimal's scale and its rounding meet."""
    digits = rng.choice(sorted(set(BOUNDARY_DIGITS + [digits])))
    j = rng.randint(-(digits // 2), 12)
    s = rng.randint(0, 3)
    power = Fraction(10)**j
    shape = rng.random()
    if shape < 0.5:
        # Rational: 10^j exactly, or off it by a few units of the digit after the last kept (a
        # tie among them), or just below it by a fraction with a long denominator.
        off = rng.random()
        if off < 0.1:
            v = power
        elif off < 0.4:
            v = power + rng.choice([-1, 1]) * rng.randint(1, 60) * power / 10**(digits + s + 1)
        else:
            v = near_power_of_ten(rng, power, digits, s)
        w = v if rng.random() < 0.5 else random_rational(rng, 3)
        scale = Fraction(rng.choice([1, -1, 3, 7])) / rng.choice([1, 2, 5])
        return (scale, -scale * (v + w), scale * v * w), digits
    # Irrational, off 10^j by less than a unit of the last digit kept, down to a millionth of one.
    s = rng.randint(0, 12)
    if shape < 0.75:
        # ±√N·10^(j−e) with N = 10^(2e) ± r, no square: off 10^j by r/(2·10^(2e)) relatively.
        e = (digits + s + 1) // 2 + 1
        while True:
            n = 10**(2 * e) + rng.choice([-1, 1]) * rng.randint(1, 10**(s % 4 + 2))
            if math.isqrt(n)**2 != n:
                break
        return (Fraction(1), Fraction(0), -n * power**2 / 10**(2 * e)), digits
    # 10^f ± √(10^(2f) − Z) with Z near 2·10^(f+j): one root near 10^j is the difference of
    # two nearly equal terms.
    f = j + digits + s
    z = 2 * 10**(f + j) + rng.choice([-1, 1]) * rng.randint(1, 10**(s % 4 + 1))
    return (Fraction(1), Fraction(-2 * 10**f), Fraction(z)), digits


def squarefree(m):
    return all(e == 1 for e in sympy.factorint(m).values())


def primes_below(n):
    sieve = bytearray([1]) * n
    sieve[0:2] = b"\0\0"
    for i in range(2, int(n**0.5) + 1):
        if sieve[i]:
            sieve[i * i::i] = bytearray(len(range(i * i, n, i)))
    return [i for i in range(n) if sieve[i]]


def product(values):
    while len(values) > 1:
        values = [values[i] * values[i + 1] if i + 1 < len(values) else values[i]
                  for i in range(0, len(values), 2)]
    return values[0]


SMALL_PRIMES_PRODUCT = None


def small_primes_product():
    global SMALL_PRIMES_PRODUCT
    if SMALL_PRIMES_PRODUCT is None:
        SMALL_PRIMES_PRODUCT = product(primes_below(BOUND))
    return SMALL_PRIMES_PRODUCT


def split_small(m):
    """Whether no p² with p a prime below the bound divides m, and m without those primes."""
    g = math.gcd(m, small_primes_product())  # the small primes that divide m, once each
    return math.gcd(m // g, g) == 1, m // g


def decimal_of(r, c, m, digits):
    """r + c·√m (Fractions r and c, m ≥ 1) correctly rounded, half even, as decimal writes it,
    and whether it is exact. An irrational value is taken at 60 more digits than asked, the
    difference of nearly equal terms through its conjugate, so that nothing cancels."""
    ctx = decimal.Context(prec=digits, rounding=decimal.ROUND_HALF_EVEN, Emax=10**9,
                          Emin=-10**9)
    root = math.isqrt(m)
    if c == 0 or root * root == m:
        v = r + c * root
        ctx.clear_flags()
        d = ctx.divide(decimal.Decimal(v.numerator), decimal.Decimal(v.denominator))
        return str(d), not ctx.flags[decimal.Inexact]
    wide = decimal.Context(prec=digits + 60, Emax=10**9, Emin=-10**9)

    def dec(v):
        return wide.divide(decimal.Decimal(v.numerator), decimal.Decimal(v.denominator))

    surd = wide.sqrt(decimal.Decimal(m))
    if r == 0 or (r > 0) == (c > 0):
        value = wide.add(dec(r), wide.multiply(dec(c), surd))
    else:
        conjugate = wide.subtract(dec(r), wide.multiply(dec(c), surd))
        value = wide.divide(dec(r * r - c * c * m), conjugate)
    return str(ctx.plus(value)), False


class Unreadable(Exception):
    pass


class Reader:
    """A strict reader of the working's notation: integers, +, − (U+2212), ± (read as the sign
    given), / over a product, juxtaposition as a product, √ before an integer, i, x, · and ²,
    brackets. Anything else, a double sign or a dangling operator fails."""

    def __init__(self, text, pm=1):
        self.s = text.replace(" ", "")
        self.at = 0
        self.pm = pm

    def peek(self):
        return self.s[self.at] if self.at < len(self.s) else ""

    def take(self, ch):
        if self.peek() != ch:
            raise Unreadable(f"expected {ch!r} at {self.at} in {self.s!r}")
        self.at += 1

    def read(self):
        value = self.sum()
        if self.at != len(self.s):
            raise Unreadable(f"left over at {self.at} in {self.s!r}")
        return value

    def sum(self):
        sign = 1
        if self.peek() == "\u2212":
            self.at += 1
            sign = -1
        elif self.peek() == "\u00b1":
            self.at += 1
            sign = self.pm
        value = sign * self.quotient()
        while self.peek() in ("+", "\u2212", "\u00b1"):
            op = self.peek()
            self.at += 1
            term = self.quotient()
            value += term if op == "+" else -term if op == "\u2212" else self.pm * term
        return value

    def quotient(self):
        value = self.product()
        while self.peek() == "/":
            self.at += 1
            value /= self.product()
        return value

    def product(self):
        value = self.power()
        while self.peek() and (self.peek() in "0123456789(√ix·"):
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

    def atom(self):
        ch = self.peek()
        if ch == "(":
            self.at += 1
            value = self.sum()
            self.take(")")
            return value
        if ch == "\u221a":
            self.at += 1
            return sympy.sqrt(self.integer())
        if ch == "i":
            self.at += 1
            return sympy.I
        if ch == "x":
            self.at += 1
            return X
        return self.integer()


X = sympy.Symbol("x")


def read(text, pm=1):
    return Reader(text, pm).read()


def shown_decimal(text):
    """A shown decimal, "−0.5 + 0.866…i" or "2.6", as its real and imaginary parts' texts."""
    text = text.replace("\u2212", "-")
    if not text.endswith("i"):
        return text, "0"
    for op in (" + ", " - "):
        if op in text:
            re, im = text[:-1].split(op)
            return re, im if op == " + " else "-" + im
    raise Unreadable(f"no imaginary part in {text!r}")


def check_shown(eq, fields, roots, wanted):
    """Every mismatch of the working's texts of one record, as lines. roots are the record's
    roots, already held to sympy's; wanted each root's parts' correctly rounded decimals."""
    wrong = []
    a, b, c = eq
    A, B, C = (sympy.Rational(v.numerator, v.denominator) for v in (a, b, c))
    texts, shown = fields[0:2], fields[2:4]
    both, formula, steps, vertex_form, factored = fields[4:9]

    def same(u, v):
        return sympy.expand(u - v) == 0

    try:
        for i in range(2):
            if not same(read(texts[i]), roots[i]):
                wrong.append(f"x{i + 1} is shown as {texts[i]}, not {roots[i]}")
            text, mark = shown[i].rsplit(" ", 1)
            parts = shown_decimal(text)
            for j in range(2):
                if parts[j] != wanted[i][j][0]:
                    wrong.append(f"x{i + 1} is shown as {text}: {parts[j]} is not "
                                 f"{wanted[i][j][0]}")
            if (mark == "=") != (wanted[i][0][1] and wanted[i][1][1]):
                wrong.append(f"x{i + 1} is shown as {text} {mark}, which says the wrong thing "
                             f"about its being exact")
        for name, text in (("both roots", both), ("the formula", formula)):
            plus, minus = read(text, 1), read(text, -1)
            if not ((same(plus, roots[0]) and same(minus, roots[1])) or
                    (same(plus, roots[1]) and same(minus, roots[0]))):
                wrong.append(f"{name} {text} are not {roots}")
        true_D = B * B - 4 * A * C
        for side in steps.split(" = "):
            if read(side) != true_D:
                wrong.append(f"{side} in {steps} is not D = {true_D}")
        polynomial = A * X**2 + B * X + C
        for name, text in (("vertex form", vertex_form), ("factored form", factored)):
            if not same(read(text), polynomial):
                wrong.append(f"the {name} {text} is not {polynomial}")
    except Unreadable as e:
        wrong.append(f"unreadable: {e}")
    return wrong

def against_sympy(eq, true_D, parts, m, digits):
    """Each root, p ± q√m as the driver gives it, solves the equation in sympy and is sympy's
    (−b ± √D)/(2a). Only for numbers short enough that sympy's hunt for square factors in its
    square roots ends soon (sympy.sqrt tests each cofactor it is left with for primality)."""
    wrong = []
    A, B, C = (sympy.Rational(v.numerator, v.denominator) for v in eq)
    root_D = sympy.sqrt(sympy.Rational(abs(true_D).numerator, abs(true_D).denominator))

    def sym(r, c):
        return sympy.Rational(r.numerator, r.denominator) + sympy.Rational(
            c.numerator, c.denominator) * sympy.sqrt(m)

    sign = 1 if A > 0 else -1
    roots = []
    for i, s in enumerate([sign, -sign]):
        if true_D < 0:
            theirs = [-B / (2 * A), s * sign * root_D / (2 * A)]
        else:
            theirs = [(-B + s * sign * root_D) / (2 * A), sympy.Integer(0)]
        ours = [sym(*parts[i][0]), sym(*parts[i][1])]
        x = ours[0] + sympy.I * ours[1]
        roots.append(x)
        if sympy.expand(A * x**2 + B * x + C) != 0:
            wrong.append(f"x{i + 1} = {x} does not solve the equation")
        for j in range(2):
            difference = ours[j] - theirs[j]
            if difference != 0 and abs(sympy.N(difference, 30)) > sympy.Float(10)**-(
                    digits + 20) * (1 + abs(sympy.N(theirs[j], 30))):
                wrong.append(f"x{i + 1} part {j}: {ours[j]} is not sympy's {theirs[j]}")
    return wrong, roots


def check(eq, record, digits, expected=None):
    """Every mismatch of one record, as lines; expected is (k, m) where it is known."""
    a, b, c = eq
    wrong = []
    fields = [f.strip() for f in record.split("|")]
    kind, D, k, m, state, p, q = fields[0].split()
    D, k, p, q, m = Fraction(D), Fraction(k), Fraction(p), Fraction(q), int(m)
    decimals = [tuple(f.split()) for f in fields[1:5]]

    true_D = b * b - 4 * a * c
    if D != true_D:
        wrong.append(f"D {D} is not {true_D}")
    if k < 0 or m < 1 or k * k * m != abs(true_D):
        wrong.append(f"√|D| = {k}·√{m} does not square to {abs(true_D)}")
    if state == "square_free" and m < 10**24:
        if not squarefree(m):
            wrong.append(f"{m} is said square-free but is not")
    elif state in ("square_free", "no_small_square"):
        free_of_small, rest = split_small(m)
        if not free_of_small:
            wrong.append(f"{m} holds the square of a prime below the bound")
        elif state == "square_free" and (rest >= FIRST_PRIME_ABOVE**3 or not squarefree(rest)):
            wrong.append(f"{m} is said square-free, but its part {rest} above the bound is not "
                         "known to be")
        elif state == "no_small_square" and rest < FIRST_PRIME_ABOVE**3:
            wrong.append(f"{m} is said free of small squares only, but its part {rest} above "
                         "the bound is too small to doubt")
    else:
        wrong.append(f"unexpected state {state}")
    if expected is not None and (k, m) != expected:
        wrong.append(f"√|D| = {k}·√{m}, not {expected[0]}·√{expected[1]}")
    want_kind = "real" if true_D > 0 else "double" if true_D == 0 else "complex"
    if kind != want_kind:
        wrong.append(f"kind {kind}, not {want_kind}")
    if p != -b / (2 * a) or q != k / (2 * abs(a)):
        wrong.append(f"p = {p}, q = {q} do not follow from a, b and k")

    sign = 1 if a > 0 else -1
    # Each root's parts as r + c·√m: the first is p + sgn(a)·q√m, times i when complex.
    parts = [[(p, Fraction(0)), (Fraction(0), s * q)] if kind == "complex" else
             [(p, s * q), (Fraction(0), Fraction(0))] for s in (sign, -sign)]
    short = max(abs(true_D).numerator, abs(true_D).denominator) < 10**200
    if short:
        mismatches, roots = against_sympy(eq, true_D, parts, m, digits)
        wrong += mismatches
    wanted = [[], []]
    for i in range(2):
        for j in range(2):
            got_text, got_mark = decimals[2 * i + j]
            want_text, want_exact = decimal_of(*parts[i][j], m, digits)
            wanted[i].append((want_text, want_exact))
            if got_text != want_text or (got_mark == "=") != want_exact:
                wrong.append(f"x{i + 1} {'re' if j == 0 else 'im'}: {got_text} {got_mark}, "
                             f"not {want_text} {'=' if want_exact else '~'}")
    if short:
        wrong += check_shown(eq, fields[5:], roots, wanted)
    return wrong


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--driver", required=True, help="the exact_roots_driver program")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=2000, help="equations to draw")
    parser.add_argument("--digits", type=int, default=28, help="significant digits of decimals")
    parser.add_argument("--nelmora", help="the console program, whose --exact lines are held "
                        "against sympy for the same equations")
    parser.add_argument("--smooth", type=int, help="products of small prime powers to add "
                        "(default: a fortieth of the count)")
    parser.add_argument("--boundary", type=int, help="roots near powers of ten to add "
                        "(default: a tenth of the count)")
    args = parser.parse_args()
    smooth = args.count // 40 if args.smooth is None else args.smooth
    boundary = args.count // 10 if args.boundary is None else args.boundary

    # Each family draws from its own stream, so that adding to one leaves the others as they were.
    rng = random.Random(args.seed)
    cases = [(draw(rng), args.digits, None) for _ in range(args.count)]
    rng = random.Random(f"{args.seed} smooth")
    cases += [(eq, args.digits, expected)
              for eq, expected in (draw_smooth(rng) for _ in range(smooth))]
    rng = random.Random(f"{args.seed} boundary")
    cases += [(eq, digits, None) for eq, digits in (draw_boundary(rng, args.digits)
                                                    for _ in range(boundary))]
    lines = "".join(f"{rational_text(a)} {rational_text(b)} {rational_text(c)} {digits}\n"
                    for (a, b, c), digits, _ in cases)
    run = subprocess.run([args.driver], input=lines, capture_output=True, text=True, check=True)
    records = run.stdout.splitlines()
    if len(records) != len(cases):
        print(f"{len(records)} records for {len(cases)} equations")
        return 1
    failures = 0
    kinds = {}
    for (eq, digits, expected), record in zip(cases, records):
        if record.startswith("error:"):
            wrong = [record]
        else:
            kinds[record.split()[0]] = kinds.get(record.split()[0], 0) + 1
            kinds[record.split()[4]] = kinds.get(record.split()[4], 0) + 1
            wrong = check(eq, record, digits, expected)
        if wrong:
            failures += 1
            print(f"{' '.join(rational_text(v) for v in eq)} ({digits} digits):")
            for w in wrong:
                print(f"    {w}")
    print(f"{len(cases)} equations (seed {args.seed}, {args.digits} digits; {smooth} products of "
          f"small prime powers, {boundary} roots near powers of ten): " +
          ", ".join(f"{n} {name}" for name, n in sorted(kinds.items())) +
          f"; {failures} mismatched")
    if args.nelmora:
        failures += check_console(args.nelmora, [eq for eq, _, _ in cases[:args.count]])
    return 1 if failures else 0


EXACT_HEAD = "Точно: "
DOUBLE_ROOT = ", двократний корінь"


def console_roots(line):
    """The roots an --exact line states, as sympy values: "x = (3 ± √5)/2", "x1 = 3, x2 = 2",
    "x = 3/2, двократний корінь"."""
    body = line[len(EXACT_HEAD):]
    if body.endswith(DOUBLE_ROOT):
        value = read(body[:-len(DOUBLE_ROOT)].split(" = ", 1)[1])
        return [value, value]
    if body.startswith("x1 = "):
        first, second = body.split(", x2 = ")
        return [read(first[len("x1 = "):]), read(second)]
    text = body.split(" = ", 1)[1]
    if "\u00b1" not in text:
        raise Unreadable(f"two roots without ± in {line!r}")
    return [read(text, 1), read(text, -1)]


def check_console(nelmora, equations):
    """Each equation as a line of fractions for `nelmora --exact`: its added line must state the
    two roots sympy finds, in the order of the answer's x1 and x2 (the first root is
    (−b + √D)/(2a)) where it names them one by one; a line the console cannot answer (a
    fraction D too large for a double) adds no line."""
    lines = "".join(f"{rational_text(a)} {rational_text(b)} {rational_text(c)} -f\n"
                    for a, b, c in equations)
    run = subprocess.run([nelmora, "--exact"], input=lines, capture_output=True, text=True,
                         check=True)
    # Every answer ends its line before the next prompt.
    blocks = run.stdout.split("\n: ")[1:]
    if len(blocks) != len(equations) + 1:
        print(f"console: {len(blocks) - 1} answers for {len(equations)} lines")
        return 1
    failures = 0
    answered = 0
    for (a, b, c), block in zip(equations, blocks):
        exact = [line for line in block.split("\n") if line.startswith(EXACT_HEAD)]
        if not exact:
            if block.count("\n") != 1 or block.startswith("\nD ="):
                failures += 1
                print(f"console: no exact line for {a} {b} {c}: {block!r}")
            continue
        answered += 1
        try:
            got = console_roots(exact[0])
        except Unreadable as e:
            failures += 1
            print(f"console: {exact[0]!r}: {e}")
            continue
        sa, sb, sc = (sympy.Rational(v.numerator, v.denominator) for v in (a, b, c))
        root_d = sympy.sqrt(sb * sb - 4 * sa * sc)
        want = [(-sb + root_d) / (2 * sa), (-sb - root_d) / (2 * sa)]
        # sympy takes square factors out of √ by itself, so equal surds mostly cancel at once;
        # simplify settles what does not.
        same = lambda g, w: all(sympy.expand(x - y) == 0 or sympy.simplify(x - y) == 0
                                for x, y in zip(g, w))
        # x1 = …, x2 = … is in the answer's order; ± names the two roots as a pair.
        ordered = exact[0].startswith(EXACT_HEAD + "x1 = ")
        if not same(got, want) and (ordered or not same(got, want[::-1])):
            failures += 1
            print(f"console: {a} {b} {c}: {exact[0]!r} is not {want}")
    print(f"console --exact: {answered} exact lines of {len(equations)}; {failures} mismatched")
    return failures


if __name__ == "__main__":
    sys.exit(main())
