#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What reading a written equation costs the console, beside its coefficients typed a b c.

    bench/console_written.py [path/to/nelmora]     (default: build/bin/nelmora)

Paired runs, written then typed, each pair one after the other so that a busy machine slows
both alike; the median of each over the pairs:

  - 20,000 random small equations, written ("3x² − 5x = 2", "(x − 1)(x + 4) = 0",
    "2.5x^2 + 1 = x") against the same coefficients typed ("3 -5 -2"): seconds per run and
    microseconds per line;
  - one equation with a coefficient of a million digits, written and typed;
  - the reading alone at growing lengths: "x^2 + 7x + 7x + … = 1" of 1, 2, 4 and 8 MiB (the
    answer is small, so the time is the reading's), in seconds and in seconds per MiB, which
    stay flat where the time is linear.
"""
import os
import random
import statistics
import subprocess
import sys
import time

PAIRS = 7


def run(program, data):
    start = time.perf_counter()
    result = subprocess.run([program], input=data, stdout=subprocess.DEVNULL,
                            env={"LC_ALL": "C.UTF-8"}, check=False)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"{program} ended with {result.returncode}")
    return elapsed


def paired(program, written, typed):
    w, t = [], []
    for _ in range(PAIRS):
        w.append(run(program, written))
        t.append(run(program, typed))
    return statistics.median(w), statistics.median(t)


def small_equations(count, seed=20261217):
    rnd = random.Random(seed)
    written, typed = [], []
    for _ in range(count):
        shape = rnd.randrange(3)
        if shape == 0:
            a, b, c = rnd.choice([1, 2, 3, -1, -4]), rnd.randint(-9, 9), rnd.randint(-9, 9)
            left = f"{a}x²" + (f" − {-b}x" if b < 0 else f" + {b}x")
            written.append(f"{left} = {-c}")
            typed.append(f"{a} {b} {c}")
        elif shape == 1:
            p, q = rnd.randint(-9, 9), rnd.randint(-9, 9)
            written.append(f"(x - {p})(x + {q}) = 0")
            typed.append(f"1 {q - p} {-p * q}")
        else:
            a, c = rnd.randint(1, 99) / 10, rnd.randint(-99, 99) / 10
            written.append(f"{a}x^2 + {c} = x")
            typed.append(f"{a} -1 {c}")
    return ("\n".join(written) + "\n").encode(), ("\n".join(typed) + "\n").encode()


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bin/nelmora"
    if not os.access(program, os.X_OK):
        sys.exit(f"no program at {program}")
    count = 20000
    written, typed = small_equations(count)
    w, t = paired(program, written, typed)
    print(f"{count} small equations: written {w:.3f} s, typed {t:.3f} s; "
          f"{w / count * 1e6:.1f} µs against {t / count * 1e6:.1f} µs a line")

    huge = "7" + "3" * 999999
    w, t = paired(program, f"{huge}x^2 + x + 1 = 0\n".encode(), f"{huge} 1 1\n".encode())
    print(f"a million-digit a: written {w:.3f} s, typed {t:.3f} s")
    w, t = paired(program, f"(x - {huge})(x + 1) = 0 -f\n".encode(),
                  f"1 {1 - int(huge)} -{huge} -f\n".encode())
    print(f"(x - a million digits)(x + 1) = 0 -f: written {w:.3f} s, typed {t:.3f} s")

    for mib in (1, 2, 4, 8):
        terms = (mib << 20) // 5
        line = ("x^2" + " + 7x" * terms + " = 1\n").encode()
        seconds = statistics.median(run(program, line) for _ in range(PAIRS))
        print(f"{len(line) / (1 << 20):.1f} MiB of terms: {seconds:.3f} s, "
              f"{seconds / (len(line) / (1 << 20)):.3f} s a MiB")


if __name__ == "__main__":
    sys.set_int_max_str_digits(0)
    main()
