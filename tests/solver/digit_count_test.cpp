// SPDX-License-Identifier: GPL-3.0-or-later
// The digit counts at every power of ten and of two they can meet, each against the length of
// the number's decimal text, and the powers of ten against GMP's own.
#include "digit_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <gmpxx.h>
#include <string>
#include <vector>

namespace {

using nelmora::digit_count;
using nelmora::uint128;

// The numbers either side of 10^k and of 2^k, for every k up to `top`, and 0.
std::vector<mpz_class> edges(unsigned long top) {
    std::vector<mpz_class> values = {0};
    for (unsigned long k = 0; k <= top; ++k) {
        mpz_class ten, two;
        mpz_ui_pow_ui(ten.get_mpz_t(), 10, k);
        mpz_ui_pow_ui(two.get_mpz_t(), 2, k);
        values.insert(values.end(), {ten - 1, ten, ten + 1, two - 1, two});
    }
    return values;
}

std::int64_t text_length(const mpz_class& v) {
    return static_cast<std::int64_t>(mpz_class(abs(v)).get_str().size());
}

TEST(DigitCount, WordAtEveryPowerOfTen) {
    for (const mpz_class& v : edges(19)) {
        if (!mpz_fits_ulong_p(v.get_mpz_t()))
            continue;
        EXPECT_EQ(digit_count(std::uint64_t{mpz_get_ui(v.get_mpz_t())}), text_length(v))
            << v.get_str();
    }
    EXPECT_EQ(digit_count(UINT64_MAX), 20);
}

TEST(DigitCount, TwoWordsAtEveryPowerOfTen) {
    for (const mpz_class& v : edges(128)) {
        if (mpz_sizeinbase(v.get_mpz_t(), 2) > 128)
            continue;
        const mpz_class high = v >> 64;
        const mpz_class low = v - (high << 64);
        const uint128 wide = (static_cast<uint128>(mpz_get_ui(high.get_mpz_t())) << 64) |
                             mpz_get_ui(low.get_mpz_t());
        EXPECT_EQ(digit_count(wide), text_length(v)) << v.get_str();
    }
    EXPECT_EQ(digit_count(~uint128{0}), 39);
}

// Through the limbs of every width: two, the limb powers' eight, and longer ones, which a
// logarithm counts; and GMP's bound, the count or one more.
TEST(DigitCount, LimbsAndIntegersAtEveryPowerOfTen) {
    for (const mpz_class& v : edges(2000)) {
        EXPECT_EQ(digit_count(v), text_length(v)) << v.get_str();
        EXPECT_EQ(digit_count(mpz_class(-v)), text_length(v)) << "-" << v.get_str();
        const std::int64_t bound = nelmora::digit_count_bound(v.get_mpz_t());
        EXPECT_TRUE(bound == text_length(v) || bound == text_length(v) + 1) << v.get_str();
        EXPECT_EQ(digit_count(mpz_limbs_read(v.get_mpz_t()),
                              static_cast<mp_size_t>(mpz_size(v.get_mpz_t()))),
                  text_length(v))
            << v.get_str();
    }
}

TEST(DigitCount, FarPowersOfTen) {
    for (const unsigned long k : {9999ul, 100000ul, 1000000ul}) {
        mpz_class ten;
        mpz_ui_pow_ui(ten.get_mpz_t(), 10, k);
        const auto digits = static_cast<std::int64_t>(k) + 1;
        EXPECT_EQ(digit_count(ten), digits) << k;
        EXPECT_EQ(digit_count(mpz_class(ten - 1)), digits - 1) << k;
        EXPECT_EQ(digit_count(mpz_class(3 * ten - 1)), digits) << k;
    }
}

TEST(PowersOfTen, AreGmpsOwn) {
    for (unsigned long k = 0; k <= 200; ++k) {
        mpz_class want;
        mpz_ui_pow_ui(want.get_mpz_t(), 10, k);
        EXPECT_EQ(nelmora::power_of_ten(k), want) << k;
        if (k < nelmora::small_powers.size()) {
            EXPECT_EQ(mpz_class(static_cast<unsigned long>(nelmora::small_powers[k])), want) << k;
        }
        if (k < nelmora::wide_powers.size()) {
            const uint128 p = nelmora::wide_powers[k];
            const mpz_class got = (mpz_class(static_cast<unsigned long>(p >> 64)) << 64) +
                                  mpz_class(static_cast<unsigned long>(p));
            EXPECT_EQ(got, want) << k;
        }
        if (k <= static_cast<unsigned long>(nelmora::limb_power_max)) {
            mpz_t view;
            const auto& power = nelmora::limb_powers;
            EXPECT_EQ(mpz_class(mpz_roinit_n(view, power.limbs[k].data(), power.size[k])), want)
                << k;
        }
    }
}

} // namespace
