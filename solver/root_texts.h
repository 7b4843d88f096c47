// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots and the numbers in them written for people and for LaTeX: fractions, surds,
// the roots, their decimals, a number with a power of ten, and a variable's name in LaTeX.
#pragma once

#include "exact_roots_record.h"
#include "surd_decimals.h"

#include <cstdint>
#include <gmpxx.h>
#include <string>

namespace nelmora {

// Texts for people use the Unicode minus "−", "±", "√" and "i"; LaTeX texts use amsmath's
// \frac, \sqrt and \pm. Fractions are in lowest terms over one common denominator.

/// "−3/4", "5".
std::string rational_text(const mpq_class& v);
/// "-\frac{3}{4}", "5".
std::string rational_latex(const mpq_class& v);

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

/// How a line says the exact roots, the same in every front end: two rational roots one by one,
/// as they read better so than as "(5 ± 1)/2", any other pair in one text with ±, and a double
/// root alone.
struct RootsSaid {
    enum class Form {
        two_surds,    ///< both: "(3 ± √5)/2"
        two_rational, ///< first and second: "3", "2"
        double_root,  ///< both: "3"
        complex_pair, ///< both: "−1 ± 2i"
    };
    Form form = Form::double_root;
    std::string both;          ///< the roots in one text, for every form but two_rational
    std::string first, second; ///< each root, for two_rational only
};

/// roots_said(exact_roots(1, -5, 6)) is {two_rational, "", "3", "2"}; roots_said(exact_roots(1,
/// -3, 1)) is {two_surds, "(3 ± √5)/2"}.
RootsSaid roots_said(const ExactRoots& r);

/// TeX's special characters escaped for text mode: "a_b%" is "a\_b\%"; other text, UTF-8
/// included, is left as it stands.
std::string latex_escaped(const std::string& text);
/// The variable as the LaTeX texts set it: one ASCII letter stays a math letter, any other name
/// is \text{…} escaped: "x", "\text{a\_1}".
std::string latex_variable(const std::string& var);

/// One root's decimal as a person reads it, a complex root's two parts together, from
/// root_decimal: "2.618033988749894848204586834", "−0.5 + 0.8660254037844386467637231708i",
/// "−1.000000000000000000000000000E−30"; exact when every part is.
DecimalText root_decimal_text(const ExactRoots& r, Root which, std::int64_t digits = 28);
/// The same with ASCII minus signs: "-0.5 + 0.8660254037844386467637231708i".
DecimalText root_decimal_latex(const ExactRoots& r, Root which, std::int64_t digits = 28);
/// A rational root as a decimal where one of at most 28 digits is it exactly ("2.5", "−1"), as a
/// line of decimals writes it; empty for any other root ("1/3", a surd).
std::string short_decimal_text(const ExactRoots& r, Root which);

/// v to `digits` significant digits, half even, as m × 10^e without trailing zeros: "3.4 × 10⁻¹⁶",
/// "−1 × 10⁻²⁷", "6", "0".
std::string scientific_text(const mpq_class& v, std::int64_t digits);
/// "3.4 \times 10^{-16}".
std::string scientific_latex(const mpq_class& v, std::int64_t digits);

} // namespace nelmora
