// SPDX-License-Identifier: GPL-3.0-or-later
// The digits a cancelling textbook root keeps. With s the √D taken and d the discriminant, the
// numerator n = −b ± s is off by s − √d = (s² − d)/(s + √d), so its root carries the relative
// error |s² − d| ÷ (2s·|n|), the cancellation |b| ÷ |n| included; s² − d is worked out exactly
// (and in decimals rounded once), so the error is known to many digits, not merely bounded.
// Everything is compared as logarithms, which no exponent of either kind can overflow.
#include "kept_digits.h"

#include <algorithm>
#include <cmath>
#include <gmpxx.h>
#include <limits>

namespace nelmora {

namespace {

constexpr double log10_two = 0.301029995663981195;
constexpr double nothing = -std::numeric_limits<double>::infinity();

double log10_of(mpz_srcptr v) {
    long exponent = 0;
    const double mantissa = std::fabs(mpz_get_d_2exp(&exponent, v));
    return std::log10(mantissa) + static_cast<double>(exponent) * log10_two;
}

// log10(10^p + 10^q).
double log10_sum(double p, double q) {
    if (p < q)
        std::swap(p, q);
    if (q == nothing)
        return p;
    return p + std::log10(1 + std::pow(10.0, q - p));
}

// Whether a root of relative error 10^log_error has promised_digits digits right: its error is
// within half a unit of that digit, |x|·error ≤ ½·10^(e − promised_digits + 1) for 10^e ≤ |x|,
// that is error·m ≤ 5·10^−promised_digits for the mantissa m = |x| ÷ 10^e. The estimate is
// allowed a margin of 1 %: s² − d ÷ 2s stands for s − √d, and the logarithms are a double's.
bool within_promise(double log_error, double log_x) {
    double log_m = log_x - std::floor(log_x);
    // Just above a power of ten the true root may lie just below it, with a mantissa near 10.
    if (log_m < 1e-8)
        log_m = 1;
    const double margin = std::log10(1.01);
    return log_error + log_m + margin <= std::log10(5.0) - promised_digits;
}

} // namespace

double log10_magnitude(const Dec& x) {
    return log10_of(x.coefficient().get_mpz_t()) + static_cast<double>(x.exponent());
}

double log10_magnitude(const Frc& x) {
    const mpq_class v = x.value();
    return log10_of(v.get_num_mpz_t()) - log10_of(v.get_den_mpz_t());
}

bool textbook_keeps_digits(const Dec& n, const Dec& b, const Dec& s, const Dec& d, const Dec& x) {
    if (n.is_zero() || x.is_zero() || !n.is_finite() || !x.is_finite() || !s.is_finite())
        return false;
    // b² − 4ac of (d, s, ¼) is s² − d, exactly and then rounded once.
    static const Dec quarter = Dec::from_text("0.25");
    const Dec residual = discriminant_of(d, s, quarter);
    const double log_n = log10_magnitude(n);
    const double log_s = log10_magnitude(s);
    double error =
        residual.is_zero() ? nothing : log10_magnitude(residual) - log10_two - log_s - log_n;
    // The 28-digit roundings: d itself, b² − 4ac rounded once, puts √d within 2.5·10⁻²⁸·s of
    // the square root of the exact discriminant; −b is rounded where b has more digits than the
    // precision; n, 2a and the quotient are rounded once each.
    error = log10_sum(error, std::log10(2.5e-28) + log_s - log_n);
    error = log10_sum(error, std::log10(5e-28) + log10_magnitude(b) - log_n);
    error = log10_sum(error, std::log10(1.5e-27));
    return within_promise(error, log10_magnitude(x));
}

bool textbook_keeps_digits(const Frc& n, [[maybe_unused]] const Frc& b, const Frc& s, const Frc& d,
                           const Frc& x) {
    // Nothing is rounded in fractions: only s − √d counts.
    if (n.is_zero() || x.is_zero())
        return false;
    const Frc residual = s.square() - d;
    if (residual.is_zero())
        return true; // an exact √D makes an exact root
    const double error =
        log10_magnitude(residual) - log10_two - log10_magnitude(s) - log10_magnitude(n);
    return within_promise(error, log10_magnitude(x));
}

} // namespace nelmora
