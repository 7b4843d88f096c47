// SPDX-License-Identifier: GPL-3.0-or-later
// What one typed line asks for: the coefficients as texts, the variable name and the number kind.
#pragma once

#include "errors.h"
#include "locale_text.h"
#include "relation.h"

#include <string_view>
#include <variant>

namespace nelmora {

/// A typed line taken apart. The views point into the line, which must outlive the request.
struct Request {
    std::string_view a, b, c;
    std::string_view var = "x";
    bool fractions = false; ///< solve in Frc rather than Dec
    /// An inequality's relation to 0 ("1 -5 6 < 0", "x^2 < 4"); equals for an equation.
    Relation relation = Relation::equals;
};

/// Splits `line` at runs of `blanks` (blanks, tabs, line ends, vertical tabs, form feeds and
/// the encoding's other white space), and reads the parameters after a b c, and after the "= 0"
/// or "< 0" that may follow them: "1 -5 6 t -f" and "1 -5 6 = 0 t -f" ask for Frc with the
/// variable t, and "1 -5 6 <= 0" the inequality x² − 5x + 6 ≤ 0; a slash in a, b or c asks for
/// Frc whatever the parameters say. Fewer than three tokens is the failure
/// InputProblem::too_few_values. `recoder`, for an encoding other than UTF-8, lets "≤" and "≥"
/// typed in it be told.
std::variant<Request, InputFailure> parse_request(std::string_view line, const Blanks& blanks,
                                                  const Recoder* recoder = nullptr);

/// Whether the line is an equation or inequality as written ("x^2 - 3x + 1 = 0", "x^2 < 4")
/// rather than a b c, by the rule the window reads by too (line_form): it holds '=' or a
/// relation's sign, and its first three values are not all numbers ("1 -5 6 = 0" is a b c, and
/// so is "1 -5 6 =", with the variable "="). `recoder` as for parse_request.
bool is_written_equation(std::string_view line, const Blanks& blanks,
                         const Recoder* recoder = nullptr);

/// A written equation without the "-f" that may end it as a value of its own, and whether it
/// did: "x^2 = 2 -f" gives "x^2 = 2 " and true; "x^2 = 2-f" keeps its minus f.
struct WrittenLine {
    std::string_view equation;
    bool fractions = false;
};
WrittenLine split_fraction_switch(std::string_view line, const Blanks& blanks);

} // namespace nelmora
