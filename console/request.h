// SPDX-License-Identifier: GPL-3.0-or-later
// What one typed line asks for: the coefficients as texts, the variable name and the number kind.
#pragma once

#include "errors.h"
#include "locale_text.h"

#include <string_view>
#include <variant>

namespace nelmora {

/// A typed line taken apart. The views point into the line, which must outlive the request.
struct Request {
    std::string_view a, b, c;
    std::string_view var = "x";
    bool fractions = false; ///< solve in Frc rather than Dec
};

/// Splits `line` at runs of `blanks` (blanks, tabs, line ends, vertical tabs, form feeds and
/// the encoding's other white space), and reads the parameters after a b c: "1 -5 6 t -f" asks for
/// Frc with the variable t; a slash in a, b or c asks for Frc whatever the parameters say. Fewer
/// than three tokens is the failure InputProblem::too_few_values.
std::variant<Request, InputFailure> parse_request(std::string_view line, const Blanks& blanks);

} // namespace nelmora
