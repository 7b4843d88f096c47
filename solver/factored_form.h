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

/// `a` is the leading coefficient as the caller holds it: to_multipliers("1", {3.0, 2.0}, "x")
/// gives "(x - 3)(x - 2)".
template <Number N>
std::string to_multipliers(std::string_view a, const std::vector<N>& xs,
                           std::string_view var = "x") {
    std::string out;
    if (a == "-1")
        out = "-";
    else if (a != "1")
        out = a;
    for (const N& x : xs) {
        const int s = x.sign();
        if (s > 0)
            out.append("(").append(var).append(" - ").append(trim_number(x.to_string())) += ')';
        else if (s < 0)
            out.append("(").append(var).append(" + ").append(trim_number(x.abs().to_string())) +=
                ')';
        else
            out += var;
    }
    if (xs.size() == 1)
        out += "^2";
    return out;
}

/// The window's form: the integer's decimal text stands for a.
template <Number N>
std::string to_multipliers(const mpz_class& a, const std::vector<N>& xs,
                           std::string_view var = "x") {
    return to_multipliers(std::string_view(a.get_str()), xs, var);
}

} // namespace nelmora
