// SPDX-License-Identifier: GPL-3.0-or-later
// One redraw of the graph as the main window asks for it after a Calculate: the record built
// from the solve, the picture planned, the chart rebuilt and laid out, its ticks fitted to the
// plot and its labels placed, and all painted into a pixmap. Hard cases
// are coefficients of thousands of digits, heights far beyond the double range, a curve too
// narrow to draw, a root of Infinity, and roots from 1E-300 to 1E+300 apart, at 0 and far from
// it. Run on the offscreen platform.
#include "graph_window.h"
#include "parabola.h"
#include "solver.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

struct Equation {
    const char* name;
    std::string a, b, c;
};

std::string digits(const char* lead, std::size_t zeros) {
    return lead + std::string(zeros, '0');
}

const Equation equations[] = {
    {"two_roots", "1", "-5", "6"},
    {"400_digits_one_root", digits("1", 400), digits("2", 400), digits("1", 400)},
    {"3000_digits_no_root", digits("1", 3000), "7", digits("1", 3000)},
    {"100000_digits_one_root", digits("1", 100000), digits("2", 100000), digits("1", 100000)},
    {"too_narrow_to_draw", "1", "-2000000000000", "1000000000000000000000001"},
    {"root_of_infinity", "1", digits("1", 400), "1"},
    // Roots 0 and 1E-12, 0 and 1E-14, 0 and 1E-300; 1E-290 and 1E-290 + 1E-300.
    {"roots_1e-12_apart", digits("1", 12), "-1", "0"},
    {"roots_1e-14_apart", digits("1", 14), "-1", "0"},
    {"roots_1e-300_apart", digits("1", 300), "-1", "0"},
    {"roots_1e-300_apart_far_from_0", digits("1", 600), "-" + digits("2", 9) + digits("1", 300),
     digits("1", 9) + digits("1", 10)},
    // Roots 0 and 1E+300; 1E+300 and 2E+300.
    {"roots_1e300_apart", "1", "-" + digits("1", 300), "0"},
    {"roots_1e300_apart_far_from_0", "1", "-" + digits("3", 300), digits("2", 600)},
    // No roots: the vertex 1 above the axis, the curve 1E-300 wide there.
    {"no_root_1e-300_wide", digits("1", 600), "0", "1"},
    // Ticks of seven digits, too wide for the usual step; roots of 18 and 24 characters.
    {"ticks_of_a_million", "1", "1000000", "1000"},
    {"roots_of_many_digits", "1", "100000000", "1"},
};

template <class N>
void redraw(benchmark::State& state, const Equation& e, nelmora::NumberKind<N> kind) {
    const mpz_class a(e.a), b(e.b), c(e.c);
    const auto res = nelmora::discriminant(a, b, c, kind, nelmora::full_output);
    tarvexa::GraphWindow window(nullptr);
    window.resize(640, 480);
    for (auto _ : state) {
        window.show_parabola(tarvexa::make_parabola(a, b, c, res, "x"));
        // The layout and the ticks fitted to it, as the event loop runs them after a Calculate.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
        // The last chart's items, deleted later: the event loop deletes them once the pass is
        // over, and processEvents() alone never does, so without this the scene would grow by
        // a chart each time round and a redraw cost more the longer the benchmark ran.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void plan_only(benchmark::State& state, const Equation& e) {
    const mpz_class a(e.a), b(e.b), c(e.c);
    const auto res = nelmora::discriminant(a, b, c, nelmora::kind::Dec, nelmora::full_output);
    const tarvexa::Parabola p = tarvexa::make_parabola(a, b, c, res, "x");
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(tarvexa::plan_plot(p));
        } catch (const tarvexa::Undrawable&) {
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const Equation& e : equations) {
        benchmark::RegisterBenchmark(
            (std::string("redraw/dec/") + e.name).c_str(),
            [&e](benchmark::State& s) { redraw(s, e, nelmora::kind::Dec); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("redraw/frc/") + e.name).c_str(),
                                     [&e](benchmark::State& s) {
                                         try {
                                             redraw(s, e, nelmora::kind::Frc);
                                         } catch (const std::exception& x) {
                                             s.SkipWithError(x.what()); // the solve itself fails
                                         }
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("plan/") + e.name).c_str(),
                                     [&e](benchmark::State& s) { plan_only(s, e); })
            ->Unit(benchmark::kMillisecond);
    }
    // The same redraw run 8 and 200 times: the two figures agree only while each redraw leaves
    // nothing behind for the next.
    for (const int times : {8, 200})
        benchmark::RegisterBenchmark(
            "redraw/dec/two_roots",
            [](benchmark::State& s) { redraw(s, equations[0], nelmora::kind::Dec); })
            ->Iterations(times)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
