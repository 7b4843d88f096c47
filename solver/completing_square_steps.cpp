// SPDX-License-Identifier: GPL-3.0-or-later
// Completing the square's lines. With h = b/(2a) the equation divided by a is
// (x + h)² = h² − c/a = D/(4a²), so the square root taken is √D/(2|a|): the exact roots' q√m,
// and x = −h ± q√m is p ± q√m, the exact roots themselves.
#include "completing_square_steps.h"

namespace nelmora {

namespace {

using detail::both;
using detail::Notation;

template <class Make> Step line(StepKind kind, const std::string& var, Make make) {
    return {kind, {both(var, make)}};
}

} // namespace

std::vector<Step> completing_square_steps(const ExactRoots& r, const std::string& var) {
    std::vector<Step> steps;
    const mpq_class b = r.b / r.a, c = r.c / r.a; // x² + b·x + c once divided by a
    const mpq_class h = b / 2;
    const mpq_class k = h * h - c; // (x + h)² = k
    const Surd root_of_k{r.q, r.sqrt_discr.radicand, r.kind == RootsKind::complex_pair,
                         r.sqrt_discr.state};

    steps.push_back(line(StepKind::equation, var,
                         [&](const Notation& n) { return n.equation(r.a, r.b, r.c); }));
    if (r.a != 1) {
        steps.push_back({StepKind::divide_by_a,
                         {both(var, [&](const Notation& n) { return n.rational(r.a); })}});
        steps.push_back(line(StepKind::equivalent, var,
                             [&](const Notation& n) { return n.equation(1, b, c); }));
    }
    // What stands right of "=" before the square is completed.
    const auto right = [&](const Notation& n) { return n.rational(mpq_class(-c)); };
    if (sgn(c) != 0) {
        steps.push_back({StepKind::move_constant, {}});
        steps.push_back(line(StepKind::equivalent, var, [&](const Notation& n) {
            return n.polynomial(1, b, 0) + " = " + right(n);
        }));
    }
    // x + h, or x alone.
    const auto base = [&](const Notation& n) {
        return n.var() + (sgn(h) == 0 ? std::string() : n.then(sgn(h), n.rational(abs(h))));
    };
    if (sgn(h) == 0) {
        steps.push_back({StepKind::already_square, {}});
    } else {
        steps.push_back({StepKind::add_half_square, {both(var, [&](const Notation& n) {
                             return (n.latex() ? "\\left(\\frac{b}{2a}\\right)^{2}"
                                               : "(b/(2a))\u00B2") +
                                    std::string(" = ") + n.put_in(h) + n.squared() + " = " +
                                    n.rational(mpq_class(h * h));
                         })}});
        steps.push_back(line(StepKind::equivalent, var, [&](const Notation& n) {
            const std::string added = n.rational(mpq_class(h * h));
            return n.polynomial(1, b, mpq_class(h * h)) + " = " +
                   (sgn(c) == 0 ? added : right(n) + n.then(1, added));
        }));
        steps.push_back({StepKind::write_square, {}});
        steps.push_back(line(StepKind::equivalent, var, [&](const Notation& n) {
            return n.bracketed(base(n)) + n.squared() + " = " + n.rational(k);
        }));
    }

    if (r.kind == RootsKind::double_root) {
        steps.push_back({StepKind::zero_square, {}});
        steps.push_back(
            line(StepKind::equivalent, var, [&](const Notation& n) { return base(n) + " = 0"; }));
        if (sgn(h) != 0)
            steps.push_back(line(StepKind::equivalent, var, [&](const Notation& n) {
                return n.var() + " = " + n.rational(r.p);
            }));
        return steps;
    }
    steps.push_back(
        {r.kind == RootsKind::complex_pair ? StepKind::negative_square : StepKind::take_root, {}});
    steps.push_back(line(StepKind::equivalent, var, [&](const Notation& n) {
        const std::string radical = n.radical(k);
        const std::string simple = n.surd(root_of_k);
        return base(n) + " = " + n.plus_minus() + radical +
               (simple == radical ? std::string() : " = " + n.plus_minus() + simple);
    }));
    if (sgn(h) != 0)
        steps.push_back(line(StepKind::equivalent, var, [&](const Notation& n) {
            const std::string solved =
                n.rational(r.p) + (n.latex() ? " \\pm " : " \u00B1 ") + n.surd(root_of_k);
            // Irrational and complex roots over one denominator, as the formula writes them;
            // rational ones are worked out one by one with the roots.
            const bool rational = r.kind == RootsKind::two_real && r.sqrt_discr.radicand == 1;
            const std::string together = n.latex() ? roots_latex(r) : roots_text(r);
            return n.var() + " = " + solved +
                   (rational || together == solved ? std::string() : " = " + together);
        }));
    return steps;
}

} // namespace nelmora
