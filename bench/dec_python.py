#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The operations of bench_dec, timed with Python's decimal module at 28 digits, in ns per op.
# CPU time, like the CPU column of Google Benchmark, so that a busy machine skews both alike.
#
# A timed Python statement also pays the interpreter: loading the operands, dispatching the
# operator, making and dropping the result object. That cost is taken out two ways, each by
# timing a statement that does the same interpreter work around an operation that costs nearly
# nothing, and subtracting it:
#   'operator': add(a, b) against is_(a, b), both C functions from the operator module called
#               with the same arguments (is_ only compares two pointers);
#   'bytecode': a + b against a is b, both one instruction after the same two loads (is does no
#               call at all, so this leaves a little of the dispatch in the figure).
# Each line prints: name, gross ns, net ns by 'operator', net ns by 'bytecode'.
import decimal
import operator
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


def best_ns(stmt, env, number, repeat=7):
    best = min(timeit.repeat(stmt, globals=env, number=number, repeat=repeat,
                             timer=time.process_time))
    return best / number * 1e9


def main():
    env = {
        'a': D('1234567890.123456789012345678'),
        'b': D('9876543210.987654321098765432'),
        's': '1234567890.123456789012345678',
        'two': 2,
        'D': D,
        'add': operator.add,
        'sub': operator.sub,
        'mul': operator.mul,
        'truediv': operator.truediv,
        'pow': operator.pow,
        'is_': operator.is_,
        'ident': id,
    }
    # name: (the operation, its 'operator' twin and stand-in, its 'bytecode' stand-in)
    cases = [
        ('add', 'a + b', 'add(a, b)', 'is_(a, b)', 'a is b'),
        ('subtract', 'a - b', 'sub(a, b)', 'is_(a, b)', 'a is b'),
        ('multiply', 'a * b', 'mul(a, b)', 'is_(a, b)', 'a is b'),
        ('divide', 'a / b', 'truediv(a, b)', 'is_(a, b)', 'a is b'),
        ('square', 'a ** two', 'pow(a, two)', 'is_(a, two)', 'a is two'),
        ('from_text', 'D(s)', 'D(s)', 'ident(s)', 'ident(s)'),
        ('to_text', 'str(a)', 'str(a)', 'ident(a)', 'ident(a)'),
    ]
    number = 500_000
    for name, stmt, call, call_stand_in, stand_in in cases:
        gross = best_ns(stmt, env, number)
        call_ns = gross if call == stmt else best_ns(call, env, number)
        call_stand_in_ns = best_ns(call_stand_in, env, number)
        stand_in_ns = (call_stand_in_ns if stand_in == call_stand_in
                       else best_ns(stand_in, env, number))
        by_operator = call_ns - call_stand_in_ns
        by_bytecode = gross - stand_in_ns
        print(f'{name:20s} {gross:10.1f} {by_operator:10.1f} {by_bytecode:10.1f} ns')
    env['x'] = million_digits('7')
    env['y'] = million_digits('3')
    for name, stmt in [('multiply_million', 'x * y'), ('square_million', 'x ** 2')]:
        gross = best_ns(stmt, env, 3, repeat=3)
        # The interpreter's part is below a microsecond: nothing to take out.
        print(f'{name:20s} {gross:10.1f} {gross:10.1f} {gross:10.1f} ns')


if __name__ == '__main__':
    main()
