// SPDX-License-Identifier: GPL-3.0-or-later
// An inequality's solutions as the status line says them, in the window's language: the set in
// words and in interval notation, "2 < x < 3, that is (2, 3)", from the solver's set and texts.
#pragma once

#include "exact_roots.h"
#include "inequality.h"
#include "relation.h"

#include <QString>
#include <cstdint>
#include <string>

namespace tarvexa {

/// Significant digits of a root, or of a set's end, said rounded on the status line where the
/// exact ones are too long to read: "1.000000000E+20".
inline constexpr std::int64_t rounded_digits = 10;

/// The solutions as the exact engine writes them, before they are put into a sentence. It is
/// made off the GUI thread, so it holds no translated text.
struct SetLine {
    nelmora::SolutionSet set;
    std::string low, high; ///< the ends exactly, the smaller first: "(3 − √5)/2", "5/2"
    /// An end that is a decimal of at most 28 digits exactly, as that decimal ("2.5"), for a
    /// line of decimals; empty otherwise.
    std::string low_decimal, high_decimal;
    /// Each end correctly rounded to a few digits, for a line whose exact ends are too long to
    /// read: "−1.000000000E+20".
    std::string low_rounded, high_rounded;
};

/// The solutions of r's polynomial `relation` 0, an inequality: set_line(exact_roots(1, -5, 6),
/// Relation::less) is between "2" and "3".
SetLine set_line(const nelmora::ExactRoots& r, nelmora::Relation relation);

/// How much of the set a sentence says.
enum class SetWording {
    whole,         ///< in words and in interval notation: "2 < x < 3, that is (2, 3)"
    words,         ///< in words alone: "2 < x < 3"
    rounded_words, ///< in words, the ends rounded: "x < −1.000000000 or … (ends rounded)"
};

/// The sentence in the window's language and the variable's name: "2 < x < 3, that is (2, 3)",
/// "x < (3 − √5)/2 or x > (3 + √5)/2, that is (−∞, (3 − √5)/2) ∪ ((3 + √5)/2, +∞)",
/// "x ≠ 3, that is (−∞, 3) ∪ (3, +∞)", "x = 3, that is {3}", "every x, that is (−∞, +∞)",
/// "no x, that is ∅". In a line of decimals an end that is a short decimal is written as one.
QString set_sentence(const SetLine& line, const QString& var, bool decimals = false,
                     SetWording wording = SetWording::whole);

} // namespace tarvexa
