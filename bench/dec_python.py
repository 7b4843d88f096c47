#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The operations of bench_dec, timed with Python's decimal module at 28 digits, in ns per op.
# CPU time, like the CPU column of Google Benchmark, so that a busy machine skews both alike.
import decimal
import time
import timeit

decimal.setcontext(decimal.Context(prec=28, rounding=decimal.ROUND_HALF_EVEN,
                                   Emax=999999, Emin=-999999))
D = decimal.Decimal


def million_digits(first):
    state = ord(first)
    digits = []
    for _ in range(1_000_000):
        state = (state * 1103515245 + 12345) & 0xFFFFFFFF
        digits.append(chr(ord('0') + (state >> 16) % 10))
    digits[0] = first
    return D(''.join(digits) + 'E-999999')


def main():
    env = {
        'a': D('1234567890.123456789012345678'),
        'b': D('9876543210.987654321098765432'),
        'D': D,
    }
    cases = [
        ('add', 'a + b', 1_000_000),
        ('multiply', 'a * b', 1_000_000),
        ('divide', 'a / b', 1_000_000),
        ('square', 'a ** 2', 1_000_000),
        ('from_text', "D('1234567890.123456789012345678')", 1_000_000),
        ('to_text', 'str(a)', 1_000_000),
    ]
    for name, stmt, number in cases:
        best = min(timeit.repeat(stmt, globals=env, number=number, repeat=5,
                                   timer=time.process_time))
        print(f'{name:20s} {best / number * 1e9:12.1f} ns')
    env['x'] = million_digits('7')
    env['y'] = million_digits('3')
    for name, stmt in [('multiply_million', 'x * y'), ('square_million', 'x ** 2')]:
        best = min(timeit.repeat(stmt, globals=env, number=3, repeat=3,
                                   timer=time.process_time))
        print(f'{name:20s} {best / 3 * 1e9:12.1f} ns')


if __name__ == '__main__':
    main()
