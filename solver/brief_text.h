// SPDX-License-Identifier: GPL-3.0-or-later
// An equation written as briefly as it is exact: whole numbers in full or, when long, in the
// decimal kind's exponent form; fractions as decimals where every one of them has a short one,
// so that a text never mixes the two. What the window says it read, and the graph's title.
#pragma once

#include "relation.h"

#include <cstddef>
#include <gmpxx.h>
#include <optional>
#include <string>
#include <string_view>

namespace nelmora {

/// How brief: numbers in full up to `longest_plain` characters (a graph's title has little
/// room, a line that says what was read has more), the minus sign to write, and, where
/// `elide_to` is not 0, a number too long for the exponent form cut in the middle to that
/// many characters ("12345678…45678901").
struct Brevity {
    std::size_t longest_plain = 20;
    std::string_view minus = "\u2212";
    std::size_t elide_to = 0;
};

/// A whole number's magnitude: its digits, up to longest_plain of them; beyond, the exponent
/// form where it has at most 12 significant digits ("2E+400", "1.5E+30"); else its digits,
/// cut in the middle to `elide_to` characters where that is not 0.
std::string brief_whole_text(const mpz_class& magnitude, std::size_t longest_plain = 20,
                             std::size_t elide_to = 0);

/// A fraction's magnitude whose denominator divides a power of ten, as its decimal: plain where
/// that has at most longest_plain characters ("0.25"), else in exponent form where its
/// significant digits are at most 12 ("1E-20"); nothing otherwise, and for a fraction as 1/3.
std::optional<std::string> brief_decimal_text(const mpq_class& magnitude,
                                              std::size_t longest_plain = 20);

/// a·x² + b·x + c in the variable `var`, its terms as briefly as they are exact, zero terms
/// left out, a coefficient 1 without its 1, a fraction before the variable bracketed, and the
/// minus sign given: "0.5x² − 2.5x + 3", "(1/3)x² − (1/2)x + 1/7", "1E+99999x² − 2E+99999x + 1",
/// "0" when every term is zero.
std::string brief_polynomial_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                                  const std::string& var, Brevity brevity = {});

/// The same in LaTeX, for a variable already set as LaTeX sets it (latex_variable): exponents
/// upright, fractions as \frac, a number cut in the middle with \ldots:
/// "0.5x^{2} - 2.5x + 3", "\frac{1}{3}x^{2} - \frac{1}{2}x + \frac{1}{7}".
std::string brief_polynomial_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                                   const std::string& var, Brevity brevity = {});

/// The equation of that polynomial, "0.1x² + 0.2x − 0.3 = 0", or its inequality against 0 by
/// `relation`: "x² − 4 < 0".
std::string brief_equation_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                                const std::string& var, Brevity brevity = {},
                                Relation relation = Relation::equals);

} // namespace nelmora
