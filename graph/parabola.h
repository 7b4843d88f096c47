// SPDX-License-Identifier: GPL-3.0-or-later
// The record the graph draws from, made from one solve in either number kind: the exact
// coefficients for the curve, the roots as their boxes show them, the vertex in the same kind.
#pragma once

#include "errors.h"
#include "number_text.h"
#include "plot_range.h"
#include "solver.h"

#include <gmpxx.h>
#include <limits>
#include <string>
#include <utility>

namespace tarvexa {

namespace detail {
template <class N> std::string shown_number(const N& value) {
    // -0 is right in a root box, where it is the solve's own answer, but a vertex at "-0" only
    // puzzles.
    return value.sign() == 0 ? std::string("0") : nelmora::trim_number(value.to_string());
}
} // namespace detail

/// The parabola of one solve of the coefficients `k`; a vertex beyond the kind's range (a Dec
/// overflow) is left without its texts, which plan_plot refuses as a vertex beyond a double.
/// Precondition: every coefficient has an exact value (nelmora::exact_value), as the window
/// checks before it solves.
template <nelmora::Number N>
Parabola make_parabola(const nelmora::Coefficients<N>& k, const nelmora::DiscrResult<N>& res,
                       std::string var) {
    Parabola p{nelmora::exact_value(k.a).value(),
               nelmora::exact_value(k.b).value(),
               nelmora::exact_value(k.c).value(),
               std::move(var),
               {},
               {},
               {},
               {}};
    for (const N& x : res.Xs) {
        double at = 0;
        try {
            at = x.to_double();
        } catch (const nelmora::RangeError&) {
            at = x.sign() < 0 ? -std::numeric_limits<double>::infinity()
                              : std::numeric_limits<double>::infinity();
        }
        p.roots.push_back(at);
        p.root_texts.push_back(nelmora::trim_number(x.to_string()));
    }
    const nelmora::NumberKind<N> kind;
    try {
        p.vertex_x = detail::shown_number(-k.b / (kind(mpz_class(2)) * k.a));
        // D may lie beyond the decimal range, where the equation was solved scaled: negating it
        // would round it into the range, dividing by −4a takes it as it is.
        p.vertex_y = detail::shown_number(res.discr / (kind(mpz_class(-4)) * k.a));
    } catch (const nelmora::ArithmeticError&) {
        p.vertex_x.clear();
        p.vertex_y.clear();
    }
    return p;
}

/// The same for whole coefficients, read into the kind.
template <nelmora::Number N>
Parabola make_parabola(const mpz_class& a, const mpz_class& b, const mpz_class& c,
                       const nelmora::DiscrResult<N>& res, std::string var) {
    const nelmora::NumberKind<N> kind;
    return make_parabola(nelmora::Coefficients<N>{kind(a), kind(b), kind(c)}, res, std::move(var));
}

} // namespace tarvexa
