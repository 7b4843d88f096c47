// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots of a quadratic with rational coefficients, p ± q√m with m square-free, their
// decimals to any number of digits, and their texts for people and for LaTeX. Everything here is
// exact: fractions and integer square roots from GMP, never a binary double.
#pragma once

#include <cstdint>
#include <gmpxx.h>
#include <string>

namespace nelmora {

/// Squares of all primes below this bound are divided out of a radicand.
inline constexpr unsigned long square_factor_bound = 1000000;

/// What the roots of a quadratic are: two real (D > 0), one double (D = 0), a complex pair (D < 0).
enum class RootsKind { two_real, double_root, complex_pair };

/// How far a radicand is known to be square-free.
enum class Radicand {
    square_free,     ///< certainly square-free
    no_small_square, ///< free of squares of primes below square_factor_bound; a larger one may
                     ///< remain
    unsimplified,    ///< too large to search for square factors; only known not to be a square
};

/// √r of a rational r as coefficient·√radicand, times i when r < 0:
/// √8 = 2√2, √(1/2) = (1/2)√2, √(−12) = 2i√3, √(9/4) = 3/2 (radicand 1), √0 = 0 (radicand 1).
struct Surd {
    mpq_class coefficient;  ///< ≥ 0
    mpz_class radicand = 1; ///< ≥ 1; 1 exactly when |r| is the square of a rational
    bool imaginary = false; ///< r < 0
    Radicand state = Radicand::square_free;
};

/// √r simplified: simplify_sqrt(8) is 2√2.
Surd simplify_sqrt(const mpq_class& r);

/// The two roots of a quadratic: first is (−b + √D)/(2a), second (−b − √D)/(2a), as
/// discriminant() orders them.
enum class Root { first, second };

/// The exact roots of a·x² + b·x + c = 0: p ± q·√m when real, p ± q·i·√m when complex, where m
/// is sqrt_discr.radicand. The first root is p + sgn(a)·q√m.
struct ExactRoots {
    mpq_class a, b, c;
    mpq_class discr; ///< D = b² − 4ac
    Surd sqrt_discr; ///< √D simplified
    RootsKind kind = RootsKind::double_root;
    mpq_class p; ///< the rational part, −b/(2a)
    mpq_class q; ///< the surd's coefficient, ≥ 0; 0 for a double root
};

/// exact_roots(1, -3, 1) gives p = 3/2, q = 1/2, m = 5. a = 0 is no quadratic: it throws
/// InputError (InputProblem::not_quadratic); the front ends check a before they ask.
ExactRoots exact_roots(const mpq_class& a, const mpq_class& b, const mpq_class& c);

/// A decimal and whether it equals the exact value.
struct DecimalText {
    std::string text; ///< as Dec writes numbers: "2.618033988749894848204586834", "1.5E-9", "3"
    bool exact = false;
};

/// p + q√m (m ≥ 1) to `digits` significant digits, rounded half even from the exact value. An
/// exact value is written without trailing zeros after the point ("2.5", "3"); an inexact one
/// with all its digits.
DecimalText surd_decimal(const mpq_class& p, const mpq_class& q, const mpz_class& m,
                         std::int64_t digits);

/// Which part of a root a decimal is for; a real root's imaginary part is 0.
enum class Part { real, imaginary };

/// One root, or one part of a complex root, to `digits` significant digits:
/// root_decimal(exact_roots(1, -3, 1), Root::first) is 2.618033988749894848204586834, inexact.
DecimalText root_decimal(const ExactRoots& r, Root which, Part part = Part::real,
                         std::int64_t digits = 28);

/// √D to `digits` significant digits; for D < 0 the decimal of √|D|.
DecimalText sqrt_discr_decimal(const ExactRoots& r, std::int64_t digits = 28);

// Texts for people use the Unicode minus "−", "±", "√" and "i"; LaTeX texts use amsmath's
// \frac, \sqrt and \pm. Fractions are in lowest terms over one common denominator.

/// "−3/4", "5".
std::string rational_text(const mpq_class& v);
/// "-\frac{3}{4}", "5".
std::string rational_latex(const mpq_class& v);

/// The equation as a person writes it, in the variable `var` (used as it stands): a coefficient
/// 1 or −1 without its 1, zero terms left out, a fractional coefficient in brackets:
/// equation_text(1, -3, 1, "x") is "x² − 3x + 1 = 0", equation_text(1/2, 0, -1, "y") is
/// "(1/2)y² − 1 = 0".
std::string equation_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                          const std::string& var);
/// "x^{2} - 3x + 1 = 0", "\frac{1}{2}x^{2} - 1 = 0"; a variable other than one ASCII letter is
/// set as \text{…} with LaTeX's special characters escaped.
std::string equation_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                           const std::string& var);

/// "2√2", "5", "√2/2", "3√5/2", "2i√3", "i", "0".
std::string surd_text(const Surd& s);
/// "2\sqrt{2}", "\frac{\sqrt{2}}{2}", "2i\sqrt{3}".
std::string surd_latex(const Surd& s);

/// Both roots in one: "(3 ± √5)/2", "−1 ± √2", "±2√2", "−1 ± 2i", "(1 ± i√3)/2"; a double root
/// alone: "3"; two rational roots as "(5 ± 1)/2" (root_text gives them one by one).
std::string roots_text(const ExactRoots& r);
/// "\frac{3 \pm \sqrt{5}}{2}", "-1 \pm \sqrt{2}", "\pm 2\sqrt{2}", "-1 \pm 2i".
std::string roots_latex(const ExactRoots& r);

/// One root: "(3 + √5)/2", "(−1 − √5)/2", "3", "−1 − 2i".
std::string root_text(const ExactRoots& r, Root which);
/// "\frac{3 + \sqrt{5}}{2}", "-1 - 2i".
std::string root_latex(const ExactRoots& r, Root which);

// The steps of a working, built from the same record so that they cannot disagree with it.

/// TeX's special characters escaped for text mode: "a_b%" is "a\_b\%"; other text, UTF-8
/// included, is left as it stands.
std::string latex_escaped(const std::string& text);
/// The variable as the LaTeX texts set it: one ASCII letter stays a math letter, any other name
/// is \text{…} escaped: "x", "\text{a\_1}".
std::string latex_variable(const std::string& var);

/// The left side of equation_text: "x² − 3x + 1", "(1/2)y² − 1", "0" when every term is zero.
std::string polynomial_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                            const std::string& var);
/// "x^{2} - 3x + 1".
std::string polynomial_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                             const std::string& var);

/// √v as written before it is simplified: "√8", "√(−16)", "√(5/4)".
std::string radical_text(const mpq_class& v);
/// "\sqrt{8}", "\sqrt{-16}", "\sqrt{\frac{5}{4}}".
std::string radical_latex(const mpq_class& v);

/// b² − 4ac with the coefficients put in, worked out: "(−3)² − 4·1·1 = 9 − 4 = 5".
std::string discriminant_text(const ExactRoots& r);
/// "\left(-3\right)^{2} - 4 \cdot 1 \cdot 1 = 9 - 4 = 5".
std::string discriminant_latex(const ExactRoots& r);

/// (−b ± √D)/(2a) with the numbers put in and √D simplified, before anything cancels:
/// "(−2 ± 2√2)/2", "(−4 ± 8)/(−4)", "(0 ± 4√2)/2", "(−2 ± 4i)/2"; the bare top when 2a = 1.
std::string formula_text(const ExactRoots& r);
/// "\frac{-2 \pm 2\sqrt{2}}{2}".
std::string formula_latex(const ExactRoots& r);

/// One root's decimal as a person reads it, a complex root's two parts together, from
/// root_decimal: "2.618033988749894848204586834", "−0.5 + 0.8660254037844386467637231708i",
/// "−1.000000000000000000000000000E−30"; exact when every part is.
DecimalText root_decimal_text(const ExactRoots& r, Root which, std::int64_t digits = 28);
/// The same with ASCII minus signs: "-0.5 + 0.8660254037844386467637231708i".
DecimalText root_decimal_latex(const ExactRoots& r, Root which, std::int64_t digits = 28);

/// x₁ + x₂ and x₁·x₂ worked out from p, q and m, to be set beside −b/a and c/a.
mpq_class roots_sum(const ExactRoots& r);
mpq_class roots_product(const ExactRoots& r);

/// The vertex form a(x − h)² + k with h = −b/(2a) and k = −D/(4a): "(x − 3/2)² − 5/4",
/// "−2(x − 1)² + 8", "4x²".
std::string vertex_form_text(const ExactRoots& r, const std::string& var);
/// "\left(x - \frac{3}{2}\right)^{2} - \frac{5}{4}".
std::string vertex_form_latex(const ExactRoots& r, const std::string& var);
/// The vertex (h, k): "(3/2, −5/4)".
std::string vertex_text(const ExactRoots& r);
/// "\left(\frac{3}{2}, -\frac{5}{4}\right)".
std::string vertex_latex(const ExactRoots& r);

/// a(x − x₁)(x − x₂) with the exact roots, x₁ first, a double root squared; over a denominator
/// of 1 a bracket is opened: "(x − (3 + √5)/2)(x − (3 − √5)/2)", "(x + 1 − √2)(x + 1 + √2)",
/// "9(x + 1/3)²", "2(x − 1/2)x", "(x + 1 − 2i)(x + 1 + 2i)".
std::string factored_text(const ExactRoots& r, const std::string& var);
/// "\left(x - \frac{3 + \sqrt{5}}{2}\right)\left(x - \frac{3 - \sqrt{5}}{2}\right)".
std::string factored_latex(const ExactRoots& r, const std::string& var);

/// How many significant digits of the nearer real root a value has right: the largest n ≤ most
/// with |value − x| ≤ ½·10^(e − n + 1), where 10^e ≤ |x| < 10^(e+1); most when value is the root,
/// 0 when not even its first digit is right or the roots are complex. 2.618033988749895 has 16
/// digits of (3 + √5)/2 right.
std::int64_t digits_right(const ExactRoots& r, const mpq_class& value, std::int64_t most);
/// The same for the one root `which`: a value close to the other root has none of it right.
std::int64_t digits_right(const ExactRoots& r, Root which, const mpq_class& value,
                          std::int64_t most);
/// The same for √D, for D ≥ 0: 1.4142135623730951 has 17 digits of √2 right.
std::int64_t sqrt_digits_right(const ExactRoots& r, const mpq_class& value, std::int64_t most);

/// v to `digits` significant digits, half even, as m × 10^e without trailing zeros: "3.4 × 10⁻¹⁶",
/// "−1 × 10⁻²⁷", "6", "0".
std::string scientific_text(const mpq_class& v, std::int64_t digits);
/// "3.4 \times 10^{-16}".
std::string scientific_latex(const mpq_class& v, std::int64_t digits);

} // namespace nelmora
