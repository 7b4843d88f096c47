// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's plan checked against the curve itself: every sample on y = a·x² + b·x + c
// (evaluated exactly here, with fractions) and close enough to its neighbours in pixels to look
// smooth, the special points inside the automatic view with their exact texts, ticks round and
// readable, and inputs a double cannot draw refused in words.
#include "plot_range.h"

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <ostream>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using tarvexa::Mark;
using tarvexa::Parabola;
using tarvexa::PlotPlan;

namespace {

std::string digits(const char* lead, int zeros) {
    return lead + std::string(static_cast<std::size_t>(zeros), '0');
}

const std::string minus = "\u2212";

struct Case {
    const char* name;
    std::string a, b, c;
    std::vector<std::string> roots; ///< the exact texts, ascending
    std::string vertex;             ///< "(x, y)"
    bool minimum;
    int y_exponent;
    tarvexa::Fit fit;
    std::string title;
};

Parabola parabola_of(const Case& k) {
    mpq_class a(k.a), b(k.b), c(k.c);
    a.canonicalize();
    b.canonicalize();
    c.canonicalize();
    return {a, b, c, "x"};
}

// y at x, exactly, divided by 10^exponent.
mpq_class exact_y(const Parabola& p, const mpq_class& x, int exponent) {
    mpq_class y = p.a * x * x + p.b * x + p.c;
    mpz_class ten_power;
    mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
    if (exponent > 0)
        y /= ten_power;
    else
        y *= ten_power;
    return y;
}

double exact_y(const Parabola& p, double x, int exponent) {
    return exact_y(p, mpq_class(x), exponent).get_d();
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Every sample lies on the curve, each piece is left to right, and the samples are close enough
// in the plot's pixels that the polyline through them looks smooth: the curve halfway between
// two samples lies within a tenth of a pixel of their chord, and they are at most two pixels
// apart across. Where the view is too wide for a double to tell x apart (a curve far narrower
// than a pixel), a sample counts as on the curve when it is within a pixel of it across.
void expect_on_curve_and_smooth(const Parabola& p, const PlotPlan& plan,
                                tarvexa::PlotSize size = {}) {
    const tarvexa::View& v = plan.view;
    const double px_x = (v.x_max - v.x_min) / size.width;
    const double px_y = (v.y_max - v.y_min) / size.height;
    for (const std::vector<tarvexa::Point>& piece : plan.curve) {
        ASSERT_GE(piece.size(), 2u);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const tarvexa::Point& pt = piece[i];
            const double off = std::abs(pt.y - exact_y(p, pt.x, v.y_exponent)) / px_y;
            ASSERT_LE(off, 0.01) << "(" << pt.x << ", " << pt.y << ") is " << off << " px off";
            ASSERT_GE(pt.x, v.x_min);
            ASSERT_LE(pt.x, v.x_max);
            if (i == 0)
                continue;
            const tarvexa::Point& before = piece[i - 1];
            ASSERT_LT(before.x, pt.x);
            ASSERT_LE((pt.x - before.x) / px_x, tarvexa::widest_sample_step * 1.001);
            const mpq_class mid = (mpq_class(before.x) + mpq_class(pt.x)) / 2;
            const double chord = (before.y + pt.y) / 2;
            const double bend = std::abs(exact_y(p, mid, v.y_exponent).get_d() - chord) / px_y;
            ASSERT_LE(bend, tarvexa::largest_chord_error * 1.01)
                << "between x = " << before.x << " and " << pt.x;
        }
    }
}

class PlanTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlanTest, CurveViewAndMarks) {
    const Case& k = GetParam();
    const Parabola p = parabola_of(k);
    const tarvexa::Shape shape = tarvexa::shape_of(p);
    EXPECT_EQ(tarvexa::automatic_fit(shape), k.fit);
    const PlotPlan plan = tarvexa::plan_plot(p);
    const tarvexa::View& v = plan.view;

    EXPECT_EQ(v.y_exponent, k.y_exponent);
    EXPECT_EQ(plan.title, k.title);
    EXPECT_EQ(plan.upwards, k.minimum);
    expect_on_curve_and_smooth(p, plan);
    // The automatic view holds the curve in one piece; fitting the roots, the whole of it across
    // the view.
    ASSERT_EQ(plan.curve.size(), 1u);
    if (k.fit == tarvexa::Fit::roots) {
        EXPECT_EQ(plan.curve.front().front().x, v.x_min);
        EXPECT_EQ(plan.curve.front().back().x, v.x_max);
    }
    EXPECT_EQ(plan.x.min, v.x_min);
    EXPECT_EQ(plan.y.max, v.y_max);

    // The special points lie inside, with a margin of a tenth of the width at least; the axis
    // is in view, so a parabola that misses it is seen to miss it.
    EXPECT_LT(v.y_min, 0);
    EXPECT_GT(v.y_max, 0);
    const double width = v.x_max - v.x_min;
    std::vector<std::string> roots;
    std::string vertex;
    bool intercept = false;
    for (const Mark& m : plan.marks) {
        if (m.kind == Mark::Kind::y_intercept && k.fit == tarvexa::Fit::roots)
            continue;
        EXPECT_GE(m.at.x - v.x_min, width * 0.1) << m.x.text;
        EXPECT_GE(v.x_max - m.at.x, width * 0.1) << m.x.text;
        EXPECT_GT(m.at.y, v.y_min) << m.y.text;
        EXPECT_LT(m.at.y, v.y_max) << m.y.text;
        // Each mark stands on the curve: a root on the axis, the others at their heights.
        const double height = v.y_max - v.y_min;
        EXPECT_NEAR(m.at.y, exact_y(p, m.at.x, v.y_exponent), height * 1e-9) << m.x.text;
        switch (m.kind) {
        case Mark::Kind::root:
            EXPECT_EQ(m.at.y, 0.0);
            roots.push_back(m.x.text);
            break;
        case Mark::Kind::vertex:
            vertex = "(" + m.x.text + ", " + m.y.text + ")";
            break;
        case Mark::Kind::y_intercept:
            intercept = true;
            EXPECT_EQ(m.at.x, 0.0);
            EXPECT_EQ(m.y.text, tarvexa::shape_of(p).points.y_intercept.text);
            break;
        }
    }
    EXPECT_EQ(roots, k.roots);
    EXPECT_EQ(vertex, k.vertex);
    // A y-intercept at a root (c = 0) or at the vertex (b = 0) is that point, marked once.
    EXPECT_EQ(intercept, k.fit == tarvexa::Fit::all && sgn(p.b) != 0 && sgn(p.c) != 0) << k.name;
    EXPECT_TRUE(std::is_sorted(plan.marks.begin(), plan.marks.end(),
                               [](const Mark& l, const Mark& r) { return l.at.x < r.at.x; }));
}

const std::string e400 = digits("1", 400);
const std::string two_e400 = digits("2", 400);
using tarvexa::Fit;

// clang-format off: one row per equation reads better than one field per line.
INSTANTIATE_TEST_SUITE_P(
    Equations, PlanTest,
    ::testing::Values(
        //   name, a, b, c, roots, vertex, minimum, y exponent, fit, title
        Case{"TwoRoots",
             "1",
             "-5",
             "6",
             {"2", "3"},
             "(5/2, " + minus + "1/4)",
             true,
             0,
             Fit::all,
             "y = x\u00b2 - 5x + 6"},
        // Fractions: the same roots as x² - 5x + 6, the curve a half and a third as high.
        Case{"DecimalFractions",
             "1/2",
             "-5/2",
             "3",
             {"2", "3"},
             "(5/2, " + minus + "1/8)",
             true,
             0,
             Fit::all,
             "y = 0.5x\u00b2 - 2.5x + 3"},
        Case{"Thirds",
             "1/3",
             "-5/3",
             "2",
             {"2", "3"},
             "(5/2, " + minus + "1/12)",
             true,
             0,
             Fit::all,
             "y = (1/3)x\u00b2 - (5/3)x + 2"},
        Case{"Surds",
             "1",
             "-3",
             "1",
             {"(3 " + minus + " \u221a5)/2", "(3 + \u221a5)/2"},
             "(3/2, " + minus + "5/4)",
             true,
             0,
             Fit::all,
             "y = x\u00b2 - 3x + 1"},
        // The y-intercept at 12 would leave the vertex's depth of 1/4 a sliver of the height.
        Case{"InterceptFarAbove",
             "1",
             "-7",
             "12",
             {"3", "4"},
             "(7/2, " + minus + "1/4)",
             true,
             0,
             Fit::roots,
             "y = x\u00b2 - 7x + 12"},
        Case{"OneRoot",
             "1",
             "2",
             "1",
             {minus + "1"},
             "(" + minus + "1, 0)",
             true,
             0,
             Fit::all,
             "y = x\u00b2 + 2x + 1"},
        Case{"NoRoots", "1", "0", "1", {}, "(0, 1)", true, 0, Fit::roots, "y = x\u00b2 + 1"},
        Case{"OpeningDownwards",
             "-1",
             "4",
             "0",
             {"0", "4"},
             "(2, 4)",
             false,
             0,
             Fit::all,
             "y = -x\u00b2 + 4x"},
        Case{"DownwardsOneRoot",
             "-1",
             "2",
             "-1",
             {"1"},
             "(1, 0)",
             false,
             0,
             Fit::all,
             "y = -x\u00b2 + 2x - 1"},
        Case{"DownwardsNoRoots",
             "-3",
             "0",
             "-7",
             {},
             "(0, " + minus + "7)",
             false,
             0,
             Fit::roots,
             "y = -3x\u00b2 - 7"},
        Case{"RootAtZeroFractions",
             "2",
             "-1",
             "0",
             {"0", "1/2"},
             "(1/4, " + minus + "1/8)",
             true,
             0,
             Fit::all,
             "y = 2x\u00b2 - x"},
        Case{"FarFromZero",
             "1",
             "-20000000000",
             "99999999999999999999",
             {"9999999999", "10000000001"},
             "(10000000000, " + minus + "1)",
             true,
             0,
             Fit::roots,
             "y = x\u00b2 - 20000000000x + 99999999999999999999"},
        // The title writes each coefficient as briefly as it is exact.
        Case{"TinyA",
             "1/100000000000000000000",
             "1",
             "1",
             {minus + "50000000000000000000 " + minus + " 10000000000\u221a24999999999999999999",
              minus + "50000000000000000000 + 10000000000\u221a24999999999999999999"},
             "(" + minus + "50000000000000000000, " + minus + "24999999999999999999)",
             true,
             0,
             Fit::all,
             "y = 1E-20x\u00b2 + x + 1"},
        // Coefficients of 400 and of 3000 digits: heights in units of a power of ten where
        // they would pass the double range.
        Case{"FourHundredDigitsOneRoot",
             e400,
             two_e400,
             e400,
             {minus + "1"},
             "(" + minus + "1, 0)",
             true,
             400,
             Fit::all,
             "y = 1E+400x\u00b2 + 2E+400x + 1E+400"},
        Case{"FourHundredDigitsNoRoots",
             e400,
             "0",
             e400,
             {},
             "(0, " + e400 + ")",
             true,
             400,
             Fit::roots,
             "y = 1E+400x\u00b2 + 1E+400"},
        // Roots 1E-300 and 1E+300 apart: values at either end of the double range, drawn
        // as any others.
        Case{"RootsTenToMinus300Apart",
             digits("1", 300),
             "-1",
             "0",
             {"0", "1/" + digits("1", 300)},
             "(1/" + digits("2", 300) + ", " + minus + "1/" + digits("4", 300) + ")",
             true,
             -301,
             Fit::all,
             "y = 1E+300x\u00b2 - x"},
        Case{"RootsTenTo300Apart",
             "1",
             "-" + digits("1", 300),
             "0",
             {"0", digits("1", 300)},
             "(" + digits("5", 299) + ", " + minus + digits("25", 598) + ")",
             true,
             599,
             Fit::all,
             "y = x\u00b2 - 1E+300x"},
        Case{"ThreeThousandDigitsOneRoot",
             digits("1", 3000),
             "-" + digits("2", 3000),
             digits("1", 3000),
             {"1"},
             "(1, 0)",
             true,
             3000,
             Fit::all,
             "y = 1E+3000x\u00b2 - 2E+3000x + 1E+3000"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PlanRefusal, SaysWhyInOneLine) {
    using Reason = tarvexa::Undrawable::Reason;
    using Feature = tarvexa::Undrawable::Feature;
    struct Refused {
        std::string a, b, c;
        Reason reason;
        Feature feature;
    };
    const Refused cases[] = {
        // A root beyond the double range.
        {"1", e400, "1", Reason::beyond_double, Feature::root},
        // D < 0 with the vertex beyond the double range.
        {"1", "-" + e400, digits("3", 799), Reason::beyond_double, Feature::vertex},
        {"0", "1", "2", Reason::not_quadratic, Feature::none},
        // Two roots that are one double.
        {"1", "-200000000000000000002", "10000000000000000000200000000000000000000",
         Reason::unreadable, Feature::none},
        // Roots 0 and 1E-307: samples between them would be closer than the least normal
        // double.
        {digits("1", 307), "-1", "0", Reason::unreadable, Feature::none},
        // No roots, and a curve whose gap from the axis is tiny beside its distance from 0.
        {"1", "-2000000000000", "1000000000000000000000001", Reason::unreadable, Feature::none},
    };
    for (const Refused& r : cases) {
        const Parabola p{mpq_class(r.a), mpq_class(r.b), mpq_class(r.c), "x"};
        try {
            tarvexa::plan_plot(p);
            ADD_FAILURE() << "drawn: " << r.b;
        } catch (const tarvexa::Undrawable& e) {
            EXPECT_EQ(e.reason(), r.reason) << r.b;
            EXPECT_EQ(e.feature(), r.feature) << r.b;
        }
    }
}

// The automatic views of one parabola: fitting the roots leaves the y-intercept out, fitting all
// takes it in; each is drawn as a view.
TEST(AutomaticView, RootsOrAll) {
    const tarvexa::Shape s = tarvexa::shape_of({1, -5, 6, "x"});
    const tarvexa::View roots = tarvexa::automatic_view(s, tarvexa::Fit::roots);
    const tarvexa::View all = tarvexa::automatic_view(s, tarvexa::Fit::all);
    EXPECT_GT(roots.x_min, 0);
    EXPECT_LT(roots.y_max, 6);
    EXPECT_LT(all.x_min, 0);
    EXPECT_GT(all.x_max, 5); // the y-intercept's mirror image across x = 5/2
    EXPECT_GT(all.y_max, 6);
    // The curve leaves the view of all points at its top, in one piece, and the view keeps
    // room under the vertex for its label.
    const PlotPlan plan = tarvexa::plan_view(s, all);
    ASSERT_EQ(plan.curve.size(), 1u);
    EXPECT_GT(plan.curve[0].front().x, all.x_min);
    EXPECT_GE(plan.curve[0].front().y, all.y_max);
    EXPECT_LT(all.y_min, -0.25 - 0.1 * (all.y_max - all.y_min));
}

// Views the user takes the graph to: the curve sampled afresh for each, in pieces where the
// view cuts off its vertex, far out a spike narrower than a pixel still drawn.
TEST(PlanView, AnyViewIsSampledForIt) {
    const Parabola p{1, -5, 6, "x"};
    const tarvexa::Shape s = tarvexa::shape_of(p);
    struct Row {
        const char* name;
        tarvexa::View view;
        std::size_t pieces;
    };
    const Row rows[] = {
        {"above the vertex", {0, 5, 1, 3, 0}, 2},
        {"one arm", {3.5, 4.5, 0, 5, 0}, 1},
        {"below the vertex", {0, 5, -3, -1, 0}, 0},
        {"close in on a root", {2 - 1e-9, 2 + 1e-9, -1e-9, 1e-9, 0}, 1},
        // Out so far that the curve is a spike: its samples spaced by the bend, not across.
        {"zoomed out", {-1e4, 1e4, -1e4, 1e4, 0}, 1},
        {"far out", {-1e100, 1e100, -1e100, 1e100, 0}, 1},
        {"far out, heights scaled", {-1e250, 1e250, -1, 1, 500}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PlotPlan plan = tarvexa::plan_view(s, row.view, {640, 400});
        EXPECT_EQ(plan.curve.size(), row.pieces);
        if (row.view.x_max - row.view.x_min < 1e50)
            expect_on_curve_and_smooth(p, plan, {640, 400});
        // Every sample lies within a pixel across of the curve at its height.
        for (const auto& piece : plan.curve)
            for (const tarvexa::Point& pt : piece) {
                const double px_x = (row.view.x_max - row.view.x_min) / 640;
                mpf_class y(pt.y, 256), ten(10, 256), unit(1, 256);
                mpf_pow_ui(unit.get_mpf_t(), ten.get_mpf_t(),
                           static_cast<unsigned long>(row.view.y_exponent));
                y = y * unit + 0.25;
                const double across =
                    std::abs(std::abs(pt.x - 2.5) - mpf_class(sqrt(abs(y))).get_d());
                EXPECT_LE(across / px_x, 1.0) << pt.x << ", " << pt.y;
            }
        EXPECT_EQ(plan.marks.size(), 4u); // two roots, the vertex and the y-intercept
    }
}

TEST(AxisNumber, AsPreciselyAsTheTicks) {
    EXPECT_EQ(tarvexa::axis_number(tarvexa::ticked_axis(1.75, 3.25), 1.75), "1.8");
    EXPECT_EQ(tarvexa::axis_number(tarvexa::ticked_axis(1.75, 3.25), 3.25), "3.2");
    EXPECT_EQ(tarvexa::axis_number(tarvexa::ticked_axis(-0.3125, 0.3125), -0.3125), "-0.3");
    EXPECT_EQ(tarvexa::axis_number(tarvexa::ticked_axis(1e10 - 1.5, 1e10 + 1.5), 1e10 - 1.5),
              "9999999998.5");
    EXPECT_EQ(tarvexa::axis_number(tarvexa::ticked_axis(-3e300, 5e300), 5e300), "5E+300");
}

TEST(RoundTicks, RoundInsideDistinctAndReadable) {
    const std::pair<double, double> ranges[] = {
        {1.75, 3.25},         {-0.4, 0.4},     {-2, 2},
        {1e10 - 2, 1e10 + 2}, {-3e300, 5e300}, {1e-250, 3e-250},
        {0.1, 0.7},           {-1.25, 0.125},  {9999999998.5, 10000000001.5}};
    for (const auto& [lo, hi] : ranges) {
        const auto ticks = tarvexa::round_ticks(lo, hi);
        ASSERT_GE(ticks.size(), 3u) << lo << " " << hi;
        EXPECT_LE(ticks.size(), 12u) << lo << " " << hi;
        std::set<std::string> labels;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_GE(ticks[i].value, lo);
            EXPECT_LE(ticks[i].value, hi);
            if (i > 0) {
                EXPECT_LT(ticks[i - 1].value, ticks[i].value);
            }
            labels.insert(ticks[i].label);
            // The label reads back as the value, to a hundredth of a step.
            const double step = ticks.size() > 1 ? ticks[1].value - ticks[0].value : 1;
            EXPECT_NEAR(std::strtod(ticks[i].label.c_str(), nullptr), ticks[i].value, step / 100)
                << ticks[i].label;
            EXPECT_EQ(ticks[i].label.find("E-1"), std::string::npos) << "noise: " << ticks[i].label;
            // The result boxes' notation for exponents.
            EXPECT_EQ(ticks[i].label.find('e'), std::string::npos) << ticks[i].label;
            EXPECT_EQ(ticks[i].label.find("E+0"), std::string::npos) << ticks[i].label;
            EXPECT_EQ(ticks[i].label.find("E-0"), std::string::npos) << ticks[i].label;
        }
        EXPECT_EQ(labels.size(), ticks.size()) << "repeated label in " << lo << " " << hi;
    }
    // Zero, when in range, is exactly 0 and reads "0".
    for (const auto& t : tarvexa::round_ticks(-0.7, 0.5))
        if (std::fabs(t.value) < 1e-9) {
            EXPECT_EQ(t.label, "0");
        }
}

// Each range runs in a child under a CPU and memory bound, so that a tick loop that never ends
// fails the test instead of filling the machine's memory.
TEST(RoundTicks, NoneWhereADoubleCannotTellTicksApart) {
    const std::pair<double, double> ranges[] = {
        {1e21, 1e21 + 1e5}, {-1e21 - 1e5, -1e21}, {1e15, 1e15 + 0.4}, {5e300, 5e300}, {4, 2}};
    for (const auto& [lo, hi] : ranges) {
        const pid_t pid = fork();
        if (pid == 0) {
            const rlimit cpu{2, 3};
            setrlimit(RLIMIT_CPU, &cpu);
#if !defined(__SANITIZE_ADDRESS__) // which reserves terabytes of address space
            const rlimit as{rlim_t(1) << 30, rlim_t(1) << 30};
            setrlimit(RLIMIT_AS, &as);
#endif
            _exit(tarvexa::round_ticks(lo, hi).empty() ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << lo << " to " << hi << ": "
            << (WIFEXITED(status) ? "ticks given"
                                  : "ended by signal " + std::to_string(WTERMSIG(status)));
    }
}

// Under a locale that writes a decimal comma, as Qt's programs run, the ticks still write the
// point that every other number in the program writes.
TEST(RoundTicks, APointInEveryLocale) {
    setenv("LOCPATH", TEST_LOCALE_PATH, 1);
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "uk_UA.UTF-8"))
        GTEST_SKIP() << "no test locale uk_UA.UTF-8 in " << TEST_LOCALE_PATH;
    char comma[16];
    std::snprintf(comma, sizeof comma, "%g", 2.5);
    std::vector<std::string> labels;
    for (const auto& [lo, hi] : {std::pair{1.75, 3.25}, std::pair{-0.4, 0.3},
                                 std::pair{1e10 - 1.5, 1e10 + 1.5}, std::pair{1e-301, 9e-301}})
        for (const tarvexa::Axis& axis : tarvexa::tick_choices(lo, hi)) {
            for (const auto& t : axis.ticks)
                labels.push_back(t.label);
            labels.push_back(axis.offset);
        }
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_STREQ(comma, "2,5"); // the locale was in force
    EXPECT_TRUE(std::find(labels.begin(), labels.end(), "2.2") != labels.end());
    for (const std::string& label : labels)
        EXPECT_EQ(label.find(','), std::string::npos) << label;
}

// The ways to tick a range, densest first: each round, distinct and readable as the value it
// stands at, the plain ones before those with exponents, and never fewer than two ticks.
TEST(TickChoices, FewerTicksThenExponents) {
    const auto choices = tarvexa::tick_choices(-1250000, 250000);
    ASSERT_GE(choices.size(), 3u);
    std::vector<std::vector<std::string>> labels;
    for (const tarvexa::Axis& axis : choices) {
        std::vector<std::string> these;
        for (const auto& t : axis.ticks) {
            these.push_back(t.label);
            EXPECT_NEAR(std::strtod(t.label.c_str(), nullptr), t.value, 1e-9 * 1250000);
        }
        EXPECT_GE(these.size(), 2u);
        labels.push_back(these);
    }
    using Labels = std::vector<std::string>;
    EXPECT_EQ(labels.front(), (Labels{"-1200000", "-1000000", "-800000", "-600000", "-400000",
                                      "-200000", "0", "200000"}));
    EXPECT_EQ(labels[1], (Labels{"-1000000", "-500000", "0"}));
    const auto exponents =
        std::find(labels.begin(), labels.end(),
                  Labels{"-1.2E+6", "-1E+6", "-8E+5", "-6E+5", "-4E+5", "-2E+5", "0", "2E+5"});
    EXPECT_NE(exponents, labels.end());
    EXPECT_EQ(labels.back().size(), 2u);
    // Ticks too dense to tell apart leave one tickless axis, not none.
    EXPECT_EQ(tarvexa::tick_choices(1e21, 1e21 + 1e5).size(), 1u);
}

TEST(TickedAxis, FarFromZeroCountsFromAnOffset) {
    const tarvexa::Axis far = tarvexa::ticked_axis(1e10 - 1.5, 1e10 + 1.5);
    EXPECT_EQ(far.offset, "10000000000");
    std::vector<std::string> labels;
    for (const auto& t : far.ticks) {
        labels.push_back(t.label);
        // The tick stays at its value; only its label counts from the offset.
        EXPECT_NEAR(t.value - 1e10, std::strtod(t.label.c_str(), nullptr), 1e-6);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"-1.5", "-1", "-0.5", "0", "0.5", "1", "1.5"}));

    const tarvexa::Axis below = tarvexa::ticked_axis(-1e12 - 30, -1e12 + 30);
    EXPECT_EQ(below.offset, "-1000000000000");
    EXPECT_EQ(below.ticks.front().label, "-30");

    // A wide range far from 0 keeps its values as labels: an offset would not shorten them.
    const tarvexa::Axis wide = tarvexa::ticked_axis(1e7, 5e7);
    EXPECT_EQ(wide.offset, "");
    EXPECT_EQ(wide.ticks.front().label, "1E+7");

    // A range that holds 0 never counts from an offset, however long its labels: its tick "0"
    // stands at 0.
    for (const auto& [lo, hi] :
         {std::pair{-1e29, 2e28}, std::pair{-1000000000.6, 3.5}, std::pair{-2.5, 1e12 + 7}}) {
        const tarvexa::Axis holding_zero = tarvexa::ticked_axis(lo, hi);
        EXPECT_EQ(holding_zero.offset, "") << lo << " " << hi;
        for (const auto& t : holding_zero.ticks)
            EXPECT_NEAR(std::strtod(t.label.c_str(), nullptr), t.value, (hi - lo) / 1000)
                << t.label;
    }

    // Near 0 the labels are the values themselves.
    const tarvexa::Axis near = tarvexa::ticked_axis(1.75, 3.25);
    EXPECT_EQ(near.offset, "");
    EXPECT_EQ(near.ticks.front().label, "1.8");
}

TEST(PlanTitle, LongCoefficients) {
    Parabola p{mpz_class("123456789012345678901234567890"), mpz_class("-" + digits("25", 30)),
               mpz_class("-12345678901234567890"), "t"};
    try {
        EXPECT_EQ(tarvexa::plan_plot(p).title,
                  "y = 12345678\u202634567890t\u00b2 - 2.5E+31t - 12345678901234567890");
    } catch (const tarvexa::Undrawable& e) {
        ADD_FAILURE() << e.what();
    }
}

// Fractions are written as decimals when all of them have short ones, else as n/d, bracketed
// before the variable so that 1/3x² is not read as 1/(3x²).
TEST(PlanTitle, FractionCoefficients) {
    struct Row {
        const char *a, *b, *c, *title;
    };
    const std::string two_70 = "1180591620717411303424"; // 2^70: its reciprocal has 70 places
    const Row rows[] = {
        {"1/4", "-3/8", "1/1024", "y = 0.25t\u00b2 - 0.375t + 0.0009765625"},
        {"-1/3", "2/7", "-1/7", "y = -(1/3)t\u00b2 + (2/7)t - 1/7"},
        {"5/2", "0", "-10", "y = 2.5t\u00b2 - 10"},
        // A denominator of a power of ten too long for a plain decimal: its exponent form.
        {"1/100000000000000000000", "-3/10000000000000000000000000", "7",
         "y = 1E-20t\u00b2 - 3E-25t + 7"},
        // One fraction without a short decimal: then none is written as a decimal.
        {"1/3", "-1/2", "1/7", "y = (1/3)t\u00b2 - (1/2)t + 1/7"},
    };
    for (const Row& row : rows) {
        mpq_class a(row.a), b(row.b), c(row.c);
        a.canonicalize();
        b.canonicalize();
        c.canonicalize();
        Parabola p{a, b, c, "t"};
        try {
            EXPECT_EQ(tarvexa::plan_plot(p).title, row.title) << row.a;
        } catch (const tarvexa::Undrawable& e) {
            ADD_FAILURE() << row.a << ": " << e.what();
        }
    }
    // A tiny power of two's reciprocal: no short decimal, so a fraction, its long denominator
    // shortened as a long whole number is.
    Parabola p{mpq_class(1, 1), mpq_class(0), mpq_class(1), "t"};
    p.a = mpq_class(mpz_class(1), mpz_class(two_70));
    try {
        EXPECT_EQ(tarvexa::plan_plot(p).title, "y = (1/11805916\u202611303424)t\u00b2 + 1");
    } catch (const tarvexa::Undrawable& e) {
        ADD_FAILURE() << e.what();
    }
}

TEST(ElideMiddle, KeepsShortTextsAndWholeCharacters) {
    EXPECT_EQ(tarvexa::elide_middle("12345", 5), "12345");
    EXPECT_EQ(tarvexa::elide_middle("1234567890", 5), "12\u202690");
    // Two-byte characters are never split.
    EXPECT_EQ(tarvexa::elide_middle("\u0444\u0444\u0444\u0444\u0444\u0444", 3),
              "\u0444\u2026\u0444");
}

} // namespace
