// SPDX-License-Identifier: GPL-3.0-or-later
// Dec: decimal arithmetic on GMP integers. Every operation first forms a coefficient and exponent
// that round exactly like the true result, then rounds once in finish(), which also applies the
// exponent limits. Nothing here ever builds a power of ten larger than the rounding needs.
// Operands of two limbs or less try the fast path (dec_fast.cpp) first.
#include "dec.h"
#include "dec_internal.h"
#include "errors.h"

#include <algorithm>
#include <cmath>

namespace nelmora {
namespace dec_detail {

void settle(DecContext& ctx, const Raised& raised) {
    ctx.flags |= raised.bits;
    const DecCondition trapped = raised.bits & ctx.traps;
    if (!any(trapped))
        return;
    if (any(trapped & (invalid_operation | division_undefined | division_impossible |
                       invalid_context | conversion_syntax)))
        throw ArithmeticError(raised.invalid_what);
    if (any(trapped & division_by_zero))
        throw ArithmeticError(ArithmeticError::Kind::division_by_zero);
    if (any(trapped & overflow))
        throw ArithmeticError(ArithmeticError::Kind::overflow);
    if (any(trapped & underflow))
        throw ArithmeticError(ArithmeticError::Kind::underflow);
    if (any(trapped & subnormal))
        throw ArithmeticError(ArithmeticError::Kind::subnormal);
    if (any(trapped & inexact))
        throw ArithmeticError(ArithmeticError::Kind::inexact);
    if (any(trapped & rounded))
        throw ArithmeticError(ArithmeticError::Kind::rounded);
    throw ArithmeticError(ArithmeticError::Kind::clamped);
}

} // namespace dec_detail

using namespace dec_detail;

// A 28-digit calculation copies and moves values by the dozen: an inline coefficient is copied
// as it stands, and only a GMP integer is copied by GMP.
Dec::Dec(const Dec& other)
    : exponent_(other.exponent_), size_(other.size_), negative_(other.negative_),
      kind_(other.kind_) {
    if (other.is_big())
        mpz_init_set(&big_, &other.big_);
    else
        small_ = other.small_;
}

Dec::Dec(Dec&& other) noexcept
    : exponent_(other.exponent_), size_(other.size_), negative_(other.negative_),
      kind_(other.kind_) {
    take_storage(other);
}

Dec& Dec::operator=(const Dec& other) {
    if (this == &other)
        return *this;
    if (other.is_big()) {
        if (is_big())
            mpz_set(&big_, &other.big_);
        else
            mpz_init_set(&big_, &other.big_);
    } else {
        release();
        small_ = other.small_;
    }
    size_ = other.size_;
    exponent_ = other.exponent_;
    negative_ = other.negative_;
    kind_ = other.kind_;
    return *this;
}

Dec& Dec::operator=(Dec&& other) noexcept {
    if (this == &other)
        return *this;
    release();
    size_ = other.size_;
    take_storage(other);
    exponent_ = other.exponent_;
    negative_ = other.negative_;
    kind_ = other.kind_;
    return *this;
}

Dec::Coefficient Dec::coefficient() const {
    Coefficient c;
    if (is_big())
        c.value_ = big_;
    else
        mpz_roinit_n(&c.value_, small_.limbs, size_);
    return c;
}

std::int64_t Dec::coefficient_digits() const {
    // The limbs past size_ hold zeros, so the two are one number whatever size_ is.
    return is_big() ? digit_count_bound(&big_)
                    : digit_count((static_cast<uint128>(small_.limbs[1]) << 64) | small_.limbs[0]);
}

void Dec::set_big_coefficient(const mp_limb_t* limbs, mp_size_t n) {
    if (!is_big()) {
        mpz_init(&big_);
        size_ = in_big;
    }
    mp_limb_t* w = mpz_limbs_write(&big_, n);
    std::copy_n(limbs, n, w);
    mpz_limbs_finish(&big_, n);
}

void Dec::set_coefficient(mpz_class&& value) {
    const auto n = static_cast<mp_size_t>(mpz_size(value.get_mpz_t()));
    if (n <= 2) {
        set_coefficient(mpz_limbs_read(value.get_mpz_t()), n);
        return;
    }
    if (!is_big()) {
        mpz_init(&big_);
        size_ = in_big;
    }
    // The value's storage becomes ours; ours leaves with it.
    mpz_swap(&big_, value.get_mpz_t());
}

namespace {

// A coefficient times 10^k, as a new integer.
mpz_class scaled(const Dec::Coefficient& c, std::int64_t k) {
    mpz_class r;
    mpz_mul(r.get_mpz_t(), c.get_mpz_t(), power_of_ten(static_cast<std::uint64_t>(k)).get_mpz_t());
    return r;
}

// Drops the last `drop` of the n digits of c, leaving the truncated coefficient in c.
Tail drop_digits(mpz_class& c, std::int64_t n, std::int64_t drop) {
    if (drop <= 0)
        return Tail::zero;
    if (drop > n) {
        // All digits go and they are below a tenth of the unit: no power of ten is needed.
        const bool nonzero = sgn(c) != 0;
        c = 0;
        return nonzero ? Tail::below_half : Tail::zero;
    }
    const mpz_class unit = power_of_ten(static_cast<std::uint64_t>(drop));
    mpz_class rest;
    mpz_tdiv_qr(c.get_mpz_t(), rest.get_mpz_t(), c.get_mpz_t(), unit.get_mpz_t());
    if (sgn(rest) == 0)
        return Tail::zero;
    mpz_mul_2exp(rest.get_mpz_t(), rest.get_mpz_t(), 1);
    const int cmp = mpz_cmp(rest.get_mpz_t(), unit.get_mpz_t());
    return cmp < 0 ? Tail::below_half : cmp == 0 ? Tail::half : Tail::above_half;
}

bool rounds_away(Tail tail, Rounding mode, bool negative, const mpz_class& kept) {
    const bool zero_or_five =
        mode == Rounding::zero_five_up && mpz_fdiv_ui(kept.get_mpz_t(), 5) == 0;
    return rounds_away(tail, mode, negative, mpz_odd_p(kept.get_mpz_t()) != 0, zero_or_five);
}

// Rounds c (n digits) to keep `n - drop` digits in the given mode; reports the raised bits.
// Returns the new digit count (a carry may add one).
std::int64_t round_off(mpz_class& c, std::int64_t n, std::int64_t drop, Rounding mode,
                       bool negative, DecCondition& bits) {
    if (drop <= 0)
        return n;
    bits |= rounded;
    const Tail tail = drop_digits(c, n, drop);
    if (tail != Tail::zero)
        bits |= inexact;
    const bool away = rounds_away(tail, mode, negative, c);
    if (away)
        c += 1;
    if (sgn(c) == 0)
        return 1;
    return away ? digit_count(c) : std::max<std::int64_t>(n - drop, 1);
}

// The largest finite number of the context, for an overflow that rounds towards zero.
Dec largest_finite(bool negative, const DecContext& ctx) {
    mpz_class nines = power_of_ten(static_cast<std::uint64_t>(ctx.precision)) - 1;
    return DecAccess::finite(negative, std::move(nines), ctx.emax - (ctx.precision - 1));
}

// Rounds c × 10^e to the precision, or, when it is subnormal, at Etiny. Subnormal is judged
// before rounding: a result that rounds up to the smallest normal number is still subnormal,
// and it underflows when it is inexact. Leaves the digit count in n.
void round_to(bool negative, mpz_class& c, std::int64_t& e, std::int64_t& n, const DecContext& ctx,
              DecCondition& bits) {
    const std::int64_t p = ctx.precision;
    const std::int64_t etiny = ctx.emin - (p - 1);
    n = digit_count(c);
    if (e + n - 1 < ctx.emin) {
        bits |= subnormal;
        if (e < etiny) {
            DecCondition dropped{};
            n = round_off(c, n, etiny - e, ctx.rounding, negative, dropped);
            e = etiny;
            bits |= dropped;
            if (any(dropped & inexact))
                bits |= underflow;
            if (sgn(c) == 0)
                bits |= clamped;
        }
        return;
    }
    if (n > p) {
        const std::int64_t dropped = n - p;
        n = round_off(c, n, dropped, ctx.rounding, negative, bits);
        e += dropped;
        if (n > p) {
            // A carry out of all nines: 10^p is 10^(p-1) one place up.
            mpz_divexact_ui(c.get_mpz_t(), c.get_mpz_t(), 10);
            ++e;
            n = p;
        }
    }
}

// Rounds an exact (or exactly-representative) result to the context and applies the exponent
// limits: subnormal rounding, overflow and clamping.
Dec finish(bool negative, mpz_class c, std::int64_t e, const DecContext& ctx, Raised& raised) {
    const std::int64_t p = ctx.precision;
    const std::int64_t etiny = ctx.emin - (p - 1);
    const std::int64_t etop = ctx.emax - (p - 1);
    if (sgn(c) == 0) {
        const std::int64_t highest = ctx.clamp ? etop : ctx.emax;
        if (e < etiny) {
            e = etiny;
            raised.bits |= clamped;
        } else if (e > highest) {
            e = highest;
            raised.bits |= clamped;
        }
        return DecAccess::finite(negative, 0, e);
    }
    std::int64_t n = 0;
    round_to(negative, c, e, n, ctx, raised.bits);
    if (e + n - 1 > ctx.emax) {
        raised.bits |= overflow | inexact | rounded;
        bool to_infinity = true;
        switch (ctx.rounding) {
        case Rounding::down:
        case Rounding::zero_five_up:
            to_infinity = false;
            break;
        case Rounding::ceiling:
            to_infinity = !negative;
            break;
        case Rounding::floor:
            to_infinity = negative;
            break;
        default:
            break;
        }
        return to_infinity ? DecAccess::infinity(negative) : largest_finite(negative, ctx);
    }
    // Clamping holds for subnormal results too: in a narrow exponent range the top exponent can
    // lie below a subnormal's.
    if (ctx.clamp && e > etop && sgn(c) != 0) {
        c *= power_of_ten(static_cast<std::uint64_t>(e - etop));
        e = etop;
        raised.bits |= clamped;
    }
    return DecAccess::finite(negative, std::move(c), e);
}

bool is_signaling(const Dec& a) {
    return a.kind() == Kind::signaling_nan;
}

// A NaN result keeps at most precision − clamp digits of its payload.
Dec quiet_copy(const Dec& a, const DecContext& ctx) {
    mpz_class payload = a.coefficient();
    const std::int64_t room = ctx.precision - (ctx.clamp ? 1 : 0);
    if (sgn(payload) != 0 && digit_count(payload) > room)
        payload =
            room > 0 ? mpz_class(payload % power_of_ten(static_cast<std::uint64_t>(room))) : 0;
    return DecAccess::special(Kind::quiet_nan, a.is_negative(), std::move(payload));
}

// The NaN rules shared by every operation: a signalling NaN is an invalid operation and its
// payload goes on in a quiet NaN; otherwise the first quiet NaN is the result.
bool nan_result(const Dec& a, const Dec* b, const DecContext& ctx, Raised& raised, Dec& out) {
    if (is_signaling(a) || (b && is_signaling(*b))) {
        raised.invalid(invalid_operation, ArithmeticError::Operation::signalling_nan);
        out = quiet_copy(is_signaling(a) ? a : *b, ctx);
        return true;
    }
    if (a.is_nan() || (b && b->is_nan())) {
        out = quiet_copy(a.is_nan() ? a : *b, ctx);
        return true;
    }
    return false;
}

Dec invalid_result(Raised& raised, DecCondition bit, ArithmeticError::Operation what) {
    raised.invalid(bit, what);
    return DecAccess::nan();
}

// A sum where at least one operand is zero.
Dec add_zero(const Dec& a, const Dec& b, bool aneg, bool bneg, const DecContext& ctx,
             Raised& raised) {
    if (a.is_zero() && b.is_zero()) {
        const bool neg = (aneg && bneg) || (aneg != bneg && ctx.rounding == Rounding::floor);
        return finish(neg, 0, std::min(a.exponent(), b.exponent()), ctx, raised);
    }
    const bool a_is_x = !a.is_zero();
    const Dec& x = a_is_x ? a : b;
    const bool xneg = a_is_x ? aneg : bneg;
    const std::int64_t ez = a_is_x ? b.exponent() : a.exponent();
    if (ez >= x.exponent())
        return finish(xneg, x.coefficient(), x.exponent(), ctx, raised);
    // The zero asks for a lower exponent; beyond p + 1 digits the extra zeros would only be
    // rounded away again, so they are never made.
    const std::int64_t p = ctx.precision;
    const std::int64_t dx = digit_count(x.coefficient().get_mpz_t());
    const std::int64_t shift = std::min(x.exponent() - ez, std::max<std::int64_t>(p + 1 - dx, 0));
    return finish(xneg, scaled(x.coefficient(), shift), x.exponent() - shift, ctx, raised);
}

// A sum of two nonzero operands; `hi` is the one with the larger exponent.
Dec add_nonzero(const Dec& hi, bool hineg, const Dec& lo, bool loneg, const DecContext& ctx,
                Raised& raised) {
    const std::int64_t diff = hi.exponent() - lo.exponent();
    const std::int64_t dhi = digit_count(hi.coefficient().get_mpz_t());
    const std::int64_t dlo = digit_count(lo.coefficient().get_mpz_t());
    const std::int64_t pad = std::max<std::int64_t>(ctx.precision + 2 - dhi, 0);
    mpz_class c;
    if (diff >= pad + dlo) {
        // lo is below the last place that can matter: it only says "a little more or less".
        // One extra digit holding 1 stands for it and rounds the same way.
        c = scaled(hi.coefficient(), pad + 1);
        if (hineg == loneg)
            c += 1;
        else
            c -= 1;
        return finish(hineg, std::move(c), hi.exponent() - pad - 1, ctx, raised);
    }
    c = scaled(hi.coefficient(), diff);
    bool neg = hineg;
    if (hineg == loneg) {
        mpz_add(c.get_mpz_t(), c.get_mpz_t(), lo.coefficient().get_mpz_t());
    } else {
        mpz_sub(c.get_mpz_t(), c.get_mpz_t(), lo.coefficient().get_mpz_t());
        if (sgn(c) < 0) {
            c = -c;
            neg = loneg;
        } else if (sgn(c) == 0) {
            neg = ctx.rounding == Rounding::floor;
        }
    }
    return finish(neg, std::move(c), lo.exponent(), ctx, raised);
}

Dec add_signed(const Dec& a, const Dec& b, bool negate_b, const DecContext& ctx, Raised& raised) {
    Dec out;
    if (nan_result(a, &b, ctx, raised, out))
        return out;
    const bool bneg = b.is_negative() != negate_b;
    if (a.kind() == Kind::infinite || b.kind() == Kind::infinite) {
        if (a.kind() == Kind::infinite && b.kind() == Kind::infinite && a.is_negative() != bneg)
            return invalid_result(raised, invalid_operation,
                                  ArithmeticError::Operation::infinity_minus_infinity);
        return DecAccess::infinity(a.kind() == Kind::infinite ? a.is_negative() : bneg);
    }
    const bool aneg = a.is_negative();
    if (b.is_zero() || a.is_zero())
        return add_zero(a, b, aneg, bneg, ctx, raised);
    if (a.exponent() >= b.exponent())
        return add_nonzero(a, aneg, b, bneg, ctx, raised);
    return add_nonzero(b, bneg, a, aneg, ctx, raised);
}

// Removes trailing zeros while the exponent is below the ideal one.
void toward_ideal(mpz_class& c, std::int64_t& e, std::int64_t ideal) {
    while (e < ideal && sgn(c) != 0 && mpz_divisible_ui_p(c.get_mpz_t(), 10)) {
        // Strip many zeros at once when there are many to strip.
        std::int64_t step = 1;
        while (step * 2 <= ideal - e && step < (1 << 20)) {
            const mpz_class unit = power_of_ten(static_cast<std::uint64_t>(step * 2));
            if (!mpz_divisible_p(c.get_mpz_t(), unit.get_mpz_t()))
                break;
            step *= 2;
        }
        mpz_divexact(c.get_mpz_t(), c.get_mpz_t(),
                     power_of_ten(static_cast<std::uint64_t>(step)).get_mpz_t());
        e += step;
    }
}

Dec square_in(const Dec& a, const DecContext& ctx, Raised& raised) {
    Dec out;
    if (nan_result(a, nullptr, ctx, raised, out))
        return out;
    if (a.kind() == Kind::infinite)
        return DecAccess::infinity(false);
    mpz_class c;
    mpz_mul(c.get_mpz_t(), a.coefficient().get_mpz_t(), a.coefficient().get_mpz_t());
    std::int64_t e = 2 * a.exponent();
    // Zero to a positive power is a zero with exponent 0, whatever the operand's exponent.
    if (sgn(c) == 0)
        return finish(false, 0, 0, ctx, raised);
    // The square is the standard's integer power, which first rounds the exact square half even
    // in the caller's context widened to precision + 3 digits (so a subnormal square is rounded
    // at Etiny − 3), and only then to the context: a double rounding that a correctly rounded
    // multiply would not make. That first rounding reports itself only when it lost digits.
    DecContext working = ctx;
    working.precision = ctx.precision + 3;
    working.rounding = Rounding::half_even;
    DecCondition bits{};
    std::int64_t n = 0;
    round_to(false, c, e, n, working, bits);
    if (sgn(c) == 0) {
        // The square lay below half the working context's smallest unit. It is still not zero:
        // one unit a place further down keeps it "a little above zero", so the second rounding
        // goes up in the directed modes that round away from zero, and to zero in the others.
        c = 1;
        --e;
        bits &= ~clamped;
    }
    raised.bits |= bits & ~rounded;
    if (any(bits & inexact))
        raised.bits |= rounded;
    return finish(false, std::move(c), e, ctx, raised);
}

// Three-way comparison of two finite magnitudes, without aligning far-apart exponents.
int compare_magnitude(const Dec& a, const Dec& b) {
    if (a.is_zero() || b.is_zero())
        return (a.is_zero() ? 0 : 1) - (b.is_zero() ? 0 : 1);
    const std::int64_t da = digit_count(a.coefficient().get_mpz_t());
    const std::int64_t db = digit_count(b.coefficient().get_mpz_t());
    const std::int64_t adja = a.exponent() + da - 1;
    const std::int64_t adjb = b.exponent() + db - 1;
    if (adja != adjb)
        return adja < adjb ? -1 : 1;
    // Equal adjusted exponents: the exponents differ by at most the digit counts.
    if (a.exponent() >= b.exponent()) {
        const mpz_class ca = scaled(a.coefficient(), a.exponent() - b.exponent());
        const int cmp = mpz_cmp(ca.get_mpz_t(), b.coefficient().get_mpz_t());
        return (cmp > 0) - (cmp < 0);
    }
    const mpz_class cb = scaled(b.coefficient(), b.exponent() - a.exponent());
    const int cmp = mpz_cmp(a.coefficient().get_mpz_t(), cb.get_mpz_t());
    return (cmp > 0) - (cmp < 0);
}

// Numeric order of two non-NaN numbers.
int order(const Dec& a, const Dec& b) {
    const auto sign_of = [](const Dec& x) { return x.is_zero() ? 0 : x.is_negative() ? -1 : 1; };
    const int sa = sign_of(a);
    const int sb = sign_of(b);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    int mag = 0;
    const bool ia = a.kind() == Kind::infinite;
    const bool ib = b.kind() == Kind::infinite;
    if (ia || ib)
        mag = ia == ib ? 0 : ia ? 1 : -1;
    else
        mag = compare_magnitude(a, b);
    return sa < 0 ? -mag : mag;
}

} // namespace

namespace dec_detail {

Dec add_general(const Dec& a, const Dec& b, bool negate_b, const DecContext& ctx, Raised& raised) {
    return add_signed(a, b, negate_b, ctx, raised);
}

Dec multiply_general(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised) {
    Dec out;
    const bool neg = a.is_negative() != b.is_negative();
    if (nan_result(a, &b, ctx, raised, out))
        return out;
    if (a.kind() == Kind::infinite || b.kind() == Kind::infinite) {
        if (a.is_zero() || b.is_zero())
            return invalid_result(raised, invalid_operation,
                                  ArithmeticError::Operation::zero_times_infinity);
        return DecAccess::infinity(neg);
    }
    mpz_class c;
    mpz_mul(c.get_mpz_t(), a.coefficient().get_mpz_t(), b.coefficient().get_mpz_t());
    return finish(neg, std::move(c), a.exponent() + b.exponent(), ctx, raised);
}

Dec divide_general(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised) {
    Dec out;
    const bool neg = a.is_negative() != b.is_negative();
    const std::int64_t etiny = ctx.emin - (ctx.precision - 1);
    if (nan_result(a, &b, ctx, raised, out))
        return out;
    if (a.kind() == Kind::infinite) {
        if (b.kind() == Kind::infinite)
            return invalid_result(raised, invalid_operation,
                                  ArithmeticError::Operation::infinity_by_infinity);
        return DecAccess::infinity(neg);
    }
    if (b.kind() == Kind::infinite) {
        raised.bits |= clamped;
        return DecAccess::finite(neg, 0, etiny);
    }
    if (b.is_zero()) {
        if (a.is_zero())
            return invalid_result(raised, division_undefined,
                                  ArithmeticError::Operation::zero_by_zero);
        raised.bits |= division_by_zero;
        return DecAccess::infinity(neg);
    }
    const std::int64_t ideal = a.exponent() - b.exponent();
    if (a.is_zero())
        return finish(neg, 0, ideal, ctx, raised);
    const std::int64_t da = digit_count(a.coefficient().get_mpz_t());
    const std::int64_t db = digit_count(b.coefficient().get_mpz_t());
    // Enough places that the quotient has more digits than the precision keeps.
    const std::int64_t shift = std::max<std::int64_t>(ctx.precision + db - da + 1, 0);
    mpz_class q;
    mpz_class r;
    const mpz_class dividend = scaled(a.coefficient(), shift);
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), dividend.get_mpz_t(), b.coefficient().get_mpz_t());
    std::int64_t e = ideal - shift;
    if (sgn(r) == 0) {
        // Exact: the exponent closest to the ideal one that still holds the value.
        toward_ideal(q, e, ideal);
    } else {
        q *= 10;
        q += 1;
        --e;
    }
    return finish(neg, std::move(q), e, ctx, raised);
}

Dec square_general(const Dec& a, const DecContext& ctx, Raised& raised) {
    return square_in(a, ctx, raised);
}

Dec round_general(const Dec& a, const DecContext& ctx, Raised& raised) {
    return finish(a.is_negative(), a.coefficient(), a.exponent(), ctx, raised);
}

} // namespace dec_detail

void Dec::throw_comparison_with_nan() {
    throw ArithmeticError(ArithmeticError::Operation::comparison_with_nan);
}

Dec apply(const Dec& a, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (a.is_nan()) {
        const std::int64_t room = ctx.precision - (ctx.clamp ? 1 : 0);
        if (mpz_sgn(a.coefficient().get_mpz_t()) != 0 &&
            digit_count(a.coefficient().get_mpz_t()) > room) {
            raised.invalid(conversion_syntax, ArithmeticError::Operation::nan_payload_too_long);
            out = DecAccess::nan();
        } else {
            out = a;
        }
    } else if (a.kind() == Kind::infinite) {
        out = a;
    } else if (!round_fast(a, ctx, raised, out)) {
        out = round_general(a, ctx, raised);
    }
    settle(ctx, raised);
    return out;
}

namespace {
Dec add_or_subtract(const Dec& a, const Dec& b, bool subtract, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (!add_fast(a, b, subtract, ctx, raised, out))
        out = add_general(a, b, subtract, ctx, raised);
    settle(ctx, raised);
    return out;
}
} // namespace

Dec add(const Dec& a, const Dec& b, DecContext& ctx) {
    return add_or_subtract(a, b, false, ctx);
}

Dec subtract(const Dec& a, const Dec& b, DecContext& ctx) {
    return add_or_subtract(a, b, true, ctx);
}

Dec multiply(const Dec& a, const Dec& b, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (!multiply_fast(a, b, ctx, raised, out))
        out = multiply_general(a, b, ctx, raised);
    settle(ctx, raised);
    return out;
}

Dec divide(const Dec& a, const Dec& b, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (!divide_fast(a, b, ctx, raised, out))
        out = divide_general(a, b, ctx, raised);
    settle(ctx, raised);
    return out;
}

Dec plus(const Dec& a, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (nan_result(a, nullptr, ctx, raised, out)) {
    } else if (a.kind() == Kind::infinite) {
        out = a;
    } else {
        // 0 + a: a zero result is positive unless rounding toward negative infinity.
        const bool neg =
            a.is_zero() ? (a.is_negative() && ctx.rounding == Rounding::floor) : a.is_negative();
        if (!round_fast(a, neg, ctx, raised, out))
            out = finish(neg, a.coefficient(), a.exponent(), ctx, raised);
    }
    settle(ctx, raised);
    return out;
}

Dec minus(const Dec& a, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (nan_result(a, nullptr, ctx, raised, out)) {
    } else if (a.kind() == Kind::infinite) {
        out = DecAccess::infinity(!a.is_negative());
    } else {
        // 0 − a: a zero result is positive unless rounding toward negative infinity.
        const bool neg =
            a.is_zero() ? (!a.is_negative() && ctx.rounding == Rounding::floor) : !a.is_negative();
        if (!round_fast(a, neg, ctx, raised, out))
            out = finish(neg, a.coefficient(), a.exponent(), ctx, raised);
    }
    settle(ctx, raised);
    return out;
}

Dec abs(const Dec& a, DecContext& ctx) {
    return a.is_negative() ? minus(a, ctx) : plus(a, ctx);
}

Dec square(const Dec& a, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (!square_fast(a, ctx, raised, out))
        out = square_general(a, ctx, raised);
    settle(ctx, raised);
    return out;
}

namespace {

// b² and 4ac exactly, as numbers of their own; with coefficients of one limb each the products
// are made in machine words and stay inline, so an ordinary line calls no library.
void exact_terms(const Dec& a, const Dec& b, const Dec& c, Dec& square_b, Dec& four_ac) {
    const std::int64_t e_square = 2 * b.exponent();
    const std::int64_t e_product = a.exponent() + c.exponent();
    const bool product_negative = a.is_negative() != c.is_negative();
    mp_size_t na = 0, nb = 0, nc = 0;
    const mp_limb_t* la = DecAccess::small_limbs(a, na);
    const mp_limb_t* lb = DecAccess::small_limbs(b, nb);
    const mp_limb_t* lc = DecAccess::small_limbs(c, nc);
    if (la && lb && lc && na <= 1 && nb <= 1 && nc <= 1) {
        const u128 vb = nb == 0 ? 0 : lb[0];
        const u128 ac = static_cast<u128>(na == 0 ? 0 : la[0]) * (nc == 0 ? 0 : lc[0]);
        if (ac >> 126 == 0) {
            const u128 sq = vb * vb;
            const u128 four = ac << 2;
            const mp_limb_t sq_limbs[2] = {static_cast<mp_limb_t>(sq),
                                           static_cast<mp_limb_t>(sq >> 64)};
            const mp_limb_t four_limbs[2] = {static_cast<mp_limb_t>(four),
                                             static_cast<mp_limb_t>(four >> 64)};
            DecAccess::assign(square_b, false, sq_limbs,
                              sq == 0       ? 0
                              : sq_limbs[1] ? 2
                                            : 1,
                              e_square);
            DecAccess::assign(four_ac, product_negative, four_limbs,
                              four == 0       ? 0
                              : four_limbs[1] ? 2
                                              : 1,
                              e_product);
            return;
        }
    }
    mpz_class sq = b.coefficient();
    mpz_mul(sq.get_mpz_t(), sq.get_mpz_t(), sq.get_mpz_t());
    mpz_class product = a.coefficient();
    mpz_mul(product.get_mpz_t(), product.get_mpz_t(), c.coefficient().get_mpz_t());
    mpz_mul_2exp(product.get_mpz_t(), product.get_mpz_t(), 2);
    square_b = DecAccess::finite(false, std::move(sq), e_square);
    four_ac = DecAccess::finite(product_negative, std::move(product), e_product);
}

} // namespace

Dec discriminant_of(const Dec& a, const Dec& b, const Dec& c, DecContext& ctx) {
    if (!a.is_finite() || !b.is_finite() || !c.is_finite()) {
        // Specials follow the steps one by one: a NaN stays a NaN for the comparison that
        // follows, Infinity − Infinity is an invalid operation.
        const Dec four = Dec::from_integer(4);
        const Dec square_b = square(b, ctx);
        const Dec four_a = multiply(four, a, ctx);
        return subtract(square_b, multiply(four_a, c, ctx), ctx);
    }
    // Rounding b² and 4ac to the precision before their difference could lose every digit of
    // D, or give it the wrong sign, where the two nearly cancel (a near double root). Exact
    // terms have the exponents the standard gives their products, so a D that needs no
    // rounding comes out as the steps one by one would give it, exponent and all.
    Raised raised;
    Dec out;
    if (!discriminant_fast(a, b, c, ctx, raised, out)) {
        Dec square_b;
        Dec four_ac;
        exact_terms(a, b, c, square_b, four_ac);
        if (!add_fast(square_b, four_ac, true, ctx, raised, out))
            out = add_general(square_b, four_ac, true, ctx, raised);
    }
    settle(ctx, raised);
    return out;
}

Dec dec_detail::discriminant_general(const Dec& a, const Dec& b, const Dec& c,
                                     const DecContext& ctx, Raised& raised) {
    Dec square_b;
    Dec four_ac;
    exact_terms(a, b, c, square_b, four_ac);
    return add_general(square_b, four_ac, true, ctx, raised);
}

namespace {

// The system context's operations run on every line: the fast path is tried straight away, and
// only where it declines, or raised a condition the context traps, does the operation run again
// in full, to say what happened.
constexpr DecContext system_context = DecContext::system();

bool untrapped(const Raised& raised) {
    return !any(raised.bits & system_context.traps);
}

// The fast path declines every subnormal result, so only the full operations can underflow:
// their conditions go to the watches.
template <class Operation> Dec in_system_context(Operation operation) {
    DecContext ctx = DecContext::system();
    Dec out = operation(ctx);
    note_system_conditions(ctx.flags);
    return out;
}

thread_local UnderflowWatch* innermost_watch = nullptr;

} // namespace

UnderflowWatch::UnderflowWatch(bool alone) : alone_(alone), outer_(innermost_watch) {
    innermost_watch = this;
}

UnderflowWatch::~UnderflowWatch() {
    innermost_watch = outer_;
}

void note_system_conditions(DecCondition raised) {
    if (!any(raised & DecCondition::underflow))
        return;
    for (UnderflowWatch* w = innermost_watch; w; w = w->alone_ ? nullptr : w->outer_)
        w->underflowed_ = true;
}

Dec discriminant_of(const Dec& a, const Dec& b, const Dec& c) {
    Raised raised;
    if (Dec out; discriminant_fast(a, b, c, system_context, raised, out) && untrapped(raised))
        return out;
    return in_system_context([&](DecContext& ctx) { return discriminant_of(a, b, c, ctx); });
}

Dec compare(const Dec& a, const Dec& b, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (!nan_result(a, &b, ctx, raised, out)) {
        const int c = order(a, b);
        out = DecAccess::finite(c < 0, c == 0 ? 0 : 1, 0);
    }
    settle(ctx, raised);
    return out;
}

Dec operator+(const Dec& a, const Dec& b) {
    Raised raised;
    if (Dec out; add_fast(a, b, false, system_context, raised, out) && untrapped(raised))
        return out;
    return in_system_context([&](DecContext& ctx) { return add(a, b, ctx); });
}

Dec operator-(const Dec& a, const Dec& b) {
    Raised raised;
    if (Dec out; add_fast(a, b, true, system_context, raised, out) && untrapped(raised))
        return out;
    return in_system_context([&](DecContext& ctx) { return subtract(a, b, ctx); });
}

Dec operator*(const Dec& a, const Dec& b) {
    Raised raised;
    if (Dec out; multiply_fast(a, b, system_context, raised, out) && untrapped(raised))
        return out;
    return in_system_context([&](DecContext& ctx) { return multiply(a, b, ctx); });
}

Dec operator/(const Dec& a, const Dec& b) {
    Raised raised;
    if (Dec out; divide_fast(a, b, system_context, raised, out) && untrapped(raised))
        return out;
    return in_system_context([&](DecContext& ctx) { return divide(a, b, ctx); });
}

Dec Dec::operator-() const {
    // −b on every line: a coefficient below 10^28 at an exponent well inside the range needs no
    // rounding, so its negation is a copy with the other sign.
    if (!is_big() && kind_ == Kind::finite && size_ != 0 &&
        fits_as_it_stands((static_cast<u128>(size_ == 2 ? small_.limbs[1] : 0) << 64) |
                              small_.limbs[0],
                          exponent_, system_context)) {
        Dec out = *this;
        out.negative_ = !negative_;
        return out;
    }
    // minus: 0 − a, whose zero is positive in this context (it never rounds toward −∞).
    Raised raised;
    if (Dec out; !is_zero() && round_fast(*this, !is_negative(), system_context, raised, out) &&
                 untrapped(raised))
        return out;
    return in_system_context([this](DecContext& ctx) { return minus(*this, ctx); });
}

Dec Dec::square() const {
    return in_system_context([this](DecContext& ctx) { return nelmora::square(*this, ctx); });
}

Dec Dec::scaled_by_ten(std::int64_t k) const {
    Dec out = *this;
    if (out.is_finite())
        out.exponent_ += k;
    return out;
}

Dec Dec::abs() const {
    return in_system_context([this](DecContext& ctx) { return nelmora::abs(*this, ctx); });
}

} // namespace nelmora
