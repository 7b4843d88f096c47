// SPDX-License-Identifier: GPL-3.0-or-later
// The one correctly rounded conversion of a ratio of integers to a binary double, which both
// number kinds go through beyond their fast paths.
#pragma once

#include <gmpxx.h>

namespace nelmora {

/// The double nearest to num / den for num, den > 0, ties to even, subnormals included; below
/// half the least subnormal 0, beyond the largest double +infinity.
double nearest_double(const mpz_class& num, const mpz_class& den);

} // namespace nelmora
