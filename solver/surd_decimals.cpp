// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots' decimals. A rational's come from one integer division at the right scale; a
// surd's from integer square roots of scaled integers, settled by exact comparisons, so that
// every digit is the correctly rounded one.
#include "surd_decimals.h"

#include "dec.h"
#include "digit_count.h"
#include "errors.h"
#include "exact_roots_detail.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace nelmora {

using detail::Common;
using detail::figures_of;
using detail::over_common;
using detail::signed_q;

namespace {

// The sign of A + B√m for m ≥ 1, exactly.
int surd_sign(const mpz_class& A, const mpz_class& B, const mpz_class& m) {
    const int sa = sgn(A);
    const int sb = sgn(B);
    if (sb == 0)
        return sa;
    if (sa == 0 || sa == sb)
        return sb;
    // Opposite signs: the larger square wins.
    const int c = cmp(mpz_class(A * A), mpz_class(B * B * m));
    const int larger = (c > 0) - (c < 0);
    return sa > 0 ? larger : -larger;
}

std::int64_t checked_digits(std::int64_t digits) {
    // A bound on what a caller may ask, so that no request exhausts memory.
    constexpr std::int64_t max_digits = 1'000'000;
    if (digits < 1 || digits > max_digits)
        throw std::out_of_range("digits out of range: " + std::to_string(digits));
    return digits;
}

DecimalText written(bool negative, mpz_class coefficient, std::int64_t exponent, bool exact) {
    if (exact && sgn(coefficient) != 0) {
        // An exact value drops the zeros a decimal needs no more of, but keeps an integer whole.
        while (exponent < 0 && mpz_divisible_ui_p(coefficient.get_mpz_t(), 10)) {
            coefficient /= 10;
            ++exponent;
        }
    }
    if (negative)
        coefficient = -coefficient;
    return {Dec::from_integer(coefficient).scaled_by_ten(exponent).to_string(), exact};
}

// num/den (den > 0) to `digits` significant digits, half even. The scale k is the one that puts
// |v|·10^k in [10^(digits−1), 10^digits) before rounding; only then is the quotient rounded, and a
// carry into a new digit moves the scale by one. Rounding first and scaling after would take a
// value just below a power of ten, rounded up to it, for one at the next scale.
DecimalText rational_decimal(const mpq_class& v, std::int64_t digits) {
    if (sgn(v) == 0)
        return {"0", true};
    const mpz_class num = abs(v.get_num());
    const mpz_class& den = v.get_den();
    const mpz_class low = power_of_ten(digits - 1);
    const mpz_class high = power_of_ten(digits);
    // From exact digit counts |v|·10^k lies in (10^(digits−1), 10^(digits+1)): the truncated
    // quotient settles which of the two scales it is.
    std::int64_t k = digits - (digit_count(num) - digit_count(den));
    mpz_class c, rem, d;
    for (;;) {
        mpz_class n = num;
        d = den;
        if (k >= 0)
            n *= power_of_ten(k);
        else
            d *= power_of_ten(-k);
        mpz_tdiv_qr(c.get_mpz_t(), rem.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
        if (c >= high)
            --k;
        else if (c < low)
            ++k;
        else
            break;
    }
    const int half = cmp(mpz_class(2 * rem), d);
    if (half > 0 || (half == 0 && mpz_odd_p(c.get_mpz_t()))) {
        ++c;
        if (c == high) {
            c = low;
            --k;
        }
    }
    return written(sgn(v) < 0, std::move(c), -k, sgn(rem) == 0);
}

// |x| = (P + Q√m)/L > 0 with m not a square.
struct PositiveSurd {
    mpz_class P, Q;
    const mpz_class& m;
    const mpz_class& L;
};

// sign(|x|·10^k − h/2), exactly; never 0, as |x| is irrational.
int versus_half(const PositiveSurd& x, std::int64_t k, const mpz_class& h) {
    mpz_class a = 2 * x.P;
    mpz_class b = 2 * x.Q;
    mpz_class hl = h * x.L;
    if (k >= 0) {
        const mpz_class s = power_of_ten(k);
        a *= s;
        b *= s;
    } else {
        hl *= power_of_ten(-k);
    }
    return surd_sign(mpz_class(a - hl), b, x.m);
}

// An integer within a few units of |x|·10^K, with at least digits + 2 digits, and its K.
mpz_class approximate(const PositiveSurd& x, std::int64_t digits, std::int64_t& K) {
    const mpz_class q2m = x.Q * x.Q * x.m;
    const bool cancels = sgn(x.P) < 0 || sgn(x.Q) < 0;
    // F = |P| + |Q|√m, the sum without cancellation; when P and Q differ in sign,
    // |x| = |P² − Q²m| / (L·F), which loses no digits either.
    const mpz_class absP = abs(x.P);
    // Rough counts do for the estimates, which the loop below corrects.
    const std::int64_t f_digits =
        std::max(digit_count_bound(absP), (digit_count_bound(q2m) + 1) / 2);
    mpz_class e_num;
    if (cancels)
        e_num = abs(mpz_class(x.P * x.P - q2m));

    // floor(F·10^j) for j ≥ 0, within one unit.
    const auto scaled_f = [&](std::int64_t j) {
        mpz_class s;
        const mpz_class t = q2m * power_of_ten(2 * j);
        mpz_sqrt(s.get_mpz_t(), t.get_mpz_t());
        return mpz_class(absP * power_of_ten(j) + s);
    };

    constexpr std::int64_t guard = 6;
    const std::int64_t estimate = cancels
                                      ? digit_count_bound(e_num) - digit_count_bound(x.L) - f_digits
                                      : f_digits - digit_count_bound(x.L);
    K = digits + guard - estimate;
    for (;;) {
        mpz_class y;
        if (!cancels) {
            // |x|·10^K = F·10^K / L
            if (K >= 0)
                y = scaled_f(K) / x.L;
            else
                y = scaled_f(0) / mpz_class(x.L * power_of_ten(-K));
        } else {
            // |x|·10^K = e·10^(K+j) / (L·F·10^j), with F·10^j long enough to carry the digits.
            const std::int64_t j = std::max<std::int64_t>(0, digits + 2 * guard - f_digits);
            mpz_class den = x.L * scaled_f(j);
            mpz_class num = e_num;
            if (K + j >= 0)
                num *= power_of_ten(K + j);
            else
                den *= power_of_ten(-(K + j));
            y = num / den;
        }
        const std::int64_t have = digit_count(y);
        if (have >= digits + 2)
            return y;
        K += digits + guard - have;
    }
}

// The integer nearest |x|·10^k, from a guess near it.
mpz_class nearest(const PositiveSurd& x, std::int64_t k, mpz_class c) {
    for (;;) {
        if (versus_half(x, k, mpz_class(2 * c - 1)) < 0)
            --c;
        else if (versus_half(x, k, mpz_class(2 * c + 1)) > 0)
            ++c;
        else
            return c;
    }
}

// (P + Q√m)/L with m not a square, P and Q not both zero: irrational, so never at a rounding
// boundary; the digits are approximated, then settled by exact comparisons.
DecimalText irrational_decimal(const mpz_class& P, const mpz_class& Q, const mpz_class& m,
                               const mpz_class& L, std::int64_t digits) {
    const int sign = surd_sign(P, Q, m);
    const PositiveSurd x{sign < 0 ? mpz_class(-P) : P, sign < 0 ? mpz_class(-Q) : Q, m, L};
    std::int64_t K = 0;
    const mpz_class y = approximate(x, digits, K);
    const std::int64_t shift = digit_count(y) - digits;
    const mpz_class unit = power_of_ten(shift);
    std::int64_t k = K - shift;
    mpz_class c = nearest(x, k, mpz_class((y + unit / 2) / unit));
    const mpz_class low = power_of_ten(digits - 1);
    const mpz_class high = power_of_ten(digits);
    // The scale is right when |x|·10^k lies in [low, high): c = low may have been rounded up
    // from below low, where the value has a digit more to show at the next scale; c = high is
    // the carry of a value rounded up from below it, written as low one scale down.
    for (;;) {
        if (c > high) {
            --k;
            c = nearest(x, k, mpz_class((c + 5) / 10));
        } else if (c < low || (c == low && versus_half(x, k, mpz_class(2 * low)) < 0)) {
            ++k;
            c = nearest(x, k, mpz_class(c * 10));
        } else {
            break;
        }
    }
    if (c == high) {
        c = low;
        --k;
    }
    return written(sign < 0, std::move(c), -k, false);
}

// The sign of a + b√m, exactly.
int sign_of(const mpq_class& a, const mpq_class& b, const mpz_class& m) {
    const Common c = over_common(a, b);
    return surd_sign(c.P, c.Q, m);
}

mpq_class exact_power_of_ten(std::int64_t k) {
    return k >= 0 ? mpq_class(power_of_ten(k)) : mpq_class(mpz_class(1), power_of_ten(-k));
}

// The exponent e of the leading digit of |a + b√m| ≠ 0: 10^e ≤ |a + b√m| < 10^(e+1).
std::int64_t leading_exponent(const mpq_class& a, const mpq_class& b, const mpz_class& m) {
    const int sign = sign_of(a, b, m);
    const mpq_class A = sign * a;
    const mpq_class B = sign * b;
    // A rounded decimal may carry into the next power of ten; exact comparisons settle it.
    std::int64_t e = figures_of(surd_decimal(A, B, m, 6).text).exponent;
    while (sign_of(A - exact_power_of_ten(e), B, m) < 0)
        --e;
    while (sign_of(A - exact_power_of_ten(e + 1), B, m) >= 0)
        ++e;
    return e;
}

// How many leading digits of x = p + s√m a value has right: the largest n ≤ most with
// |value − x| ≤ ½·10^(e − n + 1), e the exponent of x's leading digit.
std::int64_t digits_right_of(const mpq_class& p, const mpq_class& s, const mpz_class& m,
                             const mpq_class& value, std::int64_t most) {
    if (sign_of(p, s, m) == 0)
        return sgn(value) == 0 ? most : 0;
    const std::int64_t e = leading_exponent(p, s, m);
    // value − x = A + B√m.
    const mpq_class A = value - p;
    const mpq_class B = -s;
    if (sign_of(A, B, m) == 0)
        return most;
    const auto within = [&](std::int64_t n) {
        const mpq_class half_unit = exact_power_of_ten(e - n + 1) / 2;
        return sign_of(mpq_class(A - half_unit), B, m) <= 0 &&
               sign_of(mpq_class(A + half_unit), B, m) >= 0;
    };
    std::int64_t n = std::clamp<std::int64_t>(e - leading_exponent(A, B, m), 0, most);
    while (n < most && within(n + 1))
        ++n;
    while (n > 0 && !within(n))
        --n;
    return n;
}

} // namespace

namespace detail {

Figures figures_of(const std::string& dec) {
    const std::size_t e_at = dec.find('E');
    const std::string mantissa = dec.substr(0, e_at);
    std::int64_t exponent = e_at == std::string::npos ? 0 : std::stoll(dec.substr(e_at + 1));
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::string all = mantissa;
    if (point < all.size())
        all.erase(point, 1);
    const std::size_t first = all.find_first_not_of('0');
    exponent += static_cast<std::int64_t>(point) - 1 - static_cast<std::int64_t>(first);
    std::string significant = all.substr(first);
    significant.erase(significant.find_last_not_of('0') + 1);
    return {significant, exponent};
}

} // namespace detail

DecimalText surd_decimal(const mpq_class& p, const mpq_class& q, const mpz_class& m,
                         std::int64_t digits) {
    checked_digits(digits);
    if (sgn(m) <= 0)
        throw std::domain_error("radicand not positive: " + detail::quote_for_message(m.get_str()));
    if (sgn(q) == 0)
        return rational_decimal(p, digits);
    if (mpz_perfect_square_p(m.get_mpz_t())) {
        mpz_class root;
        mpz_sqrt(root.get_mpz_t(), m.get_mpz_t());
        return rational_decimal(mpq_class(p + q * root), digits);
    }
    const Common c = over_common(p, q);
    return irrational_decimal(c.P, c.Q, m, c.L, digits);
}

DecimalText root_decimal(const ExactRoots& r, Root which, Part part, std::int64_t digits) {
    const mpq_class sq = signed_q(r, which);
    if (r.kind != RootsKind::complex_pair) {
        if (part == Part::imaginary)
            return rational_decimal(0, checked_digits(digits));
        return surd_decimal(r.p, sq, r.sqrt_discr.radicand, digits);
    }
    if (part == Part::real)
        return rational_decimal(r.p, checked_digits(digits));
    return surd_decimal(0, sq, r.sqrt_discr.radicand, digits);
}

DecimalText sqrt_discr_decimal(const ExactRoots& r, std::int64_t digits) {
    return surd_decimal(0, r.sqrt_discr.coefficient, r.sqrt_discr.radicand, digits);
}

std::int64_t digits_right(const ExactRoots& r, const mpq_class& value, std::int64_t most) {
    if (r.kind == RootsKind::complex_pair)
        return 0;
    std::int64_t best = 0;
    for (Root which : {Root::first, Root::second})
        best = std::max(
            best, digits_right_of(r.p, signed_q(r, which), r.sqrt_discr.radicand, value, most));
    return best;
}

std::int64_t digits_right(const ExactRoots& r, Root which, const mpq_class& value,
                          std::int64_t most) {
    if (r.kind == RootsKind::complex_pair)
        return 0;
    return digits_right_of(r.p, signed_q(r, which), r.sqrt_discr.radicand, value, most);
}

std::int64_t sqrt_digits_right(const ExactRoots& r, const mpq_class& value, std::int64_t most) {
    if (sgn(r.discr) < 0)
        return 0;
    return digits_right_of(0, r.sqrt_discr.coefficient, r.sqrt_discr.radicand, value, most);
}

} // namespace nelmora
