// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's plan checked against the curve itself: every sample on y = a·x² + b·x + c
// (evaluated exactly here, with fractions), the vertex and the roots inside the range, ticks
// round and readable, and inputs a double cannot draw refused in words.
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

using tarvexa::Parabola;
using tarvexa::PlotPlan;

namespace {

const double inf = std::numeric_limits<double>::infinity();

std::string digits(const char* lead, int zeros) {
    return lead + std::string(static_cast<std::size_t>(zeros), '0');
}

struct Case {
    const char* name;
    std::string a, b, c;
    std::vector<double> roots;
    std::vector<std::string> root_texts;
    std::string vertex_x, vertex_y;
    int y_exponent;
    std::string title;
    std::string description;
};

Parabola parabola_of(const Case& k) {
    return {mpq_class(k.a), mpq_class(k.b), mpq_class(k.c), "x",
            k.roots,        k.root_texts,   k.vertex_x,     k.vertex_y};
}

// The spoken pieces in one English sentence, so that a row states them as a listener hears them.
std::string sentence(const PlotPlan::Spoken& s) {
    std::string out = s.upwards ? "Parabola opening upwards, " : "Parabola opening downwards, ";
    if (s.roots.empty())
        out += "not crossing the axis";
    else if (s.roots.size() == 1)
        out += "touching the axis at " + s.roots[0];
    else
        out += "crossing the axis at " + s.roots[0] + " and " + s.roots[1];
    return out + ", vertex at " + s.vertex_x + ", " + s.vertex_y;
}

// y at x, exactly, divided by 10^exponent, as a double.
double exact_y(const Parabola& p, double x, int exponent) {
    const mpq_class qx(x);
    mpq_class y = mpq_class(p.a) * qx * qx + mpq_class(p.b) * qx + mpq_class(p.c);
    mpz_class ten_power;
    mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
    if (exponent > 0)
        y /= ten_power;
    else
        y *= ten_power;
    return y.get_d();
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PlanTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlanTest, CurveRangeMarksAndWords) {
    const Case& k = GetParam();
    const Parabola p = parabola_of(k);
    const PlotPlan plan = tarvexa::plan_plot(p);

    EXPECT_EQ(plan.y_exponent, k.y_exponent);
    EXPECT_EQ(plan.title, k.title);
    EXPECT_EQ(sentence(plan.spoken), k.description);

    // Every drawn point lies on the curve, to a small share of the drawing's height.
    ASSERT_EQ(plan.curve.size(), tarvexa::curve_points);
    const double height = plan.y.max - plan.y.min;
    for (const tarvexa::Point& pt : plan.curve)
        ASSERT_NEAR(pt.y, exact_y(p, pt.x, plan.y_exponent), height * 1e-9) << "at x = " << pt.x;
    EXPECT_EQ(plan.curve.front().x, plan.x.min);
    EXPECT_EQ(plan.curve.back().x, plan.x.max);
    EXPECT_TRUE(std::is_sorted(plan.curve.begin(), plan.curve.end(),
                               [](auto& l, auto& r) { return l.x < r.x; }));

    // The vertex and the roots lie inside, with a margin of a tenth of the width at least.
    const double width = plan.x.max - plan.x.min;
    const double vx = mpq_class(mpq_class(-p.b) / mpq_class(2 * p.a)).get_d();
    std::vector<double> features = k.roots;
    features.push_back(vx);
    for (const double f : features) {
        EXPECT_GE(f - plan.x.min, width * 0.1) << f;
        EXPECT_GE(plan.x.max - f, width * 0.1) << f;
    }
    EXPECT_DOUBLE_EQ(plan.vertex.at.x, vx);
    EXPECT_NEAR(plan.vertex.at.y, exact_y(p, vx, plan.y_exponent), height * 1e-9);
    EXPECT_GE(plan.vertex.at.y, plan.y.min);
    EXPECT_LE(plan.vertex.at.y, plan.y.max);
    // The axis is in view, so a parabola that misses it is seen to miss it.
    EXPECT_LT(plan.y.min, 0);
    EXPECT_GT(plan.y.max, 0);

    // Root marks sit on the axis at the roots, in ascending order, labelled as their boxes.
    ASSERT_EQ(plan.roots.size(), k.roots.size());
    for (std::size_t i = 0; i < plan.roots.size(); ++i) {
        EXPECT_EQ(plan.roots[i].at.y, 0.0);
        EXPECT_NEAR(exact_y(p, plan.roots[i].at.x, plan.y_exponent), 0.0, height * 1e-9);
        if (i > 0) {
            EXPECT_LT(plan.roots[i - 1].at.x, plan.roots[i].at.x);
        }
        const auto at = std::find(k.roots.begin(), k.roots.end(), plan.roots[i].at.x);
        ASSERT_NE(at, k.roots.end());
        EXPECT_EQ(plan.roots[i].label,
                  k.root_texts[static_cast<std::size_t>(at - k.roots.begin())]);
    }
}

const std::string e400 = digits("1", 400);
const std::string two_e400 = digits("2", 400);

// clang-format off: one row per equation reads better than one field per line.
INSTANTIATE_TEST_SUITE_P(
    Equations, PlanTest,
    ::testing::Values(
        //   name, a, b, c, roots, their texts, vertex texts, y exponent, title, words
        Case{"TwoRoots",
             "1",
             "-5",
             "6",
             {3, 2},
             {"3", "2"},
             "2.5",
             "-0.25",
             0,
             "y = x\u00b2 - 5x + 6",
             "Parabola opening upwards, crossing the axis at 2 and 3, vertex at 2.5, \u22120.25"},
        // Fractions: the same roots as x² - 5x + 6, the curve a half and a third as high.
        Case{"DecimalFractions",
             "1/2",
             "-5/2",
             "3",
             {3, 2},
             {"3", "2"},
             "2.5",
             "-0.125",
             0,
             "y = 0.5x\u00b2 - 2.5x + 3",
             "Parabola opening upwards, crossing the axis at 2 and 3, vertex at 2.5, \u22120.125"},
        Case{"Thirds",
             "1/3",
             "-5/3",
             "2",
             {3, 2},
             {"3", "2"},
             "5/2",
             "-1/12",
             0,
             "y = (1/3)x\u00b2 - (5/3)x + 2",
             "Parabola opening upwards, crossing the axis at 2 and 3, vertex at 5/2, \u22121/12"},
        Case{"OneRoot",
             "1",
             "2",
             "1",
             {-1},
             {"-1"},
             "-1",
             "0",
             0,
             "y = x\u00b2 + 2x + 1",
             "Parabola opening upwards, touching the axis at \u22121, vertex at \u22121, 0"},
        Case{"NoRoots",
             "1",
             "0",
             "1",
             {},
             {},
             "0",
             "1",
             0,
             "y = x\u00b2 + 1",
             "Parabola opening upwards, not crossing the axis, vertex at 0, 1"},
        Case{"OpeningDownwards",
             "-1",
             "4",
             "0",
             {-0.0, 4},
             {"-0", "4"},
             "2",
             "4",
             0,
             "y = -x\u00b2 + 4x",
             "Parabola opening downwards, crossing the axis at 0 and 4, vertex at 2, 4"},
        Case{"DownwardsNoRoots",
             "-3",
             "0",
             "-7",
             {},
             {},
             "0",
             "-7",
             0,
             "y = -3x\u00b2 - 7",
             "Parabola opening downwards, not crossing the axis, vertex at 0, \u22127"},
        Case{"RootAtZeroFractions",
             "2",
             "-1",
             "0",
             {0.5, 0},
             {"1/2", "0"},
             "1/4",
             "-1/8",
             0,
             "y = 2x\u00b2 - x",
             "Parabola opening upwards, crossing the axis at 0 and 1/2, vertex at 1/4, \u22121/8"},
        Case{"FarFromZero",
             "1",
             "-20000000000",
             "99999999999999999999",
             {10000000001, 9999999999},
             {"10000000001", "9999999999"},
             "10000000000",
             "-1",
             0,
             "y = x\u00b2 - 20000000000x + 99999999999999999999",
             "Parabola opening upwards, crossing the axis at 9999999999 and 10000000001, vertex "
             "at 10000000000, \u22121"},
        // Coefficients of 400 and of 3000 digits: heights in units of a power of ten where
        // they would pass the double range.
        Case{"FourHundredDigitsOneRoot",
             e400,
             two_e400,
             e400,
             {-1},
             {"-1"},
             "-1",
             "0",
             400,
             "y = 1E+400x\u00b2 + 2E+400x + 1E+400",
             "Parabola opening upwards, touching the axis at \u22121, vertex at \u22121, 0"},
        Case{"FourHundredDigitsNoRoots",
             e400,
             "0",
             e400,
             {},
             {},
             "0",
             "1E+400",
             400,
             "y = 1E+400x\u00b2 + 1E+400",
             "Parabola opening upwards, not crossing the axis, vertex at 0, 1E+400"},
        // Roots 1E-300 and 1E+300 apart: values at either end of the double range, drawn
        // as any others.
        Case{"RootsTenToMinus300Apart",
             digits("1", 300),
             "-1",
             "0",
             {1e-300, 0},
             {"1E-300", "0"},
             "5E-301",
             "-2.5E-301",
             -301,
             "y = 1E+300x\u00b2 - x",
             "Parabola opening upwards, crossing the axis at 0 and 1E\u2212300, vertex at "
             "5E\u2212301, \u22122.5E\u2212301"},
        Case{"RootsTenTo300Apart",
             "1",
             "-" + digits("1", 300),
             "0",
             {1e300, 0},
             {"1E+300", "0"},
             "5E+299",
             "-2.5E+599",
             599,
             "y = x\u00b2 - 1E+300x",
             "Parabola opening upwards, crossing the axis at 0 and 1E+300, vertex at 5E+299, "
             "\u22122.5E+599"},
        Case{"ThreeThousandDigitsOneRoot",
             digits("1", 3000),
             "-" + digits("2", 3000),
             digits("1", 3000),
             {1},
             {"1"},
             "1",
             "0",
             3000,
             "y = 1E+3000x\u00b2 - 2E+3000x + 1E+3000",
             "Parabola opening upwards, touching the axis at 1, vertex at 1, 0"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PlanRefusal, SaysWhyInOneLine) {
    using Reason = tarvexa::Undrawable::Reason;
    using Feature = tarvexa::Undrawable::Feature;
    struct Refused {
        Parabola p;
        Reason reason;
        Feature feature;
    };
    // clang-format off
    const Refused cases[] = {
        // Decimal roots of Infinity, as the boxes show them.
        {{mpz_class(1), mpz_class(e400), mpz_class(1), "x", {inf, -inf},
          {"Infinity", "-Infinity"}, "-5E+399", "-2.5E+799"},
         Reason::beyond_double, Feature::root},
        // D < 0 with the vertex beyond the double range.
        {{mpz_class(1), mpz_class("-" + e400), mpz_class(digits("3", 799)), "x", {}, {},
          "5E+399", "5E+799"},
         Reason::beyond_double, Feature::vertex},
        // A vertex the decimal kind could not hold, so it has no texts.
        {{mpz_class(1), mpz_class(-2), mpz_class(2), "x", {}, {}, "", ""},
         Reason::beyond_double, Feature::vertex},
        // a = 0.
        {{mpz_class(0), mpz_class(1), mpz_class(2), "x", {}, {}, "", ""},
         Reason::not_quadratic, Feature::none},
        // Two roots that are one double.
        {{mpz_class(1), mpz_class("-200000000000000000002"),
          mpz_class("10000000000000000000200000000000000000000"), "x", {1e20, 1e20},
          {"100000000000000000002", "100000000000000000000"}, "100000000000000000001", "-1"},
         Reason::unreadable, Feature::none},
        // Roots 0 and 1E-307: samples between them would be closer than the least normal
        // double.
        {{mpz_class(digits("1", 307)), mpz_class(-1), mpz_class(0), "x", {1e-307, 0},
          {"1E-307", "0"}, "5E-308", "-2.5E-308"},
         Reason::unreadable, Feature::none},
        // No roots, and a curve whose gap from the axis is tiny beside its distance from 0.
        {{mpz_class(1), mpz_class("-2000000000000"), mpz_class("1000000000000000000000001"), "x",
          {}, {}, "1000000000000", "1"},
         Reason::unreadable, Feature::none},
    };
    // clang-format on
    for (const Refused& r : cases) {
        try {
            tarvexa::plan_plot(r.p);
            ADD_FAILURE() << "drawn: " << r.p.b.get_str();
        } catch (const tarvexa::Undrawable& e) {
            EXPECT_EQ(e.reason(), r.reason) << r.p.b.get_str();
            EXPECT_EQ(e.feature(), r.feature) << r.p.b.get_str();
        }
    }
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
    Parabola p{mpz_class("123456789012345678901234567890"),
               mpz_class("-" + digits("25", 30)),
               mpz_class("-12345678901234567890"),
               "t",
               {},
               {},
               "-1",
               "1"};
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
        // One fraction without a short decimal: then none is written as a decimal.
        {"1/3", "-1/2", "1/7", "y = (1/3)t\u00b2 - (1/2)t + 1/7"},
    };
    for (const Row& row : rows) {
        Parabola p{mpq_class(row.a), mpq_class(row.b), mpq_class(row.c), "t", {}, {}, "0", "0"};
        try {
            EXPECT_EQ(tarvexa::plan_plot(p).title, row.title) << row.a;
        } catch (const tarvexa::Undrawable& e) {
            ADD_FAILURE() << row.a << ": " << e.what();
        }
    }
    // A tiny power of two's reciprocal: no short decimal, so a fraction, its long denominator
    // shortened as a long whole number is.
    Parabola p{mpq_class(1, 1), mpq_class(0), mpq_class(1), "t", {}, {}, "0", "0"};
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
