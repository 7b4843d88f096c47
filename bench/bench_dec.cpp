// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of Dec in the calculator's own context: the 28-digit operations a solve makes, and
// million-digit integers rounded to 28 digits. bench/dec_python.py times the same with Python.
#include "dec.h"

#include <benchmark/benchmark.h>
#include <string>

using nelmora::Dec;

namespace {

const Dec a28 = Dec::from_text("1234567890.123456789012345678");
const Dec b28 = Dec::from_text("9876543210.987654321098765432");

// A coefficient of 1,000,000 digits, not of a special form that would make the arithmetic
// trivial. Whole numbers that long would overflow the context (their product needs an exponent
// near 2,000,000, beyond Emax), so the point sits after the first digit: the coefficient
// arithmetic is the same and the product is a normal number rounded to 28 digits.
Dec million_digits(char first) {
    std::string digits(1'000'000, '0');
    unsigned state = static_cast<unsigned char>(first);
    for (auto& ch : digits) {
        state = state * 1103515245u + 12345u;
        ch = static_cast<char>('0' + (state >> 16) % 10);
    }
    digits[0] = first;
    return Dec::from_text(digits + "E-999999");
}

void bm_add(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(a28 + b28);
}
BENCHMARK(bm_add);

void bm_subtract(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(a28 - b28);
}
BENCHMARK(bm_subtract);

void bm_multiply(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(a28 * b28);
}
BENCHMARK(bm_multiply);

void bm_divide(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(a28 / b28);
}
BENCHMARK(bm_divide);

void bm_square(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(a28.square());
}
BENCHMARK(bm_square);

void bm_from_text(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Dec::from_text("1234567890.123456789012345678"));
}
BENCHMARK(bm_from_text);

void bm_to_text(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(a28.to_string());
}
BENCHMARK(bm_to_text);

void bm_multiply_million(benchmark::State& state) {
    const Dec x = million_digits('7');
    const Dec y = million_digits('3');
    for (auto _ : state)
        benchmark::DoNotOptimize(x * y);
}
BENCHMARK(bm_multiply_million)->Unit(benchmark::kMillisecond);

void bm_square_million(benchmark::State& state) {
    const Dec x = million_digits('7');
    for (auto _ : state)
        benchmark::DoNotOptimize(x.square());
}
BENCHMARK(bm_square_million)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
