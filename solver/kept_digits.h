// SPDX-License-Identifier: GPL-3.0-or-later
// How many digits the textbook root (−b ± √D)/(2a) keeps where its numerator subtracts nearly
// equal numbers: worked out from how far √D, which comes through a double, is from the square
// root of D, so that the solver takes the other route exactly where too few digits survive.
#pragma once

#include "dec.h"
#include "frc.h"

namespace nelmora {

/// Every root the solver gives has at least this many significant digits right.
inline constexpr int promised_digits = 15;

/// log10 |x| of a finite x ≠ 0, to within about 10⁻⁹ whatever its exponent: never a double's
/// overflow or underflow.
double log10_magnitude(const Dec& x);
double log10_magnitude(const Frc& x);

/// Whether x = n ÷ (2a), whose numerator n = −b ± s adds two terms of opposite signs, keeps at
/// least promised_digits significant digits of the true root, where s is the √D the solver
/// took for the discriminant d. The error of s is read off s² − d, so an s that is the square
/// root exactly keeps the textbook root wherever its cancellation leaves the digits; in
/// decimals every 28-digit rounding on the way is counted as well.
bool textbook_keeps_digits(const Dec& n, const Dec& b, const Dec& s, const Dec& d, const Dec& x);
bool textbook_keeps_digits(const Frc& n, const Frc& b, const Frc& s, const Frc& d, const Frc& x);

} // namespace nelmora
