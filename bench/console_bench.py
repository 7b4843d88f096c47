#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Throughput, start-up time and memory of the console program, measured from outside.

    bench/console_bench.py [path/to/nelmora]     (default: build/bin/nelmora)

Pipes 100,000 mixed lines (small integers, decimals, fractions, named variables, the fraction
switch and some failures) through the program with its output going to /dev/null, and reports
lines per second; the median time from starting the program to reading its usage text and
first prompt, beside the same harness's time for /usr/bin/printf printing the same bytes; and
the peak resident memory (from /usr/bin/time) for 10,000 and for 100,000 lines, which should
be the same.
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

USAGE = ("Ввід:\n" + " " * 12 + "a b c [змінна] [-f (для звичайних дробів)]\n" + " " * 10 + "\n"
         + " " * 12 + "[] - опціонально\n" + " " * 10 + "\n: ").encode()


def mixed_lines(count, seed=20240611):
    rnd = random.Random(seed)
    small = lambda: str(rnd.randint(-20, 20))
    nonzero = lambda: str(rnd.choice([i for i in range(-9, 10) if i != 0]))
    decimal = lambda: f"{rnd.randint(-999, 999) / 10:.1f}"
    fraction = lambda: f"{rnd.randint(-9, 9)}/{rnd.randint(1, 9)}"
    makers = [
        lambda: f"{nonzero()} {small()} {small()}",
        lambda: f"{nonzero()} {small()} {small()} t",
        lambda: f"{nonzero()} {small()} {small()} -f",
        lambda: f"{decimal()} {decimal()} {decimal()}",
        lambda: f"{nonzero()}/{rnd.randint(1, 9)} {fraction()} {fraction()}",
        lambda: "1 -5 6",
        lambda: f"{small()} {small()}",        # too few values
        lambda: f"0 {small()} {small()}",      # a = 0
        lambda: f"1..2 {small()} {small()}",   # not a number
    ]
    weights = [30, 10, 10, 20, 10, 10, 4, 3, 3]
    return "".join(rnd.choices(makers, weights)[0]() + "\n" for _ in range(count))


def lines_per_second(program, input_path):
    """Seconds for one run with stdin from a file and stdout to /dev/null."""
    with open(input_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        start = time.perf_counter()
        status = subprocess.run([program], stdin=stdin, stdout=stdout,
                                env={"LC_ALL": "C.UTF-8"}).returncode
        elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} ended with {status}")
    return elapsed


def time_to_usage(argv):
    """Seconds from starting argv until the usage text and the first prompt have arrived."""
    read_end, write_end = os.pipe()
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=write_end,
                             env={"LC_ALL": "C.UTF-8"})
    os.close(write_end)
    got = b""
    while len(got) < len(USAGE):
        chunk = os.read(read_end, 65536)
        if not chunk:
            break
        got += chunk
    elapsed = time.perf_counter() - start
    child.stdin.close()
    child.wait()
    os.close(read_end)
    if not got.startswith(USAGE):
        sys.exit(f"{argv[0]} did not print the usage text and prompt: {got!r}")
    return elapsed


def peak_rss_kib(program, input_path):
    with open(input_path, "rb") as stdin:
        result = subprocess.run(["/usr/bin/time", "-f", "%M", program], stdin=stdin,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                env={"LC_ALL": "C.UTF-8"}, check=True)
    return int(result.stderr.split()[-1])


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin/nelmora")
    with tempfile.TemporaryDirectory() as tmp:
        paths = {}
        for count in (10_000, 100_000):
            paths[count] = os.path.join(tmp, f"lines-{count}")
            with open(paths[count], "w", encoding="utf-8") as f:
                f.write(mixed_lines(count))
        empty = os.path.join(tmp, "empty")
        open(empty, "w").close()

        times = [lines_per_second(program, paths[100_000]) for _ in range(5)]
        best, median = min(times), statistics.median(times)
        print(f"throughput: 100,000 lines, best {best * 1000:.0f} ms = {100_000 / best:,.0f} "
              f"lines/s; median {median * 1000:.0f} ms = {100_000 / median:,.0f} lines/s")

        printf = ["/usr/bin/printf", "%s", USAGE.decode()]
        for name, argv in (("nelmora", [program]), ("printf", printf)):
            starts = sorted(time_to_usage(argv) for _ in range(200))
            print(f"start to usage text and prompt ({name}): median "
                  f"{statistics.median(starts) * 1000:.2f} ms, 90th percentile "
                  f"{starts[int(len(starts) * 0.9)] * 1000:.2f} ms")

        if os.path.exists("/usr/bin/time"):
            for count in (10_000, 100_000):
                print(f"peak RSS for {count:,} lines: {peak_rss_kib(program, paths[count]):,} KiB")
        else:
            print("peak RSS: /usr/bin/time is not installed")


if __name__ == "__main__":
    main()
