// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a method of solving as the solver hands them to a front end: what each line says,
// for the front end to word in its own language, and the formulas it holds, each in plain
// Unicode and in LaTeX. The methods build their lines from the exact roots (exact_roots.h), so
// that every method arrives at the roots the formula gives.
#pragma once

#include "exact_roots.h"

#include <gmpxx.h>
#include <string>
#include <vector>

namespace nelmora {

/// One formula in the two notations of the exact roots' texts: "x² − (3/2)x = 5/2" and
/// "x^{2} - \frac{3}{2}x = \frac{5}{2}".
struct Formula {
    std::string text;
    std::string latex;
};

/// What a line of a method says. A front end words each kind and puts the line's formulas where
/// its words say; each comment lists them in order. Every equation a line shows is equivalent to
/// the equation the method starts from, and every "=" inside a formula is an identity.
enum class StepKind {
    // Equations.
    equation,   ///< [the equation as it stands]
    equivalent, ///< ⇔ [equation]
    either,     ///< ⇔ [equation] or [equation]: a product of two factors is 0

    // Bringing the equation to whole coefficients without a common factor, x² positive.
    multiply_by_denominator, ///< by the least common denominator [L] of the coefficients
    divide_both_sides,       ///< by the coefficients' common factor [k], negative where a < 0
    change_signs,            ///< multiply both sides by −1

    // Factoring's roads.
    common_factor,         ///< c = 0: take out the common factor [x]
    difference_of_squares, ///< [ax² − c = (ux)² − v² = (ux − v)(ux + v)]
    perfect_square,        ///< [ax² + bx + c = (ux)² + 2·ux·v + v² = (ux + v)²]
    vieta,        ///< [x₁ + x₂ = −b], [x₁·x₂ = c]: the whole numbers [x₁] and [x₂]
    pair,         ///< two numbers with product [a·c = … = ac] and sum [b = …]: [m] and [n]
    split,        ///< split the middle term: [bx = mx + nx]
    group,        ///< take out each pair's common factor
    bracket,      ///< take out the common factor [(ux + v)]
    discriminant, ///< [D = b² − 4ac = … = D]
    not_rational_square, ///< [D = …] is not the square of a rational number: no rational factors
    negative_discriminant, ///< [D = …] < 0: no real factors
    identity,              ///< [the polynomial = its factors over the reals or complex numbers]

    // Completing the square's steps.
    divide_by_a,     ///< divide both sides by a = [a]
    move_constant,   ///< move the constant term to the right side
    add_half_square, ///< add [(b/(2a))² = … = h²] to both sides
    write_square,    ///< the left side is a square
    already_square,  ///< b = 0: the left side is a square already
    take_root,       ///< take the square root of both sides, with ±
    zero_square,     ///< a square is 0 only where what is squared is 0
    negative_square, ///< a square equal to a negative number: no real roots; the complex ones
};

/// One line: its kind and its formulas.
struct Step {
    StepKind kind;
    std::vector<Formula> math;
};

namespace detail {

/// The notation of the working's texts, plain or LaTeX, in the variable `var` as it is written
/// there.
class Notation {
public:
    Notation(bool latex, const std::string& var);

    bool latex() const { return latex_; }
    const std::string& var() const { return var_; }
    /// x₁ or x_1.
    std::string root_name(int n) const;
    std::string minus() const;
    /// "·", " \cdot ".
    std::string times() const;
    std::string squared() const;
    std::string plus_minus() const;
    std::string bracketed(const std::string& t) const;
    /// " + t" or " − t" after a first term.
    std::string then(int sign, const std::string& magnitude) const;

    std::string rational(const mpq_class& v) const;
    /// A value put in for a letter, bracketed where it carries a sign or a fraction bar.
    std::string put_in(const mpq_class& v) const;
    std::string polynomial(const mpq_class& a, const mpq_class& b, const mpq_class& c) const;
    /// "a·x² + b·x + c = 0" with the terms as polynomial() writes them.
    std::string equation(const mpq_class& a, const mpq_class& b, const mpq_class& c) const;
    /// k·x to the power 0, 1 or 2 for an integer k ≠ 0 standing first: "−5x", "x", "3", "2x²".
    std::string monomial(const mpz_class& k, int power) const;
    /// ux + v for integers u > 0 and v: "2x − 5", "x + 1", "x".
    std::string linear(const mpz_class& u, const mpz_class& v) const;
    /// u·x for an integer u > 0, bracketed for a power: "2x", "x"; "(2x)", "x".
    std::string scaled_var(const mpz_class& u, bool for_power) const;
    std::string radical(const mpq_class& v) const;
    std::string surd(const Surd& s) const;

private:
    bool latex_;
    std::string raw_var_; // as the user named it
    std::string var_;     // as this notation writes it
};

/// One formula in both notations: make(n) with n each notation in turn.
template <class Make> Formula both(const std::string& var, Make make) {
    return {make(Notation(false, var)), make(Notation(true, var))};
}

/// A rational root of r, which must have rational roots.
mpq_class rational_root(const ExactRoots& r, Root which);

} // namespace detail

} // namespace nelmora
