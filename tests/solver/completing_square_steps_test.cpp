// SPDX-License-Identifier: GPL-3.0-or-later
// Completing the square's lines: each kind of root, the steps that fall away where b or c is 0
// or a is 1, and the LaTeX.
#include "completing_square_steps.h"
#include "exact_roots.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace nelmora;

// Reads a whole number or a fraction such as "-3/2" as an exact rational. GMP does not reduce a
// fraction read from text, yet its arithmetic and comparisons expect lowest terms with a positive
// denominator, so "6/4" has to become 3/2 before use. A zero denominator must not be passed in.
mpq_class q(const std::string& text) {
    mpq_class v(text);
    v.canonicalize();
    return v;
}

// The part of a Step that the table compares: its kind and the plain text of its formulas. The
// LaTeX is dropped here and has a test of its own below.
struct Line {
    StepKind kind;
    // Empty for a step that carries no formula, such as move_constant or write_square; otherwise
    // in the step's own order.
    std::vector<std::string> math; // plain text
};

// Comparing two vectors of lines needs this operator. The formulas must match in number, order and
// every character, including the minus sign "−", which is not the ASCII hyphen.
bool operator==(const Line& a, const Line& b) {
    return a.kind == b.kind && a.math == b.math;
}

// GoogleTest finds this overload by argument lookup, so it stays in the namespace of Line. A
// mismatch then shows the kind as its number, followed by each formula after a bar.
void PrintTo(const Line& line, std::ostream* os) {
    *os << static_cast<int>(line.kind);
    for (const std::string& m : line.math)
        *os << " | " << m;
}

// Reduces the solver's steps to comparable lines, one line per step and in the same order, so a
// missing, extra or swapped step shows up as a difference.
std::vector<Line> plain_lines(const std::vector<Step>& steps) {
    std::vector<Line> lines;
    for (const Step& s : steps) {
        Line l{s.kind, {}};
        for (const Formula& f : s.math)
            l.math.push_back(f.text);
        lines.push_back(l);
    }
    return lines;
}

// One equation with its whole expected derivation. The coefficients are texts for q(), and the
// name is free text with spaces: it is only printed, while the test itself is numbered by its
// index.
struct Row {
    std::string name;
    std::string a, b, c;
    std::vector<Line> lines;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class CompletingSquare : public testing::TestWithParam<Row> {};

// The roots are computed first and the steps are derived from that result, so a row exercises both
// functions together.
TEST_P(CompletingSquare, LineByLine) {
    const Row& row = GetParam();
    EXPECT_EQ(plain_lines(completing_square_steps(exact_roots(q(row.a), q(row.b), q(row.c)), "x")),
              row.lines);
}

using K = StepKind;

// In the first row b/(2a) = −3/(2·2) = −3/4, whose square 9/16 goes on both sides: 5/2 + 9/16 =
// 49/16, hence x = 3/4 ± 7/4, that is 5/2 and −1. The sign of the right side picks the next step:
// take_root above zero, negative_square below it, zero_square at zero. With b = 0, already_square
// replaces both add_half_square and write_square. Surd roots end with one more form over a common
// denominator, as (3 ± √5)/2, while rational ones stop at the ± form.
INSTANTIATE_TEST_SUITE_P(
    Equations, CompletingSquare,
    testing::Values(
        Row{"rational roots",
            "2",
            "-3",
            "-5",
            {{K::equation, {"2x² − 3x − 5 = 0"}},
             {K::divide_by_a, {"2"}},
             {K::equivalent, {"x² − (3/2)x − 5/2 = 0"}},
             {K::move_constant, {}},
             {K::equivalent, {"x² − (3/2)x = 5/2"}},
             {K::add_half_square, {"(b/(2a))² = (−3/4)² = 9/16"}},
             {K::equivalent, {"x² − (3/2)x + 9/16 = 5/2 + 9/16"}},
             {K::write_square, {}},
             {K::equivalent, {"(x − 3/4)² = 49/16"}},
             {K::take_root, {}},
             {K::equivalent, {"x − 3/4 = ±√(49/16) = ±7/4"}},
             {K::equivalent, {"x = 3/4 ± 7/4"}}}},
        Row{"irrational roots, a = 1",
            "1",
            "-3",
            "1",
            {{K::equation, {"x² − 3x + 1 = 0"}},
             {K::move_constant, {}},
             {K::equivalent, {"x² − 3x = −1"}},
             {K::add_half_square, {"(b/(2a))² = (−3/2)² = 9/4"}},
             {K::equivalent, {"x² − 3x + 9/4 = −1 + 9/4"}},
             {K::write_square, {}},
             {K::equivalent, {"(x − 3/2)² = 5/4"}},
             {K::take_root, {}},
             {K::equivalent, {"x − 3/2 = ±√(5/4) = ±√5/2"}},
             {K::equivalent, {"x = 3/2 ± √5/2 = (3 ± √5)/2"}}}},
        // It ends at a square equal to a negative number, then goes on in the complex numbers.
        Row{"complex roots",
            "1",
            "2",
            "5",
            {{K::equation, {"x² + 2x + 5 = 0"}},
             {K::move_constant, {}},
             {K::equivalent, {"x² + 2x = −5"}},
             {K::add_half_square, {"(b/(2a))² = 1² = 1"}},
             {K::equivalent, {"x² + 2x + 1 = −5 + 1"}},
             {K::write_square, {}},
             {K::equivalent, {"(x + 1)² = −4"}},
             {K::negative_square, {}},
             {K::equivalent, {"x + 1 = ±√(−4) = ±2i"}},
             {K::equivalent, {"x = −1 ± 2i"}}}},
        Row{"complex surd roots",
            "1",
            "1",
            "1",
            {{K::equation, {"x² + x + 1 = 0"}},
             {K::move_constant, {}},
             {K::equivalent, {"x² + x = −1"}},
             {K::add_half_square, {"(b/(2a))² = (1/2)² = 1/4"}},
             {K::equivalent, {"x² + x + 1/4 = −1 + 1/4"}},
             {K::write_square, {}},
             {K::equivalent, {"(x + 1/2)² = −3/4"}},
             {K::negative_square, {}},
             {K::equivalent, {"x + 1/2 = ±√(−3/4) = ±i√3/2"}},
             {K::equivalent, {"x = −1/2 ± i√3/2 = (−1 ± i√3)/2"}}}},
        Row{"double root",
            "-1",
            "6",
            "-9",
            {{K::equation, {"−x² + 6x − 9 = 0"}},
             {K::divide_by_a, {"−1"}},
             {K::equivalent, {"x² − 6x + 9 = 0"}},
             {K::move_constant, {}},
             {K::equivalent, {"x² − 6x = −9"}},
             {K::add_half_square, {"(b/(2a))² = (−3)² = 9"}},
             {K::equivalent, {"x² − 6x + 9 = −9 + 9"}},
             {K::write_square, {}},
             {K::equivalent, {"(x − 3)² = 0"}},
             {K::zero_square, {}},
             {K::equivalent, {"x − 3 = 0"}},
             {K::equivalent, {"x = 3"}}}},
        // Nothing to move, nothing to add.
        Row{"b = 0",
            "1",
            "0",
            "-8",
            {{K::equation, {"x² − 8 = 0"}},
             {K::move_constant, {}},
             {K::equivalent, {"x² = 8"}},
             {K::already_square, {}},
             {K::take_root, {}},
             {K::equivalent, {"x = ±√8 = ±2√2"}}}},
        Row{"c = 0",
            "3",
            "-6",
            "0",
            {{K::equation, {"3x² − 6x = 0"}},
             {K::divide_by_a, {"3"}},
             {K::equivalent, {"x² − 2x = 0"}},
             {K::add_half_square, {"(b/(2a))² = (−1)² = 1"}},
             {K::equivalent, {"x² − 2x + 1 = 1"}},
             {K::write_square, {}},
             {K::equivalent, {"(x − 1)² = 1"}},
             {K::take_root, {}},
             {K::equivalent, {"x − 1 = ±√1 = ±1"}},
             {K::equivalent, {"x = 1 ± 1"}}}},
        Row{"b = c = 0",
            "5",
            "0",
            "0",
            {{K::equation, {"5x² = 0"}},
             {K::divide_by_a, {"5"}},
             {K::equivalent, {"x² = 0"}},
             {K::already_square, {}},
             {K::zero_square, {}},
             {K::equivalent, {"x = 0"}}}},
        // With a < 0 the roots are taken in the formula's order, x₁ from the − sign.
        Row{"a < 0, surd",
            "-1",
            "1",
            "1",
            {{K::equation, {"−x² + x + 1 = 0"}},
             {K::divide_by_a, {"−1"}},
             {K::equivalent, {"x² − x − 1 = 0"}},
             {K::move_constant, {}},
             {K::equivalent, {"x² − x = 1"}},
             {K::add_half_square, {"(b/(2a))² = (−1/2)² = 1/4"}},
             {K::equivalent, {"x² − x + 1/4 = 1 + 1/4"}},
             {K::write_square, {}},
             {K::equivalent, {"(x − 1/2)² = 5/4"}},
             {K::take_root, {}},
             {K::equivalent, {"x − 1/2 = ±√(5/4) = ±√5/2"}},
             {K::equivalent, {"x = 1/2 ± √5/2 = (1 ± √5)/2"}}}}));

// Here b/(2a) = 1/4, so the right side is 1 + 1/16 = 17/16 and the root stays a surd, which brings
// fractions, brackets and roots into one derivation.
TEST(CompletingSquareLatex, SameStepsInLatex) {
    const std::vector<Step> steps = completing_square_steps(exact_roots(2, 1, -2), "x");
    std::vector<std::string> latex;
    // Flattening all formulas into one list loses the kinds and the steps without a formula, so
    // this test checks only the LaTeX and its order.
    for (const Step& s : steps)
        for (const Formula& m : s.math)
            latex.push_back(m.latex);
    // The lone "2" is the divisor carried by the divide_by_a step. The minus signs are ASCII
    // hyphens here, unlike in the plain text.
    const std::vector<std::string> want = {
        "2x^{2} + x - 2 = 0",
        "2",
        "x^{2} + \\frac{1}{2}x - 1 = 0",
        "x^{2} + \\frac{1}{2}x = 1",
        "\\left(\\frac{b}{2a}\\right)^{2} = \\left(\\frac{1}{4}\\right)^{2} = \\frac{1}{16}",
        "x^{2} + \\frac{1}{2}x + \\frac{1}{16} = 1 + \\frac{1}{16}",
        "\\left(x + \\frac{1}{4}\\right)^{2} = \\frac{17}{16}",
        "x + \\frac{1}{4} = \\pm \\sqrt{\\frac{17}{16}} = \\pm \\frac{\\sqrt{17}}{4}",
        "x = -\\frac{1}{4} \\pm \\frac{\\sqrt{17}}{4} = \\frac{-1 \\pm \\sqrt{17}}{4}"};
    EXPECT_EQ(latex, want);
}

} // namespace
