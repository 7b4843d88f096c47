// SPDX-License-Identifier: GPL-3.0-or-later
// The solution set of a quadratic inequality: each form it takes for each relation, with a of
// both signs, its ends in order and its texts as statements and in interval notation.
#include "inequality.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nelmora::Relation;
using nelmora::SetShape;

// One inequality, the shape of its solution set and both ways of writing that set. The ends are
// not listed by themselves: they are checked through the texts, which hold them in order of size.
struct SetRow {
    const char* name;
    int a, b, c;
    Relation relation;
    SetShape shape;
    // The number of statements follows from the shape: two for outside, one for between, single
    // and all_but, and an empty list for every and none, which no statement about an end
    // describes.
    std::vector<std::string> statements; // in x, the ends exact
    std::string intervals;               // parted by ", "
};

void PrintTo(const SetRow& row, std::ostream* os) {
    *os << row.name;
}

class SolutionSetTest : public testing::TestWithParam<SetRow> {};

// Follows the whole path from coefficients to text: the exact roots, the set built from them, its
// ends written out, and the two notations put together from those ends.
TEST_P(SolutionSetTest, TakesItsFormAndTexts) {
    const SetRow& row = GetParam();
    const nelmora::ExactRoots r = nelmora::exact_roots(row.a, row.b, row.c);
    const nelmora::SolutionSet set = nelmora::solution_set(r, row.relation);
    EXPECT_EQ(set.shape, row.shape);
    // An end is written from the roots and the set together, so r has to be kept alongside set.
    // This runs for each row, even for the shapes every and none, whose expected texts hold no
    // end.
    const std::string low = nelmora::root_text(r, set.low), high = nelmora::root_text(r, set.high);
    EXPECT_EQ(nelmora::set_statements(set, nelmora::SetNotation::text("x"), low, high),
              row.statements);
    EXPECT_EQ(nelmora::interval_text(set, nelmora::IntervalNotation::text(", "), low, high),
              row.intervals);
}

using L = std::vector<std::string>;
// Short names that keep the table's rows narrow; the tests below the table use them too.
constexpr Relation lt = Relation::less, le = Relation::less_equal, gt = Relation::greater,
                   ge = Relation::greater_equal;

// A point between the roots shows the choice: at x = 2.5, x² − 5x + 6 = −0.25, so < 0 holds
// between 2 and 3, and with all signs of the coefficients changed > 0 does. For 2x² − 3x − 5, D =
// 9 + 40 = 49 gives (3 ± 7)/4, the ends −1 and 5/2. At a double root strictness decides the shape:
// x² − 6x + 9 is 0 at 3 and positive elsewhere, so >, ≥, ≤ and < give all_but, every, single and
// none. Without real roots strictness changes nothing, since no point lies on the axis.
INSTANTIATE_TEST_SUITE_P(
    Sets, SolutionSetTest,
    testing::Values(
        // Two real roots: between them where the parabola is below the axis, outside where above.
        SetRow{"between_open", 1, -5, 6, lt, SetShape::between, L{"2 < x < 3"}, "(2, 3)"},
        SetRow{"between_closed", 1, -5, 6, le, SetShape::between, L{"2 ≤ x ≤ 3"}, "[2, 3]"},
        SetRow{"outside_open", 1, -5, 6, gt, SetShape::outside, L{"x < 2", "x > 3"},
               "(−∞, 2) ∪ (3, +∞)"},
        SetRow{"outside_closed", 1, -5, 6, ge, SetShape::outside, L{"x ≤ 2", "x ≥ 3"},
               "(−∞, 2] ∪ [3, +∞)"},
        // a < 0 opens downwards: the same questions have the other answers, the smaller end
        // still first although it is the first root.
        SetRow{"a_negative_between", -1, 5, -6, gt, SetShape::between, L{"2 < x < 3"}, "(2, 3)"},
        SetRow{"a_negative_between_closed", -1, 5, -6, ge, SetShape::between, L{"2 ≤ x ≤ 3"},
               "[2, 3]"},
        SetRow{"a_negative_outside", -1, 5, -6, lt, SetShape::outside, L{"x < 2", "x > 3"},
               "(−∞, 2) ∪ (3, +∞)"},
        SetRow{"a_negative_outside_closed", -1, 5, -6, le, SetShape::outside, L{"x ≤ 2", "x ≥ 3"},
               "(−∞, 2] ∪ [3, +∞)"},
        SetRow{"surds", 1, -3, 1, gt, SetShape::outside, L{"x < (3 − √5)/2", "x > (3 + √5)/2"},
               "(−∞, (3 − √5)/2) ∪ ((3 + √5)/2, +∞)"},
        SetRow{"surds_a_negative", -1, 3, -1, ge, SetShape::between,
               L{"(3 − √5)/2 ≤ x ≤ (3 + √5)/2"}, "[(3 − √5)/2, (3 + √5)/2]"},
        SetRow{"fraction_and_negative_ends", 2, -3, -5, le, SetShape::between, L{"−1 ≤ x ≤ 5/2"},
               "[−1, 5/2]"},
        SetRow{"ends_of_both_signs_around_zero", 1, 0, -2, lt, SetShape::between, L{"−√2 < x < √2"},
               "(−√2, √2)"},
        // A double root: the parabola touches the axis there.
        SetRow{"double_all_but", 1, -6, 9, gt, SetShape::all_but, L{"x ≠ 3"}, "(−∞, 3) ∪ (3, +∞)"},
        SetRow{"double_every", 1, -6, 9, ge, SetShape::every, L{}, "(−∞, +∞)"},
        SetRow{"double_single", 1, -6, 9, le, SetShape::single, L{"x = 3"}, "{3}"},
        SetRow{"double_none", 1, -6, 9, lt, SetShape::none, L{}, "∅"},
        SetRow{"double_a_negative_all_but", -1, 6, -9, lt, SetShape::all_but, L{"x ≠ 3"},
               "(−∞, 3) ∪ (3, +∞)"},
        SetRow{"double_a_negative_every", -1, 6, -9, le, SetShape::every, L{}, "(−∞, +∞)"},
        SetRow{"double_a_negative_single", -1, 6, -9, ge, SetShape::single, L{"x = 3"}, "{3}"},
        SetRow{"double_a_negative_none", -1, 6, -9, gt, SetShape::none, L{}, "∅"},
        SetRow{"double_at_zero", 2, 0, 0, le, SetShape::single, L{"x = 0"}, "{0}"},
        // No real roots: the parabola lies wholly above or below the axis.
        SetRow{"complex_every", 1, 0, 1, gt, SetShape::every, L{}, "(−∞, +∞)"},
        SetRow{"complex_every_or_on", 1, 0, 1, ge, SetShape::every, L{}, "(−∞, +∞)"},
        SetRow{"complex_none", 1, 0, 1, lt, SetShape::none, L{}, "∅"},
        SetRow{"complex_none_or_on", 1, 0, 1, le, SetShape::none, L{}, "∅"},
        SetRow{"complex_a_negative_every", -1, 2, -5, lt, SetShape::every, L{}, "(−∞, +∞)"},
        SetRow{"complex_a_negative_none", -1, 2, -5, ge, SetShape::none, L{}, "∅"}),
    [](const testing::TestParamInfo<SetRow>& info) { return std::string(info.param.name); });

// Multiplied by 42 the quadratic is 14x² − 21x + 6, with D = 441 − 336 = 105, hence the ends (21 ±
// √105)/28.
TEST(SolutionSet, EndsOfRationalCoefficients) {
    // (1/3)x² − (1/2)x + 1/7 ≥ 0: ends over a common denominator, smaller first.
    const nelmora::ExactRoots r =
        nelmora::exact_roots(mpq_class(1, 3), mpq_class(-1, 2), mpq_class(1, 7));
    const nelmora::SolutionSet set = nelmora::solution_set(r, ge);
    EXPECT_EQ(set.shape, SetShape::outside);
    // Closed because ≥ lets the ends themselves in, where the quadratic is 0.
    EXPECT_TRUE(set.closed);
    EXPECT_EQ(nelmora::root_text(r, set.low), "(21 − √105)/28");
    EXPECT_EQ(nelmora::root_text(r, set.high), "(21 + √105)/28");
}

// The same coefficients solve without trouble in the table above, so the exception can only come
// from the relation.
TEST(SolutionSet, AnEquationIsNoInequality) {
    EXPECT_THROW(nelmora::solution_set(nelmora::exact_roots(1, -5, 6), Relation::equals),
                 std::invalid_argument);
}

TEST(SolutionSet, WrittenInTheVariableAndInLatex) {
    const nelmora::ExactRoots r = nelmora::exact_roots(1, -3, 1);
    const nelmora::SolutionSet set = nelmora::solution_set(r, ge);
    const std::string low = nelmora::root_latex(r, set.low),
                      high = nelmora::root_latex(r, set.high);
    // The expected list stands in parentheses of its own because the preprocessor does not treat
    // braces as grouping: its comma would otherwise split the macro's arguments.
    EXPECT_EQ(nelmora::set_statements(set, nelmora::SetNotation::latex("t"), low, high),
              (L{"t \\leq \\frac{3 - \\sqrt{5}}{2}", "t \\geq \\frac{3 + \\sqrt{5}}{2}"}));
    // A name longer than one letter is set as text with its underscore escaped; left bare, LaTeX
    // would read a_1 as a with a subscript.
    EXPECT_EQ(nelmora::set_statements(set, nelmora::SetNotation::latex("a_1"), low, high).front(),
              "\\text{a\\_1} \\leq \\frac{3 - \\sqrt{5}}{2}");
    // Only the finite ends take square brackets in a closed set; the infinite ones stay round, as
    // infinity is not a member.
    EXPECT_EQ(nelmora::interval_text(set, nelmora::IntervalNotation::latex("; "), low, high),
              "\\left(-\\infty; \\frac{3 - \\sqrt{5}}{2}\\right] \\cup "
              "\\left[\\frac{3 + \\sqrt{5}}{2}; +\\infty\\right)");
    // The ends come in as ready-made strings, so they can be given by hand. A double root is both
    // the low and the high end, hence "3" twice.
    const nelmora::SolutionSet single = nelmora::solution_set(nelmora::exact_roots(1, -6, 9), le);
    EXPECT_EQ(nelmora::interval_text(single, nelmora::IntervalNotation::latex(", "), "3", "3"),
              "\\left\\{3\\right\\}");
    // The empty set has no ends to write, so empty strings are enough here.
    const nelmora::SolutionSet none = nelmora::solution_set(nelmora::exact_roots(1, 0, 1), lt);
    EXPECT_EQ(nelmora::interval_text(none, nelmora::IntervalNotation::latex(", "), "", ""),
              "\\emptyset");
    const nelmora::SolutionSet all_but = nelmora::solution_set(nelmora::exact_roots(1, -6, 9), gt);
    EXPECT_EQ(nelmora::set_statements(all_but, nelmora::SetNotation::latex("x"), "3", "3"),
              L{"x \\neq 3"});
}

TEST(SolutionSet, InequalityTexts) {
    EXPECT_EQ(nelmora::inequality_text(1, -5, 6, "x", lt), "x² − 5x + 6 < 0");
    // A zero coefficient leaves its term out, so no "+ 0t" appears.
    EXPECT_EQ(nelmora::inequality_text(-1, 0, 4, "t", ge), "−t² + 4 ≥ 0");
    // With equals the text must match that of the equation exactly, so the two functions have to
    // change together.
    EXPECT_EQ(nelmora::inequality_text(1, -5, 6, "x", Relation::equals),
              nelmora::equation_text(1, -5, 6, "x"));
    EXPECT_EQ(nelmora::inequality_latex(mpq_class(1, 2), 0, -1, "x", le),
              "\\frac{1}{2}x^{2} - 1 \\leq 0");
}

// Only the problem not_quadratic is turned into its inequality counterpart; another failure has to
// come through with its problem, quoted text and comma hint unchanged.
TEST(SolutionSet, TypedAZeroIsNoQuadraticInequality) {
    using nelmora::InputProblem;
    EXPECT_EQ(nelmora::for_inequality({InputProblem::not_quadratic, {}}).problem,
              InputProblem::not_quadratic_inequality);
    const nelmora::InputFailure other =
        nelmora::for_inequality({InputProblem::not_a_number, "1,5", "1.5"});
    EXPECT_EQ(other.problem, InputProblem::not_a_number);
    EXPECT_EQ(other.quoted, "1,5");
    EXPECT_EQ(other.comma_hint, "1.5");
}

} // namespace
