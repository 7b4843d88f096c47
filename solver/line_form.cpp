// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_form.h"

#include "dec.h"
#include "errors.h"
#include "frc.h"

namespace nelmora {

bool reads_as_number(std::string_view value) {
    InputProblem problem{};
    if (Dec::read(value, problem) || problem == InputProblem::exponent_out_of_range)
        return true;
    return Frc::read(value, problem) || problem != InputProblem::not_a_number;
}

LineForm line_form(std::span<const std::string_view> first, bool has_equals) {
    if (!has_equals)
        return LineForm::values;
    const bool values = first.size() >= 3 && reads_as_number(first[0]) &&
                        reads_as_number(first[1]) && reads_as_number(first[2]);
    return values ? LineForm::values : LineForm::written;
}

std::size_t right_side_values(std::span<const std::string_view> first) {
    if (first.size() < 5 || first[3] != "=")
        return 0;
    InputProblem problem{};
    if (const auto d = Dec::read(first[4], problem))
        return d->is_finite() && d->is_zero() ? 2 : 0;
    const auto f = Frc::read(first[4], problem);
    return f && f->is_zero() ? 2 : 0;
}

} // namespace nelmora
