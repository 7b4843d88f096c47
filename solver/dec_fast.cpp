// SPDX-License-Identifier: GPL-3.0-or-later
// Dec's fast path for small coefficients.
#include "dec.h"
#include "dec_internal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nelmora::dec_detail {

namespace {

// A 28-digit operation should cost no more than a few machine multiplies, so operands of at
// most two limbs are worked on in fixed limb arrays on the stack with GMP's mpn layer, and a
// result of at most two limbs goes inline into its Dec: no heap traffic at all. Anything unusual
// (zeros, subnormals, overflow, clamping, far-apart exponents) goes to the general path, which
// computes it from scratch.

constexpr mp_size_t wide_limbs = limb_power_width;
constexpr int wide_max_power = limb_power_max;
constexpr std::int64_t fast_max_precision = 38;
// Operands have two limbs, so fewer than 2^128 < 10^39: at most 39 digits.
constexpr int fast_operand_digits = 39;
// A double of a coefficient with an exponent below this goes to the general path, which keeps
// the quotient's bounds simple here.
constexpr std::int64_t fast_double_exponent = 60;
// Exponents further apart than this leave a sum to the general path.
constexpr int fast_max_gap = 100;
// The places a dividend is shifted by: precision + divisor digits − dividend digits + 1.
constexpr int fast_max_shift = static_cast<int>(fast_max_precision) + fast_operand_digits;

// Bits of 10^k, and so an upper bound on the bits of anything below it.
constexpr std::int64_t power_bits(std::int64_t k) {
    return k * 3'321'928'095 / 1'000'000'000 + 1; // floor(k·log2 10) + 1
}
constexpr mp_size_t power_limbs(std::int64_t k) {
    return static_cast<mp_size_t>((power_bits(k) + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS);
}

// Every buffer below holds at most wide_limbs + 1 limbs; these tie that to the limits above.
static_assert(GMP_NUMB_BITS == 64, "two limbs are taken as 128 bits");
static_assert(power_bits(fast_operand_digits) > 2 * GMP_NUMB_BITS,
              "a two-limb operand has at most fast_operand_digits digits");
static_assert(power_limbs(wide_max_power) <= wide_limbs,
              "the power table's rows hold every power up to wide_max_power");
static_assert(2 + power_limbs(fast_max_gap) + 1 <= wide_limbs + 1,
              "an aligned sum (operand × 10^gap, plus a carry) fits a Wide");
static_assert(fast_operand_digits + fast_max_gap + 1 <= wide_max_power,
              "rounding an aligned sum finds its power of ten in the table");
static_assert(2 + power_limbs(fast_max_shift) + 1 <= wide_limbs + 1,
              "a shifted dividend, and its quotient with one sticky digit, fit a Wide");
static_assert(fast_max_shift <= wide_max_power, "the dividend's shift is in the table");
static_assert(4 <= wide_limbs + 1 && fast_max_precision + 3 <= wide_max_power,
              "a product of two operands fits a Wide, and its rounding powers are in the table");

// A non-negative number of up to wide_limbs limbs, normalised (n == 0 for zero).
struct Wide {
    std::array<mp_limb_t, wide_limbs + 1> d; // only the first n limbs are meaningful
    mp_size_t n = 0;
    void normalise() {
        while (n > 0 && d[static_cast<std::size_t>(n - 1)] == 0)
            --n;
    }
};

int compare_wide(const mp_limb_t* x, mp_size_t xn, const mp_limb_t* y, mp_size_t yn) {
    if (xn != yn)
        return xn < yn ? -1 : 1;
    return mpn_cmp(x, y, xn);
}

u128 to_u128(const Wide& x) {
    return x.n == 0 ? 0 : x.n == 1 ? x.d[0] : (static_cast<u128>(x.d[1]) << 64) | x.d[0];
}

Wide from_u128(u128 v) {
    Wide w;
    w.d[0] = static_cast<mp_limb_t>(v);
    w.d[1] = static_cast<mp_limb_t>(v >> 64);
    w.n = w.d[1] != 0 ? 2 : w.d[0] != 0 ? 1 : 0;
    return w;
}

bool fits_fast(const Dec& a) {
    mp_size_t n = 0;
    return a.is_finite() && DecAccess::small_limbs(a, n) != nullptr && n > 0;
}

// Only for an operand that fits_fast.
Wide wide_of(const Dec& a) {
    Wide w;
    const mp_limb_t* limbs = DecAccess::small_limbs(a, w.n);
    w.d[0] = limbs[0];
    w.d[1] = limbs[1];
    return w;
}

// z = x × y for x and y of at most two limbs each, in four machine multiplies: a library call
// would cost more than the product.
inline void multiply_small(Wide& z, const Wide& x, const Wide& y) {
    const u128 p00 = static_cast<u128>(x.d[0]) * y.d[0];
    const u128 p01 = static_cast<u128>(x.d[0]) * y.d[1];
    const u128 p10 = static_cast<u128>(x.d[1]) * y.d[0];
    const u128 p11 = static_cast<u128>(x.d[1]) * y.d[1];
    // The middle column: three terms below 2^64 each, so below 2^66.
    const u128 mid =
        (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    const u128 high = (p01 >> 64) + (p10 >> 64) + static_cast<std::uint64_t>(p11) + (mid >> 64);
    z.d[0] = static_cast<mp_limb_t>(p00);
    z.d[1] = static_cast<mp_limb_t>(mid);
    z.d[2] = static_cast<mp_limb_t>(high);
    z.d[3] = static_cast<mp_limb_t>((p11 >> 64) + (high >> 64));
    z.n = 4;
    z.normalise();
}

// z = x × y. mpn_mul wants its longer operand first.
inline void multiply_into(Wide& z, const mp_limb_t* x, mp_size_t xn, const mp_limb_t* y,
                          mp_size_t yn) {
    if (xn >= yn)
        mpn_mul(z.d.data(), x, xn, y, yn);
    else
        mpn_mul(z.d.data(), y, yn, x, xn);
    z.n = xn + yn;
    z.normalise();
}

// z = x × 10^k.
void multiply_by_power(Wide& z, const Wide& x, int k) {
    const LimbPowers& p = limb_powers;
    const auto i = static_cast<std::size_t>(k);
    multiply_into(z, x.d.data(), x.n, p.limbs[i].data(), p.size[i]);
}

// What rounding needs to know of the digits cut off and of the last digit kept.
struct Cut {
    Tail tail = Tail::zero;
    bool odd = false;
    bool zero_or_five = false;
};

// Two divisions by one-limb powers of ten are quicker than one by a two-limb power: takes the
// lowest limb_digits digits off x when that leaves a one-limb divisor, and returns whether they
// held anything but zeros.
bool drop_low_digits(Wide& x, int& drop) {
    if (drop <= limb_digits || drop > 2 * limb_digits || x.n > 4)
        return false;
    const bool sticky = divide_by_small_power(x.d.data(), x.n, limb_digits) != 0;
    x.normalise();
    drop -= limb_digits;
    return sticky;
}

// Cuts `drop` digits off a number of at most two limbs with plain 128-bit arithmetic.
Cut cut_narrow(Wide& x, int drop, Rounding mode) {
    const std::uint64_t unit = small_powers[static_cast<std::size_t>(drop)];
    // Limbs past n hold nothing meaningful.
    if (x.n < 2)
        x.d[1] = 0;
    if (x.n < 1)
        x.d[0] = 0;
    const std::uint64_t r = divide_by_small_power(x.d.data(), 2, drop);
    const u128 twice = static_cast<u128>(r) * 2;
    Cut cut;
    cut.tail = r == 0          ? Tail::zero
               : twice < unit  ? Tail::below_half
               : twice == unit ? Tail::half
                               : Tail::above_half;
    cut.odd = (x.d[0] & 1) != 0;
    cut.zero_or_five =
        mode == Rounding::zero_five_up && ((static_cast<u128>(x.d[1]) << 64) | x.d[0]) % 5 == 0;
    x.n = 2;
    x.normalise();
    return cut;
}

// How a remainder r (un limbs, maybe with leading zeros) compares with half of unit.
Tail tail_of(const std::array<mp_limb_t, wide_limbs>& r, const mp_limb_t* unit, mp_size_t un) {
    mp_size_t rn = un;
    while (rn > 0 && r[static_cast<std::size_t>(rn - 1)] == 0)
        --rn;
    if (rn == 0)
        return Tail::zero;
    std::array<mp_limb_t, wide_limbs + 1> twice;
    twice[static_cast<std::size_t>(rn)] = mpn_lshift(twice.data(), r.data(), rn, 1);
    mp_size_t tn = rn + 1;
    while (tn > 0 && twice[static_cast<std::size_t>(tn - 1)] == 0)
        --tn;
    const int cmp = compare_wide(twice.data(), tn, unit, un);
    return cmp < 0 ? Tail::below_half : cmp == 0 ? Tail::half : Tail::above_half;
}

// Cuts `drop` digits off a number of any width with GMP's division.
Cut cut_wide(Wide& x, int drop, Rounding mode) {
    const LimbPowers& p = limb_powers;
    const mp_limb_t* unit = p.limbs[static_cast<std::size_t>(drop)].data();
    const mp_size_t un = p.size[static_cast<std::size_t>(drop)];
    Wide q;
    std::array<mp_limb_t, wide_limbs> r;
    if (x.n < un) {
        q.n = 0;
        std::copy_n(x.d.begin(), x.n, r.begin());
        std::fill(r.begin() + x.n, r.begin() + un, 0);
    } else {
        mpn_tdiv_qr(q.d.data(), r.data(), 0, x.d.data(), x.n, unit, un);
        q.n = x.n - un + 1;
        q.normalise();
    }
    Cut cut;
    cut.tail = tail_of(r, unit, un);
    cut.odd = q.n > 0 && (q.d[0] & 1) != 0;
    cut.zero_or_five =
        mode == Rounding::zero_five_up && (q.n == 0 || mpn_mod_1(q.d.data(), q.n, 5) == 0);
    x = q;
    return cut;
}

// Nonzero digits dropped earlier lie below the ones just cut: they only break ties.
Tail with_sticky(Tail tail, bool sticky) {
    if (sticky && tail == Tail::zero)
        return Tail::below_half;
    if (sticky && tail == Tail::half)
        return Tail::above_half;
    return tail;
}

void add_one(Wide& x) {
    if (x.n == 0) {
        x.d[0] = 1;
        x.n = 1;
        return;
    }
    x.d[static_cast<std::size_t>(x.n)] = mpn_add_1(x.d.data(), x.d.data(), x.n, 1);
    ++x.n;
    x.normalise();
}

// Rounds x (digits long) to keep `keep` digits; returns the raised bits and the new digit count.
DecCondition round_wide(Wide& x, int& digits, int keep, Rounding mode, bool negative) {
    int drop = digits - keep;
    if (drop <= 0)
        return {};
    const bool sticky = drop_low_digits(x, drop);
    Cut cut = x.n <= 2 && drop <= limb_digits ? cut_narrow(x, drop, mode) : cut_wide(x, drop, mode);
    cut.tail = with_sticky(cut.tail, sticky);
    const bool away = rounds_away(cut.tail, mode, negative, cut.odd, cut.zero_or_five);
    if (away)
        add_one(x);
    digits = keep;
    const LimbPowers& p = limb_powers;
    if (away && compare_wide(x.d.data(), x.n, p.limbs[static_cast<std::size_t>(keep)].data(),
                             p.size[static_cast<std::size_t>(keep)]) == 0)
        digits = keep + 1;
    return cut.tail != Tail::zero ? rounded | inexact : rounded;
}

// Moves an exact quotient q × 10^e to the exponent closest to the ideal one that still holds
// the value exactly, by taking trailing zeros off q.
void strip_zeros(Wide& q, std::int64_t& e, std::int64_t ideal) {
    if (q.n <= 2) {
        // A quotient like 3 × 10^28 has dozens of zeros to strip: take them in halving steps,
        // not one by one.
        if (q.n < 2)
            q.d[1] = 0;
        if (q.n < 1)
            q.d[0] = 0;
        for (const int step : {16, 8, 4, 2, 1}) {
            while (ideal - e >= step) {
                std::array<mp_limb_t, 2> trial = {q.d[0], q.d[1]};
                if (divide_by_small_power(trial.data(), 2, step) != 0)
                    break;
                q.d[0] = trial[0];
                q.d[1] = trial[1];
                e += step;
            }
        }
        q.n = 2;
        q.normalise();
        return;
    }
    while (e < ideal && q.n > 0 && mpn_mod_1(q.d.data(), q.n, 10) == 0) {
        mpn_divrem_1(q.d.data(), 0, q.d.data(), q.n, 10);
        q.normalise();
        ++e;
    }
}

// finish() for the common case; false leaves the work to the general path.
// `known_digits` is x's digit count where the caller already knows it.
bool finish_rounding(bool negative, Wide& x, std::int64_t e, const DecContext& ctx, Raised& raised,
                     Dec& out, int known_digits) {
    const int p = static_cast<int>(ctx.precision);
    int digits = known_digits > 0 ? known_digits : static_cast<int>(digit_count(x.d.data(), x.n));
    if (e + digits - 1 < ctx.emin)
        return false;
    DecCondition bits{};
    if (digits > p) {
        e += digits - p;
        bits = round_wide(x, digits, p, ctx.rounding, negative);
        if (digits > p) {
            // Rounded up to 10^p: that is 10^(p-1) one place up.
            const LimbPowers& table = limb_powers;
            x.n = table.size[static_cast<std::size_t>(p - 1)];
            std::copy_n(table.limbs[static_cast<std::size_t>(p - 1)].begin(), x.n, x.d.begin());
            ++e;
            digits = p;
        }
    }
    if (e + digits - 1 > ctx.emax || (ctx.clamp && e > ctx.emax - (p - 1)))
        return false;
    raised.bits |= bits;
    DecAccess::assign(out, negative, x.d.data(), x.n, e);
    return true;
}

inline bool finish_fast(bool negative, Wide& x, std::int64_t e, const DecContext& ctx,
                        Raised& raised, Dec& out, int known_digits = 0) {
    if (x.n == 0)
        return false;
    // A result that fits as it stands needs neither its digits counted nor any rounding.
    if (x.n <= 2 && fits_as_it_stands(to_u128(x), e, ctx)) {
        DecAccess::assign(out, negative, x.d.data(), x.n, e);
        return true;
    }
    return finish_rounding(negative, x, e, ctx, raised, out, known_digits);
}

// The double nearest to q × 2^scale, for q ≠ 0 followed by more nonzero bits when sticky is set
// (then q has more than 53 bits): half even on the bits a double drops.
double nearest_double(u128 q, bool sticky, std::int64_t scale) {
    const auto high = static_cast<std::uint64_t>(q >> 64);
    const int bits = high != 0 ? 128 - __builtin_clzll(high)
                               : 64 - __builtin_clzll(static_cast<std::uint64_t>(q));
    if (bits <= 53) {
        const auto exact = static_cast<double>(static_cast<std::uint64_t>(q));
        return scale == 0 ? exact : std::ldexp(exact, static_cast<int>(scale));
    }
    const int drop = bits - 53;
    auto m = static_cast<std::uint64_t>(q >> drop);
    const bool half = ((q >> (drop - 1)) & 1) != 0;
    if (drop >= 2 && (q & ((static_cast<u128>(1) << (drop - 1)) - 1)) != 0)
        sticky = true;
    if (half && (sticky || (m & 1) != 0))
        ++m; // 2^53 at most, still exact
    return std::ldexp(static_cast<double>(m), static_cast<int>(drop + scale));
}

// The nearest double of c × 10^e for an integer value (e ≥ 0): its top 128 bits, and whether
// anything below them is nonzero.
double integer_to_double(const Wide& c, std::int64_t e) {
    Wide x;
    multiply_by_power(x, c, static_cast<int>(e));
    const std::int64_t bits =
        x.n * GMP_NUMB_BITS - __builtin_clzll(x.d[static_cast<std::size_t>(x.n - 1)]);
    const std::int64_t cut = std::max<std::int64_t>(bits - 128, 0);
    const auto whole = static_cast<std::size_t>(cut / GMP_NUMB_BITS);
    bool sticky = std::any_of(x.d.begin(), x.d.begin() + static_cast<std::ptrdiff_t>(whole),
                              [](mp_limb_t v) { return v != 0; });
    const unsigned part = static_cast<unsigned>(cut % GMP_NUMB_BITS);
    const mp_size_t left = x.n - static_cast<mp_size_t>(whole);
    std::array<mp_limb_t, wide_limbs + 1> top{};
    if (part == 0) {
        std::copy_n(x.d.begin() + static_cast<std::ptrdiff_t>(whole), left, top.begin());
    } else {
        const mp_limb_t out_bits = mpn_rshift(top.data(), x.d.data() + whole, left, part);
        sticky = sticky || out_bits != 0;
    }
    return nearest_double((static_cast<u128>(top[1]) << 64) | top[0], sticky, cut);
}

// The nearest double of c ÷ 10^k: the dividend shifted so that the quotient carries at least 66
// bits.
double quotient_to_double(const Wide& c, std::size_t k) {
    const LimbPowers& p = limb_powers;
    const mp_limb_t* den = p.limbs[k].data();
    const mp_size_t dn = p.size[k];
    const std::int64_t cbits =
        c.n * GMP_NUMB_BITS - __builtin_clzll(c.d[static_cast<std::size_t>(c.n - 1)]);
    const std::int64_t dbits =
        dn * GMP_NUMB_BITS - __builtin_clzll(den[static_cast<std::size_t>(dn - 1)]);
    const std::int64_t shift = std::max<std::int64_t>(67 + dbits - cbits, 0);
    std::array<mp_limb_t, wide_limbs + 1> num{};
    const auto whole = static_cast<std::size_t>(shift / GMP_NUMB_BITS);
    const unsigned part = static_cast<unsigned>(shift % GMP_NUMB_BITS);
    std::copy_n(c.d.begin(), c.n, num.begin() + static_cast<std::ptrdiff_t>(whole));
    mp_size_t nn = c.n + static_cast<mp_size_t>(whole);
    if (part != 0) {
        num[static_cast<std::size_t>(nn)] =
            mpn_lshift(num.data() + whole, num.data() + whole, c.n, part);
        ++nn;
    }
    while (num[static_cast<std::size_t>(nn - 1)] == 0)
        --nn;
    std::array<mp_limb_t, wide_limbs + 1> q{};
    std::array<mp_limb_t, wide_limbs + 1> r{};
    mpn_tdiv_qr(q.data(), r.data(), 0, num.data(), nn, den, dn);
    const bool sticky = std::any_of(r.begin(), r.begin() + dn, [](mp_limb_t v) { return v != 0; });
    return nearest_double((static_cast<u128>(q[1]) << 64) | q[0], sticky, -shift);
}

// |hi × 10^diff ± lo| in limbs, for an aligned sum that does not fit 128 bits; lo_larger tells
// a difference whose sign is lo's.
// hi × 10^diff + lo for signed magnitudes (diff at most 38), when it fits in 128 bits: its
// magnitude in x and its sign in negative.
bool sum_128(u128 hi, bool hi_negative, u128 lo, bool lo_negative, std::int64_t diff, Wide& x,
             bool& negative) {
    u128 scaled = 0;
    if (__builtin_mul_overflow(hi, wide_powers[static_cast<std::size_t>(diff)], &scaled))
        return false;
    u128 sum = 0;
    negative = hi_negative;
    if (hi_negative == lo_negative) {
        if (__builtin_add_overflow(scaled, lo, &sum))
            return false;
    } else if (scaled >= lo) {
        sum = scaled - lo;
    } else {
        sum = lo - scaled;
        negative = lo_negative;
    }
    x = from_u128(sum);
    return true;
}

Wide aligned_sum(const Wide& h, const Wide& l, int diff, bool subtract, bool& lo_larger) {
    Wide x;
    multiply_by_power(x, h, diff);
    if (!subtract) {
        // mpn_add wants its longer operand first: a short scaled hi (no gap, one limb) plus a
        // two-limb lo that carries past 2^128 would otherwise put the carry in the wrong limb.
        const mp_size_t n = std::max(x.n, l.n);
        x.d[static_cast<std::size_t>(n)] =
            x.n >= l.n ? mpn_add(x.d.data(), x.d.data(), x.n, l.d.data(), l.n)
                       : mpn_add(x.d.data(), l.d.data(), l.n, x.d.data(), x.n);
        x.n = n + 1;
    } else if (compare_wide(x.d.data(), x.n, l.d.data(), l.n) >= 0) {
        mpn_sub(x.d.data(), x.d.data(), x.n, l.d.data(), l.n);
    } else {
        Wide y = l;
        mpn_sub(y.d.data(), y.d.data(), y.n, x.d.data(), x.n);
        x = y;
        lo_larger = true;
    }
    x.normalise();
    return x;
}

// Rounds an inexact quotient q × 10^e (q below 2^128, with a nonzero remainder below it) to
// the context's precision, straight in machine words; false where the quotient's digits or
// the result's exponent need the long way.
bool round_quotient(u128 q, bool negative, std::int64_t e, const DecContext& ctx, Raised& raised,
                    Dec& out) {
    const int p = static_cast<int>(ctx.precision);
    const int digits = digit_count(q);
    const int drop = digits - p;
    // A quotient below the normal range before its rounding is subnormal even where rounding
    // lifts it into the range: that, and the underflow, the long way says.
    if (drop < 1 || drop > limb_digits || e + digits - 1 < ctx.emin)
        return false;
    std::array<mp_limb_t, 2> kept_limbs = {static_cast<mp_limb_t>(q),
                                           static_cast<mp_limb_t>(q >> 64)};
    const std::uint64_t dropped = divide_by_small_power(kept_limbs.data(), 2, drop);
    u128 kept = (static_cast<u128>(kept_limbs[1]) << 64) | kept_limbs[0];
    // Below the dropped digits the remainder is never zero: exactly half is more than half,
    // and nothing at all is less.
    const Tail tail = static_cast<u128>(dropped) * 2 < small_powers[static_cast<std::size_t>(drop)]
                          ? Tail::below_half
                          : Tail::above_half;
    const bool odd = (kept_limbs[0] & 1) != 0;
    const bool zero_or_five = ctx.rounding == Rounding::zero_five_up && kept % 5 == 0;
    e += drop;
    if (rounds_away(tail, ctx.rounding, negative, odd, zero_or_five) &&
        ++kept == wide_powers[static_cast<std::size_t>(p)]) {
        // Rounded up to 10^p: that is 10^(p-1) one place up.
        kept = wide_powers[static_cast<std::size_t>(p - 1)];
        ++e;
    }
    if (!fits_as_it_stands(kept, e, ctx))
        return false;
    raised.bits |= rounded | inexact;
    const Wide w = from_u128(kept);
    DecAccess::assign(out, negative, w.d.data(), w.n, e);
    return true;
}

} // namespace

bool to_double_fast(const Dec& a, double& out) {
    mp_size_t n = 0;
    const mp_limb_t* limbs = DecAccess::small_limbs(a, n);
    if (!a.is_finite() || limbs == nullptr || n == 0)
        return false;
    const std::int64_t e = a.exponent();
    if (e < -fast_double_exponent || e > wide_max_power - fast_operand_digits)
        return false;
    const Wide c = wide_of(a);
    // A coefficient below 2^53 and a power of ten up to 10^22 are both doubles exactly, so one
    // IEEE multiplication or division of them rounds the value once, correctly: most typed
    // decimals and every D of them end here.
    constexpr std::uint64_t exact_in_double = std::uint64_t{1} << 53;
    static constexpr std::array<double, 23> exact_powers = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (c.n == 1 && c.d[0] < exact_in_double && e >= -22 && e <= 22) {
        const auto v = static_cast<double>(c.d[0]);
        const double magnitude = e >= 0 ? v * exact_powers[static_cast<std::size_t>(e)]
                                        : v / exact_powers[static_cast<std::size_t>(-e)];
        out = a.is_negative() ? -magnitude : magnitude;
        return true;
    }
    // An integer below 2^128 needs no long multiplication: only the bits the double drops.
    u128 whole = 0;
    const double magnitude =
        e >= 0 && e <= 38 &&
                !__builtin_mul_overflow(to_u128(c), wide_powers[static_cast<std::size_t>(e)],
                                        &whole)
            ? nearest_double(whole, false, 0)
        : e >= 0 ? integer_to_double(c, e)
                 : quotient_to_double(c, static_cast<std::size_t>(-e));
    out = a.is_negative() ? -magnitude : magnitude;
    return true;
}

bool add_fast(const Dec& a, const Dec& b, bool negate_b, const DecContext& ctx, Raised& raised,
              Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a) || !fits_fast(b))
        return false;
    const bool a_hi = a.exponent() >= b.exponent();
    const Dec& hi = a_hi ? a : b;
    const Dec& lo = a_hi ? b : a;
    const std::int64_t diff = hi.exponent() - lo.exponent();
    if (diff > fast_max_gap)
        return false;
    const bool aneg = a.is_negative();
    const bool bneg = b.is_negative() != negate_b;
    const bool hineg = a_hi ? aneg : bneg;
    const bool loneg = a_hi ? bneg : aneg;
    bool negative = false;
    const Wide h = wide_of(hi);
    const Wide l = wide_of(lo);
    // The usual case: the aligned sum fits in 128 bits.
    if (Wide x; diff <= 38 && sum_128(to_u128(h), hineg, to_u128(l), loneg, diff, x, negative))
        return finish_fast(negative, x, lo.exponent(), ctx, raised, out);
    bool lo_larger = false;
    Wide x = aligned_sum(h, l, static_cast<int>(diff), hineg != loneg, lo_larger);
    return finish_fast(lo_larger ? loneg : hineg, x, lo.exponent(), ctx, raised, out);
}

bool discriminant_fast(const Dec& a, const Dec& b, const Dec& c, const DecContext& ctx,
                       Raised& raised, Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a) || !fits_fast(b) || !fits_fast(c))
        return false;
    // D = b² + t with t = −4ac, whose sign is the opposite of a·c's.
    const std::int64_t e_square = 2 * b.exponent();
    const std::int64_t e_product = a.exponent() + c.exponent();
    const bool t_negative = a.is_negative() == c.is_negative();
    const Wide wa = wide_of(a);
    const Wide wb = wide_of(b);
    const Wide wc = wide_of(c);
    if (wa.n == 1 && wb.n == 1 && wc.n == 1) {
        // The usual case: one-limb coefficients whose terms, aligned, fit in 128 bits.
        const u128 square = static_cast<u128>(wb.d[0]) * wb.d[0];
        const u128 product = static_cast<u128>(wa.d[0]) * wc.d[0];
        const std::int64_t diff = e_square - e_product;
        if (product >> 126 == 0 && diff >= -38 && diff <= 38) {
            const u128 four_ac = product << 2;
            const u128 hv = diff >= 0 ? square : four_ac;
            const u128 lv = diff >= 0 ? four_ac : square;
            const bool hineg = diff >= 0 ? false : t_negative;
            const bool loneg = diff >= 0 ? t_negative : false;
            bool negative = false;
            if (Wide x; sum_128(hv, hineg, lv, loneg, diff >= 0 ? diff : -diff, x, negative))
                return finish_fast(negative, x, std::min(e_square, e_product), ctx, raised, out);
        }
    }
    // b² and 4ac exactly, in four and five limbs at most.
    Wide square;
    multiply_small(square, wb, wb);
    Wide product;
    multiply_small(product, wa, wc);
    product.d[static_cast<std::size_t>(product.n)] =
        mpn_lshift(product.d.data(), product.d.data(), product.n, 2);
    ++product.n;
    product.normalise();
    // D = b² + t with t = −4ac, whose sign is the opposite of a·c's.
    const bool square_hi = e_square >= e_product;
    const Wide& h = square_hi ? square : product;
    const Wide& l = square_hi ? product : square;
    const bool hineg = square_hi ? false : t_negative;
    const bool loneg = square_hi ? t_negative : false;
    const std::int64_t diff = square_hi ? e_square - e_product : e_product - e_square;
    // The higher term is aligned to the lower's exponent within a Wide, carry included, and
    // the sum stays as short as an aligned sum of two operands (fast_operand_digits +
    // fast_max_gap + 1 digits): the terms have at most 78 digits.
    constexpr std::int64_t max_gap = fast_operand_digits + fast_max_gap + 1 - 78;
    if (diff > max_gap || h.n + power_limbs(diff) + 1 > wide_limbs + 1)
        return false;
    bool lo_larger = false;
    Wide x = aligned_sum(h, l, static_cast<int>(diff), hineg != loneg, lo_larger);
    return finish_fast(lo_larger ? loneg : hineg, x, std::min(e_square, e_product), ctx, raised,
                       out);
}

bool multiply_fast(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised, Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a) || !fits_fast(b))
        return false;
    const Wide x = wide_of(a);
    const Wide y = wide_of(b);
    Wide z;
    multiply_small(z, x, y);
    return finish_fast(a.is_negative() != b.is_negative(), z, a.exponent() + b.exponent(), ctx,
                       raised, out);
}

bool square_fast(const Dec& a, const DecContext& ctx, Raised& raised, Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a))
        return false;
    const Wide x = wide_of(a);
    Wide z;
    multiply_small(z, x, x);
    std::int64_t e = 2 * a.exponent();
    // The same double rounding as the general path: precision + 3 digits, half even, first.
    // A subnormal square rounds at Etiny − 3 instead, which the general path does.
    int digits = static_cast<int>(digit_count(z.d.data(), z.n));
    if (e + digits - 1 < ctx.emin)
        return false;
    const int working = static_cast<int>(ctx.precision) + 3;
    DecCondition bits{};
    if (digits > working) {
        e += digits - working;
        bits = round_wide(z, digits, working, Rounding::half_even, false);
        if (digits > working) {
            divide_by_small_power(z.d.data(), z.n, 1);
            z.normalise();
            ++e;
            digits = working;
        }
    }
    Raised local;
    if (!finish_fast(false, z, e, ctx, local, out, digits))
        return false;
    raised.bits |= local.bits;
    if (any(bits & inexact))
        raised.bits |= inexact | rounded;
    return true;
}

bool divide_fast(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised, Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a) || !fits_fast(b))
        return false;
    const Wide x = wide_of(a);
    const Wide y = wide_of(b);
    const std::int64_t ideal = a.exponent() - b.exponent();
    const bool negative = a.is_negative() != b.is_negative();
    // Many roots divide exactly (those of 1 -5 6 are 6 ÷ 2 and 4 ÷ 2): one machine division then
    // gives the answer at the ideal exponent, where the long division would pad the dividend
    // with zeros only to strip them again. Such coefficients are short: one limb each.
    if (x.n == 1 && y.n == 1 && x.d[0] % y.d[0] == 0) {
        Wide w = from_u128(x.d[0] / y.d[0]);
        if (const int digits = static_cast<int>(digit_count(w.d.data(), w.n));
            digits <= ctx.precision)
            return finish_fast(negative, w, ideal, ctx, raised, out, digits);
    }
    // Operands that fit_fast have at most two limbs, so their digits are counted inline.
    const int da = digit_count(to_u128(x));
    const int db = digit_count(to_u128(y));
    const int shift = std::max(static_cast<int>(ctx.precision) + db - da + 1, 0);
    Wide q;
    bool exact = false;
    if (u128 dividend = 0;
        y.n == 1 && shift <= 38 &&
        !__builtin_mul_overflow(to_u128(x), wide_powers[static_cast<std::size_t>(shift)],
                                &dividend)) {
        // The usual quotient of short coefficients: one machine-word divisor and a dividend
        // below 2^128, divided without the library.
        const std::uint64_t divisor = y.d[0];
        const u128 quotient = dividend / divisor;
        exact = dividend - quotient * divisor == 0;
        if (!exact && round_quotient(quotient, negative, ideal - shift, ctx, raised, out))
            return true;
        constexpr std::uint64_t small_divisor = std::uint64_t{1} << 59; // 10 × it fits a word
        if (exact && x.n == 1 && divisor < small_divisor) {
            // An exact quotient at the exponent nearest the ideal: the fewest places j the
            // dividend must move for the divisor to go into it (3.4 ÷ 4 moves two, to
            // 0.85), found from the remainders alone, then one division.
            std::uint64_t rest = x.d[0] % divisor;
            int j = 0;
            for (; rest != 0; ++j)
                rest = rest * 10 % divisor;
            Wide w = from_u128(x.d[0] * wide_powers[static_cast<std::size_t>(j)] / divisor);
            return finish_fast(negative, w, ideal - j, ctx, raised, out);
        }
        q = from_u128(quotient);
    } else {
        Wide num;
        multiply_by_power(num, x, shift);
        if (num.n < y.n)
            return false;
        std::array<mp_limb_t, wide_limbs> r{};
        mpn_tdiv_qr(q.d.data(), r.data(), 0, num.d.data(), num.n, y.d.data(), y.n);
        q.n = num.n - y.n + 1;
        q.normalise();
        exact = std::all_of(r.begin(), r.begin() + y.n, [](mp_limb_t v) { return v == 0; });
    }
    std::int64_t e = ideal - shift;
    if (exact) {
        strip_zeros(q, e, ideal);
    } else {
        // One sticky digit below the quotient's own: rounding then sees that it was inexact.
        if (u128 sticky = 0; q.n <= 2 && !__builtin_mul_overflow(to_u128(q), 10, &sticky) &&
                             sticky != ~static_cast<u128>(0)) {
            q = from_u128(sticky + 1);
        } else {
            q.d[static_cast<std::size_t>(q.n)] = mpn_mul_1(q.d.data(), q.d.data(), q.n, 10);
            ++q.n;
            mpn_add_1(q.d.data(), q.d.data(), q.n, 1);
            q.normalise();
        }
        --e;
    }
    return finish_fast(negative, q, e, ctx, raised, out);
}

bool round_fast(const Dec& a, bool negative, const DecContext& ctx, Raised& raised, Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a))
        return false;
    Wide x = wide_of(a);
    return finish_fast(negative, x, a.exponent(), ctx, raised, out);
}

} // namespace nelmora::dec_detail
