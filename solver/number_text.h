// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule by which every front end tidies a number's text before showing it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nelmora {

/// Drops trailing zeros of a fractional part, then a bare point: "2.50" -> "2.5", "3.0" -> "3";
/// texts without a point, or with a capital E, are returned unchanged.
std::string trim_number(std::string_view text);

/// The same rule applied in place to the text from `from` to the end of `out`, the number just
/// appended to a line; what comes before it is left alone.
void trim_number_tail(std::string& out, std::size_t from);

/// Appends x's text, tidied by the rule above, without a text of its own in between.
template <class N> void append_trimmed(std::string& out, const N& x) {
    if constexpr (requires { x.append_trimmed_to(out); }) {
        x.append_trimmed_to(out);
    } else {
        const std::size_t from = out.size();
        x.append_to(out);
        trim_number_tail(out, from);
    }
}

} // namespace nelmora
