// SPDX-License-Identifier: GPL-3.0-or-later
// The notation the methods' lines share, on top of the exact roots' own texts: one class for
// both notations, so that a formula is written once and comes out plain and in LaTeX alike.
#include "method_steps.h"

#include <stdexcept>

namespace nelmora::detail {

Notation::Notation(bool latex, const std::string& var)
    : latex_(latex), raw_var_(var), var_(latex ? latex_variable(var) : var) {}

std::string Notation::root_name(int n) const {
    if (latex_)
        return var_ + "_" + std::to_string(n);
    // The subscript digits ₀ to ₉, U+2080 to U+2089, in UTF-8.
    return var_ + "\xE2\x82" + static_cast<char>(0x80 + n);
}

std::string Notation::minus() const {
    return latex_ ? "-" : "\u2212";
}

std::string Notation::times() const {
    return latex_ ? " \\cdot " : "\u00B7";
}

std::string Notation::squared() const {
    return latex_ ? "^{2}" : "\u00B2";
}

std::string Notation::plus_minus() const {
    return latex_ ? "\\pm " : "\u00B1";
}

std::string Notation::bracketed(const std::string& t) const {
    return latex_ ? "\\left(" + t + "\\right)" : "(" + t + ")";
}

std::string Notation::then(int sign, const std::string& magnitude) const {
    return (sign < 0 ? " " + minus() + " " : std::string(" + ")) + magnitude;
}

std::string Notation::rational(const mpq_class& v) const {
    return latex_ ? rational_latex(v) : rational_text(v);
}

std::string Notation::put_in(const mpq_class& v) const {
    const std::string t = rational(v);
    return sgn(v) < 0 || v.get_den() != 1 ? bracketed(t) : t;
}

std::string Notation::polynomial(const mpq_class& a, const mpq_class& b, const mpq_class& c) const {
    return latex_ ? polynomial_latex(a, b, c, raw_var_) : polynomial_text(a, b, c, raw_var_);
}

std::string Notation::equation(const mpq_class& a, const mpq_class& b, const mpq_class& c) const {
    return polynomial(a, b, c) + " = 0";
}

std::string Notation::monomial(const mpz_class& k, int power) const {
    const std::string sign = sgn(k) < 0 ? minus() : std::string();
    const mpz_class magnitude = abs(k);
    if (power == 0)
        return sign + magnitude.get_str();
    const std::string x = power == 1 ? var_ : var_ + squared();
    return sign + (magnitude == 1 ? std::string() : magnitude.get_str()) + x;
}

std::string Notation::linear(const mpz_class& u, const mpz_class& v) const {
    std::string t = monomial(u, 1);
    if (sgn(v) != 0)
        t += then(sgn(v), mpz_class(abs(v)).get_str());
    return t;
}

std::string Notation::scaled_var(const mpz_class& u, bool for_power) const {
    if (u == 1)
        return var_;
    const std::string t = u.get_str() + var_;
    return for_power ? bracketed(t) : t;
}

std::string Notation::radical(const mpq_class& v) const {
    return latex_ ? radical_latex(v) : radical_text(v);
}

std::string Notation::surd(const Surd& s) const {
    return latex_ ? surd_latex(s) : surd_text(s);
}

mpq_class rational_root(const ExactRoots& r, Root which) {
    if (r.kind == RootsKind::complex_pair || r.sqrt_discr.radicand != 1)
        throw std::logic_error("the roots are not rational");
    // The first root is p + sgn(a)·q, as exact_roots orders them.
    const int s = (which == Root::first ? 1 : -1) * sgn(r.a);
    return s > 0 ? mpq_class(r.p + r.q) : mpq_class(r.p - r.q);
}

} // namespace nelmora::detail
