// SPDX-License-Identifier: GPL-3.0-or-later
// The record the graph draws from, made from one Calculate in either number kind: the exact
// coefficients, from which the graph works out the curve and every point it names, as the
// working does.
#pragma once

#include "number_text.h"
#include "plot_range.h"
#include "solver.h"

#include <gmpxx.h>
#include <string>
#include <utility>

namespace tarvexa {

/// The parabola of the coefficients `k`. Precondition: every coefficient has an exact value
/// (nelmora::exact_value), as the window checks before it solves.
template <nelmora::Number N>
Parabola make_parabola(const nelmora::Coefficients<N>& k, std::string var) {
    return {nelmora::exact_value(k.a).value(), nelmora::exact_value(k.b).value(),
            nelmora::exact_value(k.c).value(), std::move(var)};
}

/// The same for whole coefficients read into the kind, beside the solve they gave, which the
/// graph no longer reads: its points come from the exact coefficients alone.
template <nelmora::Number N>
Parabola make_parabola(const mpz_class& a, const mpz_class& b, const mpz_class& c,
                       const nelmora::DiscrResult<N>& /*solved*/, std::string var) {
    const nelmora::NumberKind<N> kind;
    return make_parabola(nelmora::Coefficients<N>{kind(a), kind(b), kind(c)}, std::move(var));
}

} // namespace tarvexa
