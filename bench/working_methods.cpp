// SPDX-License-Identifier: GPL-3.0-or-later
// What building the working by all three methods costs a pass of Calculate: the plain text of
// the formula, of factoring and of completing the square for 1 -3 1, for 100-digit coefficients
// with irrational roots, for 100-digit coefficients whose rational roots take factoring the
// long road of grouping, and for a full coefficient field of 100,000 characters. Beside each it
// measures, in the same run, the formula's working alone (what a pass built before the methods had
// tabs) and the exact roots alone (the arithmetic every method starts from), and prints the ratios
// and the share of a 60 Hz frame.
#include "exact_roots.h"
#include "working_text.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// One 60 Hz frame, in milliseconds.
constexpr double frame_ms = 1000.0 / 60;

// A random integer of exactly `digits` digits, the same on every run.
mpz_class random_digits(gmp_randclass& rng, unsigned long digits) {
    mpz_class low;
    mpz_ui_pow_ui(low.get_mpz_t(), 10, digits - 1);
    return low + rng.get_z_range(mpz_class(9 * low));
}

struct Equation {
    const char* name;
    mpq_class a, b, c;
};

std::vector<Equation> equations() {
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(20270105);
    const mpz_class a = random_digits(rng, 100), b = random_digits(rng, 100),
                    c = random_digits(rng, 100);
    // (px − q)(rx + s) with 50-digit p, q, r, s: 100-digit coefficients, D a square.
    const mpz_class p = random_digits(rng, 50), q = random_digits(rng, 50),
                    r = random_digits(rng, 50), s = random_digits(rng, 50);
    // The longest coefficient field: three coefficients of 33,332 digits and two blanks.
    const unsigned long field = (100000 - 2) / 3;
    const mpz_class fa = random_digits(rng, field), fb = random_digits(rng, field),
                    fc = random_digits(rng, field);
    return {{"1 -3 1", 1, -3, 1},
            {"100 digits", a, b, mpq_class(-c)},
            {"100 digits, grouping", mpq_class(p * r), mpq_class(p * s - q * r), mpq_class(-q * s)},
            {"full field", fa, fb, mpq_class(-fc)}};
}

tarvexa::WorkingInput input_of(const Equation& e) {
    return {e.a, e.b, e.c, QStringLiteral("x"), {}, {}};
}

void all_methods(benchmark::State& state, const Equation& e) {
    const tarvexa::WorkingInput in = input_of(e);
    for (auto _ : state)
        for (const tarvexa::Method method : tarvexa::all_methods)
            benchmark::DoNotOptimize(tarvexa::working_text(in, method));
}

void formula_alone(benchmark::State& state, const Equation& e) {
    const tarvexa::WorkingInput in = input_of(e);
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvexa::working_text(in, tarvexa::Method::formula));
}

void exact_roots_alone(benchmark::State& state, const Equation& e) {
    for (auto _ : state) {
        const nelmora::ExactRoots r = nelmora::exact_roots(e.a, e.b, e.c);
        for (const nelmora::Root which : {nelmora::Root::first, nelmora::Root::second})
            benchmark::DoNotOptimize(nelmora::root_decimal_text(r, which));
    }
}

// Keeps each run's CPU time a call, in milliseconds, to set the ratios beside.
class Ratios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                ms_[run.benchmark_name()] =
                    run.cpu_accumulated_time * 1000 / static_cast<double>(run.iterations);
    }

    void print(const std::vector<Equation>& eqs) const {
        std::printf("\n%-22s %10s %10s %10s %12s %12s %10s\n", "equation", "3 methods", "formula",
                    "roots", "× formula", "× roots", "of a frame");
        for (const Equation& e : eqs) {
            const double all = time("all_methods/" + std::string(e.name));
            const double formula = time("formula_alone/" + std::string(e.name));
            const double roots = time("exact_roots_alone/" + std::string(e.name));
            std::printf("%-22s %8.3f ms %7.3f ms %7.3f ms %12.2f %12.1f %9.1f%%\n", e.name, all,
                        formula, roots, all / formula, all / roots, 100 * all / frame_ms);
        }
    }

private:
    double time(const std::string& name) const {
        const auto found = ms_.find(name);
        return found == ms_.end() ? 0 : found->second;
    }
    std::map<std::string, double> ms_;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const std::vector<Equation> eqs = equations();
    for (const Equation& e : eqs) {
        benchmark::RegisterBenchmark(("all_methods/" + std::string(e.name)).c_str(), all_methods, e)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("formula_alone/" + std::string(e.name)).c_str(),
                                     formula_alone, e)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("exact_roots_alone/" + std::string(e.name)).c_str(),
                                     exact_roots_alone, e)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    Ratios ratios;
    benchmark::RunSpecifiedBenchmarks(&ratios);
    ratios.print(eqs);
    benchmark::Shutdown();
    return 0;
}
