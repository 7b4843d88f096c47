// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a working, built from the exact roots' record so that they cannot disagree with
// it: the equation, D with the numbers put in, the formula, the vertex form and the factored form,
// each as text and as LaTeX in the notation of the roots' texts (root_texts.h).
#pragma once

#include "exact_roots_record.h"

#include <gmpxx.h>
#include <string>

namespace nelmora {

/// The equation as a person writes it, in the variable `var` (used as it stands): a coefficient
/// 1 or −1 without its 1, zero terms left out, a fractional coefficient in brackets:
/// equation_text(1, -3, 1, "x") is "x² − 3x + 1 = 0", equation_text(1/2, 0, -1, "y") is
/// "(1/2)y² − 1 = 0".
std::string equation_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                          const std::string& var);

/// The left side of equation_text: "x² − 3x + 1", "(1/2)y² − 1", "0" when every term is zero.
std::string polynomial_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                            const std::string& var);
/// "x^{2} - 3x + 1", "\frac{1}{2}y^{2} - 1"; a variable other than one ASCII letter is set as
/// \text{…} with LaTeX's special characters escaped.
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

} // namespace nelmora
