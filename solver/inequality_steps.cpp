// SPDX-License-Identifier: GPL-3.0-or-later
#include "inequality_steps.h"

namespace nelmora {

namespace {

using detail::both;
using detail::Notation;

// An end of the set exactly, in the notation of its line.
std::string end(const ExactRoots& r, Root which, const Notation& n) {
    return n.latex() ? root_latex(r, which) : root_text(r, which);
}

// Reads the parabola as given, without turning a < 0 round as solution_set() does. The complex
// pair leaves the switch because only the sign of a matters then: with no real root the curve
// never meets the axis.
InequalityStepKind where_it_lies(const ExactRoots& r) {
    const bool upwards = sgn(r.a) > 0;
    switch (r.kind) {
    case RootsKind::two_real:
        return upwards ? InequalityStepKind::below_between : InequalityStepKind::above_between;
    case RootsKind::double_root:
        return upwards ? InequalityStepKind::touches_above : InequalityStepKind::touches_below;
    case RootsKind::complex_pair:
        break;
    }
    return upwards ? InequalityStepKind::wholly_above : InequalityStepKind::wholly_below;
}

// Relation::equals shares the last answer only to complete the switch: inequality_steps() calls
// solution_set() first, and that throws for an equation.
InequalityStepKind what_it_asks(Relation relation) {
    switch (relation) {
    case Relation::less:
        return InequalityStepKind::asks_below;
    case Relation::less_equal:
        return InequalityStepKind::asks_below_or_on;
    case Relation::greater:
        return InequalityStepKind::asks_above;
    case Relation::greater_equal:
    case Relation::equals:
        break;
    }
    return InequalityStepKind::asks_above_or_on;
}

} // namespace

// The lines keep the signs of the inequality as given, while the set comes from solution_set().
// For −x² + 5x − 6 > 0 they say a = -1 < 0, above the axis between the roots, asked where it is
// above; the set is 2 < x < 3.
std::vector<InequalityStep> inequality_steps(const ExactRoots& r, Relation relation,
                                             const std::string& var, const std::string& separator) {
    // Comes before any line is built, so Relation::equals ends in std::invalid_argument here and
    // no partial list is returned.
    const SolutionSet set = solution_set(r, relation);
    const Formula inequality{inequality_text(r.a, r.b, r.c, var, relation),
                             inequality_latex(r.a, r.b, r.c, var, relation)};
    const Formula equation =
        both(var, [&](const Notation& n) { return n.equation(r.a, r.b, r.c); });
    std::vector<InequalityStep> steps;
    steps.push_back({InequalityStepKind::inequality, {inequality}});

    switch (r.kind) {
    case RootsKind::two_real:
        steps.push_back({InequalityStepKind::two_roots,
                         {equation,
                          both(var,
                               [&](const Notation& n) {
                                   // The names follow the order of ExactRoots, not size: x₁ is the
                                   // larger root where a > 0 and the smaller where a < 0. The set
                                   // below is ordered by size through set.low and set.high.
                                   return n.root_name(1) + " = " + end(r, Root::first, n);
                               }),
                          both(var, [&](const Notation& n) {
                              return n.root_name(2) + " = " + end(r, Root::second, n);
                          })}});
        break;
    case RootsKind::double_root:
        steps.push_back(
            {InequalityStepKind::double_root, {equation, both(var, [&](const Notation& n) {
                                                   return n.root_name(1) + " = " + n.root_name(2) +
                                                          " = " + end(r, Root::first, n);
                                               })}});
        break;
    case RootsKind::complex_pair:
        steps.push_back({InequalityStepKind::no_roots, {equation, both(var, [&](const Notation& n) {
                                                            return "D = " + n.rational(r.discr) +
                                                                   " < 0";
                                                        })}});
        break;
    }

    const bool upwards = sgn(r.a) > 0;
    steps.push_back(
        {upwards ? InequalityStepKind::opens_upwards : InequalityStepKind::opens_downwards,
         {both(var,
               [&](const Notation& n) {
                   return "a = " + n.rational(r.a) + (upwards ? " > 0" : " < 0");
               }),
          both(var, [&](const Notation& n) { return "y = " + n.polynomial(r.a, r.b, r.c); })}});
    const InequalityStepKind lies = where_it_lies(r);
    // Only the two touching kinds carry a formula, the point of contact; the other kinds are
    // pushed with an empty list, so a front end must not index into it.
    if (lies == InequalityStepKind::touches_above || lies == InequalityStepKind::touches_below)
        steps.push_back({lies, {both(var, [&](const Notation& n) {
                             return n.var() + " = " + end(r, Root::first, n);
                         })}});
    else
        steps.push_back({lies, {}});
    // Takes the relation unturned, to match where_it_lies(); turning it here would contradict the
    // line before when a < 0.
    steps.push_back({what_it_asks(relation), {inequality}});

    // The set, its ends exact.
    const auto statements = [&](bool latex) {
        const Notation n(latex, var);
        // The same flag picks the notation of the ends and of the signs, so one statement never
        // mixes plain text with LaTeX.
        return set_statements(set, latex ? SetNotation::latex(var) : SetNotation::text(var),
                              end(r, set.low, n), end(r, set.high, n));
    };
    const auto interval = [&](const Notation& n) {
        // Both ends are written out even for every x and no x, where interval_text() ignores them,
        // so end() is also called for a complex pair.
        return interval_text(
            set, n.latex() ? IntervalNotation::latex(separator) : IntervalNotation::text(separator),
            end(r, set.low, n), end(r, set.high, n));
    };
    // The number of statements depends on the set's shape alone, so both lists have equal length
    // and latex[i] below pairs with plain[i].
    const std::vector<std::string> plain = statements(false), latex = statements(true);
    InequalityStep solution{InequalityStepKind::solution, {}};
    // Empty means every x or no x; the shape tells which, and the variable stands in for the
    // statement.
    if (plain.empty()) {
        solution.kind = set.shape == SetShape::every ? InequalityStepKind::solution_every
                                                     : InequalityStepKind::solution_none;
        solution.math.push_back(both(var, [](const Notation& n) { return n.var(); }));
    } else {
        // Two statements come only from SetShape::outside, such as x < 2 and x > 3, of which a
        // solution meets one.
        if (plain.size() == 2)
            solution.kind = InequalityStepKind::solution_either;
        for (std::size_t i = 0; i < plain.size(); ++i)
            solution.math.push_back({plain[i], latex[i]});
    }
    // Goes last for all four solution kinds, after one or two formulas, so its index varies: 2 for
    // solution_either, otherwise 1.
    solution.math.push_back(both(var, interval));
    steps.push_back(std::move(solution));
    return steps;
}

} // namespace nelmora
