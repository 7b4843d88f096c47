// SPDX-License-Identifier: GPL-3.0-or-later
// Where a parabola lies below or above the axis is settled by the sign of a and the kind of
// its roots alone: with a > 0 it is below between two real roots and above outside them, it
// touches the axis at a double root and is above it elsewhere, and it is above everywhere
// without real roots. An inequality with a < 0 asks the opposite question of −a·x² − b·x − c,
// whose parabola opens upwards.
#include "inequality.h"

#include <stdexcept>

namespace nelmora {

namespace {

// Whether a polynomial whose parabola opens upwards is asked where it is below the axis
// (< or ≤), and whether the points on the axis count (≤ or ≥).
struct Question {
    bool below;
    bool or_on;
};

Question question(Relation opening_upwards) {
    switch (opening_upwards) {
    case Relation::less:
        return {true, false};
    case Relation::less_equal:
        return {true, true};
    case Relation::greater:
        return {false, false};
    case Relation::greater_equal:
        return {false, true};
    case Relation::equals:
        break;
    }
    throw std::invalid_argument("solution_set: an equation is no inequality");
}

} // namespace

SolutionSet solution_set(const ExactRoots& r, Relation relation) {
    const Question q = question(sgn(r.a) > 0 ? relation : turned(relation));
    SolutionSet s;
    // The first root is p + sgn(a)·q√m: the larger where a > 0.
    s.low = sgn(r.a) > 0 ? Root::second : Root::first;
    s.high = sgn(r.a) > 0 ? Root::first : Root::second;
    s.closed = q.or_on;
    switch (r.kind) {
    case RootsKind::two_real:
        s.shape = q.below ? SetShape::between : SetShape::outside;
        break;
    case RootsKind::double_root:
        s.low = s.high = Root::first;
        s.closed = false;
        if (q.below)
            s.shape = q.or_on ? SetShape::single : SetShape::none;
        else
            s.shape = q.or_on ? SetShape::every : SetShape::all_but;
        break;
    case RootsKind::complex_pair:
        s.closed = false;
        s.shape = q.below ? SetShape::none : SetShape::every;
        break;
    }
    return s;
}

SetNotation SetNotation::text(const std::string& var) {
    SetNotation n;
    n.var = var;
    return n;
}

SetNotation SetNotation::latex(const std::string& var) {
    SetNotation n;
    n.var = latex_variable(var);
    n.less_equal = "\\leq";
    n.greater_equal = "\\geq";
    n.not_equal = "\\neq";
    return n;
}

std::vector<std::string> set_statements(const SolutionSet& s, const SetNotation& n,
                                        const std::string& low, const std::string& high) {
    const auto statement = [](const std::string& left, const std::string& sign,
                              const std::string& right) { return left + ' ' + sign + ' ' + right; };
    const std::string& below = s.closed ? n.less_equal : n.less;
    const std::string& above = s.closed ? n.greater_equal : n.greater;
    switch (s.shape) {
    case SetShape::between:
        return {statement(statement(low, below, n.var), below, high)};
    case SetShape::outside:
        return {statement(n.var, below, low), statement(n.var, above, high)};
    case SetShape::all_but:
        return {statement(n.var, n.not_equal, low)};
    case SetShape::single:
        return {statement(n.var, n.equals, low)};
    case SetShape::every:
    case SetShape::none:
        break;
    }
    return {};
}

IntervalNotation IntervalNotation::text(const std::string& separator) {
    IntervalNotation n;
    n.separator = separator;
    return n;
}

IntervalNotation IntervalNotation::latex(const std::string& separator) {
    IntervalNotation n;
    n.separator = separator;
    n.minus_infinity = "-\\infty";
    n.plus_infinity = "+\\infty";
    n.union_sign = " \\cup ";
    n.empty = "\\emptyset";
    // Sized to what they hold, a fraction's height included.
    n.open_left = "\\left(";
    n.open_right = "\\right)";
    n.closed_left = "\\left[";
    n.closed_right = "\\right]";
    n.set_left = "\\left\\{";
    n.set_right = "\\right\\}";
    return n;
}

std::string interval_text(const SolutionSet& s, const IntervalNotation& n, const std::string& low,
                          const std::string& high) {
    const auto interval = [&n](bool closed_left, const std::string& from, const std::string& to,
                               bool closed_right) {
        return (closed_left ? n.closed_left : n.open_left) + from + n.separator + to +
               (closed_right ? n.closed_right : n.open_right);
    };
    switch (s.shape) {
    case SetShape::between:
        return interval(s.closed, low, high, s.closed);
    case SetShape::outside:
        return interval(false, n.minus_infinity, low, s.closed) + n.union_sign +
               interval(s.closed, high, n.plus_infinity, false);
    case SetShape::all_but:
        return interval(false, n.minus_infinity, low, false) + n.union_sign +
               interval(false, low, n.plus_infinity, false);
    case SetShape::single:
        return n.set_left + low + n.set_right;
    case SetShape::every:
        return interval(false, n.minus_infinity, n.plus_infinity, false);
    case SetShape::none:
        break;
    }
    return n.empty;
}

std::string inequality_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                            const std::string& var, Relation relation) {
    return polynomial_text(a, b, c, var) + ' ' + std::string(relation_text(relation)) + " 0";
}

std::string inequality_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                             const std::string& var, Relation relation) {
    return polynomial_latex(a, b, c, var) + ' ' + std::string(relation_latex(relation)) + " 0";
}

InputFailure for_inequality(InputFailure failure) {
    if (failure.problem == InputProblem::not_quadratic)
        failure.problem = InputProblem::not_quadratic_inequality;
    return failure;
}

} // namespace nelmora
