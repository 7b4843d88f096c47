// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of equations as they are written: "x^2 - 3x + 1 = 0", "2(x − 3)² = 8",
// "(x - 1)(x + 2) = 0", collected exactly into the coefficients a, b and c of a·x² + b·x + c = 0;
// and of inequalities, read alike: "x^2 < 4", "4 > x²", "2x² − 3x ≥ 5".
//
// What it reads (UTF-8):
//   - one '=', or one relation ('<', '>', '<=', '>=', '≤' U+2264, '≥' U+2265), with terms on
//     both sides, each term a product of factors, signed by '+', '-', the
//     minus sign U+2212 or the en dash U+2013 (a sign may stand before any term and after '*');
//   - factors: numbers in the kinds' own syntax (3, 1.5, .5, 2e-3; no sign, no Infinity or NaN;
//     a written exponent within ±999,999), the variable, and brackets holding a sum of their own
//     (nested at most 16 deep);
//   - products: side by side ("3x", "x(x + 4)", "(x - 1)(x + 2)", "2 x"), or with '*', '·'
//     (U+00B7), '⋅' (U+22C5), '∙' (U+2219) or '×' (U+00D7); a number never follows another
//     factor without a sign of its own between them ("2 3" and "x 2" are refused, so that
//     "1 000" cannot pass for a product);
//   - division by a number or by a bracket without the variable, with '/' or '÷' (U+00F7), from
//     left to right: "1/3x" is (1/3)·x, "x/2/4" is x/8;
//   - powers 0, 1 and 2 of the variable, a number or a bracket: "x^2", "x**2", "x²" (and ⁰, ¹);
//     the variable to a power above 2 in any term, cancelling or not, is refused;
//   - blanks anywhere between the pieces: ASCII white space and Unicode's other White_Space.
// The variable is a name: a letter (a Unicode letter, Latin, Cyrillic, Greek or any other),
// then letters, combining marks, the digits 0 to 9, the subscript digits ₀ to ₉ and '_'. "x1",
// "t₁" and "швидкість" are names; "xy" is one name, "x y" two. After a number, 'e' or 'E' with a
// digit, or a sign and a digit, is the number's exponent: "2e-3" is 0.002 whatever the variable
// is called; "2e" and "2ex" are products.
#pragma once

#include "errors.h"
#include "relation.h"

#include <string>
#include <string_view>
#include <variant>

namespace nelmora {

/// A written equation's coefficients, each exact, as texts that the number kinds read.
struct WrittenEquation {
    /// In the decimal kind's own notation ("-3", "1.0", "2.50", "1E+9", "0.001"), the value and
    /// the exponent that its exact arithmetic gives: nothing is rounded, and "1.0x^2" keeps the
    /// "1.0" that a b c keeps. In fractions, the fraction kind's own text in lowest terms
    /// ("1/2", "-3").
    std::string a, b, c;
    std::string variable; ///< the name as written
    /// The sign between the sides. The coefficients are those of the left side less the right,
    /// so that the relation holds between a·x² + b·x + c and 0 as written: "4 > x²" is
    /// −x² + 4 > 0, which says what x² − 4 < 0 says.
    Relation relation = Relation::equals;
    /// Read a, b and c with kind::Frc: asked for, or a division was written (a slash in a, b or
    /// c asks for fractions likewise).
    bool fractions = false;
};

/// Reads a written equation or inequality; `fractions` asks for fraction texts, as "-f" does.
/// read_equation("x^2 - 3x + 1 = 0") gives a "1", b "-3", c "1", variable "x";
/// read_equation("2(x − 3)² = 8") gives 2, -12, 10. What cannot be read is one failure, never an
/// exception: a piece that is no term (InputProblem::unreadable), "x³" (power_too_high), "x + y"
/// (two_variables), no '=' or two of them, two relations ("1 < x² < 4": two_relations) or a
/// relation and '=' ("x² =< 4": relation_and_equals), a side without terms, a '(' without its ')',
/// a division by zero (zero_denominator), "1,5" (not_a_number with the point shown), a number's
/// exponent beyond ±999,999 (exponent_out_of_range), a product beyond about 10^±2,000,000,
/// or exponents asking for more arithmetic than the text's length allows (term_out_of_range),
/// and a = 0 once collected (not_quadratic; a_cancels for an inequality). Memory running out is the
/// one exception, as everywhere. Time grows with the text's length, up to a logarithmic factor.
std::variant<WrittenEquation, InputFailure> read_equation(std::string_view text,
                                                          bool fractions = false);

} // namespace nelmora
