// SPDX-License-Identifier: GPL-3.0-or-later
// Dec: decimal arithmetic on GMP integers. Every operation first forms a coefficient and exponent
// that round exactly like the true result, then rounds once in finish(), which also applies the
// exponent limits. Nothing here ever builds a power of ten larger than the rounding needs.
#include "dec.h"
#include "errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace nelmora {

struct DecAccess {
    static Dec finite(bool negative, mpz_class coefficient, std::int64_t exponent) {
        Dec d;
        d.negative_ = negative;
        d.coefficient_ = std::move(coefficient);
        d.exponent_ = exponent;
        return d;
    }
    static Dec special(Dec::Kind kind, bool negative, mpz_class payload = 0) {
        Dec d;
        d.kind_ = kind;
        d.negative_ = negative;
        d.coefficient_ = std::move(payload);
        return d;
    }
    // Writes a finite value straight into d's coefficient, reusing its storage.
    static void assign(Dec& d, bool negative, const mp_limb_t* limbs, mp_size_t n,
                       std::int64_t exponent) {
        mp_limb_t* w = mpz_limbs_write(d.coefficient_.get_mpz_t(), n);
        std::copy_n(limbs, n, w);
        mpz_limbs_finish(d.coefficient_.get_mpz_t(), n);
        d.kind_ = Dec::Kind::finite;
        d.negative_ = negative;
        d.exponent_ = exponent;
    }
    static Dec infinity(bool negative) { return special(Dec::Kind::infinite, negative); }
    static Dec nan() { return special(Dec::Kind::quiet_nan, false); }
};

namespace {

using Kind = Dec::Kind;
__extension__ typedef unsigned __int128 u128;

// Digits of a coefficient of up to 38 digits as two limbs, without touching the heap.
void assign_digits(Dec& d, bool negative, std::string_view whole, std::string_view fraction,
                   std::int64_t exponent) {
    u128 v = 0;
    for (const char ch : whole)
        v = v * 10 + static_cast<unsigned>(ch - '0');
    for (const char ch : fraction)
        v = v * 10 + static_cast<unsigned>(ch - '0');
    const std::array<mp_limb_t, 2> limbs = {static_cast<mp_limb_t>(v),
                                            static_cast<mp_limb_t>(v >> 64)};
    const mp_size_t n = limbs[1] != 0 ? 2 : limbs[0] != 0 ? 1 : 0;
    if (n == 0)
        d = DecAccess::finite(negative, 0, exponent);
    else
        DecAccess::assign(d, negative, limbs.data(), n, exponent);
}

// Exponents read from text saturate here: far beyond any context's limits, yet sums and
// differences of two such exponents (plus a text's length) still fit in 64 bits.
constexpr std::int64_t exponent_saturation = 1'000'000'000'000'000'000;

// The conditions one operation raised, and for an invalid operation what it was.
struct Raised {
    unsigned bits = 0;
    const char* invalid_what = "";
    void invalid(unsigned bit, const char* what) {
        bits |= bit;
        invalid_what = what;
    }
};

// Turns the conditions of one operation into sticky flags and, when trapped, into the failure.
void settle(DecContext& ctx, const Raised& raised) {
    ctx.flags |= raised.bits;
    const unsigned trapped = raised.bits & ctx.traps;
    if (trapped == 0)
        return;
    if (trapped & (invalid_operation | division_undefined | division_impossible | invalid_context |
                   conversion_syntax))
        throw ArithmeticError(std::string("invalid operation: ") + raised.invalid_what);
    if (trapped & division_by_zero)
        throw ArithmeticError("division by zero");
    if (trapped & overflow)
        throw ArithmeticError("overflow");
    if (trapped & underflow)
        throw ArithmeticError("underflow");
    if (trapped & subnormal)
        throw ArithmeticError("subnormal result");
    if (trapped & inexact)
        throw ArithmeticError("inexact result");
    if (trapped & rounded)
        throw ArithmeticError("rounded result");
    throw ArithmeticError("exponent clamped");
}

constexpr std::array<std::uint64_t, 20> small_powers = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

mpz_class pow10(std::uint64_t k) {
    mpz_class r;
    if (k < small_powers.size())
        r = static_cast<unsigned long>(small_powers[k]);
    else
        mpz_ui_pow_ui(r.get_mpz_t(), 10, k);
    return r;
}

// Decimal digits of a positive coefficient (1 for zero).
std::int64_t digit_count(const mpz_class& c) {
    if (mpz_fits_ulong_p(c.get_mpz_t())) {
        const std::uint64_t v = mpz_get_ui(c.get_mpz_t());
        std::int64_t n = 1;
        while (n < 20 && v >= small_powers[n])
            ++n;
        return n;
    }
    // GMP's estimate is exact or one too large; a logarithm settles it unless the value sits
    // right at a power of ten, where only an exact comparison will do.
    const auto n = static_cast<std::int64_t>(mpz_sizeinbase(c.get_mpz_t(), 10));
    long exp2 = 0;
    const double mant = mpz_get_d_2exp(&exp2, c.get_mpz_t());
    const double lg = std::log10(mant) + static_cast<double>(exp2) * 0.30102999566398119521;
    const double boundary = static_cast<double>(n - 1);
    const double tolerance = 1e-12 * (boundary + 1.0) + 1e-9;
    if (lg > boundary + tolerance)
        return n;
    if (lg < boundary - tolerance)
        return n - 1;
    return c >= pow10(static_cast<std::uint64_t>(n - 1)) ? n : n - 1;
}

// How the digits dropped by rounding compare with half a unit of the last digit kept.
enum class Tail { zero, below_half, half, above_half };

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
    const mpz_class unit = pow10(static_cast<std::uint64_t>(drop));
    mpz_class rest;
    mpz_tdiv_qr(c.get_mpz_t(), rest.get_mpz_t(), c.get_mpz_t(), unit.get_mpz_t());
    if (sgn(rest) == 0)
        return Tail::zero;
    mpz_mul_2exp(rest.get_mpz_t(), rest.get_mpz_t(), 1);
    const int cmp = mpz_cmp(rest.get_mpz_t(), unit.get_mpz_t());
    return cmp < 0 ? Tail::below_half : cmp == 0 ? Tail::half : Tail::above_half;
}

// Whether rounding moves away from zero: `odd` and `zero_or_five` describe the last digit kept.
bool rounds_away(Tail tail, Rounding mode, bool negative, bool odd, bool zero_or_five) {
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

bool rounds_away(Tail tail, Rounding mode, bool negative, const mpz_class& kept) {
    const bool zero_or_five =
        mode == Rounding::zero_five_up && mpz_fdiv_ui(kept.get_mpz_t(), 5) == 0;
    return rounds_away(tail, mode, negative, mpz_odd_p(kept.get_mpz_t()) != 0, zero_or_five);
}

// Rounds c (n digits) to keep `n - drop` digits in the given mode; reports the raised bits.
// Returns the new digit count (a carry may add one).
std::int64_t round_off(mpz_class& c, std::int64_t n, std::int64_t drop, Rounding mode,
                       bool negative, unsigned& bits) {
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
    mpz_class nines = pow10(static_cast<std::uint64_t>(ctx.precision)) - 1;
    return DecAccess::finite(negative, std::move(nines), ctx.emax - (ctx.precision - 1));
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
    std::int64_t n = digit_count(c);
    if (e + n - 1 < ctx.emin) {
        // Subnormal, judged before rounding (a result that rounds up to the smallest normal
        // number is still reported subnormal): the digits below Etiny cannot be kept.
        raised.bits |= subnormal;
        if (e < etiny) {
            unsigned bits = 0;
            n = round_off(c, n, etiny - e, ctx.rounding, negative, bits);
            e = etiny;
            raised.bits |= bits;
            if (bits & inexact)
                raised.bits |= underflow;
            if (sgn(c) == 0)
                raised.bits |= clamped;
        }
        return DecAccess::finite(negative, std::move(c), e);
    }
    if (n > p) {
        const std::int64_t dropped = n - p;
        n = round_off(c, n, dropped, ctx.rounding, negative, raised.bits);
        e += dropped;
        if (n > p) {
            // A carry out of all nines: 10^p is 10^(p-1) one place up.
            mpz_divexact_ui(c.get_mpz_t(), c.get_mpz_t(), 10);
            ++e;
            n = p;
        }
    }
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
    if (ctx.clamp && e > etop) {
        c *= pow10(static_cast<std::uint64_t>(e - etop));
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
        payload = room > 0 ? mpz_class(payload % pow10(static_cast<std::uint64_t>(room))) : 0;
    return DecAccess::special(Kind::quiet_nan, a.is_negative(), std::move(payload));
}

// The NaN rules shared by every operation: a signalling NaN is an invalid operation and its
// payload goes on in a quiet NaN; otherwise the first quiet NaN is the result.
bool nan_result(const Dec& a, const Dec* b, const DecContext& ctx, Raised& raised, Dec& out) {
    if (is_signaling(a) || (b && is_signaling(*b))) {
        raised.invalid(invalid_operation, "signalling NaN");
        out = quiet_copy(is_signaling(a) ? a : *b, ctx);
        return true;
    }
    if (a.is_nan() || (b && b->is_nan())) {
        out = quiet_copy(a.is_nan() ? a : *b, ctx);
        return true;
    }
    return false;
}

Dec invalid_result(Raised& raised, unsigned bit, const char* what) {
    raised.invalid(bit, what);
    return DecAccess::nan();
}

Dec add_signed(const Dec& a, const Dec& b, bool negate_b, DecContext& ctx, Raised& raised) {
    Dec out;
    if (nan_result(a, &b, ctx, raised, out))
        return out;
    const bool bneg = b.is_negative() != negate_b;
    if (a.kind() == Kind::infinite || b.kind() == Kind::infinite) {
        if (a.kind() == Kind::infinite && b.kind() == Kind::infinite && a.is_negative() != bneg)
            return invalid_result(raised, invalid_operation, "Infinity - Infinity");
        return DecAccess::infinity(a.kind() == Kind::infinite ? a.is_negative() : bneg);
    }
    const bool aneg = a.is_negative();
    const std::int64_t p = ctx.precision;
    if (b.is_zero() || a.is_zero()) {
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
        const std::int64_t dx = digit_count(x.coefficient());
        const std::int64_t shift =
            std::min(x.exponent() - ez, std::max<std::int64_t>(p + 1 - dx, 0));
        mpz_class c = x.coefficient() * pow10(static_cast<std::uint64_t>(shift));
        return finish(xneg, std::move(c), x.exponent() - shift, ctx, raised);
    }
    // Let `hi` be the operand with the larger exponent.
    const bool a_hi = a.exponent() >= b.exponent();
    const Dec& hi = a_hi ? a : b;
    const Dec& lo = a_hi ? b : a;
    const bool hineg = a_hi ? aneg : bneg;
    const bool loneg = a_hi ? bneg : aneg;
    const std::int64_t diff = hi.exponent() - lo.exponent();
    const std::int64_t dhi = digit_count(hi.coefficient());
    const std::int64_t dlo = digit_count(lo.coefficient());
    const std::int64_t pad = std::max<std::int64_t>(p + 2 - dhi, 0);
    mpz_class c;
    std::int64_t e = 0;
    if (diff >= pad + dlo) {
        // lo is below the last place that can matter: it only says "a little more or less".
        // One extra digit holding 1 stands for it and rounds the same way.
        c = hi.coefficient() * pow10(static_cast<std::uint64_t>(pad + 1));
        if (hineg == loneg)
            c += 1;
        else
            c -= 1;
        e = hi.exponent() - pad - 1;
        return finish(hineg, std::move(c), e, ctx, raised);
    }
    c = hi.coefficient() * pow10(static_cast<std::uint64_t>(diff));
    e = lo.exponent();
    bool neg = hineg;
    if (hineg == loneg) {
        c += lo.coefficient();
    } else {
        c -= lo.coefficient();
        if (sgn(c) < 0) {
            c = -c;
            neg = loneg;
        } else if (sgn(c) == 0) {
            neg = ctx.rounding == Rounding::floor;
        }
    }
    return finish(neg, std::move(c), e, ctx, raised);
}

// Removes trailing zeros while the exponent is below the ideal one.
void toward_ideal(mpz_class& c, std::int64_t& e, std::int64_t ideal) {
    while (e < ideal && sgn(c) != 0 && mpz_divisible_ui_p(c.get_mpz_t(), 10)) {
        // Strip many zeros at once when there are many to strip.
        std::int64_t step = 1;
        while (step * 2 <= ideal - e && step < (1 << 20)) {
            const mpz_class unit = pow10(static_cast<std::uint64_t>(step * 2));
            if (!mpz_divisible_p(c.get_mpz_t(), unit.get_mpz_t()))
                break;
            step *= 2;
        }
        mpz_divexact(c.get_mpz_t(), c.get_mpz_t(),
                     pow10(static_cast<std::uint64_t>(step)).get_mpz_t());
        e += step;
    }
}

Dec square_in(const Dec& a, DecContext& ctx, Raised& raised) {
    Dec out;
    if (nan_result(a, nullptr, ctx, raised, out))
        return out;
    if (a.kind() == Kind::infinite)
        return DecAccess::infinity(false);
    mpz_class c = a.coefficient() * a.coefficient();
    std::int64_t e = 2 * a.exponent();
    if (sgn(c) == 0)
        return finish(false, 0, e, ctx, raised);
    // The square is the standard's integer power, which first rounds the exact square to
    // precision + 3 digits (half even) and only then to the context: a double rounding that
    // a correctly rounded multiply would not make.
    const std::int64_t n = digit_count(c);
    const std::int64_t working = ctx.precision + 3;
    if (n > working) {
        unsigned bits = 0;
        const std::int64_t m = round_off(c, n, n - working, Rounding::half_even, false, bits);
        e += n - working;
        if (m > working) {
            mpz_divexact_ui(c.get_mpz_t(), c.get_mpz_t(), 10);
            ++e;
        }
        raised.bits |= bits & inexact;
        if (bits & inexact)
            raised.bits |= rounded;
    }
    return finish(false, std::move(c), e, ctx, raised);
}

// Three-way comparison of two finite magnitudes, without aligning far-apart exponents.
int compare_magnitude(const Dec& a, const Dec& b) {
    if (a.is_zero() || b.is_zero())
        return (a.is_zero() ? 0 : 1) - (b.is_zero() ? 0 : 1);
    const std::int64_t da = digit_count(a.coefficient());
    const std::int64_t db = digit_count(b.coefficient());
    const std::int64_t adja = a.exponent() + da - 1;
    const std::int64_t adjb = b.exponent() + db - 1;
    if (adja != adjb)
        return adja < adjb ? -1 : 1;
    // Equal adjusted exponents: the exponents differ by at most the digit counts.
    if (a.exponent() >= b.exponent()) {
        const mpz_class ca =
            a.coefficient() * pow10(static_cast<std::uint64_t>(a.exponent() - b.exponent()));
        const int cmp = mpz_cmp(ca.get_mpz_t(), b.coefficient().get_mpz_t());
        return (cmp > 0) - (cmp < 0);
    }
    const mpz_class cb =
        b.coefficient() * pow10(static_cast<std::uint64_t>(b.exponent() - a.exponent()));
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

bool equals_ci(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != word[i])
            return false;
    }
    return true;
}

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

mpz_class digits_value(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.empty())
        return 0;
    mpz_class v;
    v.set_str(std::string(digits), 10);
    return v;
}

// Parses the standard's numeric string; false when the text is not one.
bool parse(std::string_view text, Dec& out) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (equals_ci(text, "inf") || equals_ci(text, "infinity")) {
        out = DecAccess::infinity(negative);
        return true;
    }
    for (const auto& [word, kind] : {std::pair{std::string_view("nan"), Kind::quiet_nan},
                                     std::pair{std::string_view("snan"), Kind::signaling_nan}}) {
        if (text.size() >= word.size() && equals_ci(text.substr(0, word.size()), word)) {
            const std::string_view payload = text.substr(word.size());
            if (!all_digits(payload))
                return false;
            out = DecAccess::special(kind, negative, digits_value(payload));
            return true;
        }
    }
    std::size_t i = 0;
    std::string digits;
    std::int64_t fraction_digits = 0;
    bool any_digit = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    const std::string_view whole = text.substr(0, i);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        const std::size_t start = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        fraction = text.substr(start, i - start);
    }
    any_digit = !whole.empty() || !fraction.empty();
    if (!any_digit)
        return false;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exp_negative = text[i] == '-';
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            exponent = exponent <= exponent_saturation / 10
                           ? std::min(exponent * 10 + (text[i] - '0'), exponent_saturation)
                           : exponent_saturation;
            ++i;
        }
        if (i == start)
            return false;
        exponent = std::min(exponent, exponent_saturation);
        if (exp_negative)
            exponent = -exponent;
    }
    if (i != text.size())
        return false;
    fraction_digits = static_cast<std::int64_t>(fraction.size());
    if (whole.size() + fraction.size() <= 38) {
        assign_digits(out, negative, whole, fraction, exponent - fraction_digits);
        return true;
    }
    digits.reserve(whole.size() + fraction.size());
    digits.append(whole);
    digits.append(fraction);
    out = DecAccess::finite(negative, digits_value(digits), exponent - fraction_digits);
    return true;
}

std::string payload_text(const mpz_class& payload) {
    return sgn(payload) == 0 ? std::string() : payload.get_str();
}

// ---- Small coefficients ------------------------------------------------------------------
// A 28-digit operation should cost no more than a few machine multiplies, so operands of at
// most two limbs are worked on in fixed limb arrays on the stack with GMP's mpn layer; the only
// heap traffic is the result's own coefficient. Anything unusual (zeros, subnormals, overflow,
// clamping, far-apart exponents) goes to the general path, which computes it from scratch.

constexpr mp_size_t wide_limbs = 8;
constexpr int wide_max_power = 154; // 10^154 < 2^512
constexpr std::int64_t fast_max_precision = 38;

struct PowerTable {
    std::array<std::array<mp_limb_t, wide_limbs>, wide_max_power + 1> limbs{};
    std::array<mp_size_t, wide_max_power + 1> size{};
    PowerTable() {
        mpz_class v = 1;
        for (int k = 0; k <= wide_max_power; ++k) {
            size[k] = static_cast<mp_size_t>(mpz_size(v.get_mpz_t()));
            std::copy_n(mpz_limbs_read(v.get_mpz_t()), size[k], limbs[k].begin());
            v *= 10;
        }
    }
};

const PowerTable& powers() {
    static const PowerTable table;
    return table;
}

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

constexpr std::array<u128, 39> pow128 = [] {
    std::array<u128, 39> t{};
    u128 v = 1;
    for (auto& x : t) {
        x = v;
        v *= 10;
    }
    return t;
}();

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

int wide_digits(const Wide& x) {
    const auto top = x.d[static_cast<std::size_t>(x.n - 1)];
    const std::int64_t bits = x.n * GMP_NUMB_BITS - __builtin_clzll(top);
    // floor(log10(x)) is k or k + 1.
    const int k = static_cast<int>(((bits - 1) * 1233) >> 12); // floor((bits-1)·log10 2) here
    if (x.n <= 2)
        return k + 1 <= 38 && to_u128(x) >= pow128[static_cast<std::size_t>(k + 1)] ? k + 2 : k + 1;
    const PowerTable& p = powers();
    if (k + 1 <= wide_max_power &&
        compare_wide(x.d.data(), x.n, p.limbs[k + 1].data(), p.size[k + 1]) >= 0)
        return k + 2;
    return k + 1;
}

bool fits_fast(const Dec& a) {
    return a.is_finite() && mpz_size(a.coefficient().get_mpz_t()) <= 2 && !a.is_zero();
}

Wide wide_of(const Dec& a) {
    Wide w;
    w.n = static_cast<mp_size_t>(mpz_size(a.coefficient().get_mpz_t()));
    std::copy_n(mpz_limbs_read(a.coefficient().get_mpz_t()), w.n, w.d.begin());
    return w;
}

// Rounds x (digits long) to keep `keep` digits; returns the raised bits and the new digit count.
unsigned round_wide(Wide& x, int& digits, int keep, Rounding mode, bool negative) {
    int drop = digits - keep;
    if (drop <= 0)
        return 0;
    const PowerTable& p = powers();
    // Nonzero digits already dropped below the ones still to drop: they only break ties.
    bool sticky = false;
    constexpr int limb_digits = 19;
    if (drop > limb_digits && drop <= 2 * limb_digits && x.n <= 4) {
        // Two divisions by one-limb powers of ten are quicker than one by a two-limb power.
        sticky = mpn_divrem_1(x.d.data(), 0, x.d.data(), x.n, small_powers[limb_digits]) != 0;
        x.normalise();
        drop -= limb_digits;
    }
    Tail tail = Tail::zero;
    bool odd = false;
    bool zero_or_five = false;
    if (x.n <= 2 && drop <= limb_digits) {
        // Two limbs and a one-limb divisor: plain 128-bit arithmetic.
        const u128 v = (x.n == 2 ? static_cast<u128>(x.d[1]) << 64 : 0) | x.d[0];
        const std::uint64_t unit = small_powers[static_cast<std::size_t>(drop)];
        const u128 q = v / unit;
        const auto r = static_cast<std::uint64_t>(v - q * unit);
        const u128 twice = static_cast<u128>(r) * 2;
        tail = r == 0          ? Tail::zero
               : twice < unit  ? Tail::below_half
               : twice == unit ? Tail::half
                               : Tail::above_half;
        odd = (q & 1) != 0;
        zero_or_five = mode == Rounding::zero_five_up && q % 5 == 0;
        x.d[0] = static_cast<mp_limb_t>(q);
        x.d[1] = static_cast<mp_limb_t>(q >> 64);
        x.n = 2;
        x.normalise();
    } else {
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
        mp_size_t rn = un;
        while (rn > 0 && r[static_cast<std::size_t>(rn - 1)] == 0)
            --rn;
        if (rn > 0) {
            std::array<mp_limb_t, wide_limbs + 1> twice;
            twice[static_cast<std::size_t>(rn)] = mpn_lshift(twice.data(), r.data(), rn, 1);
            mp_size_t tn = rn + 1;
            while (tn > 0 && twice[static_cast<std::size_t>(tn - 1)] == 0)
                --tn;
            const int cmp = compare_wide(twice.data(), tn, unit, un);
            tail = cmp < 0 ? Tail::below_half : cmp == 0 ? Tail::half : Tail::above_half;
        }
        odd = q.n > 0 && (q.d[0] & 1) != 0;
        zero_or_five =
            mode == Rounding::zero_five_up && (q.n == 0 || mpn_mod_1(q.d.data(), q.n, 5) == 0);
        x = q;
    }
    if (sticky && tail == Tail::zero)
        tail = Tail::below_half;
    else if (sticky && tail == Tail::half)
        tail = Tail::above_half;
    const bool away = rounds_away(tail, mode, negative, odd, zero_or_five);
    if (away) {
        if (x.n == 0) {
            x.d[0] = 1;
            x.n = 1;
        } else {
            x.d[static_cast<std::size_t>(x.n)] = mpn_add_1(x.d.data(), x.d.data(), x.n, 1);
            ++x.n;
            x.normalise();
        }
    }
    digits = keep;
    if (away && compare_wide(x.d.data(), x.n, p.limbs[static_cast<std::size_t>(keep)].data(),
                             p.size[static_cast<std::size_t>(keep)]) == 0)
        digits = keep + 1;
    return rounded | (tail != Tail::zero ? inexact : 0u);
}

// finish() for the common case; false leaves the work to the general path.
bool finish_fast(bool negative, Wide& x, std::int64_t e, const DecContext& ctx, Raised& raised,
                 Dec& out) {
    if (x.n == 0)
        return false;
    const int p = static_cast<int>(ctx.precision);
    int digits = wide_digits(x);
    if (e + digits - 1 < ctx.emin)
        return false;
    unsigned bits = 0;
    if (digits > p) {
        e += digits - p;
        bits = round_wide(x, digits, p, ctx.rounding, negative);
        if (digits > p) {
            // Rounded up to 10^p: that is 10^(p-1) one place up.
            const PowerTable& table = powers();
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

bool add_fast(const Dec& a, const Dec& b, bool negate_b, const DecContext& ctx, Raised& raised,
              Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a) || !fits_fast(b))
        return false;
    const bool a_hi = a.exponent() >= b.exponent();
    const Dec& hi = a_hi ? a : b;
    const Dec& lo = a_hi ? b : a;
    const std::int64_t diff = hi.exponent() - lo.exponent();
    if (diff > 100)
        return false;
    const bool aneg = a.is_negative();
    const bool bneg = b.is_negative() != negate_b;
    const bool hineg = a_hi ? aneg : bneg;
    const bool loneg = a_hi ? bneg : aneg;
    const Wide h = wide_of(hi);
    const Wide l = wide_of(lo);
    if (diff <= 38) {
        // The usual case: the aligned sum fits in 128 bits.
        const u128 hv = to_u128(h);
        const u128 lv = to_u128(l);
        u128 scaled = 0;
        u128 sum = 0;
        if (!__builtin_mul_overflow(hv, pow128[static_cast<std::size_t>(diff)], &scaled)) {
            bool neg = hineg;
            bool fits = true;
            if (hineg == loneg) {
                fits = !__builtin_add_overflow(scaled, lv, &sum);
            } else if (scaled >= lv) {
                sum = scaled - lv;
            } else {
                sum = lv - scaled;
                neg = loneg;
            }
            if (fits) {
                Wide x = from_u128(sum);
                return finish_fast(neg, x, lo.exponent(), ctx, raised, out);
            }
        }
    }
    const PowerTable& p = powers();
    Wide x;
    const auto& unit = p.limbs[static_cast<std::size_t>(diff)];
    const mp_size_t un = p.size[static_cast<std::size_t>(diff)];
    if (h.n >= un)
        mpn_mul(x.d.data(), h.d.data(), h.n, unit.data(), un);
    else
        mpn_mul(x.d.data(), unit.data(), un, h.d.data(), h.n);
    x.n = h.n + un;
    x.normalise();
    bool neg = hineg;
    if (hineg == loneg) {
        x.d[static_cast<std::size_t>(x.n)] = mpn_add(x.d.data(), x.d.data(), x.n, l.d.data(), l.n);
        ++x.n;
    } else if (compare_wide(x.d.data(), x.n, l.d.data(), l.n) >= 0) {
        mpn_sub(x.d.data(), x.d.data(), x.n, l.d.data(), l.n);
    } else {
        Wide y = l;
        mpn_sub(y.d.data(), y.d.data(), y.n, x.d.data(), x.n);
        x = y;
        neg = loneg;
    }
    x.normalise();
    return finish_fast(neg, x, lo.exponent(), ctx, raised, out);
}

bool multiply_fast(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised, Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a) || !fits_fast(b))
        return false;
    const Wide x = wide_of(a);
    const Wide y = wide_of(b);
    Wide z;
    if (x.n >= y.n)
        mpn_mul(z.d.data(), x.d.data(), x.n, y.d.data(), y.n);
    else
        mpn_mul(z.d.data(), y.d.data(), y.n, x.d.data(), x.n);
    z.n = x.n + y.n;
    z.normalise();
    return finish_fast(a.is_negative() != b.is_negative(), z, a.exponent() + b.exponent(), ctx,
                       raised, out);
}

bool square_fast(const Dec& a, const DecContext& ctx, Raised& raised, Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a))
        return false;
    const Wide x = wide_of(a);
    Wide z;
    mpn_sqr(z.d.data(), x.d.data(), x.n);
    z.n = 2 * x.n;
    z.normalise();
    std::int64_t e = 2 * a.exponent();
    // The same double rounding as the general path: precision + 3 digits, half even, first.
    int digits = wide_digits(z);
    const int working = static_cast<int>(ctx.precision) + 3;
    unsigned bits = 0;
    if (digits > working) {
        e += digits - working;
        bits = round_wide(z, digits, working, Rounding::half_even, false);
        if (digits > working) {
            mpn_divrem_1(z.d.data(), 0, z.d.data(), z.n, 10);
            z.normalise();
            ++e;
        }
    }
    Raised local;
    if (!finish_fast(false, z, e, ctx, local, out))
        return false;
    raised.bits |= local.bits | ((bits & inexact) ? inexact | rounded : 0u);
    return true;
}

bool divide_fast(const Dec& a, const Dec& b, const DecContext& ctx, Raised& raised, Dec& out) {
    if (ctx.precision > fast_max_precision || !fits_fast(a) || !fits_fast(b))
        return false;
    const Wide x = wide_of(a);
    const Wide y = wide_of(b);
    const int da = wide_digits(x);
    const int db = wide_digits(y);
    const int shift = std::max(static_cast<int>(ctx.precision) + db - da + 1, 0);
    const PowerTable& p = powers();
    const auto& unit = p.limbs[static_cast<std::size_t>(shift)];
    const mp_size_t un = p.size[static_cast<std::size_t>(shift)];
    Wide num;
    if (x.n >= un)
        mpn_mul(num.d.data(), x.d.data(), x.n, unit.data(), un);
    else
        mpn_mul(num.d.data(), unit.data(), un, x.d.data(), x.n);
    num.n = x.n + un;
    num.normalise();
    if (num.n < y.n)
        return false;
    Wide q;
    std::array<mp_limb_t, wide_limbs> r{};
    mpn_tdiv_qr(q.d.data(), r.data(), 0, num.d.data(), num.n, y.d.data(), y.n);
    q.n = num.n - y.n + 1;
    q.normalise();
    const bool exact = std::all_of(r.begin(), r.begin() + y.n, [](mp_limb_t v) { return v == 0; });
    const std::int64_t ideal = a.exponent() - b.exponent();
    std::int64_t e = ideal - shift;
    if (exact && q.n <= 2) {
        // The exponent closest to the ideal one that still holds the value exactly. A quotient
        // like 3 × 10^28 has dozens of zeros to strip: take them in halving steps, not one by one.
        u128 v = to_u128(q);
        for (const int step : {16, 8, 4, 2, 1}) {
            const u128 unit = pow128[static_cast<std::size_t>(step)];
            while (ideal - e >= step && v % unit == 0) {
                v /= unit;
                e += step;
            }
        }
        q = from_u128(v);
    } else if (exact) {
        while (e < ideal && q.n > 0 && mpn_mod_1(q.d.data(), q.n, 10) == 0) {
            mpn_divrem_1(q.d.data(), 0, q.d.data(), q.n, 10);
            q.normalise();
            ++e;
        }
    } else {
        q.d[static_cast<std::size_t>(q.n)] = mpn_mul_1(q.d.data(), q.d.data(), q.n, 10);
        ++q.n;
        mpn_add_1(q.d.data(), q.d.data(), q.n, 1);
        q.normalise();
        --e;
    }
    return finish_fast(a.is_negative() != b.is_negative(), q, e, ctx, raised, out);
}

} // namespace

Dec Dec::from_integer(const mpz_class& value) {
    return DecAccess::finite(sgn(value) < 0, mpz_class(::abs(value)), 0);
}

Dec Dec::from_text(std::string_view text) {
    DecContext ctx = DecContext::system();
    return from_text(text, ctx);
}

Dec Dec::from_text(std::string_view text, DecContext& ctx) {
    Dec out;
    if (parse(text, out))
        return out;
    ctx.flags |= conversion_syntax;
    if (ctx.traps & conversion_syntax)
        throw ConversionError(text);
    return DecAccess::nan();
}

std::string Dec::to_string() const {
    const std::string_view sign = negative_ ? "-" : "";
    std::string text;
    switch (kind_) {
    case Kind::infinite:
        return text.append(sign).append("Infinity");
    case Kind::quiet_nan:
        return text.append(sign).append("NaN").append(payload_text(coefficient_));
    case Kind::signaling_nan:
        return text.append(sign).append("sNaN").append(payload_text(coefficient_));
    case Kind::finite:
        break;
    }
    // Up to two limbs are printed on the stack; longer coefficients go through GMP.
    static constexpr std::array<char, 200> pairs = [] {
        std::array<char, 200> t{};
        for (int i = 0; i < 100; ++i) {
            t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
            t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
        }
        return t;
    }();
    std::array<char, 60> buffer;
    std::string long_digits;
    std::string_view digits;
    if (mpz_size(coefficient_.get_mpz_t()) <= 2) {
        const mp_limb_t* limbs = mpz_limbs_read(coefficient_.get_mpz_t());
        const auto size = mpz_size(coefficient_.get_mpz_t());
        u128 v = size == 0 ? 0 : limbs[0];
        if (size == 2)
            v |= static_cast<u128>(limbs[1]) << 64;
        // Blocks of 19 digits through 64 bits, two digits a step: the division chain is short.
        std::size_t start = buffer.size();
        constexpr std::uint64_t block = 10'000'000'000'000'000'000u;
        auto put_pairs = [&](std::uint64_t& c) {
            const auto r = static_cast<std::size_t>(c % 100);
            c /= 100;
            start -= 2;
            buffer[start] = pairs[2 * r];
            buffer[start + 1] = pairs[2 * r + 1];
        };
        while (v >= block) {
            const u128 high = v / block;
            auto c = static_cast<std::uint64_t>(v - high * block);
            v = high;
            for (int i = 0; i < 9; ++i)
                put_pairs(c);
            buffer[--start] = static_cast<char>('0' + c);
        }
        // The leading block: only as many digits as it has, and no 128-bit division.
        auto c = static_cast<std::uint64_t>(v);
        while (c >= 100)
            put_pairs(c);
        if (c >= 10)
            put_pairs(c);
        else
            buffer[--start] = static_cast<char>('0' + c);
        digits = std::string_view(buffer.data() + start, buffer.size() - start);
    } else {
        long_digits = coefficient_.get_str();
        digits = long_digits;
    }
    const auto n = static_cast<std::int64_t>(digits.size());
    const std::int64_t adjusted = exponent_ + n - 1;
    text.reserve(digits.size() + 16);
    text.append(sign);
    if (exponent_ <= 0 && adjusted >= -6) {
        if (exponent_ == 0)
            return text.append(digits);
        const std::int64_t point = n + exponent_; // digits before the point
        if (point > 0) {
            const auto cut = static_cast<std::size_t>(point);
            return text.append(digits.substr(0, cut)).append(".").append(digits.substr(cut));
        }
        return text.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
    }
    text.append(digits.substr(0, 1));
    if (n > 1)
        text.append(".").append(digits.substr(1));
    text.append(adjusted < 0 ? "E-" : "E+");
    const std::uint64_t magnitude = adjusted < 0 ? static_cast<std::uint64_t>(-(adjusted + 1)) + 1
                                                 : static_cast<std::uint64_t>(adjusted);
    return text.append(std::to_string(magnitude));
}

double Dec::to_double() const {
    const double sign = negative_ ? -1.0 : 1.0;
    switch (kind_) {
    case Kind::infinite:
        return sign * std::numeric_limits<double>::infinity();
    case Kind::quiet_nan:
    case Kind::signaling_nan:
        return std::numeric_limits<double>::quiet_NaN();
    case Kind::finite:
        break;
    }
    if (is_zero())
        return sign * 0.0;
    mpz_class c = coefficient_;
    std::int64_t e = exponent_;
    std::int64_t n = digit_count(c);
    const std::int64_t adjusted = e + n - 1;
    if (adjusted > 310)
        return sign * std::numeric_limits<double>::infinity();
    if (adjusted < -330)
        return sign * 0.0;
    // No halfway point between doubles has more than 767 significant digits, so digits beyond
    // 800 only tell "a little more", which one sticky digit says as well.
    constexpr std::int64_t kept_digits = 800;
    if (n > kept_digits) {
        const mpz_class unit = pow10(static_cast<std::uint64_t>(n - kept_digits));
        mpz_class rest;
        mpz_tdiv_qr(c.get_mpz_t(), rest.get_mpz_t(), c.get_mpz_t(), unit.get_mpz_t());
        c *= 10;
        if (sgn(rest) != 0)
            c += 1;
        e += n - kept_digits - 1;
    }
    mpz_class num = c;
    mpz_class den = 1;
    if (e >= 0)
        num *= pow10(static_cast<std::uint64_t>(e));
    else
        den = pow10(static_cast<std::uint64_t>(-e));
    // Scale so that the integer quotient carries 66 or more bits, then round it by hand to the
    // 53 bits (fewer for subnormals) a double keeps.
    const auto nbits = static_cast<std::int64_t>(mpz_sizeinbase(num.get_mpz_t(), 2));
    const auto dbits = static_cast<std::int64_t>(mpz_sizeinbase(den.get_mpz_t(), 2));
    const std::int64_t shift = 66 - (nbits - dbits);
    if (shift > 0)
        mpz_mul_2exp(num.get_mpz_t(), num.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    else
        mpz_mul_2exp(den.get_mpz_t(), den.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    mpz_class q;
    mpz_class r;
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    bool sticky = sgn(r) != 0;
    const auto qbits = static_cast<std::int64_t>(mpz_sizeinbase(q.get_mpz_t(), 2));
    const std::int64_t binary_exponent = qbits - 1 - shift; // value in [2^be, 2^(be+1))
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
    if (half_bit && (sticky || mpz_odd_p(m.get_mpz_t())))
        m += 1;
    const double mantissa = mpz_get_d(m.get_mpz_t());
    return sign * std::ldexp(mantissa, static_cast<int>(drop - shift));
}

int Dec::sign() const {
    if (is_nan())
        throw ArithmeticError("invalid operation: comparison with NaN");
    if (is_zero())
        return 0;
    return negative_ ? -1 : 1;
}

Dec apply(const Dec& a, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (a.is_nan()) {
        const std::int64_t room = ctx.precision - (ctx.clamp ? 1 : 0);
        if (sgn(a.coefficient()) != 0 && digit_count(a.coefficient()) > room) {
            raised.invalid(conversion_syntax, "NaN payload too long");
            out = DecAccess::nan();
        } else {
            out = a;
        }
    } else if (a.kind() == Kind::infinite) {
        out = a;
    } else {
        out = finish(a.is_negative(), a.coefficient(), a.exponent(), ctx, raised);
    }
    settle(ctx, raised);
    return out;
}

namespace {
Dec add_or_subtract(const Dec& a, const Dec& b, bool subtract, DecContext& ctx) {
    Raised raised;
    Dec out;
    if (!add_fast(a, b, subtract, ctx, raised, out))
        out = add_signed(a, b, subtract, ctx, raised);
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
    const bool neg = a.is_negative() != b.is_negative();
    if (multiply_fast(a, b, ctx, raised, out)) {
    } else if (nan_result(a, &b, ctx, raised, out)) {
    } else if (a.kind() == Kind::infinite || b.kind() == Kind::infinite) {
        if (a.is_zero() || b.is_zero())
            out = invalid_result(raised, invalid_operation, "0 * Infinity");
        else
            out = DecAccess::infinity(neg);
    } else {
        out = finish(neg, a.coefficient() * b.coefficient(), a.exponent() + b.exponent(), ctx,
                     raised);
    }
    settle(ctx, raised);
    return out;
}

Dec divide(const Dec& a, const Dec& b, DecContext& ctx) {
    Raised raised;
    Dec out;
    const bool neg = a.is_negative() != b.is_negative();
    const std::int64_t etiny = ctx.emin - (ctx.precision - 1);
    if (divide_fast(a, b, ctx, raised, out)) {
    } else if (nan_result(a, &b, ctx, raised, out)) {
    } else if (a.kind() == Kind::infinite) {
        if (b.kind() == Kind::infinite)
            out = invalid_result(raised, invalid_operation, "Infinity / Infinity");
        else
            out = DecAccess::infinity(neg);
    } else if (b.kind() == Kind::infinite) {
        raised.bits |= clamped;
        out = DecAccess::finite(neg, 0, etiny);
    } else if (b.is_zero()) {
        if (a.is_zero()) {
            out = invalid_result(raised, division_undefined, "0 / 0");
        } else {
            raised.bits |= division_by_zero;
            out = DecAccess::infinity(neg);
        }
    } else {
        const std::int64_t ideal = a.exponent() - b.exponent();
        if (a.is_zero()) {
            out = finish(neg, 0, ideal, ctx, raised);
        } else {
            const std::int64_t da = digit_count(a.coefficient());
            const std::int64_t db = digit_count(b.coefficient());
            // Enough places that the quotient has more digits than the precision keeps.
            const std::int64_t shift = std::max<std::int64_t>(ctx.precision + db - da + 1, 0);
            mpz_class q;
            mpz_class r;
            const mpz_class scaled = a.coefficient() * pow10(static_cast<std::uint64_t>(shift));
            mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled.get_mpz_t(),
                        b.coefficient().get_mpz_t());
            std::int64_t e = ideal - shift;
            if (sgn(r) == 0) {
                // Exact: the exponent closest to the ideal one that still holds the value.
                toward_ideal(q, e, ideal);
            } else {
                q *= 10;
                q += 1;
                --e;
            }
            out = finish(neg, std::move(q), e, ctx, raised);
        }
    }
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
        out = square_in(a, ctx, raised);
    settle(ctx, raised);
    return out;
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
    DecContext ctx = DecContext::system();
    return add(a, b, ctx);
}

Dec operator-(const Dec& a, const Dec& b) {
    DecContext ctx = DecContext::system();
    return subtract(a, b, ctx);
}

Dec operator*(const Dec& a, const Dec& b) {
    DecContext ctx = DecContext::system();
    return multiply(a, b, ctx);
}

Dec operator/(const Dec& a, const Dec& b) {
    DecContext ctx = DecContext::system();
    return divide(a, b, ctx);
}

Dec Dec::operator-() const {
    DecContext ctx = DecContext::system();
    return minus(*this, ctx);
}

Dec Dec::square() const {
    DecContext ctx = DecContext::system();
    return nelmora::square(*this, ctx);
}

Dec Dec::abs() const {
    DecContext ctx = DecContext::system();
    return nelmora::abs(*this, ctx);
}

} // namespace nelmora
