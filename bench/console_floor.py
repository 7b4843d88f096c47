#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The console's cost per line against a floor that reads and writes the same bytes.

    bench/console_floor.py [nelmora [floor]] [--lines N] [--pairs P] [--baseline OLD]

nelmora defaults to build/bin/nelmora, the floor to build/bin/bench_console_floor. For each kind
of input (the mixed lines of console_bench.py, then integers, short decimals, 28-digit decimals,
fractions, the three commonest failures, and every other typed mistake alone; N lines each,
100,000 by default) the script runs nelmora once and keeps its output, cut into one record per
line, for the floor; checks that the floor writes the very same bytes; then
times the two in alternating pairs (nelmora, floor, nelmora, floor, ...). Times are CPU time
(user + system) of each child alone, with its output going to /dev/null. Printed per kind:
nelmora's and the floor's microseconds per line (medians), the median of the per-pair ratios and,
where valgrind is installed, nelmora's instructions per line (callgrind, the difference between
runs of 10,000 and 2,000 lines of the kind, so that starting up cancels).
With --baseline, an older nelmora joins each round (old, nelmora, floor), so a change is
measured beside its own baseline under the same load: its microseconds per line, the median
ratio of nelmora to it and its own ratio to the floor are printed too. Last, the peak resident
memory of nelmora (and of the baseline) on 1,000,000 mixed lines, from /usr/bin/time.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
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
    long = lambda: f"{rnd.choice(['', '-'])}{rnd.randint(1, 9)}.{rnd.randrange(10**27):027d}"
    makers = {
        "integers": lambda: f"{nonzero()} {small()} {small()}",
        "decimals": lambda: f"{decimal()} {decimal()} {decimal()}",
        "long": lambda: f"{long()} {long()} {long()}",
        "fractions": lambda: f"{nonzero()}/{rnd.randint(1, 9)} {fraction()} {fraction()}",
        "failures": lambda: rnd.choice([
            lambda: f"{small()} {small()}",       # too few values
            lambda: f"0 {small()} {small()}",     # a = 0
            lambda: f"1..2 {small()} {small()}",  # not a number
        ])(),
        # Every other mistake a short line can hold, each answered without an exception.
        "mistakes": lambda: rnd.choice([
            lambda: f"{nonzero()} {small()},{rnd.randint(0, 9)} {small()}",  # a decimal comma
            lambda: f"{nonzero()} {small()} {small()},{rnd.randint(1, 99)} -f",  # among fractions
            lambda: f"{nonzero()} x {small()}",                   # a letter
            lambda: f"{nonzero()}/0 {small()} {small()}",         # a zero denominator
            lambda: f"{nonzero()} {small()} NaN",                 # no comparison with NaN
            lambda: f"Infinity Infinity {nonzero()}",             # Infinity − Infinity
            lambda: f"0 {small()} {small()} -f",                  # a = 0 among fractions
        ])(),
    }[kind]
    return "".join(makers() + "\n" for _ in range(count))


def run(argv, stdin_path, stdout):
    """Runs argv with stdin from a file; returns the child's CPU seconds."""
    with open(stdin_path, "rb") as stdin:
        child = subprocess.Popen(argv, stdin=stdin, stdout=stdout, env=ENV)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{argv[0]} ended with {child.returncode}")
    return usage.ru_utime + usage.ru_stime


def peak_rss_kib(program, input_path):
    """From /usr/bin/time, whose child starts small: a child of this script would count the
    interpreter's own pages, which it holds until it executes the program."""
    with open(input_path, "rb") as stdin:
        result = subprocess.run(["/usr/bin/time", "-f", "%M", program], stdin=stdin,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV,
                                check=True)
    return int(result.stderr.split()[-1])


def instructions_per_line(program, kind, tmp):
    """Instructions per line from callgrind, or None without valgrind."""
    if not shutil.which("valgrind"):
        return None
    counts = []
    for lines in (2_000, 10_000):
        path = os.path.join(tmp, f"{kind}-{lines}")
        with open(path, "w", encoding="utf-8") as f:
            f.write(mixed_lines(lines) if kind == "mixed" else kind_lines(kind, lines))
        with open(path, "rb") as stdin:
            result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                                     program], stdin=stdin, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, env=ENV, text=True, check=True)
        collected = [l for l in result.stderr.splitlines() if "Collected" in l]
        counts.append(int(collected[-1].split()[-1].replace(",", "")))
    return (counts[1] - counts[0]) / 8_000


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
    expected = output_of(nelmora, input_path)
    with open(answers_path, "wb") as f:
        for record in records(expected, lines):
            f.write(len(record).to_bytes(4, "little"))
            f.write(record)
    with tempfile.TemporaryFile() as out:
        run([floor, answers_path], input_path, out)
        out.seek(0)
        if out.read() != expected:
            sys.exit(f"the floor's output differs from nelmora's for {input_path}")
    return expected


def output_of(program, input_path):
    with tempfile.TemporaryFile() as out:
        run([program], input_path, out)
        out.seek(0)
        return out.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("nelmora", nargs="?", default="build/bin/nelmora")
    parser.add_argument("floor", nargs="?", default="build/bin/bench_console_floor")
    parser.add_argument("--lines", type=int, default=100_000)
    parser.add_argument("--pairs", type=int, default=7)
    parser.add_argument("--baseline", help="an older nelmora measured in the same rounds")
    args = parser.parse_args()
    nelmora, floor = os.path.abspath(args.nelmora), os.path.abspath(args.floor)
    baseline = os.path.abspath(args.baseline) if args.baseline else None

    with tempfile.TemporaryDirectory() as tmp:
        print(f"{args.lines:,} lines a kind, {args.pairs} rounds, CPU time (user + system)")
        head = f"{'kind':<10} {'bytes out':>11} {'nelmora µs/line':>16} {'floor µs/line':>14} " \
               f"{'ratio':>6} {'instr/line':>10}"
        if baseline:
            head += f" {'baseline µs/line':>17} {'baseline ratio':>15} {'nelmora/baseline':>17}" \
                    f" {'baseline instr/line':>20}"
        print(head)
        for kind in ("mixed", "integers", "decimals", "long", "fractions", "failures", "mistakes"):
            input_path = os.path.join(tmp, kind)
            with open(input_path, "w", encoding="utf-8") as f:
                f.write(mixed_lines(args.lines) if kind == "mixed" else kind_lines(kind, args.lines))
            answers = os.path.join(tmp, kind + ".answers")
            expected = prepare(nelmora, floor, input_path, args.lines, answers)
            # A baseline from before a change of answers may write other bytes; it is timed all
            # the same, and the table says so.
            if baseline and output_of(baseline, input_path) != expected:
                print(f"(the baseline's answers differ from nelmora's for the {kind} lines)")
            times = {"nelmora": [], "floor": [], "baseline": []}
            with open(os.devnull, "wb") as null:
                for _ in range(args.pairs):
                    if baseline:
                        times["baseline"].append(run([baseline], input_path, null))
                    times["nelmora"].append(run([nelmora], input_path, null))
                    times["floor"].append(run([floor, answers], input_path, null))
            per_line = lambda name: statistics.median(times[name]) / args.lines * 1e6
            ratio = lambda a, b: statistics.median(
                x / y if y > 0 else float("inf") for x, y in zip(times[a], times[b]))
            count = lambda program: (lambda n: "-" if n is None else f"{n:,.0f}")(
                instructions_per_line(program, kind, tmp))
            line = f"{kind:<10} {len(expected):>11,} {per_line('nelmora'):>16.3f} " \
                   f"{per_line('floor'):>14.3f} {ratio('nelmora', 'floor'):>6.2f} " \
                   f"{count(nelmora):>10}"
            if baseline:
                line += f" {per_line('baseline'):>17.3f} {ratio('baseline', 'floor'):>15.2f} " \
                        f"{ratio('nelmora', 'baseline'):>17.2f} {count(baseline):>20}"
            print(line)

        if not os.path.exists("/usr/bin/time"):
            print("peak RSS: /usr/bin/time is not installed")
            return
        big = os.path.join(tmp, "mixed-1M")
        with open(big, "w", encoding="utf-8") as f:
            f.write(mixed_lines(1_000_000))
        for name, program in (("nelmora", nelmora), ("baseline", baseline)):
            if program:
                print(f"peak RSS of {name} on 1,000,000 mixed lines: "
                      f"{peak_rss_kib(program, big):,} KiB")


if __name__ == "__main__":
    main()
