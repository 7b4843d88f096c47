// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a working, each as text and as LaTeX.
#include "exact_roots.h"
#include "method_steps.h"
#include "rationals.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace nelmora;
using nelmora_test::q;

// Compares the written steps of solving a quadratic, character for character, in plain text and
// mostly in LaTeX as well. One table covers the equation as first written; the other solves each
// equation once and reads the discriminant, formula, vertex form, factors and Vieta's values from
// that single result. Two short tests at the end cover radicals and polynomials by themselves. The
// expected plain text uses the true minus sign −, while the LaTeX and the numbers handed to q()
// use the ASCII hyphen, so the two must not be swapped when a row is edited.
struct EquationRow {
    std::string name;
    std::string a, b, c, var;
    std::string text, latex;
};

// Has to sit in the same namespace as the row, or GoogleTest would not find it and would print the
// struct's bytes instead.
void PrintTo(const EquationRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsEquation : public testing::TestWithParam<EquationRow> {};

TEST_P(ExactRootsEquation, AsAPersonWritesIt) {
    const EquationRow& row = GetParam();
    // The sign of each later coefficient becomes the operator before its term: b = −3 is written "
    // − 3x", not "+ −3x".
    EXPECT_EQ(equation_text(q(row.a), q(row.b), q(row.c), row.var), row.text);
    // In LaTeX as the working's notation writes an equation.
    EXPECT_EQ(detail::Notation(true, row.var).equation(q(row.a), q(row.b), q(row.c)), row.latex);
}

// Coefficients of 1 and −1 before the variable shrink to their sign, and zero terms vanish. In
// text a fraction is bracketed before the variable, (1/3)x, but not when it stands alone as 2/5;
// LaTeX needs no bracket in either place. A name longer than one letter is wrapped in \text with
// its underscore escaped, since LaTeX would otherwise read a subscript.
INSTANTIATE_TEST_SUITE_P(
    Equations, ExactRootsEquation,
    testing::Values(
        EquationRow{"golden", "1", "-3", "1", "x", "x² − 3x + 1 = 0", "x^{2} - 3x + 1 = 0"},
        EquationRow{"leading_minus_one", "-1", "1", "0", "y", "−y² + y = 0", "-y^{2} + y = 0"},
        EquationRow{"minus_one_before_the_variable", "2", "-1", "-5", "t", "2t² − t − 5 = 0",
                    "2t^{2} - t - 5 = 0"},
        EquationRow{"square_alone", "1", "0", "0", "x", "x² = 0", "x^{2} = 0"},
        EquationRow{"fractions", "3", "1/3", "-2/5", "x", "3x² + (1/3)x − 2/5 = 0",
                    "3x^{2} + \\frac{1}{3}x - \\frac{2}{5} = 0"},
        EquationRow{"fraction_first", "-1/2", "0", "-1", "y", "−(1/2)y² − 1 = 0",
                    "-\\frac{1}{2}y^{2} - 1 = 0"},
        EquationRow{"long_variable", "1", "2", "3", "a_1", "a_1² + 2a_1 + 3 = 0",
                    "\\text{a\\_1}^{2} + 2\\text{a\\_1} + 3 = 0"}),
    [](const testing::TestParamInfo<EquationRow>& info) { return info.param.name; });

// The steps of a working, each as text and as LaTeX.
struct StepsRow {
    // Rows are filled by position and every field is a string, so a value put in the wrong place
    // still compiles and shows up just as a failed comparison.
    std::string name;
    std::string a, b, c, var;
    std::string discriminant, discriminant_latex;
    std::string formula, formula_latex;
    std::string vertex_form, vertex_form_latex;
    // Has no LaTeX partner, unlike the steps around it.
    std::string vertex;
    std::string factored, factored_latex;
    // Parsed by q() and compared as numbers, not as written text, so these take an ASCII minus:
    // "-3/5".
    std::string sum, product;
};

void PrintTo(const StepsRow& row, std::ostream* os) {
    *os << row.name;
}

class ExactRootsSteps : public testing::TestWithParam<StepsRow> {};

TEST_P(ExactRootsSteps, TextAndLatex) {
    const StepsRow& row = GetParam();
    const ExactRoots r = exact_roots(q(row.a), q(row.b), q(row.c));
    // The line runs from the substituted numbers through b² and 4ac to the result. A negative
    // product flips the middle sign: with a = 1, b = 2, c = −1 it reads 4 + 4 = 8, not 4 − −4.
    EXPECT_EQ(discriminant_text(r), row.discriminant);
    EXPECT_EQ(discriminant_latex(r), row.discriminant_latex);
    // The fraction stays over 2a and is not reduced, so that the substitution remains visible: (−2
    // ± 2√2)/2 rather than −1 ± √2.
    EXPECT_EQ(formula_text(r), row.formula);
    EXPECT_EQ(formula_latex(r), row.formula_latex);
    // The constant is c − b²/(4a). For −2x² + 4x + 6 that is 6 + 2 = 8, giving −2(x − 1)² + 8 and
    // the vertex (1, 8).
    EXPECT_EQ(vertex_form_text(r, row.var), row.vertex_form);
    EXPECT_EQ(vertex_form_latex(r, row.var), row.vertex_form_latex);
    EXPECT_EQ(vertex_text(r), row.vertex);
    // The factor of the first root comes first, and that root takes +√D over 2a. With a = −2 it is
    // (−4 + 8)/(−4) = −1, so (x + 1) precedes (x − 3) even though −1 is the smaller root.
    EXPECT_EQ(factored_text(r, row.var), row.factored);
    EXPECT_EQ(factored_latex(r, row.var), row.factored_latex);
    // Vieta's sum and product, worked out from p, q and m, are −b/a and c/a.
    EXPECT_EQ(roots_sum(r), q(row.sum));
    EXPECT_EQ(roots_product(r), q(row.product));
    // Derives the same values from the coefficients, so a mistyped sum or product in a row is
    // caught as well as a wrong result. The division requires a ≠ 0, which holds in each row.
    EXPECT_EQ(roots_sum(r), -q(row.b) / q(row.a));
    EXPECT_EQ(roots_product(r), q(row.c) / q(row.a));
}

// The rows cover a discriminant that is a non-square, a square, zero and negative, with a of
// either sign. In the fractions row D = 1/9 + 2/5 = 23/45 = 115/225, so √D = √115/15; with 2a = 1
// the formula is −1/3 ± √115/15, and the factors bring both terms over 15 as (−5 ± √115)/15.
INSTANTIATE_TEST_SUITE_P(
    Equations, ExactRootsSteps,
    testing::Values(
        StepsRow{"golden", "1", "-3", "1", "x", "(−3)² − 4·1·1 = 9 − 4 = 5",
                 "\\left(-3\\right)^{2} - 4 \\cdot 1 \\cdot 1 = 9 - 4 = 5", "(3 ± √5)/2",
                 "\\frac{3 \\pm \\sqrt{5}}{2}", "(x − 3/2)² − 5/4",
                 "\\left(x - \\frac{3}{2}\\right)^{2} - \\frac{5}{4}", "(3/2, −5/4)",
                 "(x − (3 + √5)/2)(x − (3 − √5)/2)",
                 "\\left(x - \\frac{3 + \\sqrt{5}}{2}\\right)\\left(x - \\frac{3 - "
                 "\\sqrt{5}}{2}\\right)",
                 "3", "1"},
        // Over a denominator of 1 the factor's bracket is opened.
        StepsRow{"opened_factors", "1", "2", "-1", "x", "2² − 4·1·(−1) = 4 + 4 = 8",
                 "2^{2} - 4 \\cdot 1 \\cdot \\left(-1\\right) = 4 + 4 = 8", "(−2 ± 2√2)/2",
                 "\\frac{-2 \\pm 2\\sqrt{2}}{2}", "(x + 1)² − 2", "\\left(x + 1\\right)^{2} - 2",
                 "(−1, −2)", "(x + 1 − √2)(x + 1 + √2)",
                 "\\left(x + 1 - \\sqrt{2}\\right)\\left(x + 1 + \\sqrt{2}\\right)", "-2", "-1"},
        // A root without a rational part takes its sign into the factor: no "x − −√15/5".
        StepsRow{
            "no_rational_part", "-5", "0", "3", "x", "0² − 4·(−5)·3 = 0 + 60 = 60",
            "0^{2} - 4 \\cdot \\left(-5\\right) \\cdot 3 = 0 + 60 = 60", "(0 ± 2√15)/(−10)",
            "\\frac{0 \\pm 2\\sqrt{15}}{-10}", "−5x² + 3", "-5x^{2} + 3", "(0, 3)",
            "−5(x + √15/5)(x − √15/5)",
            "-5\\left(x + \\frac{\\sqrt{15}}{5}\\right)\\left(x - \\frac{\\sqrt{15}}{5}\\right)",
            "0", "-3/5"},
        // x₁ is (−b + √D)/(2a): the smaller root when a < 0.
        StepsRow{"negative_a", "-2", "4", "6", "x", "4² − 4·(−2)·6 = 16 + 48 = 64",
                 "4^{2} - 4 \\cdot \\left(-2\\right) \\cdot 6 = 16 + 48 = 64", "(−4 ± 8)/(−4)",
                 "\\frac{-4 \\pm 8}{-4}", "−2(x − 1)² + 8", "-2\\left(x - 1\\right)^{2} + 8",
                 "(1, 8)", "−2(x + 1)(x − 3)", "-2\\left(x + 1\\right)\\left(x - 3\\right)", "2",
                 "-3"},
        StepsRow{"double_root", "9", "6", "1", "x", "6² − 4·9·1 = 36 − 36 = 0",
                 "6^{2} - 4 \\cdot 9 \\cdot 1 = 36 - 36 = 0", "(−6 ± 0)/18",
                 "\\frac{-6 \\pm 0}{18}", "9(x + 1/3)²", "9\\left(x + \\frac{1}{3}\\right)^{2}",
                 "(−1/3, 0)", "9(x + 1/3)²", "9\\left(x + \\frac{1}{3}\\right)^{2}", "-2/3", "1/9"},
        StepsRow{"root_at_zero", "2", "-1", "0", "x", "(−1)² − 4·2·0 = 1 + 0 = 1",
                 "\\left(-1\\right)^{2} - 4 \\cdot 2 \\cdot 0 = 1 + 0 = 1", "(1 ± 1)/4",
                 "\\frac{1 \\pm 1}{4}", "2(x − 1/4)² − 1/8",
                 "2\\left(x - \\frac{1}{4}\\right)^{2} - \\frac{1}{8}", "(1/4, −1/8)",
                 "2(x − 1/2)x", "2\\left(x - \\frac{1}{2}\\right)x", "1/2", "0"},
        StepsRow{"complex_surd", "1", "1", "1", "x", "1² − 4·1·1 = 1 − 4 = −3",
                 "1^{2} - 4 \\cdot 1 \\cdot 1 = 1 - 4 = -3", "(−1 ± i√3)/2",
                 "\\frac{-1 \\pm i\\sqrt{3}}{2}", "(x + 1/2)² + 3/4",
                 "\\left(x + \\frac{1}{2}\\right)^{2} + \\frac{3}{4}", "(−1/2, 3/4)",
                 "(x − (−1 + i√3)/2)(x − (−1 − i√3)/2)",
                 "\\left(x - \\frac{-1 + i\\sqrt{3}}{2}\\right)\\left(x - \\frac{-1 - "
                 "i\\sqrt{3}}{2}\\right)",
                 "-1", "1"},
        StepsRow{"complex_negative_a", "-1", "0", "-4", "x", "0² − 4·(−1)·(−4) = 0 − 16 = −16",
                 "0^{2} - 4 \\cdot \\left(-1\\right) \\cdot \\left(-4\\right) = 0 - 16 = -16",
                 "(0 ± 4i)/(−2)", "\\frac{0 \\pm 4i}{-2}", "−x² − 4", "-x^{2} - 4", "(0, −4)",
                 "−(x + 2i)(x − 2i)", "-\\left(x + 2i\\right)\\left(x - 2i\\right)", "0", "4"},
        // With 2a = 1 the formula is its top alone.
        StepsRow{"fractions", "1/2", "1/3", "-1/5", "y",
                 "(1/3)² − 4·(1/2)·(−1/5) = 1/9 + 2/5 = 23/45",
                 "\\left(\\frac{1}{3}\\right)^{2} - 4 \\cdot \\left(\\frac{1}{2}\\right) \\cdot "
                 "\\left(-\\frac{1}{5}\\right) = \\frac{1}{9} + \\frac{2}{5} = \\frac{23}{45}",
                 "−1/3 ± √115/15", "-\\frac{1}{3} \\pm \\frac{\\sqrt{115}}{15}",
                 "(1/2)(y + 1/3)² − 23/90",
                 "\\frac{1}{2}\\left(y + \\frac{1}{3}\\right)^{2} - \\frac{23}{90}",
                 "(−1/3, −23/90)", "(1/2)(y − (−5 + √115)/15)(y − (−5 − √115)/15)",
                 "\\frac{1}{2}\\left(y - \\frac{-5 + \\sqrt{115}}{15}\\right)\\left(y - "
                 "\\frac{-5 - \\sqrt{115}}{15}\\right)",
                 "-2/3", "-2/5"},
        StepsRow{"long_variable", "1", "0", "2", "a_1", "0² − 4·1·2 = 0 − 8 = −8",
                 "0^{2} - 4 \\cdot 1 \\cdot 2 = 0 - 8 = -8", "(0 ± 2i√2)/2",
                 "\\frac{0 \\pm 2i\\sqrt{2}}{2}", "a_1² + 2", "\\text{a\\_1}^{2} + 2", "(0, 2)",
                 "(a_1 − i√2)(a_1 + i√2)",
                 "\\left(\\text{a\\_1} - i\\sqrt{2}\\right)\\left(\\text{a\\_1} + "
                 "i\\sqrt{2}\\right)",
                 "0", "2"}),
    [](const testing::TestParamInfo<StepsRow>& info) { return info.param.name; });

// The radicand is shown as given, not simplified: 8 stays √8 and −16 is not turned into 4i. Text
// brackets a negative or a fraction, because √5/4 would read as √5 divided by 4; in LaTeX the
// braces already mark how far the root reaches.
TEST(ExactRootsText, Radicals) {
    EXPECT_EQ(radical_text(q("8")), "√8");
    EXPECT_EQ(radical_text(q("-16")), "√(−16)");
    EXPECT_EQ(radical_text(q("5/4")), "√(5/4)");
    EXPECT_EQ(radical_latex(q("-16")), "\\sqrt{-16}");
    EXPECT_EQ(radical_latex(q("5/4")), "\\sqrt{\\frac{5}{4}}");
}

// Written without "= 0". When all three coefficients are zero every term would drop out, so a
// single "0" must remain instead of an empty string.
TEST(ExactRootsText, Polynomials) {
    EXPECT_EQ(polynomial_text(1, -3, 1, "x"), "x² − 3x + 1");
    EXPECT_EQ(polynomial_latex(q("-1/2"), 0, 0, "t"), "-\\frac{1}{2}t^{2}");
    EXPECT_EQ(polynomial_text(0, 0, 0, "x"), "0");
}

} // namespace
