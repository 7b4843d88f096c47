// SPDX-License-Identifier: GPL-3.0-or-later
// What the three parts of Dec share: building values from the inside, the conditions one
// operation raised, powers of ten and digit counts, and the rounding decision itself.
#pragma once

#include "dec.h"
#include "errors.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace nelmora {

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
    static Dec infinity(bool negative) { return special(Dec::Kind::infinite, negative); }
    static Dec nan() { return special(Dec::Kind::quiet_nan, false); }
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
__extension__ typedef unsigned __int128 u128;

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

inline constexpr std::array<std::uint64_t, 20> small_powers = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

mpz_class pow10(std::uint64_t k);

// Decimal digits of a positive coefficient (1 for zero).
std::int64_t digit_count(mpz_srcptr c);
inline std::int64_t digit_count(const mpz_class& c) {
    return digit_count(c.get_mpz_t());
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
// Rounding of a finite number to the context.
Dec round_general(const Dec& a, const DecContext& ctx, Raised& raised);

} // namespace dec_detail
} // namespace nelmora
