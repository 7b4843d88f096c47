// SPDX-License-Identifier: GPL-3.0-or-later
// The digit counts of long integers, and powers of ten of any size.
#include "digit_count.h"

#include <cmath>

namespace nelmora {

mpz_class power_of_ten(std::uint64_t k) {
    mpz_class r;
    if (k < small_powers.size())
        r = static_cast<unsigned long>(small_powers[k]);
    else
        mpz_ui_pow_ui(r.get_mpz_t(), 10, k);
    return r;
}

std::int64_t detail::digit_count_of_long(const mp_limb_t* limbs, mp_size_t n) {
    mpz_t view;
    const mpz_srcptr c = mpz_roinit_n(view, limbs, n);
    // GMP's estimate is exact or one too large; a logarithm settles it unless the value sits
    // right at a power of ten, where only an exact comparison will do.
    const auto digits = static_cast<std::int64_t>(mpz_sizeinbase(c, 10));
    long exp2 = 0;
    const double mant = mpz_get_d_2exp(&exp2, c);
    const double lg = std::log10(mant) + static_cast<double>(exp2) * 0.30102999566398119521;
    const double boundary = static_cast<double>(digits - 1);
    const double tolerance = 1e-12 * (boundary + 1.0) + 1e-9;
    if (lg > boundary + tolerance)
        return digits;
    if (lg < boundary - tolerance)
        return digits - 1;
    return mpz_cmp(c, power_of_ten(static_cast<std::uint64_t>(digits - 1)).get_mpz_t()) >= 0
               ? digits
               : digits - 1;
}

} // namespace nelmora
