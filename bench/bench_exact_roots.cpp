// SPDX-License-Identifier: GPL-3.0-or-later
// A working's arithmetic: the exact roots in surds with the square factors of D searched, and
// the 28-digit decimals of both roots, for coefficients up to the coefficient field's length.
//
//   bench_exact_roots [Google Benchmark options]   the benchmarks registered below
//   bench_exact_roots --figures [--baseline PATH]  the README's figures: CPU time per call, the
//       first call of a process measured in fresh processes of this program; with PATH, this
//       program built against another version of the solver (bench/exact_roots_baseline.sh
//       builds one), that version's figures beside them
//   bench_exact_roots --figure NAME                one figure in nanoseconds, as --baseline asks
//   bench_exact_roots --first-call NAME            one call in this process, in nanoseconds
#include "exact_roots.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace nelmora;

// A random integer of exactly `digits` digits, the same on every run.
mpz_class random_digits(gmp_randclass& rng, long digits) {
    mpz_class low;
    mpz_ui_pow_ui(low.get_mpz_t(), 10, static_cast<unsigned long>(digits - 1));
    return low + rng.get_z_range(mpz_class(9 * low));
}

// A random integer of exactly `bits` bits.
mpz_class random_bits(gmp_randclass& rng, unsigned long bits) {
    mpz_class z = rng.get_z_bits(bits);
    mpz_setbit(z.get_mpz_t(), bits - 1);
    return z;
}

std::size_t working(const mpq_class& a, const mpq_class& b, const mpq_class& c) {
    const ExactRoots r = exact_roots(a, b, c);
    std::size_t shown = 0;
    for (Root which : {Root::first, Root::second})
        for (Part part : {Part::real, Part::imaginary})
            shown += root_decimal(r, which, part).text.size();
    return shown + sqrt_discr_decimal(r).text.size();
}

struct Coefficients {
    mpq_class a, b, c;
};

// a, b, c all of the given digits, c < 0: two real roots, and D a random number whose square
// factors below the bound are all searched for.
Coefficients random_coefficients_of(long digits) {
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(20261216);
    Coefficients k;
    k.a = random_digits(rng, digits);
    k.b = random_digits(rng, digits);
    k.c = -random_digits(rng, digits);
    return k;
}

void random_coefficients(benchmark::State& state) {
    const Coefficients k = random_coefficients_of(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(working(k.a, k.b, k.c));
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

// √n for a random odd n of exactly the given bits: the square factor search alone, up to and beyond
// the size above which it is skipped.
void square_factors(benchmark::State& state) {
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(7);
    const auto bits = static_cast<mp_bitcnt_t>(state.range(0));
    const mpq_class n(mpz_class(random_bits(rng, bits) | 1));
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

// The figures --------------------------------------------------------------------------------

double cpu_ns() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr int runs = 7;

// CPU time per call of `op`: the median of `runs` batches, each of enough calls to take 50 ms.
double per_call_ns(const std::function<void()>& op) {
    op(); // tables made on first use are not the figure
    long calls = 1;
    for (;;) {
        const double start = cpu_ns();
        for (long i = 0; i < calls; ++i)
            op();
        if (cpu_ns() - start >= 5e7 || calls >= (1L << 24))
            break;
        calls *= 4;
    }
    std::vector<double> batches;
    for (int r = 0; r < runs; ++r) {
        const double start = cpu_ns();
        for (long i = 0; i < calls; ++i)
            op();
        batches.push_back((cpu_ns() - start) / static_cast<double>(calls));
    }
    return median(batches);
}

// One number in nanoseconds read from a command's output.
double run_for_ns(const std::string& command) {
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        throw std::runtime_error("cannot run " + command);
    double ns = -1;
    const int read = std::fscanf(out, "%lf", &ns);
    if (pclose(out) != 0 || read != 1 || ns < 0)
        throw std::runtime_error("no figure from " + command);
    return ns;
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char ch : s)
        q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

std::string this_program() {
    std::array<char, 4096> path{};
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find this program");
    return std::string(path.data(), static_cast<std::size_t>(n));
}

// What is timed is made only when the figure is measured, so that a fresh process does nothing
// before its first call but make that call's operands.
using Maker = std::function<std::function<void()>()>;

struct Figure {
    const char* name;
    const char* what;
    bool fresh; // the first call of a process
    Maker op;
    Maker floor{}; // one mpz_gcd as long as the numbers searched, where given
};

// D's for √D alone: sixteen random ones of the size, each call taking one in turn.
std::function<void()> square_roots(mpz_class (*make)(gmp_randclass&)) {
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(5);
    std::vector<mpq_class> ds;
    for (int i = 0; i < 16; ++i)
        ds.emplace_back(make(rng));
    return [ds, i = std::size_t{0}]() mutable {
        benchmark::DoNotOptimize(simplify_sqrt(ds[i++ % ds.size()]));
    };
}

std::function<void()> workings(long digits) {
    const Coefficients k = random_coefficients_of(digits);
    return [k] { benchmark::DoNotOptimize(working(k.a, k.b, k.c)); };
}

// gcd of two random numbers of the bits given: a floor for a search through them.
std::function<void()> gcd_of(unsigned long bits) {
    gmp_randclass rng(gmp_randinit_default);
    rng.seed(9);
    const mpz_class x = random_bits(rng, bits);
    const mpz_class y = random_bits(rng, bits);
    return [x, y] {
        mpz_class g;
        mpz_gcd(g.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
        benchmark::DoNotOptimize(g);
    };
}

unsigned long bits_of_discriminant(long digits) {
    const Coefficients k = random_coefficients_of(digits);
    const mpq_class d = k.b * k.b - 4 * k.a * k.c;
    return static_cast<unsigned long>(mpz_sizeinbase(d.get_num_mpz_t(), 2));
}

std::vector<Figure> figures() {
    const auto roots = [](long digits) { return [digits] { return workings(digits); }; };
    const auto gcd_as_for = [](long digits) {
        return [digits] { return gcd_of(bits_of_discriminant(digits)); };
    };
    const auto gcd_at = [](unsigned long bits) { return [bits] { return gcd_of(bits); }; };
    const auto prime_square_root = [] {
        return std::function<void()>(
            [] { benchmark::DoNotOptimize(working(1, 0, mpq_class("-100000000000000000129"))); });
    };
    return {
        {"first_small", "first call in a process, 1 -3 1", true,
         [] { return std::function<void()>([] { benchmark::DoNotOptimize(working(1, -3, 1)); }); }},
        {"first_10", "first call in a process, 10-digit coefficients", true, roots(10)},
        // D = 4·(10²⁰ + 129), 10²⁰ + 129 a prime: every prime below the bound is searched.
        {"first_prime", "first call in a process, x² − (10²⁰ + 129)", true, prime_square_root},
        {"working_10", "roots and decimals, 10-digit coefficients", false, roots(10),
         gcd_as_for(10)},
        {"working_prime", "roots and decimals, x² − (10²⁰ + 129)", false, prime_square_root,
         gcd_at(67)},
        {"working_100", "roots and decimals, 100-digit coefficients", false, roots(100),
         gcd_as_for(100)},
        {"working_1000", "roots and decimals, 1,000-digit coefficients", false, roots(1000),
         gcd_as_for(1000)},
        {"working_10000", "roots and decimals, 10,000-digit coefficients", false, roots(10000),
         gcd_as_for(10000)},
        {"sqrt_10d", "√D alone, D of 10 digits", false,
         [] { return square_roots([](gmp_randclass& rng) { return random_digits(rng, 10); }); },
         gcd_at(34)},
        {"sqrt_67b", "√D alone, D of 67 bits", false,
         [] { return square_roots([](gmp_randclass& rng) { return random_bits(rng, 67); }); },
         gcd_at(67)},
        {"sqrt_100d", "√D alone, D of 100 digits", false,
         [] { return square_roots([](gmp_randclass& rng) { return random_digits(rng, 100); }); },
         gcd_at(333)},
        {"sqrt_1000d", "√D alone, D of 1,000 digits", false,
         [] { return square_roots([](gmp_randclass& rng) { return random_digits(rng, 1000); }); },
         gcd_at(3322)},
        {"sqrt_10000d", "√D alone, D of 10,000 digits", false,
         [] { return square_roots([](gmp_randclass& rng) { return random_digits(rng, 10000); }); },
         gcd_at(33220)},
    };
}

const Figure& figure_named(const std::vector<Figure>& all, std::string_view name) {
    for (const Figure& f : all)
        if (name == f.name)
            return f;
    throw std::runtime_error("no figure " + std::string(name));
}

// The figure in nanoseconds: a fresh one is the median of `runs` fresh processes.
double measure(const Figure& f) {
    if (!f.fresh)
        return per_call_ns(f.op());
    std::vector<double> calls;
    for (int r = 0; r < runs; ++r)
        calls.push_back(
            run_for_ns(quoted(this_program()) + " --first-call " + std::string(f.name)));
    return median(calls);
}

// A time as people read it: "0.35 ms", "12.6 µs", "7.21 ms", "15.4 ms".
std::string readable(double ns) {
    char text[32];
    if (ns < 1e6)
        std::snprintf(text, sizeof text, ns < 1e4 ? "%.2f µs" : "%.1f µs", ns / 1e3);
    else
        std::snprintf(text, sizeof text, ns < 1e7 ? "%.2f ms" : "%.1f ms", ns / 1e6);
    return text;
}

// `text` padded with spaces to `width` columns, counting characters, not bytes ("√", "µ").
std::string padded(const std::string& text, std::size_t width, bool right) {
    std::size_t columns = 0;
    for (unsigned char ch : text)
        columns += (ch & 0xC0) != 0x80 ? 1 : 0;
    const std::string room(width > columns ? width - columns : 0, ' ');
    return right ? room + text : text + room;
}

int print_figures(const std::string& baseline) {
    std::printf("CPU time per call, the median of %d%s; beside it one mpz_gcd of two numbers "
                "as long as D, and how many of those it takes\n",
                runs, baseline.empty() ? "" : ", the baseline's and how many times faster");
    std::printf("%s%s%s%s\n", padded("", 48, false).c_str(), padded("this build", 12, true).c_str(),
                baseline.empty() ? "" : "    baseline   ratio", "   gcd floor  × gcd");
    for (const Figure& f : figures()) {
        const double now = measure(f);
        std::printf("%s%s", padded(f.what, 48, false).c_str(),
                    padded(readable(now), 12, true).c_str());
        if (!baseline.empty()) {
            const double before = run_for_ns(quoted(baseline) + " --figure " + std::string(f.name));
            std::printf("%s %6.1f×", padded(readable(before), 12, true).c_str(), before / now);
        }
        if (f.floor) {
            const double floor = per_call_ns(f.floor());
            std::printf("%s %6.0f", padded(readable(floor), 12, true).c_str(), now / floor);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--first-call") {
            const std::function<void()> call = figure_named(figures(), args[1]).op();
            const double start = cpu_ns();
            call();
            std::printf("%.0f\n", cpu_ns() - start);
            return 0;
        }
        if (args.size() == 2 && args[0] == "--figure") {
            std::printf("%.0f\n", measure(figure_named(figures(), args[1])));
            return 0;
        }
        if (!args.empty() && args[0] == "--figures") {
            if (args.size() == 3 && args[1] == "--baseline")
                return print_figures(args[2]);
            if (args.size() == 1)
                return print_figures("");
            std::fprintf(stderr, "usage: bench_exact_roots --figures [--baseline PATH]\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_exact_roots: %s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
