// SPDX-License-Identifier: GPL-3.0-or-later
// The quadratic in factored form, a(x − x₁)(x − x₂) or a(x − x₁)^2, as one line of text.
#pragma once

#include "number_text.h"
#include "solver.h"

#include <gmpxx.h>
#include <string>
#include <string_view>
#include <vector>

namespace nelmora {

/// Appends the factored form to `out`; `a` is the leading coefficient as the caller holds it:
/// append_multipliers(out, "1", {3.0, 2.0}, "x") appends "(x - 3)(x - 2)".
template <Number N>
void append_multipliers(std::string& out, std::string_view a, const std::vector<N>& xs,
                        std::string_view var = "x") {
    if (a == "-1")
        out += '-';
    else if (a != "1")
        out += a;
    for (const N& x : xs) {
        const int s = x.sign();
        if (s == 0) {
            out += var;
            continue;
        }
        out.append("(").append(var);
        if (s > 0) {
            out += " - ";
            append_trimmed(out, x);
        } else {
            out += " + ";
            append_trimmed(out, x.abs());
        }
        out += ')';
    }
    if (xs.size() == 1)
        out += "^2";
}

/// The factored form as a text of its own: to_multipliers("1", {3.0, 2.0}, "x") gives
/// "(x - 3)(x - 2)".
template <Number N>
std::string to_multipliers(std::string_view a, const std::vector<N>& xs,
                           std::string_view var = "x") {
    std::string out;
    append_multipliers(out, a, xs, var);
    return out;
}

/// The window's form: the integer's decimal text stands for a.
template <Number N>
std::string to_multipliers(const mpz_class& a, const std::vector<N>& xs,
                           std::string_view var = "x") {
    return to_multipliers(std::string_view(a.get_str()), xs, var);
}

} // namespace nelmora
