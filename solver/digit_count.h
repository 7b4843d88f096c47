// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal digit counts and the powers of ten they are measured against: one family for a machine
// word, two words, a run of GMP's limbs and GMP's integers, exact at every width.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <gmpxx.h>

namespace nelmora {

__extension__ typedef unsigned __int128 uint128;

/// 10^0 to 10^19: every power of ten a machine word holds.
inline constexpr std::array<std::uint64_t, 20> small_powers = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

/// 10^0 to 10^38: every power of ten below 2^128.
inline constexpr std::array<uint128, 39> wide_powers = [] {
    std::array<uint128, 39> p{};
    uint128 v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

/// 10^k as GMP's integer.
mpz_class power_of_ten(std::uint64_t k);

/// Decimal digits of v, 1 for 0: digit_count(std::uint64_t{99}) is 2, of 100 it is 3.
constexpr int digit_count(uint128 v);
constexpr int digit_count(std::uint64_t v);
/// Of the magnitude in the n limbs from `limbs` on, least first as GMP holds them; 1 for none.
std::int64_t digit_count(const mp_limb_t* limbs, mp_size_t n);
/// Of |v|, 1 for 0.
std::int64_t digit_count(mpz_srcptr v);
std::int64_t digit_count(const mpz_class& v);
/// digit_count(v) or one more, as GMP counts without dividing: enough to choose a scale by.
std::int64_t digit_count_bound(mpz_srcptr v);
std::int64_t digit_count_bound(const mpz_class& v);

/// 10^k for k up to limb_power_max in at most limb_power_width limbs, least first, made by the
/// compiler: the powers the decimal kind's fast path multiplies and divides by.
inline constexpr int limb_power_max = 154; // 10^154 < 2^512
inline constexpr mp_size_t limb_power_width = 8;
struct LimbPowers {
    std::array<std::array<mp_limb_t, limb_power_width>, limb_power_max + 1> limbs{};
    std::array<mp_size_t, limb_power_max + 1> size{};
    constexpr LimbPowers();
};

namespace detail {

// Beyond the limb powers, a logarithm settles the count, and an exact comparison where the value
// sits right at a power of ten.
std::int64_t digit_count_of_long(const mp_limb_t* limbs, mp_size_t n);

} // namespace detail

constexpr LimbPowers::LimbPowers() {
    std::array<mp_limb_t, limb_power_width> v{1};
    mp_size_t n = 1;
    for (std::size_t k = 0; k <= limb_power_max; ++k) {
        limbs[k] = v;
        size[k] = n;
        mp_limb_t carry = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            const uint128 t = static_cast<uint128>(v[i]) * 10 + carry;
            v[i] = static_cast<mp_limb_t>(t);
            carry = static_cast<mp_limb_t>(t >> 64);
        }
        if (carry != 0 && n < limb_power_width)
            v[static_cast<std::size_t>(n++)] = carry;
    }
}

inline constexpr LimbPowers limb_powers;

constexpr int digit_count(uint128 v) {
    // floor((bits − 1)·log10 2) + 1 digits, or one more where v reaches the next power of ten.
    const auto high = static_cast<std::uint64_t>(v >> 64);
    const int bits = high != 0 ? 128 - std::countl_zero(high)
                               : 64 - std::countl_zero(static_cast<std::uint64_t>(v) | 1);
    const int k = ((bits - 1) * 1233) >> 12;
    return k + 1 <= 38 && v >= wide_powers[static_cast<std::size_t>(k + 1)] ? k + 2 : k + 1;
}

constexpr int digit_count(std::uint64_t v) {
    return digit_count(static_cast<uint128>(v));
}

inline std::int64_t digit_count(const mp_limb_t* limbs, mp_size_t n) {
    static_assert(GMP_NUMB_BITS == 64, "two limbs are taken as 128 bits");
    if (n <= 2)
        return digit_count(n == 0   ? uint128{0}
                           : n == 1 ? uint128{limbs[0]}
                                    : (static_cast<uint128>(limbs[1]) << 64) | limbs[0]);
    if (n > limb_power_width)
        return detail::digit_count_of_long(limbs, n);
    const std::int64_t bits =
        n * GMP_NUMB_BITS - std::countl_zero(limbs[static_cast<std::size_t>(n - 1)]);
    const auto k = static_cast<int>(((bits - 1) * 1233) >> 12); // floor((bits − 1)·log10 2)
    if (k + 1 > limb_power_max)
        return k + 1;
    const auto& power = limb_powers.limbs[static_cast<std::size_t>(k + 1)];
    const mp_size_t size = limb_powers.size[static_cast<std::size_t>(k + 1)];
    const bool reaches = n != size ? n > size : mpn_cmp(limbs, power.data(), n) >= 0;
    return reaches ? k + 2 : k + 1;
}

inline std::int64_t digit_count(mpz_srcptr v) {
    return digit_count(mpz_limbs_read(v), static_cast<mp_size_t>(mpz_size(v)));
}

inline std::int64_t digit_count(const mpz_class& v) {
    return digit_count(v.get_mpz_t());
}

inline std::int64_t digit_count_bound(mpz_srcptr v) {
    return static_cast<std::int64_t>(mpz_sizeinbase(v, 10));
}

inline std::int64_t digit_count_bound(const mpz_class& v) {
    return digit_count_bound(v.get_mpz_t());
}

} // namespace nelmora
