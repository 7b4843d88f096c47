#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Dec against Python's decimal, side by side: runs build/bin/bench_dec and bench/dec_python.py in
# turn several times and reports each one's median and the median of the per-round ratios, so
# that a machine whose speed drifts over minutes still gives a fair comparison.
# Usage: python3 bench/dec_compare.py [rounds]   (default 7)
import collections
import csv
import io
import os
import statistics
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
ours = collections.defaultdict(list)
python = collections.defaultdict(list)
for _ in range(rounds):
    out = subprocess.run([os.path.join(root, 'build/bin/bench_dec'), '--benchmark_format=csv',
                          '--benchmark_min_time=0.3'], capture_output=True, text=True,
                         check=True).stdout
    for row in csv.reader(io.StringIO(out)):
        if row and row[0].strip('"').startswith('bm_'):
            scale = {'ns': 1, 'us': 1e3, 'ms': 1e6}[row[4]]
            ours[row[0].strip('"')[3:]].append(float(row[3]) * scale)
    out = subprocess.run([sys.executable, os.path.join(root, 'bench/dec_python.py')],
                         capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[2] == 'ns':
            python[parts[0]].append(float(parts[1]))


def shown(ns):
    return f'{ns:9.1f} ns' if ns < 1e5 else f'{ns / 1e6:9.1f} ms'


print(f"{'operation':18s} {'Dec':>12s} {'Python':>12s} {'Python/Dec':>11s}")
for name, times in ours.items():
    ratio = statistics.median(p / o for o, p in zip(times, python[name]))
    print(f'{name:18s} {shown(statistics.median(times)):>12s} '
          f'{shown(statistics.median(python[name])):>12s} {ratio:10.2f}x')
