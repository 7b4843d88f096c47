#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What an inequality costs the console, beside the same line as an equation.

    bench/console_inequality.py [path/to/nelmora]     (default: build/bin/nelmora)

An inequality's line is its equation's answer and one line more, the set, whose ends are the
exact roots: so each inequality line pays for the exact engine that an equation pays for only
with --exact. Paired runs, each pair one after the other so that a busy machine slows both
alike; the median of each over the pairs, and their ratio:

  - 20,000 random small inequalities, written ("3x² − 5x < 2", "(x − 1)(x + 4) ≥ 0",
    "2.5x^2 + 1 > x") and typed ("1 -5 6 <= 0"), against the same lines with '=' in place of
    the relation: seconds per run, microseconds per line and the ratio;
  - the same against the equations with --exact, which work out the same exact roots;
  - one inequality with a coefficient of a million digits against its equation.
"""
import os
import random
import statistics
import subprocess
import sys
import time

PAIRS = 7


def run(program, data, arguments=()):
    start = time.perf_counter()
    result = subprocess.run([program, *arguments], input=data, stdout=subprocess.DEVNULL,
                            env={"LC_ALL": "C.UTF-8"}, check=False)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"{program} ended with {result.returncode}")
    return elapsed


def paired(program, first, second, second_arguments=()):
    a, b = [], []
    for _ in range(PAIRS):
        a.append(run(program, first))
        b.append(run(program, second, second_arguments))
    return statistics.median(a), statistics.median(b)


def small_inequalities(count, seed=20270112):
    """The inequalities and their equations, the same lines with '=' for the relation."""
    rnd = random.Random(seed)
    inequalities, equations = [], []
    for _ in range(count):
        relation = rnd.choice(["<", ">", "<=", ">=", "≤", "≥"])
        shape = rnd.randrange(4)
        if shape == 0:
            a, b, c = rnd.choice([1, 2, 3, -1, -4]), rnd.randint(-9, 9), rnd.randint(-9, 9)
            left = f"{a}x²" + (f" − {-b}x" if b < 0 else f" + {b}x")
            line = f"{left} {relation} {-c}"
        elif shape == 1:
            p, q = rnd.randint(-9, 9), rnd.randint(-9, 9)
            line = f"(x - {p})(x + {q}) {relation} 0"
        elif shape == 2:
            a, c = rnd.randint(1, 99) / 10, rnd.randint(-99, 99) / 10
            line = f"{a}x^2 + {c} {relation} x"
        else:
            a, b, c = rnd.choice([1, -2, 5]), rnd.randint(-20, 20), rnd.randint(-20, 20)
            line = f"{a} {b} {c} {relation} 0"
        inequalities.append(line)
        equations.append(line.replace(relation, "="))
    return ("\n".join(inequalities) + "\n").encode(), ("\n".join(equations) + "\n").encode()


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bin/nelmora"
    if not os.access(program, os.X_OK):
        sys.exit(f"no program at {program}")
    count = 20000
    inequalities, equations = small_inequalities(count)
    i, e = paired(program, inequalities, equations)
    print(f"{count} small inequalities: {i:.3f} s, their equations {e:.3f} s; "
          f"{i / count * 1e6:.1f} µs against {e / count * 1e6:.1f} µs a line, "
          f"{i / e:.2f} times as long")
    i, x = paired(program, inequalities, equations, ["--exact"])
    print(f"the same against the equations with --exact: {i / count * 1e6:.1f} µs against "
          f"{x / count * 1e6:.1f} µs a line, {i / x:.2f} times as long")

    huge = "7" + "3" * 999999
    i, e = paired(program, f"{huge}x^2 + x - 1 < 0\n".encode(),
                  f"{huge}x^2 + x - 1 = 0\n".encode())
    print(f"a million-digit a: the inequality {i:.3f} s, its equation {e:.3f} s, "
          f"{i / e:.2f} times as long")


if __name__ == "__main__":
    sys.set_int_max_str_digits(0)
    main()
