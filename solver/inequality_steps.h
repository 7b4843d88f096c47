// SPDX-License-Identifier: GPL-3.0-or-later
// The lines that take a quadratic inequality from its equation's roots to its solutions, as a
// class is taught it: the related equation and its roots, the sign of a and so where the
// parabola lies against the axis, what the inequality asks of it, and the set. They follow a
// method's lines (the formula, factoring, completing the square), which found the roots.
#pragma once

#include "exact_roots.h"
#include "inequality.h"
#include "method_steps.h"
#include "relation.h"

#include <string>
#include <vector>

namespace nelmora {

/// What a line says; a front end words each kind and puts the line's formulas where its words
/// say. Each comment lists the formulas in order.
enum class InequalityStepKind {
    inequality, ///< [the inequality as it stands]

    // The related equation, solved above.
    two_roots,   ///< [the equation] has the roots [x₁ = …] and [x₂ = …]
    double_root, ///< [the equation] has the double root [x₁ = x₂ = …]
    no_roots,    ///< [the equation] has no real roots, as [D = … < 0]

    // The parabola y = a·x² + b·x + c.
    opens_upwards,   ///< [a = … > 0]: [y = …] opens upwards
    opens_downwards, ///< [a = … < 0]: [y = …] opens downwards
    below_between,   ///< below the axis between the roots, above it outside them
    above_between,   ///< above the axis between the roots, below it outside them
    touches_below,   ///< touches the axis at [x = r] and is below it everywhere else
    touches_above,   ///< touches the axis at [x = r] and is above it everywhere else
    wholly_below,    ///< below the axis everywhere
    wholly_above,    ///< above the axis everywhere

    // What the inequality asks.
    asks_below,       ///< [the inequality]: where the parabola is below the axis
    asks_below_or_on, ///< [the inequality]: where it is below the axis or on it
    asks_above,       ///< [the inequality]: where it is above the axis
    asks_above_or_on, ///< [the inequality]: where it is above the axis or on it

    // The set, as set_statements() and interval_text() write it.
    solution,        ///< [the statement], that is [the interval notation]
    solution_either, ///< [a statement] or [the other], that is [the interval notation]
    solution_every,  ///< every [x], that is [the interval notation]
    solution_none,   ///< no [x], that is [the interval notation]
};

/// One line: its kind and its formulas, plain and LaTeX.
struct InequalityStep {
    InequalityStepKind kind;
    std::vector<Formula> math;
};

/// The lines for r's polynomial `relation` 0 in the variable `var` (relation an inequality),
/// the ends exact and the interval's ends parted by `separator`: for x² − 5x + 6 < 0 the
/// inequality, the equation x² − 5x + 6 = 0 with the roots x₁ = 3 and x₂ = 2, a = 1 > 0 and
/// the parabola y = x² − 5x + 6 opening upwards, below the axis between the roots, the
/// inequality asking where it is below, and the set 2 < x < 3, that is (2, 3).
std::vector<InequalityStep> inequality_steps(const ExactRoots& r, Relation relation,
                                             const std::string& var,
                                             const std::string& separator = ", ");

} // namespace nelmora
