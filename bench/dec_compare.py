#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Dec against Python's decimal, side by side: runs build/bin/bench_dec and bench/dec_python.py in
# turn several times and reports each one's median and the median of the per-round ratios, so
# that a machine whose speed drifts over minutes still gives a fair comparison. Python's figures
# come gross and with the interpreter's own cost taken out two ways (see dec_python.py); the
# ratio is against the smaller of the two net figures, the one most in Python's favour.
# With --before OTHER, a bench_dec built from older sources runs in the same rounds, and its
# medians and the median per-round speed-up (before ÷ now) are shown too.
# Usage: python3 bench/dec_compare.py [rounds] [path/to/bench_dec] [--before path/to/bench_dec]
import argparse
import collections
import csv
import io
import os
import statistics
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
parser = argparse.ArgumentParser()
parser.add_argument('rounds', nargs='?', type=int, default=7)
parser.add_argument('bench', nargs='?', default=os.path.join(root, 'build/bin/bench_dec'))
parser.add_argument('--before')
args = parser.parse_args()


def run_bench(path, into):
    out = subprocess.run([path, '--benchmark_format=csv', '--benchmark_min_time=0.3'],
                         capture_output=True, text=True, check=True).stdout
    for row in csv.reader(io.StringIO(out)):
        if row and row[0].strip('"').startswith('bm_'):
            scale = {'ns': 1, 'us': 1e3, 'ms': 1e6}[row[4]]
            into[row[0].strip('"')[3:]].append(float(row[3]) * scale)


ours = collections.defaultdict(list)
before = collections.defaultdict(list)
gross = collections.defaultdict(list)
by_operator = collections.defaultdict(list)
by_bytecode = collections.defaultdict(list)
for _ in range(args.rounds):
    if args.before:
        run_bench(args.before, before)
    run_bench(args.bench, ours)
    out = subprocess.run([sys.executable, os.path.join(root, 'bench/dec_python.py')],
                         capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 5 and parts[4] == 'ns':
            gross[parts[0]].append(float(parts[1]))
            by_operator[parts[0]].append(float(parts[2]))
            by_bytecode[parts[0]].append(float(parts[3]))


def shown(ns):
    return f'{ns:9.1f} ns' if ns < 1e5 else f'{ns / 1e6:9.1f} ms'


head = f"{'operation':18s} {'Dec':>12s} {'Python':>12s} {'net (op)':>12s} {'net (bc)':>12s} " \
       f"{'Python net/Dec':>15s}"
if args.before:
    head += f" {'Dec before':>12s} {'before/now':>11s}"
print(head)
for name, times in ours.items():
    net = [min(o, b) for o, b in zip(by_operator[name], by_bytecode[name])]
    ratio = statistics.median(p / o for o, p in zip(times, net))
    line = (f'{name:18s} {shown(statistics.median(times)):>12s} '
            f'{shown(statistics.median(gross[name])):>12s} '
            f'{shown(statistics.median(by_operator[name])):>12s} '
            f'{shown(statistics.median(by_bytecode[name])):>12s} {ratio:14.2f}x')
    if args.before and before.get(name):
        speedup = statistics.median(b / o for o, b in zip(times, before[name]))
        line += f' {shown(statistics.median(before[name])):>12s} {speedup:10.2f}x'
    print(line)
