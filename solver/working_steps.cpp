// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a working as written for people and for LaTeX, from the exact roots' record.
#include "working_steps.h"

#include "exact_roots_detail.h"
#include "root_texts.h"

#include <string>

namespace nelmora {

using detail::Common;
using detail::minus_in;
using detail::Op;
using detail::over_common;
using detail::rational_in;
using detail::root_in;
using detail::signed_q;
using detail::surd_sum;
using detail::surd_term;
using detail::then_term;
using detail::unsigned_integer;

namespace {

// A term's coefficient before the variable: nothing for 1, brackets round a fraction.
std::string coefficient_before(const mpq_class& magnitude, bool latex) {
    // The argument has to be a magnitude: −1 would miss this test and come out with its 1, so
    // callers write the sign themselves and pass abs().
    if (magnitude == 1)
        return {};
    if (magnitude.get_den() == 1)
        return magnitude.get_num().get_str();
    // In text 1/2y² could be read as 1/(2y²), hence the brackets; \frac already shows where the
    // fraction ends.
    return latex ? rational_latex(magnitude) : "(" + rational_text(magnitude) + ")";
}

// a·x² + b·x + c with zero terms left out, a lone 0 for none.
std::string polynomial_in(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                          const std::string& var, bool latex) {
    const std::string v = latex ? latex_variable(var) : var;
    const std::string square = latex ? v + "^{2}" : v + "\u00B2";
    std::string t;
    // Appends one term to t. Whether t is still empty decides the form of the sign, so the calls
    // must run from the highest power to the constant.
    const auto term = [&](const mpq_class& k, const std::string& power) {
        if (sgn(k) == 0)
            return;
        const bool negative = sgn(k) < 0;
        const std::string sign_minus = minus_in(latex);
        // The first term written, not necessarily a's, takes a bare minus and no plus: 0, −3, 1
        // skips the square and gives "−3x + 1".
        if (t.empty())
            t = negative ? sign_minus : "";
        else
            t += negative ? " " + sign_minus + " " : " + ";
        const mpq_class magnitude = abs(k);
        // The constant bypasses coefficient_before, which would turn a constant of 1 into nothing.
        if (power.empty())
            t += latex ? rational_latex(magnitude) : rational_text(magnitude);
        else
            t += coefficient_before(magnitude, latex) + power;
    };
    term(a, square);
    term(b, v);
    term(c, "");
    return t.empty() ? "0" : t;
}

std::string squared_in(bool latex) {
    return latex ? "^{2}" : "\u00B2";
}

// \left and \right let the LaTeX brackets grow with a fraction inside them.
std::string bracketed(const std::string& t, bool latex) {
    return latex ? "\\left(" + t + "\\right)" : "(" + t + ")";
}

// A value put in for a letter, bracketed where it carries a sign or a fraction bar.
std::string put_in(const mpq_class& v, bool latex) {
    const std::string t = rational_in(v, latex);
    // Without brackets the square after b would cover only part of it: −3² is not (−3)², nor is
    // 1/2² the same as (1/2)². The denominator test relies on v being in lowest terms.
    return sgn(v) < 0 || v.get_den() != 1 ? bracketed(t, latex) : t;
}

// The leading coefficient before a product: nothing for 1, a bare minus for −1.
std::string leading(const mpq_class& a, bool latex) {
    // Sign and magnitude are split so that −1 gives "−", −2 gives "−2" and 1 gives nothing.
    return (sgn(a) < 0 ? minus_in(latex) : std::string()) + coefficient_before(abs(a), latex);
}

std::string variable_in(const std::string& var, bool latex) {
    return latex ? latex_variable(var) : var;
}

std::string radical_in(const mpq_class& v, bool latex) {
    if (latex)
        return "\\sqrt{" + rational_latex(v) + "}";
    // A root sign in text has no bar to show its reach: √5/4 would read as (√5)/4, so a fraction
    // or a negative value is bracketed.
    const bool bare = sgn(v) >= 0 && v.get_den() == 1;
    return "\u221A" + (bare ? rational_text(v) : "(" + rational_text(v) + ")");
}

std::string discriminant_in(const ExactRoots& r, bool latex) {
    const std::string times = latex ? " \\cdot " : "\u00B7";
    const mpq_class b2 = r.b * r.b;
    // The sign of 4ac is folded into the operator. For 1, 2, −1 it is −8, so the middle step reads
    // "4 + 8" and the whole "2² − 4·1·(−1) = 4 + 8 = 12".
    const mpq_class four_ac = 4 * r.a * r.c;
    return put_in(r.b, latex) + squared_in(latex) + " " + minus_in(latex) + " 4" + times +
           put_in(r.a, latex) + times + put_in(r.c, latex) + " = " + rational_in(b2, latex) +
           then_term(-sgn(four_ac), rational_in(abs(four_ac), latex), latex) + " = " +
           rational_in(r.discr, latex);
}

std::string formula_in(const ExactRoots& r, bool latex) {
    const std::string top = rational_in(-r.b, latex) + (latex ? " \\pm " : " \u00B1 ") +
                            (latex ? surd_latex(r.sqrt_discr) : surd_text(r.sqrt_discr));
    const mpq_class two_a = 2 * r.a;
    // Only a divisor of exactly 1 is dropped, as for a = 1/2; with b = 1 and c = −1 the result is
    // "−1 ± √3".
    if (two_a == 1)
        return top;
    const std::string under = rational_in(two_a, latex);
    if (latex)
        return "\\frac{" + top + "}{" + under + "}";
    // A fractional divisor needs brackets, since /1/2 would read as two divisions; a negative one
    // gets them to keep its minus apart from the slash.
    const bool bare = sgn(two_a) > 0 && two_a.get_den() == 1;
    return "(" + top + ")/" + (bare ? under : "(" + under + ")");
}

// The factor (x − r) of a rational root as a person writes it: x for 0, (x + 3) for −3.
std::string rational_factor(const mpq_class& root, const std::string& v, bool latex) {
    if (sgn(root) == 0)
        return v;
    return bracketed(v + then_term(-sgn(root), rational_in(abs(root), latex), latex), latex);
}

// The factor (x − x₁) of a root with a surd. Over a denominator of 1 the bracket is opened:
// x − (−1 + √2) is written x + 1 − √2; a root without a rational part takes its sign into the
// factor: x − (−√15/5) is written x + √15/5.
std::string surd_factor(const ExactRoots& r, Root which, const std::string& v, bool latex) {
    // Puts the root over one denominator as (P + Q√m)/L: 3/2 + (1/2)√5 becomes P = 3, Q = 1, L =
    // 2.
    const Common c = over_common(r.p, signed_q(r, which));
    const bool imaginary = r.kind == RootsKind::complex_pair;
    // Opening the bracket subtracts both parts, so each sign flips: P = −1, Q = 1 gives "x + 1 −
    // √2". A zero P is skipped; Q needs no such test, because two distinct roots differ in exactly
    // this term.
    if (c.L == 1) {
        std::string inner = v;
        if (sgn(c.P) != 0)
            inner += then_term(-sgn(c.P), unsigned_integer(c.P), latex);
        inner += then_term(-sgn(c.Q), surd_term(abs(c.Q), r.sqrt_discr.radicand, imaginary, latex),
                           latex);
        return bracketed(inner, latex);
    }
    if (sgn(c.P) == 0)
        return bracketed(v + then_term(-sgn(c.Q),
                                       surd_sum(0, abs(c.Q), r.sqrt_discr.radicand, imaginary, c.L,
                                                Op::plus, latex),
                                       latex),
                         latex);
    // What remains has two parts over a denominator other than 1, so the root stays whole behind
    // the minus: "x − (3 + √5)/2".
    return bracketed(v + " " + minus_in(latex) + " " + root_in(r, which, latex), latex);
}

std::string factored_in(const ExactRoots& r, const std::string& var, bool latex) {
    const std::string v = variable_in(var, latex);
    std::string t = leading(r.a, latex);
    // With D = 0 the root is p alone: 9x² + 6x + 1 has p = −1/3 and gives "9(x + 1/3)²".
    if (r.kind == RootsKind::double_root)
        return t + rational_factor(r.p, v, latex) + squared_in(latex);
    // A radicand of 1 is not enough: the roots −1 ± 2i have it too, and the rational branch would
    // add their imaginary part to p as if it were real.
    const bool rational = r.kind == RootsKind::two_real && r.sqrt_discr.radicand == 1;
    // For 2x² − x, p and q are both 1/4, so the roots are 1/2 and 0 and the product is "2(x −
    // 1/2)x".
    for (Root which : {Root::first, Root::second})
        t += rational ? rational_factor(mpq_class(r.p + signed_q(r, which)), v, latex)
                      : surd_factor(r, which, v, latex);
    return t;
}

// Equals c − b²/(4a), taken from the recorded D so that it agrees with the discriminant shown. The
// coefficient a must not be zero, as GMP treats division by zero as a fatal error.
mpq_class vertex_height(const ExactRoots& r) {
    return -r.discr / (4 * r.a);
}

// Uses p as h, which holds for complex roots too, where p is their real part. For −2x² + 4x + 6, p
// = 1 and D = 64, so k = −64/(−8) = 8 and the form is "−2(x − 1)² + 8".
std::string vertex_form_in(const ExactRoots& r, const std::string& var, bool latex) {
    const std::string v = variable_in(var, latex);
    const std::string square =
        sgn(r.p) == 0
            ? v + squared_in(latex)
            : bracketed(v + then_term(-sgn(r.p), rational_in(abs(r.p), latex), latex), latex) +
                  squared_in(latex);
    const mpq_class k = vertex_height(r);
    std::string t = leading(r.a, latex) + square;
    // A double root has k = 0, and the form ends at the square.
    if (sgn(k) != 0)
        t += then_term(sgn(k), rational_in(abs(k), latex), latex);
    return t;
}

std::string vertex_in(const ExactRoots& r, bool latex) {
    return bracketed(rational_in(r.p, latex) + ", " + rational_in(vertex_height(r), latex), latex);
}

} // namespace

std::string equation_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                          const std::string& var) {
    return polynomial_in(a, b, c, var, false) + " = 0";
}

// Takes bare coefficients, not a solved record, so a may be zero here: 0, 2, 1 gives "2x + 1".
std::string polynomial_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                            const std::string& var) {
    return polynomial_in(a, b, c, var, false);
}

std::string polynomial_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                             const std::string& var) {
    return polynomial_in(a, b, c, var, true);
}

// Takes the value itself and simplifies nothing, so a square such as 16 still comes out as "√16".
std::string radical_text(const mpq_class& v) {
    return radical_in(v, false);
}

std::string radical_latex(const mpq_class& v) {
    return radical_in(v, true);
}

std::string discriminant_text(const ExactRoots& r) {
    return discriminant_in(r, false);
}

std::string discriminant_latex(const ExactRoots& r) {
    return discriminant_in(r, true);
}

std::string formula_text(const ExactRoots& r) {
    return formula_in(r, false);
}

std::string formula_latex(const ExactRoots& r) {
    return formula_in(r, true);
}

std::string vertex_form_text(const ExactRoots& r, const std::string& var) {
    return vertex_form_in(r, var, false);
}

std::string vertex_form_latex(const ExactRoots& r, const std::string& var) {
    return vertex_form_in(r, var, true);
}

std::string vertex_text(const ExactRoots& r) {
    return vertex_in(r, false);
}

std::string vertex_latex(const ExactRoots& r) {
    return vertex_in(r, true);
}

std::string factored_text(const ExactRoots& r, const std::string& var) {
    return factored_in(r, var, false);
}

// The variable is converted for LaTeX once, before the factors are built, so a name with special
// characters is not escaped twice.
std::string factored_latex(const ExactRoots& r, const std::string& var) {
    return factored_in(r, var, true);
}

} // namespace nelmora
