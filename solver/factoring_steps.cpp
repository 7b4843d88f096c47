// SPDX-License-Identifier: GPL-3.0-or-later
// The factoring's lines. Every number in them comes from the exact roots: the two numbers with
// product ac and sum b are −a·x₁ and −a·x₂, the factors' constants are the roots' numerators, so
// no line can lead to other roots than the formula's.
#include "factoring_steps.h"

#include <stdexcept>
#include <utility>

namespace nelmora {

namespace {

using detail::both;
using detail::Notation;

// a·x² + b·x + c with whole coefficients without a common factor, a > 0.
struct Whole {
    mpz_class a, b, c;
};

mpz_class whole(const mpq_class& v) {
    if (v.get_den() != 1)
        throw std::logic_error("not a whole number");
    return v.get_num();
}

// num/den in lowest terms.
mpq_class ratio(const mpz_class& num, const mpz_class& den) {
    mpq_class v(num, den);
    v.canonicalize();
    return v;
}

mpz_class exact_sqrt(const mpz_class& v) {
    if (!mpz_perfect_square_p(v.get_mpz_t()))
        throw std::logic_error("not a square");
    return sqrt(v);
}

Step equation_step(StepKind kind, const std::string& var, const mpq_class& a, const mpq_class& b,
                   const mpq_class& c) {
    return {kind, {both(var, [&](const Notation& n) { return n.equation(a, b, c); })}};
}

Formula number(const std::string& var, const mpq_class& v) {
    return both(var, [&](const Notation& n) { return n.rational(v); });
}

// The equation multiplied by the least common denominator of its coefficients, then divided by
// their common factor, negative where a < 0; each step said.
Whole brought_to_whole(const ExactRoots& r, const std::string& var, std::vector<Step>& steps) {
    mpz_class lcd = 1;
    for (const mpq_class* v : {&r.a, &r.b, &r.c})
        mpz_lcm(lcd.get_mpz_t(), lcd.get_mpz_t(), v->get_den_mpz_t());
    mpq_class a = r.a, b = r.b, c = r.c;
    if (lcd != 1) {
        a *= lcd;
        b *= lcd;
        c *= lcd;
        steps.push_back({StepKind::multiply_by_denominator, {number(var, lcd)}});
        steps.push_back(equation_step(StepKind::equivalent, var, a, b, c));
    }
    mpz_class k = gcd(gcd(whole(a), whole(b)), whole(c));
    if (sgn(a) < 0)
        k = -k;
    if (k != 1) {
        a /= k;
        b /= k;
        c /= k;
        if (k == -1)
            steps.push_back({StepKind::change_signs, {}});
        else
            steps.push_back({StepKind::divide_both_sides, {number(var, k)}});
        steps.push_back(equation_step(StepKind::equivalent, var, a, b, c));
    }
    return {whole(a), whole(b), whole(c)};
}

// ⇔ f₁ = 0 or f₂ = 0, for two factors each written by `factor`.
template <class Factor> Step either(const std::string& var, Factor factor) {
    return {StepKind::either,
            {both(var, [&](const Notation& n) { return factor(n, 0) + " = 0"; }),
             both(var, [&](const Notation& n) { return factor(n, 1) + " = 0"; })}};
}

void common_factor(const Whole& w, const ExactRoots& r, const std::string& var,
                   std::vector<Step>& steps) {
    steps.push_back(
        {StepKind::common_factor, {both(var, [](const Notation& n) { return n.var(); })}});
    steps.push_back({StepKind::equivalent, {both(var, [&](const Notation& n) {
                         return n.var() + n.bracketed(n.linear(w.a, w.b)) + " = 0";
                     })}});
    // The factors are 0 in the roots' order.
    const bool zero_first = sgn(detail::rational_root(r, Root::first)) == 0;
    steps.push_back(either(var, [&](const Notation& n, int i) {
        return (i == 0) == zero_first ? n.var() : n.linear(w.a, w.b);
    }));
}

void difference_of_squares(const Whole& w, const ExactRoots& r, const std::string& var,
                           std::vector<Step>& steps) {
    // Without a common factor, a and −c are squares of whole numbers where −c/a is the square
    // of a rational one.
    const mpz_class u = exact_sqrt(w.a), v = exact_sqrt(mpz_class(-w.c));
    // x₁ = v/u where the first factor is ux − v.
    const int first = sgn(detail::rational_root(r, Root::first)) > 0 ? -1 : 1;
    const auto factors = [&](const Notation& n) {
        return n.bracketed(n.linear(u, first * v)) + n.bracketed(n.linear(u, -first * v));
    };
    steps.push_back({StepKind::difference_of_squares, {both(var, [&](const Notation& n) {
                         return n.polynomial(w.a, 0, w.c) + " = " + n.scaled_var(u, true) +
                                n.squared() + " " + n.minus() + " " + v.get_str() + n.squared() +
                                " = " + factors(n);
                     })}});
    steps.push_back({StepKind::equivalent,
                     {both(var, [&](const Notation& n) { return factors(n) + " = 0"; })}});
    steps.push_back(either(
        var, [&](const Notation& n, int i) { return n.linear(u, (i == 0 ? first : -first) * v); }));
}

void perfect_square(const Whole& w, const std::string& var, std::vector<Step>& steps) {
    if (sgn(w.b) == 0) {
        // x² = 0, once a is divided out.
        steps.push_back({StepKind::zero_square, {}});
        steps.push_back({StepKind::equivalent,
                         {both(var, [](const Notation& n) { return n.var() + " = 0"; })}});
        return;
    }
    // Without a common factor, a = u² and c = v² with b = 2uv.
    const mpz_class u = exact_sqrt(w.a);
    const mpz_class v = whole(ratio(w.b, 2 * u));
    if (v * v != w.c)
        throw std::logic_error("not a perfect square");
    const auto square = [&](const Notation& n) {
        return n.bracketed(n.linear(u, v)) + n.squared();
    };
    steps.push_back({StepKind::perfect_square, {both(var, [&](const Notation& n) {
                         const std::string magnitude = mpz_class(abs(v)).get_str();
                         return n.polynomial(w.a, w.b, w.c) + " = " + n.scaled_var(u, true) +
                                n.squared() +
                                n.then(sgn(v), "2" + n.times() + n.scaled_var(u, false) +
                                                   n.times() + magnitude) +
                                n.then(1, magnitude + n.squared()) + " = " + square(n);
                     })}});
    steps.push_back(
        {StepKind::equivalent, {both(var, [&](const Notation& n) { return square(n) + " = 0"; })}});
    steps.push_back({StepKind::zero_square, {}});
    steps.push_back({StepKind::equivalent,
                     {both(var, [&](const Notation& n) { return n.linear(u, v) + " = 0"; })}});
}

void vieta(const Whole& w, const ExactRoots& r, const std::string& var, std::vector<Step>& steps) {
    steps.push_back(
        {StepKind::vieta,
         {both(var,
               [&](const Notation& n) {
                   return n.root_name(1) + " + " + n.root_name(2) + " = " + n.rational(-w.b);
               }),
          both(var,
               [&](const Notation& n) {
                   return n.root_name(1) + n.times() + n.root_name(2) + " = " + n.rational(w.c);
               }),
          number(var, detail::rational_root(r, Root::first)),
          number(var, detail::rational_root(r, Root::second))}});
}

void grouping(const Whole& w, const ExactRoots& r, const std::string& var,
              std::vector<Step>& steps) {
    // m + n = −a(x₁ + x₂) = b and m·n = a²·x₁·x₂ = ac; whole, as D is a square.
    const mpz_class m = whole(mpq_class(-w.a * detail::rational_root(r, Root::first)));
    const mpz_class n = whole(mpq_class(-w.a * detail::rational_root(r, Root::second)));
    steps.push_back({StepKind::pair,
                     {both(var,
                           [&](const Notation& t) {
                               return "a" + t.times() + "c = " + t.put_in(w.a) + t.times() +
                                      t.put_in(w.c) + " = " + t.rational(w.a * w.c);
                           }),
                      both(var, [&](const Notation& t) { return "b = " + t.rational(w.b); }),
                      number(var, m), number(var, n)}});
    steps.push_back({StepKind::split, {both(var, [&](const Notation& t) {
                         return t.monomial(w.b, 1) + " = " + t.monomial(m, 1) +
                                t.then(sgn(n), t.monomial(abs(n), 1));
                     })}});
    steps.push_back({StepKind::equivalent, {both(var, [&](const Notation& t) {
                         return t.monomial(w.a, 2) + t.then(sgn(m), t.monomial(abs(m), 1)) +
                                t.then(sgn(n), t.monomial(abs(n), 1)) +
                                t.then(sgn(w.c), t.monomial(abs(w.c), 0)) + " = 0";
                     })}});
    // a·x² + m·x = g₁·x·(ux + v) and n·x + c = g₂·(ux + v): ux + v has no common factor and
    // divides the equation, so by Gauss's lemma its cofactor g₁·x + g₂ is whole too.
    const mpz_class g1 = gcd(w.a, m);
    const mpz_class u = w.a / g1, v = m / g1;
    const mpz_class g2 = whole(ratio(n * g1, w.a));
    const auto coefficient = [](const mpz_class& k) {
        return k == 1 ? std::string() : k.get_str();
    };
    steps.push_back({StepKind::group, {}});
    steps.push_back({StepKind::equivalent, {both(var, [&](const Notation& t) {
                         const std::string bracket = t.bracketed(t.linear(u, v));
                         return coefficient(g1) + t.var() + bracket +
                                t.then(sgn(g2), coefficient(abs(g2)) + bracket) + " = 0";
                     })}});
    steps.push_back({StepKind::bracket,
                     {both(var, [&](const Notation& t) { return t.bracketed(t.linear(u, v)); })}});
    steps.push_back({StepKind::equivalent, {both(var, [&](const Notation& t) {
                         return t.bracketed(t.linear(u, v)) + t.bracketed(t.linear(g1, g2)) +
                                " = 0";
                     })}});
    // ux + v is 0 at x₁ = −m/a.
    steps.push_back(either(
        var, [&](const Notation& t, int i) { return i == 0 ? t.linear(u, v) : t.linear(g1, g2); }));
}

// No rational factors: D said, and why, then the factors from the exact roots.
void from_the_roots(const ExactRoots& r, const std::string& var, std::vector<Step>& steps) {
    steps.push_back({StepKind::discriminant, {both(var, [&](const Notation& n) {
                         return (n.latex() ? "D = b^{2} - 4ac = " : "D = b\u00B2 \u2212 4ac = ") +
                                (n.latex() ? discriminant_latex(r) : discriminant_text(r));
                     })}});
    steps.push_back({r.kind == RootsKind::complex_pair ? StepKind::negative_discriminant
                                                       : StepKind::not_rational_square,
                     {both(var, [&](const Notation& n) { return "D = " + n.rational(r.discr); })}});
    steps.push_back({StepKind::identity, {both(var, [&](const Notation& n) {
                         return n.polynomial(r.a, r.b, r.c) + " = " +
                                (n.latex() ? factored_latex(r, var) : factored_text(r, var));
                     })}});
}

} // namespace

Factoring factoring_steps(const ExactRoots& r, const std::string& var) {
    Factoring out;
    std::vector<Step>& steps = out.steps;
    steps.push_back(equation_step(StepKind::equation, var, r.a, r.b, r.c));
    if (r.kind == RootsKind::complex_pair || r.sqrt_discr.radicand != 1) {
        out.road =
            r.kind == RootsKind::complex_pair ? FactoringRoad::complex : FactoringRoad::irrational;
        from_the_roots(r, var, steps);
        return out;
    }
    const Whole w = brought_to_whole(r, var, steps);
    if (sgn(w.c) == 0 && sgn(w.b) != 0) {
        out.road = FactoringRoad::common_factor;
        common_factor(w, r, var, steps);
    } else if (sgn(w.b) == 0 && sgn(w.c) != 0) {
        out.road = FactoringRoad::difference_of_squares;
        difference_of_squares(w, r, var, steps);
    } else if (r.kind == RootsKind::double_root) {
        out.road = FactoringRoad::perfect_square;
        perfect_square(w, var, steps);
    } else if (w.a == 1) {
        out.road = FactoringRoad::vieta;
        vieta(w, r, var, steps);
    } else {
        out.road = FactoringRoad::grouping;
        grouping(w, r, var, steps);
    }
    return out;
}

} // namespace nelmora
