// SPDX-License-Identifier: GPL-3.0-or-later
// A working's arithmetic: the exact roots in surds with the square factors of D searched, and
// the 28-digit decimals of both roots, for coefficients up to the coefficient field's length.
#include "exact_roots.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace {

using namespace nelmora;

// A random integer of exactly `digits` digits, the same on every run.
mpz_class random_digits(gmp_randclass& rng, long digits) {
    mpz_class low;
    mpz_ui_pow_ui(low.get_mpz_t(), 10, static_cast<unsigned long>(digits - 1));
    return low + rng.get_z_range(mpz_class(9 * low));
}

std::size_t working(const mpq_class& a, const mpq_class& b, const mpq_class& c) {
    const ExactRoots r = exact_roots(a, b, c);
    std::size_t shown = 0;
    for (Root which : {Root::first, Root::second})
        for (Part part : {Part::real, Part::imaginary})
            shown += root_decimal(r, which, part).text.size();
    return shown + sqrt_discr_decimal(r).text.size();
}

// a, b, c all of the given digits, c < 0: two real roots, and D a random number whose square
// factors below the bound are all searched for.
void random_coefficients(benchmark::State& state) {
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(20261216);
    const long digits = state.range(0);
    const mpq_class a(random_digits(rng, digits));
    const mpq_class b(random_digits(rng, digits));
    const mpq_class c(-random_digits(rng, digits));
    for (auto _ : state)
        benchmark::DoNotOptimize(working(a, b, c));
}
BENCHMARK(random_coefficients)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(33333)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// 1, 10^n, 1: one root near −10⁻ⁿ, where −b + √D cancels all but the last digits.
void tiny_root(benchmark::State& state) {
    mpz_class b;
    mpz_ui_pow_ui(b.get_mpz_t(), 10, static_cast<unsigned long>(state.range(0)));
    const mpq_class big(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(working(1, big, 1));
}
BENCHMARK(tiny_root)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// √n for a random n of the given bits: the square factor search alone, up to and beyond the
// size above which it is skipped.
void square_factors(benchmark::State& state) {
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(7);
    const mpq_class n(rng.get_z_bits(static_cast<mp_bitcnt_t>(state.range(0))) | 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(simplify_sqrt(n));
}
BENCHMARK(square_factors)
    ->Arg(100'000)
    ->Arg(700'000)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Arg(4'000'000)
    ->Arg(4'000'001)
    ->Unit(benchmark::kMillisecond);

// Every prime below the first argument squared, times a random number of the second's bits:
// thousands of square factors to take out of a long number.
void many_square_factors(benchmark::State& state) {
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(11);
    mpz_class product = 1;
    for (long p = 2; p < state.range(0); ++p)
        if (mpz_probab_prime_p(mpz_class(p).get_mpz_t(), 25))
            product *= p;
    const mpq_class n(
        mpz_class(product * product * rng.get_z_bits(static_cast<mp_bitcnt_t>(state.range(1)))));
    for (auto _ : state)
        benchmark::DoNotOptimize(simplify_sqrt(n));
}
BENCHMARK(many_square_factors)
    ->Args({100'000, 1000})
    ->Args({100'000, 370'000})
    ->Args({1'000'000, 1000})
    ->Args({1'000'000, 1'100'000})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
