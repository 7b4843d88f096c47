// SPDX-License-Identifier: GPL-3.0-or-later
// What the three parts of Dec share: building values from the inside, the conditions one
// operation raised, division by powers of ten, and the rounding decision itself.
#pragma once

#include "dec.h"
#include "digit_count.h"
#include "errors.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace nelmora {

inline void Dec::release() {
    if (is_big())
        mpz_clear(&big_);
    size_ = 0;
}

inline void Dec::take_storage(Dec& other) {
    if (other.is_big())
        big_ = other.big_;
    else
        small_ = other.small_;
    other.size_ = 0;
    other.small_ = {};
}

// Every result of an operation passes here, nearly always with two limbs or fewer: that case
// stays inline.
inline void Dec::set_coefficient(const mp_limb_t* limbs, mp_size_t n) {
    if (n > 2) {
        set_big_coefficient(limbs, n);
        return;
    }
    release();
    small_.limbs[0] = n > 0 ? limbs[0] : 0;
    small_.limbs[1] = n > 1 ? limbs[1] : 0;
    size_ = static_cast<std::int8_t>(n);
}

struct DecAccess {
    static Dec finite(bool negative, mpz_class coefficient, std::int64_t exponent) {
        Dec d;
        d.negative_ = negative;
        d.set_coefficient(std::move(coefficient));
        d.exponent_ = exponent;
        return d;
    }
    static Dec special(Dec::Kind kind, bool negative, mpz_class payload = {}) {
        Dec d;
        d.kind_ = kind;
        d.negative_ = negative;
        d.set_coefficient(std::move(payload));
        return d;
    }
    // Writes a finite value straight into d's coefficient: n limbs, n == 0 for zero.
    static void assign(Dec& d, bool negative, const mp_limb_t* limbs, mp_size_t n,
                       std::int64_t exponent) {
        d.set_coefficient(limbs, n);
        d.kind_ = Dec::Kind::finite;
        d.negative_ = negative;
        d.exponent_ = exponent;
    }
    // Writes an infinity, or a NaN with a payload of n limbs, into d.
    static void assign_special(Dec& d, Dec::Kind kind, bool negative, const mp_limb_t* limbs,
                               mp_size_t n) {
        d.set_coefficient(limbs, n);
        d.kind_ = kind;
        d.negative_ = negative;
        d.exponent_ = 0;
    }
    static Dec infinity(bool negative) {
        Dec d;
        assign_special(d, Dec::Kind::infinite, negative, nullptr, 0);
        return d;
    }
    static Dec nan() {
        Dec d;
        assign_special(d, Dec::Kind::quiet_nan, false, nullptr, 0);
        return d;
    }
    // The coefficient's limbs when it is held inline (at most two of them), else nullptr.
    static const mp_limb_t* small_limbs(const Dec& d, mp_size_t& n) {
        if (d.is_big())
            return nullptr;
        n = d.size_;
        return d.small_.limbs;
    }
};

namespace dec_detail {

using Kind = Dec::Kind;
using enum DecCondition;
using u128 = uint128;

// The conditions one operation raised, and for an invalid operation what it was.
struct Raised {
    DecCondition bits{};
    ArithmeticError::Operation invalid_what = ArithmeticError::Operation::none;
    void invalid(DecCondition bit, ArithmeticError::Operation what) {
        bits |= bit;
        invalid_what = what;
    }
};

// Turns the conditions of one operation into sticky flags and, when trapped, into the failure.
void settle(DecContext& ctx, const Raised& raised);

// Whether v × 10^e is a finite number of the context as it stands: fewer digits than the
// precision, at an exponent well inside the range, so that no rounding, clamping or subnormal
// can touch it. Nearly every result of a 28-digit line is one.
inline bool fits_as_it_stands(u128 v, std::int64_t e, const DecContext& ctx) {
    return e >= ctx.emin && e <= ctx.emax - (ctx.precision - 1) && !ctx.clamp &&
           v < wide_powers[static_cast<std::size_t>(ctx.precision)];
}

// A run of decimal digits as wide as one limb holds.
inline constexpr int limb_digits = 19;

// Division by a power of ten up to 10^19 through a precomputed reciprocal (Möller and Granlund,
// "Improved division by invariant integers"): a couple of multiplies a limb instead of a
// hardware or library division, which dominated the cost of rounding a product.
struct Reciprocal {
    std::uint64_t divisor; // the power of ten shifted until its top bit is set
    int shift;
    std::uint64_t inverse; // floor((2^128 − 1) / divisor) − 2^64
};

inline constexpr std::array<Reciprocal, limb_digits + 1> reciprocals = [] {
    std::array<Reciprocal, limb_digits + 1> t{};
    for (std::size_t k = 0; k < t.size(); ++k) {
        const int shift = __builtin_clzll(small_powers[k]);
        const std::uint64_t divisor = small_powers[k] << shift;
        t[k] = {divisor, shift,
                static_cast<std::uint64_t>(~static_cast<u128>(0) / divisor -
                                           (static_cast<u128>(1) << 64))};
    }
    return t;
}();

// (u1·2^64 + u0) ÷ r.divisor for u1 < r.divisor: the quotient, and the remainder in rem.
inline std::uint64_t divide_2by1(std::uint64_t u1, std::uint64_t u0, const Reciprocal& r,
                                 std::uint64_t& rem) {
    const u128 q = static_cast<u128>(r.inverse) * u1 + ((static_cast<u128>(u1) << 64) | u0);
    auto q1 = static_cast<std::uint64_t>(q >> 64) + 1;
    std::uint64_t rr = u0 - q1 * r.divisor;
    if (rr > static_cast<std::uint64_t>(q)) {
        --q1;
        rr += r.divisor;
    }
    if (rr >= r.divisor) {
        ++q1;
        rr -= r.divisor;
    }
    rem = rr;
    return q1;
}

// x[0..n) ÷= 10^k in place for k ≤ limb_digits; returns the remainder.
inline std::uint64_t divide_by_small_power(mp_limb_t* x, mp_size_t n, int k) {
    const Reciprocal& r = reciprocals[static_cast<std::size_t>(k)];
    const int s = r.shift;
    // The dividend is taken shifted left by s, like the divisor; the top bits start the
    // remainder, which stays below the divisor.
    std::uint64_t rem = s == 0 ? 0 : x[n - 1] >> (64 - s);
    for (mp_size_t i = n - 1; i >= 0; --i) {
        const std::uint64_t low = s == 0 || i == 0 ? 0 : x[i - 1] >> (64 - s);
        x[i] = divide_2by1(rem, (x[i] << s) | low, r, rem);
    }
    return rem >> s;
}

// How the digits dropped by rounding compare with half a unit of the last digit kept.
enum class Tail { zero, below_half, half, above_half };

// Whether rounding moves away from zero: `odd` and `zero_or_five` describe the last digit kept.
inline bool rounds_away(Tail tail, Rounding mode, bool negative, bool odd, bool zero_or_five) {
    if (tail == Tail::zero)
        return false;
    switch (mode) {
    case Rounding::down:
        return false;
    case Rounding::up:
        return true;
    case Rounding::ceiling:
        return !negative;
    case Rounding::floor:
        return negative;
    case Rounding::half_up:
        return tail != Tail::below_half;
    case Rounding::half_down:
        return tail == Tail::above_half;
    case Rounding::half_even:
        return tail == Tail::above_half || (tail == Tail::half && odd);
    case Rounding::zero_five_up:
        return zero_or_five;
    }
    return false;
}

// The two-limb fast path: each returns false, having raised nothing, when the operands or the
// result need the general path.
bool add_fast(const Dec& a, const Dec& b, bool negate_b, const DecContext& ctx, Raised& raised,
              Dec& out);
bool multiply_fast(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised, Dec& out);
bool square_fast(const Dec& a, const DecContext& ctx, Raised& raised, Dec& out);
bool divide_fast(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised, Dec& out);
// b² − 4ac of nonzero finite numbers of up to two limbs each, exact and then rounded once.
bool discriminant_fast(const Dec& a, const Dec& b, const Dec& c, const DecContext& ctx,
                       Raised& raised, Dec& out);
// The nearest double of a finite number with an inline coefficient and a moderate exponent.
bool to_double_fast(const Dec& a, double& out);
// The same for any nonzero finite number.
double to_double_general(const Dec& a);
// Rounds a finite number to the context, as a conversion with rounding does.
// `negative` is the result's sign: a's own, or its opposite for the standard's minus.
bool round_fast(const Dec& a, bool negative, const DecContext& ctx, Raised& raised, Dec& out);
inline bool round_fast(const Dec& a, const DecContext& ctx, Raised& raised, Dec& out) {
    return round_fast(a, a.is_negative(), ctx, raised, out);
}

// The general path, right for any operands; the operations try the fast path first. The tests
// and the decimal fuzzer hold every fast result against these. Conditions go to `raised` only.
Dec add_general(const Dec& a, const Dec& b, bool negate_b, const DecContext& ctx, Raised& raised);
Dec multiply_general(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised);
Dec divide_general(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised);
Dec square_general(const Dec& a, const DecContext& ctx, Raised& raised);
// b² − 4ac of finite numbers: the exact terms, their difference rounded once.
Dec discriminant_general(const Dec& a, const Dec& b, const Dec& c, const DecContext& ctx,
                         Raised& raised);
// Rounding of a finite number to the context.
Dec round_general(const Dec& a, const DecContext& ctx, Raised& raised);

} // namespace dec_detail
} // namespace nelmora
