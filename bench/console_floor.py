#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The console's cost per line against a floor that reads and writes the same bytes.

    bench/console_floor.py [nelmora [floor]] [--lines N] [--pairs P]

nelmora defaults to build/bin/nelmora, the floor to build/bin/bench_console_floor. For each kind
of input (the mixed lines of console_bench.py, then integers, decimals, fractions and failures
alone; N lines each, 100,000 by default) the script runs nelmora once and keeps its output, cut
into one record per line, for the floor; checks that the floor writes the very same bytes; then
times the two in alternating pairs (nelmora, floor, nelmora, floor, ...). Times are CPU time
(user + system) of each child alone, with its output going to /dev/null. Printed per kind:
nelmora's and the floor's microseconds per line (medians) and the median of the per-pair ratios.
Last, the peak resident memory of nelmora on 1,000,000 mixed lines.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from console_bench import mixed_lines  # noqa: E402

ENV = {"LC_ALL": "C.UTF-8"}
PROMPT = b": "


def kind_lines(kind, count, seed=20240612):
    rnd = random.Random(seed)
    small = lambda: str(rnd.randint(-20, 20))
    nonzero = lambda: str(rnd.choice([i for i in range(-9, 10) if i != 0]))
    decimal = lambda: f"{rnd.randint(-999, 999) / 10:.1f}"
    fraction = lambda: f"{rnd.randint(-9, 9)}/{rnd.randint(1, 9)}"
    makers = {
        "integers": lambda: f"{nonzero()} {small()} {small()}",
        "decimals": lambda: f"{decimal()} {decimal()} {decimal()}",
        "fractions": lambda: f"{nonzero()}/{rnd.randint(1, 9)} {fraction()} {fraction()}",
        "failures": lambda: rnd.choice([
            lambda: f"{small()} {small()}",       # too few values
            lambda: f"0 {small()} {small()}",     # a = 0
            lambda: f"1..2 {small()} {small()}",  # not a number
        ])(),
    }[kind]
    return "".join(makers() + "\n" for _ in range(count))


def run(argv, stdin_path, stdout):
    """Runs argv with stdin from a file; returns (CPU seconds, peak RSS in KiB) of the child."""
    with open(stdin_path, "rb") as stdin:
        child = subprocess.Popen(argv, stdin=stdin, stdout=stdout, env=ENV)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{argv[0]} ended with {child.returncode}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def records(output, lines):
    """nelmora's output cut into what it writes before the first line, for each line, after the
    last: each line's record is the prompt before it and the answer to it."""
    header_end = output.index(PROMPT)
    # Every answer ends with a line end, so each prompt is a line end followed by ": ".
    cuts = [header_end]
    at = header_end
    while True:
        at = output.find(b"\n" + PROMPT, at)
        if at < 0:
            break
        cuts.append(at + 1)
        at += 1
    if len(cuts) != lines + 1:
        sys.exit(f"cannot cut nelmora's output into {lines} answers ({len(cuts) - 1} found)")
    cuts.append(len(output))
    return [output[:header_end]] + [output[a:b] for a, b in zip(cuts, cuts[1:])]


def prepare(nelmora, floor, input_path, lines, answers_path):
    with tempfile.TemporaryFile() as out:
        run([nelmora], input_path, out)
        out.seek(0)
        expected = out.read()
    with open(answers_path, "wb") as f:
        for record in records(expected, lines):
            f.write(len(record).to_bytes(4, "little"))
            f.write(record)
    with tempfile.TemporaryFile() as out:
        run([floor, answers_path], input_path, out)
        out.seek(0)
        if out.read() != expected:
            sys.exit(f"the floor's output differs from nelmora's for {input_path}")
    return len(expected)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("nelmora", nargs="?", default="build/bin/nelmora")
    parser.add_argument("floor", nargs="?", default="build/bin/bench_console_floor")
    parser.add_argument("--lines", type=int, default=100_000)
    parser.add_argument("--pairs", type=int, default=7)
    args = parser.parse_args()
    nelmora, floor = os.path.abspath(args.nelmora), os.path.abspath(args.floor)

    with tempfile.TemporaryDirectory() as tmp:
        print(f"{args.lines:,} lines a kind, {args.pairs} pairs, CPU time (user + system)")
        print(f"{'kind':<10} {'bytes out':>11} {'nelmora µs/line':>16} {'floor µs/line':>14} "
              f"{'ratio':>6}")
        for kind in ("mixed", "integers", "decimals", "fractions", "failures"):
            input_path = os.path.join(tmp, kind)
            with open(input_path, "w", encoding="utf-8") as f:
                f.write(mixed_lines(args.lines) if kind == "mixed" else kind_lines(kind, args.lines))
            answers = os.path.join(tmp, kind + ".answers")
            size = prepare(nelmora, floor, input_path, args.lines, answers)
            times_n, times_f, ratios = [], [], []
            with open(os.devnull, "wb") as null:
                for _ in range(args.pairs):
                    tn, _ = run([nelmora], input_path, null)
                    tf, _ = run([floor, answers], input_path, null)
                    times_n.append(tn)
                    times_f.append(tf)
                    ratios.append(tn / tf if tf > 0 else float("inf"))
            per_line = lambda ts: statistics.median(ts) / args.lines * 1e6
            print(f"{kind:<10} {size:>11,} {per_line(times_n):>16.3f} {per_line(times_f):>14.3f} "
                  f"{statistics.median(ratios):>6.2f}")

        big = os.path.join(tmp, "mixed-1M")
        with open(big, "w", encoding="utf-8") as f:
            f.write(mixed_lines(1_000_000))
        with open(os.devnull, "wb") as null:
            _, rss = run([nelmora], big, null)
        print(f"peak RSS of nelmora on 1,000,000 mixed lines: {rss:,} KiB")


if __name__ == "__main__":
    main()
