// SPDX-License-Identifier: GPL-3.0-or-later
// One whole solve as a front end does it: the discriminant, the texts of D, √D and the roots
// through trim_number, and the factored form.
#include "factored_form.h"
#include "number_text.h"
#include "solver.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace nelmora;

template <class N, class A, class B, class C>
std::size_t full_solve(const A& a, const B& b, const C& c, NumberKind<N> func) {
    const auto res = discriminant(a, b, c, func, full_output);
    std::size_t shown = res.discr.to_string().size();
    if (res.Dsqrt)
        shown += trim_number(res.Dsqrt->to_string()).size();
    for (const N& x : res.Xs)
        shown += trim_number(x.to_string()).size();
    return shown + to_multipliers(a, res.Xs).size();
}

// m, 2m + 1, m + 1 with m of the given digits: D = 1, so a solve runs to the end.
struct Wide {
    mpz_class a, b, c;
    explicit Wide(std::size_t digits) {
        mpz_class m(std::string(digits, '7'));
        a = m;
        b = 2 * m + 1;
        c = m + 1;
    }
};

template <class N> void small_integers_text(benchmark::State& state, NumberKind<N> func) {
    for (auto _ : state)
        benchmark::DoNotOptimize(full_solve("1", "-5", "6", func));
}

template <class N> void small_integers_window(benchmark::State& state, NumberKind<N> func) {
    const mpz_class a(1), b(-5), c(6);
    for (auto _ : state)
        benchmark::DoNotOptimize(full_solve(a, b, c, func));
}

template <class N> void decimals_28_digits(benchmark::State& state, NumberKind<N> func) {
    const std::string a = "1.234567890123456789012345678";
    const std::string b = "-9.876543210987654321098765432";
    const std::string c = "0.3141592653589793238462643383";
    for (auto _ : state)
        benchmark::DoNotOptimize(full_solve(a, b, c, func));
}

template <class N> void wide_integers_text(benchmark::State& state, NumberKind<N> func) {
    const Wide w(static_cast<std::size_t>(state.range(0)));
    const std::string a = w.a.get_str(), b = w.b.get_str(), c = w.c.get_str();
    for (auto _ : state)
        benchmark::DoNotOptimize(full_solve(a, b, c, func));
}

template <class N> void wide_integers_window(benchmark::State& state, NumberKind<N> func) {
    const Wide w(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(full_solve(w.a, w.b, w.c, func));
}

// Coefficients whose D has no double: the fraction kind's solve ends in its range error, and
// that failure must come as fast as a result would.
void frc_wide_beyond_doubles(benchmark::State& state) {
    const std::string big(static_cast<std::size_t>(state.range(0)), '7');
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(full_solve("1", big, "1", kind::Frc));
        } catch (const std::exception& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}

constexpr int wide = 100000;

BENCHMARK_CAPTURE(small_integers_text, dec, kind::Dec)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(small_integers_text, frc, kind::Frc)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(small_integers_window, dec, kind::Dec)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(small_integers_window, frc, kind::Frc)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(decimals_28_digits, dec, kind::Dec)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(decimals_28_digits, frc, kind::Frc)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wide_integers_text, dec, kind::Dec)->Arg(wide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wide_integers_text, frc, kind::Frc)->Arg(wide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wide_integers_window, dec, kind::Dec)->Arg(wide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wide_integers_window, frc, kind::Frc)->Arg(wide)->Unit(benchmark::kMillisecond);
BENCHMARK(frc_wide_beyond_doubles)->Arg(wide)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
