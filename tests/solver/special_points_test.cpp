// SPDX-License-Identifier: GPL-3.0-or-later
// The special points a graph names: roots in ascending order with the working's texts and
// decimals rounded from the exact values, the vertex as the working writes it, the y-intercept,
// the nearest doubles at the ends of the double range, and long digit runs shortened.
#include "special_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace nelmora;

// GMP's string constructor does not reduce a fraction, and its arithmetic and equality expect
// lowest terms with a positive denominator, so canonicalize() must run before the value is used.
mpq_class q(const std::string& text) {
    mpq_class v(text);
    v.canonicalize();
    return v;
}

// One expected coordinate. exact tells whether decimal equals the value or was rounded: 3/2 gives
// 1.5 and true, 5/112 gives 0.04464 and false.
struct Shown {
    std::string text;
    std::string decimal;
    bool exact;
};

// Coefficients of ax² + bx + c as strings for q(), with the expected points. roots lists distinct
// real roots in ascending order, so a double root has one entry and no real roots leaves it empty.
struct Row {
    std::string name;
    std::string a, b, c;
    std::vector<Shown> roots;
    Shown vertex_x, vertex_y, y_intercept;
    bool minimum;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row. A
// failure then prints the row's name.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The checks are non-fatal, so one run reports every field that differs.
void expect_shown(const Coordinate& got, const Shown& want, const char* what) {
    EXPECT_EQ(got.text, want.text) << what;
    EXPECT_EQ(got.decimal.text, want.decimal) << what;
    EXPECT_EQ(got.decimal.exact, want.exact) << what;
}

class SpecialPointsOf : public testing::TestWithParam<Row> {};

TEST_P(SpecialPointsOf, TextsDecimalsAndOrder) {
    const Row& row = GetParam();
    const mpq_class a = q(row.a), b = q(row.b), c = q(row.c);
    const SpecialPoints p = special_points(a, b, c);
    // Fatal on purpose: the loop below indexes row.roots by the size of p.roots, and would read
    // past its end if the sizes differed.
    ASSERT_EQ(p.roots.size(), row.roots.size());
    for (std::size_t i = 0; i < p.roots.size(); ++i)
        expect_shown(p.roots[i], row.roots[i], "root");
    expect_shown(p.vertex_x, row.vertex_x, "vertex x");
    expect_shown(p.vertex_y, row.vertex_y, "vertex y");
    expect_shown(p.y_intercept, row.y_intercept, "y-intercept");
    EXPECT_EQ(p.minimum, row.minimum);

    // The vertex reads as the working's vertex, and the roots lie where their doubles say.
    const ExactRoots r = exact_roots(a, b, c);
    EXPECT_EQ("(" + p.vertex_x.text + ", " + p.vertex_y.text + ")", vertex_text(r));
    for (std::size_t i = 1; i < p.roots.size(); ++i)
        EXPECT_LT(p.roots[i - 1].value, p.roots[i].value);
    // The double converts to a rational without loss, so the height there carries no rounding
    // until get_d(). Close to a root the height is about slope times the error in x, so the bound
    // allows a relative error of about 1e-15. At a double root the slope is 0 and only 1e-300
    // remains. An infinity has no rational value, so rows need roots within double range.
    for (const Coordinate& root : p.roots) {
        const double y = height_at(a, b, c, mpq_class(root.value)).get_d();
        const double slope = std::abs(mpq_class(2 * a * mpq_class(root.value) + b).get_d());
        EXPECT_LE(std::abs(y), slope * std::abs(root.value) * 1e-15 + 1e-300) << root.text;
    }
}

// Texts and decimals carry U+2212, while the LaTeX strings use the ASCII hyphen.
const std::string minus = "\u2212";

// Rounded decimals have four significant digits unless neighbouring roots need more, while short
// exact ones appear whole, as 0.000025 does. With coefficients 1/3, -1/2, 1/7, multiplying by 42
// gives 14x² - 21x + 6, whose discriminant is 441 - 336 = 105, hence (21 ± √105)/28.
INSTANTIATE_TEST_SUITE_P(
    Equations, SpecialPointsOf,
    testing::Values(
        Row{"surds",
            "1",
            "-3",
            "1",
            {{"(3 " + minus + " \u221a5)/2", "0.3820", false}, {"(3 + \u221a5)/2", "2.618", false}},
            {"3/2", "1.5", true},
            {minus + "5/4", minus + "1.25", true},
            {"1", "1", true},
            true},
        Row{"whole roots",
            "1",
            "-5",
            "6",
            {{"2", "2", true}, {"3", "3", true}},
            {"5/2", "2.5", true},
            {minus + "1/4", minus + "0.25", true},
            {"6", "6", true},
            true},
        // The roots that Fractions' boxes show as 17-digit fractions.
        Row{"fraction coefficients",
            "1/3",
            "-1/2",
            "1/7",
            {{"(21 " + minus + " \u221a105)/28", "0.3840", false},
             {"(21 + \u221a105)/28", "1.116", false}},
            {"3/4", "0.75", true},
            {minus + "5/112", minus + "0.04464", false},
            {"1/7", "0.1429", false},
            true},
        // a < 0: the first root is the smaller one, and the vertex is a maximum.
        Row{"downwards",
            "-1",
            "1",
            "1",
            {{"(1 " + minus + " \u221a5)/2", minus + "0.6180", false},
             {"(1 + \u221a5)/2", "1.618", false}},
            {"1/2", "0.5", true},
            {"5/4", "1.25", true},
            {"1", "1", true},
            false},
        Row{"double root, maximum",
            "-1",
            "2",
            "-1",
            {{"1", "1", true}},
            {"1", "1", true},
            {"0", "0", true},
            {minus + "1", minus + "1", true},
            false},
        Row{"no real roots",
            "1",
            "0",
            "1",
            {},
            {"0", "0", true},
            {"1", "1", true},
            {"1", "1", true},
            true},
        // Roots 1 and 1.0001 read the same to four digits: both get five.
        Row{"roots close together",
            "10000",
            "-20001",
            "10001",
            {{"1", "1", true}, {"10001/10000", "1.0001", true}},
            {"20001/20000", "1.000", false},
            {minus + "1/40000", minus + "0.000025", true},
            {"10001", "1.000E+4", false},
            true},
        // Roots 1 and 1.000001 would need seven: six at most.
        Row{"roots closer than six digits tell",
            "1000000",
            "-2000001",
            "1000001",
            {{"1", "1", true}, {"1000001/1000000", "1.00000", false}},
            {"2000001/2000000", "1.000", false},
            {minus + "1/4000000", minus + "2.5E" + minus + "7", true},
            {"1000001", "1.000E+6", false},
            true},
        Row{"long coefficients",
            "123456789",
            "987654321",
            "-111111111",
            {{"(" + minus + "109739369 " + minus + " 3\u221a1413348068223733)/27434842",
              minus + "8.111", false},
             {"(" + minus + "109739369 + 3\u221a1413348068223733)/27434842", "0.1110", false}},
            {minus + "109739369/27434842", minus + "4.000", false},
            {minus + "114481193526122373/54869684", minus + "2.086E+9", false},
            {minus + "111111111", minus + "1.111E+8", false},
            true}),
    [](const testing::TestParamInfo<Row>& info) {
        // Test names may hold only letters, digits and underscores, so "double root, maximum"
        // becomes "double_root__maximum". Row names must still differ after this replacement.
        std::string name;
        // isalnum is undefined for negative arguments other than EOF, hence the cast to unsigned
        // char.
        for (const char ch : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(SpecialPoints, LatexAndWholeDecimals) {
    const SpecialPoints p = special_points(1, -3, 1);
    EXPECT_EQ(p.roots[1].latex, "\\frac{3 + \\sqrt{5}}{2}");
    // The whole decimal runs to 28 significant digits, against four in the short form.
    EXPECT_EQ(p.roots[1].whole_decimal.text, "2.618033988749894848204586834");
    EXPECT_EQ(p.vertex_y.latex, "-\\frac{5}{4}");
    EXPECT_EQ(p.vertex_y.decimal_latex, "-1.25");
    const Coordinate tiny = rational_coordinate(q("-3/2000000000"));
    EXPECT_EQ(tiny.decimal.text, minus + "1.5E" + minus + "9");
    // The braces around -9 make TeX set the minus as a sign, not as a subtraction with spaces.
    EXPECT_EQ(tiny.decimal_latex, "-1.5\\mathrm{E}{-9}");
}

// Beyond a double's range the value is an infinity of the root's sign; below it, 0.
TEST(SpecialPoints, NearestDoubleAtTheEnds) {
    // 10^400 is past the largest double, about 1.8e308, and its reciprocal is below the smallest
    // subnormal, about 4.9e-324.
    const std::string e400 = "1" + std::string(400, '0');
    // x² - 10^400·x factors into x(x - 10^400), so the roots are 0 and 10^400.
    const SpecialPoints far = special_points(1, q("-" + e400), 0);
    ASSERT_EQ(far.roots.size(), 2u);
    EXPECT_EQ(far.roots[0].value, 0.0);
    EXPECT_EQ(far.roots[1].value, std::numeric_limits<double>::infinity());
    EXPECT_EQ(rational_coordinate(q("-" + e400)).value, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(rational_coordinate(q("1/" + e400)).value, 0.0);
    EXPECT_EQ(rational_coordinate(q("1/3")).value, 1.0 / 3);
    // The double nearest √2 lies slightly above it, so a conversion that truncated would fail
    // here.
    EXPECT_EQ(special_points(1, 0, -2).roots[1].value, std::sqrt(2.0));
}

TEST(SpecialPoints, HeightAt) {
    // 121/25 - 11 + 6 = -4/25, compared as exact rationals.
    EXPECT_EQ(height_at(1, -5, 6, q("11/5")), q("-4/25"));
    EXPECT_EQ(height_at(q("1/3"), q("-1/2"), q("1/7"), 0), q("1/7"));
}

TEST(ShortenedDigits, LongRunsOnly) {
    // Each digit run is judged by itself: the 13-digit one keeps three digits at either end, while
    // 5 and 2 stay.
    EXPECT_EQ(shortened_digits("(1234567890123 + \u221a5)/2", 3), "(123\u2026123 + \u221a5)/2");
    // A run of 2·keep + 1 digits stays: cutting it would save nothing.
    EXPECT_EQ(shortened_digits("1234567", 3), "1234567");
    // Eight digits is the shortest run cut when keep is 3; the mark replaces 45.
    EXPECT_EQ(shortened_digits("12345678", 3), "123\u2026678");
    EXPECT_EQ(shortened_digits("\\frac{123456789}{2}", 2, "\\ldots{}"), "\\frac{12\\ldots{}89}{2}");
    EXPECT_EQ(shortened_digits("", 3), "");
    EXPECT_EQ(shortened_digits("\u221212345678E\u221212345678", 2),
              "\u221212\u202678E\u221212\u202678");
}

} // namespace
