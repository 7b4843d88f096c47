// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule by which both programs tell the two forms of a typed line apart: the values
// a b c, maybe with parameters after them, or an equation or inequality as it is written.
#pragma once

#include "relation.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace nelmora {

/// Whether a value counts as a number for the rule: a number kind reads it, or finds only its
/// exponent out of range or its denominator zero, which are then that number's failures. The
/// front ends read pasted minus signs as '-' before they ask (with_ascii_minus).
bool reads_as_number(std::string_view value);

/// The two forms of a line.
enum class LineForm {
    values,  ///< a b c [...]: "1 -5 6", "1 -5 6 t -f", "1 -5 6 = 0", "1 -5 6 < 0"
    written, ///< as written: "x^2 - 5x + 6 = 0", "2x² − 3x = 5", "x^2 < 4", "4 > x²"
};

/// The form of a line from the line and its first values, split at the caller's blanks (three
/// at least are looked at): a line whose first three values are numbers (or with a comma after
/// them, as listed) is a b c, whatever follows them; any other line with a relation's sign ('=',
/// '<', '>', '≤' or '≥', as holds_relation_sign tells) is written, and so is one without that reads
/// as a quadratic ("x^2 - 5x + 6", the left side of "= 0") or writes a power ("x^3 + 1", refused as
/// written); any other is a b c, which then fails as such
/// ("too few values", "not a number: x").
LineForm line_form(std::string_view line, std::span<const std::string_view> first);

/// How many values after a b c write out the right side, "= 0" or a relation and 0 ("< 0",
/// "<= 0", "≥ 0"), which a b c then leave out: 2 where the fourth value is such a sign and the
/// fifth a number that is zero, else 0. "1 -5 6 = 0" is the equation x² − 5x + 6 = 0, its
/// variable x, and "1 -5 6 < 0" the inequality x² − 5x + 6 < 0; in "1 -5 6 = t" the values
/// after a b c are parameters as ever, the variable "=".
std::size_t right_side_values(std::span<const std::string_view> first);

/// The relation of the right side that right_side_values() counts: Relation::equals for "= 0"
/// and where none is written out, Relation::less for "1 -5 6 < 0".
Relation right_side_relation(std::span<const std::string_view> first);

} // namespace nelmora
