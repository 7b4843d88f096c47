#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What --exact adds to a console line: nelmora with and without it, in alternating runs.

    bench/console_exact.py [nelmora] [--lines N] [--pairs P]

For the mixed lines of console_bench.py and for lines of three 100-digit integer coefficients
(N lines each; 100,000 and 2,000 by default) the script times nelmora and nelmora --exact in
alternating pairs by the CPU time (user + system) of each child, output to /dev/null, and
prints the medians in microseconds per line, the time --exact adds per line, and the median of
the per-pair ratios.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_bench import mixed_lines  # noqa: E402

ENV = {"LC_ALL": "C.UTF-8"}


def long_lines(count, digits, seed=20261216):
    rnd = random.Random(seed)
    number = lambda: ("-" if rnd.random() < 0.5 else "") + str(rnd.randrange(10**(digits - 1),
                                                                             10**digits))
    return "".join(f"{number()} {number()} {number()}\n" for _ in range(count))


def cpu_seconds(argv, input_path):
    with open(input_path, "rb") as stdin, open(os.devnull, "wb") as null:
        child = subprocess.Popen(argv, stdin=stdin, stdout=null, env=ENV)
        _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"{' '.join(argv)} failed with status {status}")
    return usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("nelmora", nargs="?", default="build/bin/nelmora")
    parser.add_argument("--lines", type=int, default=100_000)
    parser.add_argument("--long-lines", type=int, default=2_000)
    parser.add_argument("--pairs", type=int, default=7)
    args = parser.parse_args()
    kinds = [("mixed", mixed_lines(args.lines), args.lines),
             ("100 digits", long_lines(args.long_lines, 100), args.long_lines)]
    print(f"{args.pairs} pairs, CPU time (user + system)")
    print(f"{'kind':<12} {'plain µs/line':>14} {'--exact µs/line':>16} {'added µs':>9} "
          f"{'ratio':>6}")
    with tempfile.TemporaryDirectory() as tmp:
        for name, text, count in kinds:
            path = os.path.join(tmp, "input")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            plain, exact, ratios = [], [], []
            for _ in range(args.pairs):
                p = cpu_seconds([args.nelmora], path)
                e = cpu_seconds([args.nelmora, "--exact"], path)
                plain.append(p)
                exact.append(e)
                ratios.append(e / p)
            p_us = statistics.median(plain) / count * 1e6
            e_us = statistics.median(exact) / count * 1e6
            print(f"{name:<12} {p_us:>14.3f} {e_us:>16.3f} {e_us - p_us:>9.3f} "
                  f"{statistics.median(ratios):>6.2f}")


if __name__ == "__main__":
    main()
