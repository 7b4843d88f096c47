// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots' decimals, rounded half even to any number of digits from the exact values,
// and how many digits of a root or of √D a value has right.
#pragma once

#include "exact_roots_record.h"

#include <cstdint>
#include <gmpxx.h>
#include <string>

namespace nelmora {

/// A decimal and whether it equals the exact value.
struct DecimalText {
    std::string text; ///< as Dec writes numbers: "2.618033988749894848204586834", "1.5E-9", "3"
    bool exact = false;
};

/// p + q√m (m ≥ 1) to `digits` significant digits, rounded half even from the exact value. An
/// exact value is written without trailing zeros after the point ("2.5", "3"); an inexact one
/// with all its digits.
DecimalText surd_decimal(const mpq_class& p, const mpq_class& q, const mpz_class& m,
                         std::int64_t digits);

/// Which part of a root a decimal is for; a real root's imaginary part is 0.
enum class Part { real, imaginary };

/// One root, or one part of a complex root, to `digits` significant digits:
/// root_decimal(exact_roots(1, -3, 1), Root::first) is 2.618033988749894848204586834, inexact.
DecimalText root_decimal(const ExactRoots& r, Root which, Part part = Part::real,
                         std::int64_t digits = 28);

/// √D to `digits` significant digits; for D < 0 the decimal of √|D|.
DecimalText sqrt_discr_decimal(const ExactRoots& r, std::int64_t digits = 28);

/// How many significant digits of the nearer real root a value has right: the largest n ≤ most
/// with |value − x| ≤ ½·10^(e − n + 1), where 10^e ≤ |x| < 10^(e+1); most when value is the root,
/// 0 when not even its first digit is right or the roots are complex. 2.618033988749895 has 16
/// digits of (3 + √5)/2 right.
std::int64_t digits_right(const ExactRoots& r, const mpq_class& value, std::int64_t most);
/// The same for the one root `which`: a value close to the other root has none of it right.
std::int64_t digits_right(const ExactRoots& r, Root which, const mpq_class& value,
                          std::int64_t most);
/// The same for √D, for D ≥ 0: 1.4142135623730951 has 17 digits of √2 right.
std::int64_t sqrt_digits_right(const ExactRoots& r, const mpq_class& value, std::int64_t most);

} // namespace nelmora
