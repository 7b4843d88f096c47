// SPDX-License-Identifier: GPL-3.0-or-later
// Solving by factoring, as a class is taught it: the equation brought to whole coefficients,
// then the shortest road that applies to it (a common factor, a difference of squares, a perfect
// square, Vieta's theorem) or else the two numbers whose product is ac and whose sum is b, the
// middle term split and the terms grouped. Where D is not the square of a rational number there
// are no factors with rational coefficients; the lines say so and give the factors over the
// reals, or the complex numbers, from the exact roots.
#pragma once

#include "exact_roots.h"
#include "method_steps.h"

#include <string>
#include <vector>

namespace nelmora {

/// Which road the factoring takes, each where it first applies, in this order.
enum class FactoringRoad {
    irrational,            ///< D > 0 is not the square of a rational number
    complex,               ///< D < 0
    common_factor,         ///< c = 0 and b ≠ 0: x(ax + b)
    difference_of_squares, ///< b = 0 and c ≠ 0: (ux)² − v²
    perfect_square,        ///< D = 0: (ux + v)², x² alone where b = c = 0
    vieta,                 ///< x² + px + q with whole roots, p and q ≠ 0, once the equation is
                           ///< brought to whole coefficients without a common factor
    grouping,              ///< two numbers with product ac and sum b
};

/// The factoring of one equation: its road and its lines, the first the equation itself. The
/// roots they arrive at are r's, in r's order.
struct Factoring {
    FactoringRoad road = FactoringRoad::grouping;
    std::vector<Step> steps;
};

/// factoring_steps(exact_roots(2, -3, -5), "x") takes the road of grouping: two numbers with
/// product a·c = −10 and sum b = −3, −5 and 2; 2x² − 5x + 2x − 5 = 0; x(2x − 5) + (2x − 5) = 0;
/// (2x − 5)(x + 1) = 0.
Factoring factoring_steps(const ExactRoots& r, const std::string& var);

} // namespace nelmora
