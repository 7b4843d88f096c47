// SPDX-License-Identifier: GPL-3.0-or-later
#include "relation.h"

namespace nelmora {

namespace {

constexpr std::string_view less_equal_utf8 = "\u2264";
constexpr std::string_view greater_equal_utf8 = "\u2265";

} // namespace

// The ASCII signs are told by the first byte, with the second looked at only after '<' or '>'.
// "==" therefore gives size 1, and its second '=' stays in the rest of the text.
RelationSign relation_sign_at(std::string_view text) {
    if (text.empty())
        return {};
    const bool then_equals = text.size() > 1 && text[1] == '=';
    switch (text[0]) {
    case '=':
        return {Relation::equals, 1};
    case '<':
        return then_equals ? RelationSign{Relation::less_equal, 2}
                           : RelationSign{Relation::less, 1};
    case '>':
        return then_equals ? RelationSign{Relation::greater_equal, 2}
                           : RelationSign{Relation::greater, 1};
    default:
        break;
    }
    if (text.starts_with(less_equal_utf8))
        return {Relation::less_equal, less_equal_utf8.size()};
    if (text.starts_with(greater_equal_utf8))
        return {Relation::greater_equal, greater_equal_utf8.size()};
    // The relation here is the default equals, so a caller must test size, not relation, to learn
    // that no sign was found.
    return {};
}

bool holds_relation_sign(std::string_view text) {
    // One pass, as every typed line is asked: ≤ and ≥ are E2 89 A4 and E2 89 A5.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '=' || ch == '<' || ch == '>')
            return true;
        // Other characters share the lead byte E2, the minus "−" (E2 88 92) among them, so the
        // whole sign is compared before the answer is yes.
        if (ch == '\xE2' && relation_sign_at(text.substr(i)).size != 0)
            return true;
    }
    return false;
}

// The views point at literals, so they stay valid for the whole run. Equals leaves the switch for
// the last return, which gives every path a value.
std::string_view relation_text(Relation r) {
    switch (r) {
    case Relation::less:
        return "<";
    case Relation::less_equal:
        return less_equal_utf8;
    case Relation::greater:
        return ">";
    case Relation::greater_equal:
        return greater_equal_utf8;
    case Relation::equals:
        break;
    }
    return "=";
}

// "\leq" and "\geq" end in a letter, so a letter written straight after one would be read by TeX
// as part of the command; the caller has to separate them.
std::string_view relation_latex(Relation r) {
    switch (r) {
    case Relation::less:
        return "<";
    case Relation::less_equal:
        return "\\leq";
    case Relation::greater:
        return ">";
    case Relation::greater_equal:
        return "\\geq";
    case Relation::equals:
        break;
    }
    return "=";
}

} // namespace nelmora
