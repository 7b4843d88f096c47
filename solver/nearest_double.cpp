// SPDX-License-Identifier: GPL-3.0-or-later
#include "nearest_double.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace nelmora {

double nearest_double(const mpz_class& num, const mpz_class& den) {
    // Bit lengths bound the value: 2^(bits − 1) < num/den < 2^(bits + 1).
    const auto nbits = static_cast<std::int64_t>(mpz_sizeinbase(num.get_mpz_t(), 2));
    const auto dbits = static_cast<std::int64_t>(mpz_sizeinbase(den.get_mpz_t(), 2));
    const std::int64_t bits = nbits - dbits;
    if (bits - 1 >= 1024)
        return std::numeric_limits<double>::infinity();
    if (bits + 1 <= -1075) // below half the least subnormal, 2^-1075
        return 0.0;
    // Scale so that the integer quotient carries 66 or more bits, then round it by hand to the
    // 53 bits (fewer for subnormals) a double keeps; the remainder only matters as a sticky bit.
    const std::int64_t shift = 66 - bits;
    mpz_class scaled_num = num;
    mpz_class scaled_den = den;
    if (shift > 0)
        mpz_mul_2exp(scaled_num.get_mpz_t(), scaled_num.get_mpz_t(),
                     static_cast<mp_bitcnt_t>(shift));
    else if (shift < 0)
        mpz_mul_2exp(scaled_den.get_mpz_t(), scaled_den.get_mpz_t(),
                     static_cast<mp_bitcnt_t>(-shift));
    mpz_class q;
    mpz_class r;
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled_num.get_mpz_t(), scaled_den.get_mpz_t());
    bool sticky = sgn(r) != 0;
    const auto qbits = static_cast<std::int64_t>(mpz_sizeinbase(q.get_mpz_t(), 2));
    const std::int64_t binary_exponent = qbits - 1 - shift; // the value is in [2^be, 2^(be+1))
    std::int64_t keep = 53;
    if (binary_exponent < -1022)
        keep -= -1022 - binary_exponent;
    const std::int64_t drop = qbits - std::max<std::int64_t>(keep, 0);
    mpz_class m;
    mpz_tdiv_q_2exp(m.get_mpz_t(), q.get_mpz_t(), static_cast<mp_bitcnt_t>(drop));
    const bool half_bit = drop >= 1 && drop - 1 < qbits &&
                          mpz_tstbit(q.get_mpz_t(), static_cast<mp_bitcnt_t>(drop - 1));
    if (drop >= 2 && static_cast<std::int64_t>(mpz_scan1(q.get_mpz_t(), 0)) < drop - 1)
        sticky = true;
    // Ties go to the even neighbour; the remainder of the division breaks what looks like a tie.
    if (half_bit && (sticky || mpz_odd_p(m.get_mpz_t())))
        m += 1;
    // m has at most 54 bits, so it converts exactly; ldexp overflows to infinity past the range.
    return std::ldexp(mpz_get_d(m.get_mpz_t()), static_cast<int>(drop - shift));
}

} // namespace nelmora
