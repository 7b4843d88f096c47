// SPDX-License-Identifier: GPL-3.0-or-later
// The working's lines from an inequality's roots to its solutions: which lines each kind of
// roots and each sign of a gives, and their formulas, plain and in LaTeX.
#include "inequality_steps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using nelmora::InequalityStepKind;
using nelmora::Relation;
using K = InequalityStepKind;

// One quadratic with its relation and the working expected from it. The lists kinds and plain run
// in parallel: entry i of each describes line i, so a line without formulas still needs an empty
// list in plain, or the later entries would be compared with the wrong line.
struct StepsRow {
    const char* name;
    int a, b, c;
    Relation relation;
    std::vector<K> kinds;
    std::vector<std::vector<std::string>> plain; // each line's formulas
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepsRow. With it a failure shows the row's name instead of a dump of its bytes.
void PrintTo(const StepsRow& row, std::ostream* os) {
    *os << row.name;
}

class InequalityStepsTest : public testing::TestWithParam<StepsRow> {};

// Splits the returned steps into two lists shaped like the row's and compares them whole, so a
// missing, extra or misplaced line fails as well as a wrong formula.
TEST_P(InequalityStepsTest, GoFromTheRootsToTheSet) {
    const StepsRow& row = GetParam();
    // The separator argument is left out here, so the rows also fix its default, the ", " in "(2,
    // 3)".
    const auto steps =
        nelmora::inequality_steps(nelmora::exact_roots(row.a, row.b, row.c), row.relation, "x");
    std::vector<K> kinds;
    std::vector<std::vector<std::string>> plain;
    for (const nelmora::InequalityStep& step : steps) {
        kinds.push_back(step.kind);
        std::vector<std::string> formulas;
        // Only the plain text is gathered; the LaTeX of the formulas is checked by the separate
        // test at the end.
        for (const nelmora::Formula& f : step.math)
            formulas.push_back(f.text);
        plain.push_back(formulas);
    }
    // EXPECT rather than ASSERT, so that a mismatch in the kinds still lets the formulas be
    // compared and shown.
    EXPECT_EQ(kinds, row.kinds);
    EXPECT_EQ(plain, row.plain);
}

using F = std::vector<std::vector<std::string>>;

// Two, one and no real roots, each with a of both signs. The roots are numbered by formula, not by
// size: for −x² + 4, D = 16, so x₁ = (0 + 4)/(−2) = −2 and x₂ = 2, while x² − 5x + 6 gives x₁ = 3
// and x₂ = 2. The solution line still puts the smaller end first. The fourth line has a formula
// only where the parabola touches the axis. With no real roots the second line gives D instead, as
// 0 − 4·2·1 = −8 for 2x² + 1.
INSTANTIATE_TEST_SUITE_P(
    Steps, InequalityStepsTest,
    testing::Values(StepsRow{"two_roots_between",
                             1,
                             -5,
                             6,
                             Relation::less,
                             {K::inequality, K::two_roots, K::opens_upwards, K::below_between,
                              K::asks_below, K::solution},
                             F{{"x² − 5x + 6 < 0"},
                               {"x² − 5x + 6 = 0", "x₁ = 3", "x₂ = 2"},
                               {"a = 1 > 0", "y = x² − 5x + 6"},
                               {},
                               {"x² − 5x + 6 < 0"},
                               {"2 < x < 3", "(2, 3)"}}},
                    StepsRow{"a_negative_outside",
                             -1,
                             0,
                             4,
                             Relation::less_equal,
                             {K::inequality, K::two_roots, K::opens_downwards, K::above_between,
                              K::asks_below_or_on, K::solution_either},
                             F{{"−x² + 4 ≤ 0"},
                               {"−x² + 4 = 0", "x₁ = −2", "x₂ = 2"},
                               {"a = −1 < 0", "y = −x² + 4"},
                               {},
                               {"−x² + 4 ≤ 0"},
                               {"x ≤ −2", "x ≥ 2", "(−∞, −2] ∪ [2, +∞)"}}},
                    StepsRow{"double_root_all_but",
                             1,
                             -6,
                             9,
                             Relation::greater,
                             {K::inequality, K::double_root, K::opens_upwards, K::touches_above,
                              K::asks_above, K::solution},
                             F{{"x² − 6x + 9 > 0"},
                               {"x² − 6x + 9 = 0", "x₁ = x₂ = 3"},
                               {"a = 1 > 0", "y = x² − 6x + 9"},
                               {"x = 3"},
                               {"x² − 6x + 9 > 0"},
                               {"x ≠ 3", "(−∞, 3) ∪ (3, +∞)"}}},
                    StepsRow{"double_root_a_negative_every",
                             -1,
                             6,
                             -9,
                             Relation::less_equal,
                             {K::inequality, K::double_root, K::opens_downwards, K::touches_below,
                              K::asks_below_or_on, K::solution_every},
                             F{{"−x² + 6x − 9 ≤ 0"},
                               {"−x² + 6x − 9 = 0", "x₁ = x₂ = 3"},
                               {"a = −1 < 0", "y = −x² + 6x − 9"},
                               {"x = 3"},
                               {"−x² + 6x − 9 ≤ 0"},
                               {"x", "(−∞, +∞)"}}},
                    StepsRow{"no_roots_none",
                             2,
                             0,
                             1,
                             Relation::less,
                             {K::inequality, K::no_roots, K::opens_upwards, K::wholly_above,
                              K::asks_below, K::solution_none},
                             F{{"2x² + 1 < 0"},
                               {"2x² + 1 = 0", "D = −8 < 0"},
                               {"a = 2 > 0", "y = 2x² + 1"},
                               {},
                               {"2x² + 1 < 0"},
                               {"x", "∅"}}},
                    StepsRow{"no_roots_a_negative",
                             -1,
                             1,
                             -1,
                             Relation::greater_equal,
                             {K::inequality, K::no_roots, K::opens_downwards, K::wholly_below,
                              K::asks_above_or_on, K::solution_none},
                             F{{"−x² + x − 1 ≥ 0"},
                               {"−x² + x − 1 = 0", "D = −3 < 0"},
                               {"a = −1 < 0", "y = −x² + x − 1"},
                               {},
                               {"−x² + x − 1 ≥ 0"},
                               {"x", "∅"}}}),
    [](const testing::TestParamInfo<StepsRow>& info) { return std::string(info.param.name); });

// The LaTeX of the same lines, the variable and the separator as the front end asks.
TEST(InequalitySteps, LatexAndSeparator) {
    // Here D = 9 − 4 = 5, which is no perfect square, so the roots (3 ± √5)/2 keep their surd and
    // the LaTeX needs both a fraction and a root sign.
    const auto steps =
        nelmora::inequality_steps(nelmora::exact_roots(1, -3, 1), Relation::greater, "t", "; ");
    // Must stop the test on failure: the indexing and back() below would otherwise reach into a
    // list that may be too short.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].math[0].latex, "t^{2} - 3t + 1 > 0");
    // Index 1, because the equation itself is the first formula of the roots' line and x₁, the
    // root with the plus sign, comes after it.
    EXPECT_EQ(steps[1].math[1].latex, "t_1 = \\frac{3 + \\sqrt{5}}{2}");
    const nelmora::InequalityStep& set = steps.back();
    EXPECT_EQ(set.kind, K::solution_either);
    // Two statements and then the intervals; this too has to stop the test before the three are
    // indexed.
    ASSERT_EQ(set.math.size(), 3u);
    // The smaller end, about 0.38, comes first although it is the second root.
    EXPECT_EQ(set.math[0].text, "t < (3 − √5)/2");
    EXPECT_EQ(set.math[1].latex, "t > \\frac{3 + \\sqrt{5}}{2}");
    // The separator asked for stands inside each interval, between its ends; the ∪ joining the two
    // intervals is not affected by it.
    EXPECT_EQ(set.math[2].text, "(−∞; (3 − √5)/2) ∪ ((3 + √5)/2; +∞)");
}

} // namespace
