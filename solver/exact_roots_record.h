// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots of a quadratic with rational coefficients as one record, p ± q√m with m
// square-free, from which their decimals, their texts and the steps of a working are read.
#pragma once

#include "square_factors.h"

#include <gmpxx.h>

namespace nelmora {

/// What the roots of a quadratic are: two real (D > 0), one double (D = 0), a complex pair (D < 0).
enum class RootsKind { two_real, double_root, complex_pair };

/// The two roots of a quadratic: first is (−b + √D)/(2a), second (−b − √D)/(2a), as
/// discriminant() orders them.
enum class Root { first, second };

/// The exact roots of a·x² + b·x + c = 0: p ± q·√m when real, p ± q·i·√m when complex, where m
/// is sqrt_discr.radicand. The first root is p + sgn(a)·q√m.
struct ExactRoots {
    mpq_class a, b, c;
    mpq_class discr; ///< D = b² − 4ac
    Surd sqrt_discr; ///< √D simplified
    RootsKind kind = RootsKind::double_root;
    mpq_class p; ///< the rational part, −b/(2a)
    mpq_class q; ///< the surd's coefficient, ≥ 0; 0 for a double root
};

/// exact_roots(1, -3, 1) gives p = 3/2, q = 1/2, m = 5. a = 0 is no quadratic: it throws
/// InputError (InputProblem::not_quadratic); the front ends check a before they ask.
ExactRoots exact_roots(const mpq_class& a, const mpq_class& b, const mpq_class& c);

/// x₁ + x₂ and x₁·x₂ worked out from p, q and m, to be set beside −b/a and c/a.
mpq_class roots_sum(const ExactRoots& r);
mpq_class roots_product(const ExactRoots& r);

} // namespace nelmora
