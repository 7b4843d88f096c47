// SPDX-License-Identifier: GPL-3.0-or-later
// The digits a cancelling textbook root keeps. With s the √D taken and d the discriminant, the
// numerator n = −b ± s is off by s − √d = (s² − d)/(s + √d), so its root carries the relative
// error |s² − d| ÷ (2s·|n|), the cancellation |b| ÷ |n| included; s² − d is worked out exactly
// (and in decimals rounded once), so the error is known to many digits, not merely bounded.
// Everything is compared as logarithms, which no exponent of either kind can overflow.
#include "kept_digits.h"

#include "digit_count.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gmpxx.h>
#include <limits>
#include <optional>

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

// The same with the error and the root as doubles, which ordinary lines give: the mantissa is
// looked at only where the error alone does not settle it.
template <class Root> bool within_promise_of(double error, const Root& root) {
    static_assert(promised_digits == 15, "the limit below is 5·10^−promised_digits");
    constexpr double limit = 5e-15 / 1.01;
    if (error * 10 <= limit)
        return true;
    if (error > limit)
        return false;
    return within_promise(std::log10(error), log10_magnitude(root));
}

// 10^k for |k| ≤ 300, to within a few units of a double's last place.
constexpr int table_reach = 300;
const std::array<double, 2 * table_reach + 1> powers_of_ten = [] {
    std::array<double, 2 * table_reach + 1> t{};
    t[table_reach] = 1;
    for (int k = 1; k <= table_reach; ++k) {
        t[table_reach + k] = t[table_reach + k - 1] * 10;
        t[table_reach - k] = t[table_reach - k + 1] / 10;
    }
    return t;
}();

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// A decimal's coefficient where it fits two words, as nearly every one of a line does, read from
// GMP's limbs without a copy.
std::optional<u128> small_coefficient(const Dec& x) {
    const Dec::Coefficient c = x.coefficient();
    const mpz_srcptr z = c.get_mpz_t();
    if (mpz_size(z) > 2)
        return std::nullopt;
    return (static_cast<u128>(mpz_getlimbn(z, 1)) << 64) | mpz_getlimbn(z, 0);
}

double double_power_of_ten(std::int64_t k) {
    return powers_of_ten[static_cast<std::size_t>(k + table_reach)];
}

// |x| as a double to within a few units of its last place, where its exponent and digits keep
// it well inside the double's range; nothing otherwise.
std::optional<double> rough(const Dec& x) {
    const std::int64_t e = x.exponent();
    if (!x.is_finite() || e < -table_reach || e > table_reach)
        return std::nullopt;
    const std::optional<u128> small = small_coefficient(x);
    const double c = small ? static_cast<double>(*small) : mpz_get_d(x.coefficient().get_mpz_t());
    const double v = std::fabs(c) * double_power_of_ten(e);
    return std::isnormal(v) && v < 1e300 && v > 1e-300 ? std::optional<double>(v) : std::nullopt;
}

// |s² − d| for a √D of a double's digits and a D of at most two words: s = S·10^i and
// d = C·10^j, aligned at the smaller exponent, where S² and C nearly cancel, in 128 bits
// exactly where the aligned numbers fit; nothing otherwise.
std::optional<double> rough_residual(const Dec& s, const Dec& d) {
    const std::optional<u128> sc = small_coefficient(s), dc = small_coefficient(d);
    if (!sc || !dc || *sc >> 64 != 0)
        return std::nullopt;
    const std::int64_t i = 2 * s.exponent(), j = d.exponent();
    const std::int64_t low = std::min(i, j);
    if (low < -table_reach || low > table_reach || std::max(i, j) - low > 38)
        return std::nullopt;
    const u128 square_unsigned = *sc * *sc; // below 2^128: S < 2^64
    if (square_unsigned >> 127 != 0)
        return std::nullopt;
    i128 square = static_cast<i128>(square_unsigned);
    i128 other = static_cast<i128>(*dc);
    i128& moved = i > j ? square : other;
    // 10^38 < 2^127: every power of ten below 2^128 is a positive i128.
    const auto power =
        static_cast<i128>(wide_powers[static_cast<std::size_t>(std::max(i, j) - low)]);
    if (__builtin_mul_overflow(moved, power, &moved))
        return std::nullopt;
    i128 difference = 0;
    if (__builtin_sub_overflow(square, other, &difference))
        return std::nullopt;
    return std::fabs(static_cast<double>(difference)) * double_power_of_ten(low);
}

std::optional<double> rough(const Frc& x) {
    if (const auto parts = x.word_parts(); parts && parts->first != 0)
        return std::fabs(double(parts->first) / double(parts->second));
    const std::int64_t bits = x.numerator_bits() - x.denominator_bits();
    if (bits < -990 || bits > 990)
        return std::nullopt;
    const double v = std::fabs(x.to_double());
    return std::isnormal(v) && v < 1e300 && v > 1e-300 ? std::optional<double>(v) : std::nullopt;
}

// |s² − d| of two fractions whose parts fit a word, from (ps² · qd − pd · qs²) / (qs² · qd) in 128
// bits, exactly where those products fit: 0 exactly when s is √d. Nothing where they do not.
std::optional<double> rough_residual(const Frc& s, const Frc& d) {
    const auto sp = s.word_parts(), dp = d.word_parts();
    if (!sp || !dp)
        return std::nullopt;
    const i128 ps = sp->first, qs = sp->second, pd = dp->first, qd = dp->second;
    i128 ps2 = 0, qs2 = 0, left = 0, right = 0, difference = 0;
    if (__builtin_mul_overflow(ps, ps, &ps2) || __builtin_mul_overflow(qs, qs, &qs2) ||
        __builtin_mul_overflow(ps2, qd, &left) || __builtin_mul_overflow(pd, qs2, &right) ||
        __builtin_sub_overflow(left, right, &difference))
        return std::nullopt;
    return std::fabs(double(difference)) / (double(qs2) * double(qd));
}

// r ÷ (2·s·n), the relative error of the textbook root, where a double holds it on the way.
std::optional<double> quotient(double r, double s, double n) {
    const double error = r / s / (2 * n);
    return std::isnormal(error) ? std::optional<double>(error) : std::nullopt;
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
    // The 28-digit roundings: d itself, b² − 4ac rounded once, puts √d within 2.5·10⁻²⁸·s of
    // the square root of the exact discriminant; −b is rounded where b has more digits than the
    // precision; n, 2a and the quotient are rounded once each.
    // While |b| ÷ |n| stays below 10¹⁰ those roundings come to less than 10⁻¹⁷ of the root,
    // which the margin holds: only s − √d is counted on the quick way.
    if (const auto r = rough_residual(s, d)) {
        if (*r == 0)
            return true; // s is √d exactly: only the roundings are left, far within the promise
        const auto sv = rough(s), nv = rough(n);
        if (sv && nv && *nv >= 1e-10 * *sv)
            if (const auto error = quotient(*r, *sv, *nv))
                return within_promise_of(*error, x);
    }
    // Long or far out in the range: s² − d in the decimal kind, and the rest as logarithms.
    // b² − 4ac of (d, s, ¼) is s² − d, exactly and then rounded once.
    static const Dec quarter = Dec::from_text("0.25");
    const Dec residual = discriminant_of(d, s, quarter);
    if (residual.is_zero())
        return true;
    const double log_n = log10_magnitude(n);
    const double log_s = log10_magnitude(s);
    double error = log10_magnitude(residual) - log10_two - log_s - log_n;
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
    if (const auto r = rough_residual(s, d)) {
        if (*r == 0)
            return true; // an exact √D makes an exact root
        const auto sv = rough(s), nv = rough(n);
        if (sv && nv)
            if (const auto error = quotient(*r, *sv, *nv))
                return within_promise_of(*error, x);
    }
    const Frc residual = s.square() - d;
    if (residual.is_zero())
        return true;
    const double error =
        log10_magnitude(residual) - log10_two - log10_magnitude(s) - log10_magnitude(n);
    return within_promise(error, log10_magnitude(x));
}

} // namespace nelmora
