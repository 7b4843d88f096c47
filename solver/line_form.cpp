// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_form.h"

#include "dec.h"
#include "equation_reader.h"
#include "errors.h"
#include "frc.h"
#include "pasted_text.h"

#include <optional>

namespace nelmora {

bool reads_as_number(std::string_view value) {
    InputProblem problem{};
    // An exponent out of range settles the answer here, before Frc::read gets the same problem
    // variable.
    if (Dec::read(value, problem) || problem == InputProblem::exponent_out_of_range)
        return true;
    return Frc::read(value, problem) || problem != InputProblem::not_a_number;
}

LineForm line_form(std::string_view line, std::span<const std::string_view> first) {
    const auto number = [](std::string_view v) { return reads_as_number(without_ending_comma(v)); };
    // Tested before the relation signs, so "1 -5 6 < 0" stays values although it holds '<'. The
    // size check comes first because fewer than three values leave first[2] out of bounds.
    if (first.size() >= 3 && number(first[0]) && number(first[1]) && number(first[2]))
        return LineForm::values;
    if (holds_relation_sign(line))
        return LineForm::written;
    // Without a relation, only what is plainly a quadratic, or plainly a power, is an expression.
    if (line.find('^') != std::string_view::npos || line.find("\u00b2") != std::string_view::npos)
        return LineForm::written;
    // Only a line without a relation sign, '^' or '²' gets this far, so the equation reader
    // decides.
    return std::holds_alternative<WrittenEquation>(read_equation(line)) ? LineForm::written
                                                                        : LineForm::values;
}

namespace {

// The fourth value as a whole relation's sign: "<", "<=", "≥"; not "<0" or "=<".
std::optional<Relation> sign_value(std::string_view value) {
    const RelationSign sign = relation_sign_at(value);
    // The sign must fill the value: "<0" has a sign of size 1 in a length of 2, so it gives
    // nothing.
    if (sign.size == 0 || sign.size != value.size())
        return std::nullopt;
    return sign.relation;
}

} // namespace

std::size_t right_side_values(std::span<const std::string_view> first) {
    if (first.size() < 5 || !sign_value(first[3]))
        return 0;
    InputProblem problem{};
    // What Dec reads is decided here, zero or not; Frc is tried only where Dec fails.
    if (const auto d = Dec::read(first[4], problem))
        return d->is_finite() && d->is_zero() ? 2 : 0;
    const auto f = Frc::read(first[4], problem);
    return f && f->is_zero() ? 2 : 0;
}

Relation right_side_relation(std::span<const std::string_view> first) {
    if (right_side_values(first) == 0)
        return Relation::equals;
    // A nonzero count means sign_value already accepted first[3], so the optional holds a
    // relation.
    return *sign_value(first[3]);
}

} // namespace nelmora
