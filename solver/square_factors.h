// SPDX-License-Identifier: GPL-3.0-or-later
// Square roots of rationals in surds, √r = k√m with m square-free: the squares of the primes
// below a bound found in a radicand and taken out.
#pragma once

#include <gmpxx.h>

namespace nelmora {

/// Squares of all primes below this bound are divided out of a radicand.
inline constexpr unsigned long square_factor_bound = 1000000;

/// How far a radicand is known to be square-free.
enum class Radicand {
    square_free,     ///< certainly square-free
    no_small_square, ///< free of squares of primes below square_factor_bound; a larger one may
                     ///< remain
    unsimplified,    ///< too large to search for square factors; only known not to be a square
};

/// √r of a rational r as coefficient·√radicand, times i when r < 0:
/// √8 = 2√2, √(1/2) = (1/2)√2, √(−12) = 2i√3, √(9/4) = 3/2 (radicand 1), √0 = 0 (radicand 1).
struct Surd {
    mpq_class coefficient;  ///< ≥ 0
    mpz_class radicand = 1; ///< ≥ 1; 1 exactly when |r| is the square of a rational
    bool imaginary = false; ///< r < 0
    Radicand state = Radicand::square_free;
};

/// √r simplified: simplify_sqrt(8) is 2√2.
Surd simplify_sqrt(const mpq_class& r);

} // namespace nelmora
