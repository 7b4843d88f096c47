// SPDX-License-Identifier: GPL-3.0-or-later
// The quadratic in factored form, a(x − x₁)(x − x₂) or a(x − x₁)^2, as one line of text.
#pragma once

#include "number_text.h"
#include "solver.h"

#include <cstddef>
#include <gmpxx.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nelmora {

/// A root as the factored form takes it: its sign and its text as the roots are shown, a
/// negative one with its minus first.
struct ShownRoot {
    int sign = 0;
    std::string_view text;
};

/// Writes the factored form of the roots' texts from p on, into at least factors_bound() bytes,
/// and returns where it ends; `a` is the leading coefficient as the caller holds it, "1" and "-1"
/// without their 1. Each factor is written from its root's text, whose minus the factor's "+"
/// stands for: {{1, "0.5"}, {-1, "-1"}} with a "2" writes "2(x - 0.5)(x + 1)".
char* write_factors(char* p, std::string_view a, std::span<const ShownRoot> roots,
                    std::string_view var = "x");

/// Room enough for that form of `count` roots whose texts take `text_bytes` in all.
std::size_t factors_bound(std::string_view a, std::size_t count, std::size_t text_bytes,
                          std::string_view var = "x");

/// Appends it to `out`, which must not hold the texts:
/// append_factors(out, "2", {{1, "0.5"}, {-1, "-1"}}, "x") appends "2(x - 0.5)(x + 1)".
void append_factors(std::string& out, std::string_view a, std::span<const ShownRoot> roots,
                    std::string_view var = "x");

/// Appends the factored form of the roots, each shown as append_trimmed writes it:
/// append_multipliers(out, "1", {3.0, 2.0}, "x") appends "(x - 3)(x - 2)".
template <Number N>
void append_multipliers(std::string& out, std::string_view a, const std::vector<N>& xs,
                        std::string_view var = "x") {
    std::vector<std::string> texts(xs.size());
    std::vector<ShownRoot> roots(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        roots[i].sign = xs[i].sign();
        append_trimmed(texts[i], xs[i]);
        roots[i].text = texts[i];
    }
    append_factors(out, a, roots, var);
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
