// SPDX-License-Identifier: GPL-3.0-or-later
// The solution set of a quadratic inequality a·x² + b·x + c < 0 (or ≤, >, ≥), exactly: which x
// hold it, from the exact roots and the sign of a, and the set as a person writes it, as
// statements about the variable ("2 < x < 3", "x < (3 − √5)/2" or "x > (3 + √5)/2") and in
// interval notation ("(2, 3)"). Both programs take the set and its texts from here and differ
// only in their words.
#pragma once

#include "errors.h"
#include "exact_roots.h"
#include "relation.h"

#include <gmpxx.h>
#include <string>
#include <vector>

namespace nelmora {

/// The forms a quadratic inequality's solutions take.
enum class SetShape {
    between, ///< r₁ < x < r₂ (≤ where closed): between the two roots
    outside, ///< x < r₁ or x > r₂ (≤, ≥ where closed): outside them
    all_but, ///< x ≠ r: every x but a double root
    single,  ///< x = r: a double root alone
    every,   ///< every x
    none,    ///< no x
};

/// Which x hold an inequality, in terms of its equation's exact roots.
struct SolutionSet {
    SetShape shape = SetShape::none;
    /// The ends belong to the set (≤ or ≥), for between and outside.
    bool closed = false;
    /// The smaller end and the larger, as ExactRoots orders them (the first root is the larger
    /// where a > 0); for all_but and single both are the double root.
    Root low = Root::second, high = Root::first;
};

/// The x for which a·x² + b·x + c `relation` 0 holds, r being that polynomial's exact roots:
/// solution_set(exact_roots(1, -5, 6), Relation::less) is between 2 and 3, open. The relation
/// must be an inequality; Relation::equals throws std::invalid_argument, its answer being the
/// roots themselves.
SolutionSet solution_set(const ExactRoots& r, Relation relation);

/// The signs and the variable a set is written with.
struct SetNotation {
    std::string var;
    std::string less = "<", less_equal = "\u2264", greater = ">", greater_equal = "\u2265";
    std::string not_equal = "\u2260", equals = "=";

    /// Unicode, the variable as it stands.
    static SetNotation text(const std::string& var);
    /// LaTeX, the variable as latex_variable() sets it.
    static SetNotation latex(const std::string& var);
};

/// The set as statements about the variable, with the ends' texts as the caller writes them
/// (the smaller end `low`, the larger `high`): {"2 < x < 3"}; {"x < (3 − √5)/2",
/// "x > (3 + √5)/2"}, which hold one or the other; {"x ≠ 3"}; {"x = 3"}; none for every x and
/// for no x, which a front end says in its words.
std::vector<std::string> set_statements(const SolutionSet& s, const SetNotation& n,
                                        const std::string& low, const std::string& high);

/// The signs of interval notation.
struct IntervalNotation {
    std::string separator; ///< between an interval's ends: ", ", or "; " where commas are decimal
    std::string minus_infinity = "\u2212\u221e", plus_infinity = "+\u221e";
    std::string union_sign = " \u222a ", empty = "\u2205";
    std::string open_left = "(", open_right = ")", closed_left = "[", closed_right = "]";
    std::string set_left = "{", set_right = "}";

    static IntervalNotation text(const std::string& separator);
    static IntervalNotation latex(const std::string& separator);
};

/// The set in interval notation, the ends as the caller writes them: "(2, 3)", "[2, 3]",
/// "(−∞, (3 − √5)/2) ∪ ((3 + √5)/2, +∞)", "(−∞, 3) ∪ (3, +∞)", "{3}", "(−∞, +∞)", "∅".
std::string interval_text(const SolutionSet& s, const IntervalNotation& n, const std::string& low,
                          const std::string& high);

/// The inequality as a person writes it: inequality_text(1, -5, 6, "x", Relation::less) is
/// "x² − 5x + 6 < 0"; with Relation::equals it is equation_text().
std::string inequality_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                            const std::string& var, Relation relation);
/// "x^{2} - 5x + 6 < 0", "x^{2} \leq 4".
std::string inequality_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                             const std::string& var, Relation relation);

/// A typed mistake in the coefficients of an inequality typed as a b c ("0 1 2 < 0"), as it
/// reads for one: a = 0 is no quadratic inequality (InputProblem::not_quadratic_inequality);
/// any other stands as it is.
InputFailure for_inequality(InputFailure failure);

} // namespace nelmora
