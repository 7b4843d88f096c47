// SPDX-License-Identifier: GPL-3.0-or-later
// The sign between the two sides of a written line: '=' for an equation, or one of the four
// orderings for an inequality, as both programs read it and write it back.
#pragma once

#include <cstddef>
#include <string_view>

namespace nelmora {

/// What a line says of its left side against its right side.
enum class Relation : unsigned char {
    equals,        ///< "="
    less,          ///< "<"
    less_equal,    ///< "<=" or "≤"
    greater,       ///< ">"
    greater_equal, ///< ">=" or "≥"
};

/// Whether the relation makes an inequality.
constexpr bool is_inequality(Relation r) {
    return r != Relation::equals;
}

/// The relation read the other way round, as when both sides are multiplied by −1 or change
/// places: < is >, ≤ is ≥; = stays =.
constexpr Relation turned(Relation r) {
    switch (r) {
    case Relation::less:
        return Relation::greater;
    case Relation::less_equal:
        return Relation::greater_equal;
    case Relation::greater:
        return Relation::less;
    case Relation::greater_equal:
        return Relation::less_equal;
    case Relation::equals:
        break;
    }
    return r;
}

/// A relation's sign written at the start of `text`, and how many bytes it takes: "<=" before
/// "<", so that "x <= 1" is one sign; "≤" and "≥" in UTF-8. Zero bytes where none starts there.
struct RelationSign {
    Relation relation = Relation::equals;
    std::size_t size = 0;
};
RelationSign relation_sign_at(std::string_view text);

/// Whether `text` holds any relation's sign, '=' included: the lines that are written sides.
bool holds_relation_sign(std::string_view text);

/// The sign as the answers write it, in Unicode: "=", "<", "≤", ">", "≥".
std::string_view relation_text(Relation r);
/// The sign in LaTeX: "=", "<", "\leq", ">", "\geq".
std::string_view relation_latex(Relation r);

} // namespace nelmora
