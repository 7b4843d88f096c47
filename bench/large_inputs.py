#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the largest inputs cost the console: time and output size of single lines near the limits.

    bench/large_inputs.py [path/to/nelmora] [runs]     (default: build/bin/nelmora, 3 runs)

Each case is one line piped into a fresh console, its output thrown away after counting it; the
median wall-clock time of the runs (the whole process, start-up included) and the bytes written
are shown. The README's and the manual pages' limits quote these figures.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

MILLION = 10**6
LINE_LIMIT = 16 << 20


def digits(n, first="7"):
    return first + "3" * (n - 1)


def full_line_fraction():
    # a = 1/N with N as long as the console's line allows: every answer carries N's digits.
    return "1/" + digits(LINE_LIMIT - 8) + " 1 1"


CASES = [
    ("decimal, a million-digit b (overflows)", lambda: f"1 {digits(MILLION)} 1"),
    ("decimal, three 300,000-digit coefficients",
     lambda: " ".join(digits(300_000) for _ in range(3))),
    ("fractions, a million-digit a", lambda: f"{digits(MILLION)} 1 1 -f"),
    ("fraction 1/(a million digits) as a", lambda: f"1/{digits(MILLION)} 1 1"),
    ("three fractions 1/(a million digits)",
     lambda: " ".join("1/" + digits(MILLION) for _ in range(3))),
    ("a full 16 MiB line: 1/N 1 1", full_line_fraction),
]


def run_once(program, path):
    with open(path, "rb") as stdin:
        start = time.perf_counter()
        result = subprocess.run([program], stdin=stdin, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, env={"LC_ALL": "C.UTF-8"})
        elapsed = time.perf_counter() - start
    return elapsed, len(result.stdout), result.stdout


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin/nelmora")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    print(f"{'case':45} {'line bytes':>11} {'median s':>9} {'output bytes':>13}  first answer")
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in CASES:
            line = make()
            path = os.path.join(tmp, "line")
            with open(path, "w", encoding="ascii") as f:
                f.write(line + "\n")
            times, size, out = [], 0, b""
            for _ in range(runs):
                elapsed, size, out = run_once(program, path)
                times.append(elapsed)
            # The first line after the usage text and the prompt, shortened.
            answer = out.split(b": ", 1)[-1].strip().split(b"\n")[0][:40].decode(errors="replace")
            print(f"{name:45} {len(line) + 1:>11,} {statistics.median(times):>9.2f} "
                  f"{size:>13,}  {answer}", flush=True)


if __name__ == "__main__":
    main()
