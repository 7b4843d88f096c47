// SPDX-License-Identifier: GPL-3.0-or-later
// How the discriminant solver works, behind the interface of solver.h: √D through a double, where
// a textbook root gives up its cancelling numerator, the reading of the coefficients, and the
// solve far out in the decimal range.
#pragma once

#include "double_text.h"
#include "kept_digits.h"
#include "solver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace nelmora {

namespace detail {

/// A decimal exponent of |x| ≠ 0, right to within a few units: enough to choose a scale.
inline std::int64_t rough_exponent(const Dec& x) {
    return x.exponent() + x.coefficient_digits() - 1;
}

inline std::int64_t rough_exponent(const Frc& x) {
    // log10(2) ≈ 0.30103
    return (x.numerator_bits() - x.denominator_bits()) * 30103 / 100000;
}

/// Within 10^±300 a double holds D with all its 53 bits; beyond, D is scaled into that range.
inline constexpr std::int64_t plain_sqrt_exponent = 300;

/// The shortest double text of `root` × 10^half_scale, read into the kind: the digits are the
/// double's, only the exponent moves.
template <Number N> N scaled_root(NumberKind<N> func, double root, std::int64_t half_scale) {
    const ShortestDigits shortest = shortest_digits(root);
    // The digits as a whole number: the exponent drops by the digits after the first.
    std::string scaled(shortest.digits());
    scaled += 'e';
    scaled += std::to_string(shortest.exponent - (shortest.count - 1) + half_scale);
    return func(std::string_view(scaled));
}

/// The value of eight decimal digits at p: the bytes are taken as one word and combined pairwise,
/// then in fours, then whole, three multiplications in all (checked for all 10^8 texts).
inline std::uint64_t eight_digits_value(const char* p) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    v -= 0x3030303030303030u;                        // '0' from every byte, first digit lowest
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;   // pairs
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu; // fours
    return (v * 10000 + (v >> 32)) & 0xFFFFFFFFu;    // all eight
}

/// The shortest digits (at most 17) as a whole number.
inline std::uint64_t digits_value(const ShortestDigits& s) {
    const char* p = s.buffer.data();
    int left = s.count;
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // The buffer holds 20 bytes, so both eights can be read whole.
        for (; left >= 8; left -= 8, p += 8)
            value = value * 100'000'000 + eight_digits_value(p);
    }
    for (; left > 0; --left)
        value = value * 10 + static_cast<std::uint64_t>(*p++ - '0');
    return value;
}

/// A double in the kind, as its shortest text reads back: 2.0 is "2.0", 1e16 "1e+16".
template <Number N> N from_double(NumberKind<N> func, double v) {
    if constexpr (std::same_as<N, Dec>) {
        if (std::isfinite(v) && v != 0) {
            // Straight from the digits, with the coefficient and exponent that reading the text
            // would give: positional texts carry at least one digit after the point.
            const ShortestDigits s = shortest_digits(v);
            std::uint64_t coefficient = digits_value(s);
            std::int64_t exponent = s.exponent - (s.count - 1);
            if (s.positional()) {
                for (; exponent > -1; --exponent)
                    coefficient *= 10;
            }
            return Dec::from_digits(s.negative, coefficient, exponent);
        }
    }
    char text[double_text_size];
    return func(double_text(v, text));
}

/// √D for D > 0: exact where the kind can tell that D is a perfect square, otherwise through a
/// binary double on purpose, so never more precise than a double. A D beyond the double's
/// normal range is scaled by an even power of ten into it first and the root scaled back, so
/// the root keeps a double's 16 digits wherever D lies; only fractions too large for a double
/// still fail, as their conversion to a double says.
template <Number N> N square_root(NumberKind<N> func, const N& d) {
    if constexpr (requires {
                      { d.exact_sqrt() } -> std::same_as<std::optional<N>>;
                  }) {
        if (std::optional<N> exact = d.exact_sqrt())
            return *std::move(exact);
    }
    const std::int64_t e = rough_exponent(d);
    const bool too_large_to_scale = std::same_as<N, Frc>;
    if (e >= -plain_sqrt_exponent && (e <= plain_sqrt_exponent || too_large_to_scale))
        return from_double(func, std::sqrt(d.to_double()));
    const std::int64_t half = e / 2;
    return scaled_root(func, std::sqrt(d.scaled_by_ten(-2 * half).to_double()), half);
}

/// b² − 4ac: exact and rounded once where the kind rounds (Dec), exact anyway in fractions.
inline Dec discriminant_of(const Dec& a, const Dec& b, const Dec& c, const Dec&) {
    return nelmora::discriminant_of(a, b, c);
}

inline Frc discriminant_of(const Frc& a, const Frc& b, const Frc& c, const Frc& four) {
    return b.square() - four * a * c;
}

template <Number N> bool is_finite(const N& x) {
    if constexpr (requires {
                      { x.is_finite() } -> std::same_as<bool>;
                  })
        return x.is_finite();
    else
        return true;
}

// Where the textbook root is given up. √D comes through a double: D, rounded once to 28 digits
// (relative error 5·10⁻²⁸), is converted to the nearest double (u = 2⁻⁵³), its square root
// rounded (u), and that double written as its shortest decimal, which may lie up to half a unit
// in the last place from it (u). So √D carries a relative error of at most
// ε = 2.5u + 2.5·10⁻²⁸ ≈ 2.78·10⁻¹⁶; −b (rounded when b has more than 28 digits), −b ± √D,
// the quotient and the products below add 28-digit roundings only, each 5·10⁻²⁸.
// Where the two terms of a numerator n = −b ± √D have opposite signs, √D = |b| + |n|, and the
// errors of √D and of −b become a relative error of up to (ε + 5·10⁻²⁸)·(|b|/|n| + 1) in n,
// and so in the root. The other numerator adds two terms of one sign: its root keeps
// ε + 10⁻²⁷. Taking the cancelling root from the other instead, x = c / (a·x_other), costs two
// roundings more: ε + 3·10⁻²⁷, so that root, too, keeps promised_digits.
// The other root is taken wherever |b| ÷ |n| > 2¹⁶, a cancellation that leaves no root its
// digits, and below that wherever the error √D actually has (textbook_keeps_digits) leaves the
// textbook root fewer than promised_digits: every root keeps them, and a textbook root that has
// them keeps its text.
inline constexpr int cancellation_bits = 16;

/// Whether |b| ÷ |n| > 2¹⁶ can be read off the sizes of the two numbers alone, and the answer if
/// so. It decides every ordinary line, where n and b are of about one size, without the
/// division below; only ratios within a factor of about 100 of 2¹⁶ are left to it.
inline std::optional<bool> ratio_above_threshold(const Dec& n, const Dec& b) {
    if (!n.is_finite() || !b.is_finite() || n.is_zero() || b.is_zero())
        return std::nullopt;
    // The digit count may be one too many, so each adjusted exponent is known to within
    // one, and their difference to within one either way.
    const auto adjusted = [](const Dec& x) { return x.exponent() + x.coefficient_digits(); };
    const std::int64_t gap = adjusted(b) - adjusted(n);
    static_assert(cancellation_bits == 16, "the powers of ten below bracket 2¹⁶");
    if (gap + 2 <= 4) // |b| ÷ |n| < 10^(gap + 2) ≤ 10⁴ < 2¹⁶
        return false;
    if (gap - 2 >= 5) // |b| ÷ |n| > 10^(gap − 2) ≥ 10⁵ > 2¹⁶
        return true;
    return std::nullopt;
}

inline std::optional<bool> ratio_above_threshold(const Frc& n, const Frc& b) {
    if (n.sign() == 0 || b.sign() == 0)
        return std::nullopt;
    // 2^(s − 1) < |x| < 2^(s + 1) for s = bits of the numerator − bits of the denominator.
    const auto bits = [](const Frc& x) { return x.numerator_bits() - x.denominator_bits(); };
    const std::int64_t gap = bits(b) - bits(n);
    if (gap + 2 <= cancellation_bits)
        return false;
    if (gap - 2 >= cancellation_bits)
        return true;
    return std::nullopt;
}

/// Whether the numerator −b ± √D kept too few of √D's digits (or none): |n| × 2¹⁶ < |b|, tested
/// as |n| < |b| ÷ 2¹⁶, which cannot overflow where the product could.
template <Number N> bool cancels(const N& numerator, const N& b, NumberKind<N> func) {
    if (numerator.sign() == 0)
        return true;
    if (const std::optional<bool> quick = ratio_above_threshold(numerator, b))
        return *quick;
    static const N threshold_factor = func(mpz_class(1L << cancellation_bits));
    const N threshold = b.abs() / threshold_factor;
    return (threshold - numerator.abs()).sign() > 0;
}

/// Sets root to c ÷ (a × other). Where that product is zero or not finite (only in a decimal
/// range's extremes), the root keeps its value, since a new failure would be worse than it.
template <Number N> void replace_by_vieta(N& root, const N& other, const N& a, const N& c) {
    const N product = a * other;
    if (product.sign() != 0 && is_finite(product))
        root = c / product;
}

} // namespace detail

inline std::optional<std::size_t> first_special(const Coefficients<Frc>&) {
    return std::nullopt;
}

inline std::optional<std::size_t> first_special(const Coefficients<Dec>& k) {
    if (!k.a.is_finite())
        return 0;
    if (!k.b.is_finite())
        return 1;
    if (!k.c.is_finite())
        return 2;
    return std::nullopt;
}

// The steps of D are b², 4a, 4a·c and their difference: a signalling NaN is an invalid operation
// in whichever step takes it first; Infinity × 0 in 4a·c comes before the difference; a quiet NaN
// makes D a NaN, whose sign cannot be ordered; and +Infinity − +Infinity has no value. A D that
// comes out +Infinity has +Infinity for its root: −b ± √D is Infinity − Infinity where b is
// infinite, and otherwise the quotient by 2a is Infinity / Infinity where a is.
inline std::optional<ArithmeticError::Operation> foreseen_invalid(const Coefficients<Frc>&) {
    return std::nullopt;
}

inline std::optional<ArithmeticError::Operation> foreseen_invalid(const Coefficients<Dec>& k) {
    using Operation = ArithmeticError::Operation;
    using Kind = Dec::Kind;
    // Nearly every line holds only numbers: one look at the three kinds settles it.
    if (!first_special(k))
        return std::nullopt;
    const Dec* const all[] = {&k.a, &k.b, &k.c};
    for (const Dec* x : all) {
        // b², 4a or 4a·c of such numbers could overflow before any special meets another:
        // left to the arithmetic, which says which comes first.
        const std::int64_t e = x->exponent();
        if (x->is_finite() && (e > foreseen_exponent_limit || e < -foreseen_exponent_limit))
            return std::nullopt;
    }
    bool nan = false;
    for (const Dec* x : all) {
        if (x->kind() == Kind::signaling_nan)
            return Operation::signalling_nan;
        nan = nan || x->kind() == Kind::quiet_nan;
    }
    // a is never 0 here: the reading refused it.
    if (k.a.kind() == Kind::infinite && k.c.is_zero())
        return Operation::zero_times_infinity;
    if (nan)
        return Operation::comparison_with_nan;
    // An infinite b meets Infinity − Infinity in D where 4ac is +Infinity too, and in −b ± √D
    // otherwise, D being +Infinity then.
    if (k.b.kind() == Kind::infinite)
        return Operation::infinity_minus_infinity;
    // With b finite, an infinite a makes 4ac infinite, and D +Infinity where c's sign is not a's.
    if (k.a.kind() == Kind::infinite && k.a.is_negative() != k.c.is_negative())
        return Operation::infinity_by_infinity;
    return std::nullopt;
}

inline std::optional<mpq_class> exact_value(const Frc& x) {
    return x.value();
}

inline std::optional<mpq_class> exact_value(const Dec& x) {
    const std::int64_t e = x.exponent();
    if (!x.is_finite() || e > exact_exponent_limit || e < -exact_exponent_limit)
        return std::nullopt;
    mpq_class v(mpz_class(x.coefficient()));
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
    if (e >= 0)
        v.get_num() *= power;
    else
        v.get_den() = power;
    v.canonicalize();
    if (x.is_negative())
        v = -v;
    return v;
}

namespace detail {

// Whether 2a, the divisor of every root, rounds to 0 although a does not: a is kept exactly as
// typed, and may lie below the decimal range. Fractions never round.
inline bool doubling_vanishes(const Frc&) {
    return false;
}

inline bool doubling_vanishes(const Dec& a) {
    // With an exponent at or above the range's smallest (Etiny = Emin − (precision − 1)), 2a is
    // at least 2 units of it and never rounds to 0; that rules out every ordinary a at a glance.
    const DecContext context = DecContext::system();
    const std::int64_t etiny = context.emin - (context.precision - 1);
    if (!a.is_finite() || a.exponent() >= etiny)
        return false;
    // Below it, 2c × 10^e rounds half even to a multiple of 10^Etiny, so to 0 exactly where
    // 4c ≤ 10^k, k = Etiny − e. With d digits, 10^(d−1) ≤ c < 10^d decides that unless k = d.
    const std::int64_t k = etiny - a.exponent();
    const std::int64_t d = a.coefficient_digits();
    if (k != d)
        return k > d;
    static const Dec two = Dec::from_integer(2);
    return (two * a).is_zero();
}

/// The text with its one decimal comma read as the point, quoted for a message, written over
/// `hint` when that makes it a number of the kind ("1,5" gives "1.5"); `hint` is left empty
/// otherwise. Ukrainian, like many languages, writes the comma, so it is the likeliest reason a
/// number is refused.
template <Number N> void comma_read_as_point(std::string_view text, std::string& hint) {
    hint.clear();
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos ||
        text.find('.') != std::string_view::npos)
        return;
    std::string with_point(text);
    with_point[comma] = '.';
    InputProblem problem{};
    if (N scratch; N::read_into(with_point, scratch, problem))
        quote_into(with_point, hint);
}

template <Number N> bool read_one(NumberKind<N>, const mpz_class& value, N& out, InputProblem&) {
    out = N::from_integer(value);
    return true;
}

template <Number N>
bool read_one(NumberKind<N>, std::string_view text, N& out, InputProblem& problem) {
    return N::read_into(text, out, problem);
}

// The failure of a coefficient that read_one refused, in words for the user, written into
// `failure`: made only then, so that a line of numbers pays for none of its texts.
template <Number N>
void describe_failure(const mpz_class&, InputProblem problem, InputFailure& failure) {
    failure.problem = problem;
}

template <Number N>
void describe_failure(std::string_view text, InputProblem problem, InputFailure& failure) {
    failure.problem = problem;
    if (problem != InputProblem::zero_denominator)
        quote_into(text, failure.quoted);
    if (problem == InputProblem::not_a_number)
        comma_read_as_point<N>(text, failure.comma_hint);
}

} // namespace detail

template <Number N, Coefficient A, Coefficient B, Coefficient C>
std::variant<Coefficients<N>, InputFailure> read_coefficients(const A& a_in, const B& b_in,
                                                              const C& c_in, NumberKind<N> func) {
    // Built in place, numbers and failure alike, and returned as the one result it is: nothing
    // a line reads is moved again.
    std::variant<Coefficients<N>, InputFailure> out;
    Coefficients<N>& k = std::get<Coefficients<N>>(out);
    InputProblem problem{};
    const auto fail = [&out](const auto& text, InputProblem why) {
        detail::describe_failure<N>(text, why, out.template emplace<InputFailure>());
    };
    if (!detail::read_one(func, a_in, k.a, problem))
        fail(a_in, problem);
    else if (!detail::read_one(func, b_in, k.b, problem))
        fail(b_in, problem);
    else if (!detail::read_one(func, c_in, k.c, problem))
        fail(c_in, problem);
    else if (k.a.is_zero())
        out.template emplace<InputFailure>().problem = InputProblem::not_quadratic;
    else if (detail::doubling_vanishes(k.a))
        out.template emplace<InputFailure>().problem = InputProblem::a_too_small;
    return out;
}

template <Number N> DiscrResult<N> discriminant(const Coefficients<N>& k, FullOutput) {
    DiscrResult<N> res;
    discriminant(k, res);
    return res;
}

template <Number N, Coefficient A, Coefficient B, Coefficient C>
DiscrResult<N> discriminant(const A& a, const B& b, const C& c, NumberKind<N> func, FullOutput) {
    auto read = read_coefficients(a, b, c, func);
    if (auto* failure = std::get_if<InputFailure>(&read)) {
        switch (failure->problem) {
        case InputProblem::not_a_number:
        case InputProblem::exponent_out_of_range:
            throw ConversionError(std::move(*failure));
        case InputProblem::zero_denominator:
            throw ArithmeticError(ArithmeticError::Kind::division_by_zero);
        default:
            throw InputError(std::move(*failure));
        }
    }
    return discriminant(std::get<Coefficients<N>>(read), full_output);
}

template <Number N, Coefficient A, Coefficient B, Coefficient C>
std::vector<N> discriminant(const A& a, const B& b, const C& c, NumberKind<N> func) {
    return discriminant(a, b, c, func, full_output).Xs;
}

namespace detail {

/// Coefficients whose exponents all lie within ±plain_exponent_limit (that of the last digit, and
/// that of the first) keep b², 4ac, D, √D, the roots and every step between them normal 28-digit
/// numbers: the products stay within the decimal range (±999,999), no root can be smaller than
/// about 10^(−2·limit) or larger than 10^(2·limit), and a numerator that cancels is either 0 or
/// a unit of b's 28 digits at least.
inline constexpr std::int64_t plain_exponent_limit = 499'000;

inline bool within_plain_range(const Coefficients<Frc>&) {
    return true;
}

inline bool within_plain_range(const Coefficients<Dec>& k) {
    for (const Dec* x : {&k.a, &k.b, &k.c}) {
        if (!x->is_finite() || x->is_zero())
            continue;
        const std::int64_t last = x->exponent();
        if (last < -plain_exponent_limit ||
            last + x->coefficient_digits() - 1 > plain_exponent_limit)
            return false;
    }
    return true;
}

/// The power of ten that makes the larger of b² and 4ac about 1: D then lies near the middle
/// of the decimal range, and the roots wherever their own size puts them. It never moves a
/// past the range, where 2a would overflow or vanish and every root with it: "1e999999 .95555 0"
/// is solved a tenth of its size, and its root −9.5555E−1000000 kept.
inline std::int64_t middle_shift(const Coefficients<Dec>& k) {
    const auto leading = [](const Dec& x) { return x.exponent() + x.coefficient_digits() - 1; };
    std::optional<std::int64_t> top;
    if (k.b.is_finite() && !k.b.is_zero())
        top = 2 * leading(k.b);
    if (k.c.is_finite() && !k.c.is_zero() && k.a.is_finite())
        top = std::max(top.value_or(INT64_MIN), leading(k.a) + leading(k.c));
    std::int64_t shift = 0;
    if (!top) // b = c = 0: D is 0, and only a is left to bring near 1
        shift = k.a.is_finite() ? -leading(k.a) : 0;
    else
        shift = -(*top >= 0 ? *top / 2 : (*top - 1) / 2);
    if (!k.a.is_finite() || k.a.is_zero())
        return shift;
    const DecContext context = DecContext::system();
    const std::int64_t etiny = context.emin - (context.precision - 1);
    // An a typed beyond the range has no place in it: it goes where the middle puts it.
    if (leading(k.a) > context.emax || k.a.exponent() < etiny)
        return shift;
    // A digit of room above a for 2a; below, a's last digit within the range.
    const std::int64_t highest = context.emax - 1 - leading(k.a);
    const std::int64_t lowest = etiny - k.a.exponent();
    return std::min(std::max(shift, lowest), highest);
}

/// n / d for a root that may yet be given up: whether it lost digits below the range is set in
/// `fell`, and counts only where the root is kept.
inline Frc tried_quotient(const Frc& n, const Frc& d, bool& fell) {
    fell = false;
    return n / d;
}

inline Dec tried_quotient(const Dec& n, const Dec& d, bool& fell) {
    const UnderflowWatch watch(true);
    Dec q = n / d;
    fell = watch.underflowed();
    return q;
}

/// Solves the equation whose coefficients are the caller's times 10^moved: √D is taken as the
/// caller's own equation would take it, and moved with the rest.
template <Number N>
void solve_in_range(const Coefficients<N>& k, DiscrResult<N>& res, std::int64_t moved);

} // namespace detail

template <Number N> void discriminant(const Coefficients<N>& k, DiscrResult<N>& res) {
    if (detail::within_plain_range(k)) {
        detail::solve_in_range(k, res, 0);
        return;
    }
    // Far out, D alone could underflow to a few digits or to 0, or overflow, while the roots are
    // of any size. The equation is solved multiplied through by a power of ten, which leaves the
    // roots as they are and moves D and √D by exact powers of ten; every 28-digit rounding moves
    // with it, so the answer is the one an unbounded range would give, wherever the range holds
    // every step. A step that lost digits below the range fails instead.
    if constexpr (std::same_as<N, Dec>) {
        const std::int64_t shift = detail::middle_shift(k);
        const Coefficients<N> scaled{k.a.scaled_by_ten(shift), k.b.scaled_by_ten(shift),
                                     k.c.scaled_by_ten(shift)};
        // With the larger of b² and 4ac about 1, an a whose 2a vanishes leaves −b/a or c beyond
        // the top of the range, and a root with it.
        if (detail::doubling_vanishes(scaled.a))
            throw ArithmeticError(ArithmeticError::Kind::overflow);
        UnderflowWatch watch;
        detail::solve_in_range(scaled, res, shift);
        if (watch.underflowed())
            throw ArithmeticError(ArithmeticError::Kind::underflow);
        const int d_sign = res.discr.is_finite() ? res.discr.sign() : 1;
        res.discr = res.discr.scaled_by_ten(-2 * shift);
        if (res.Dsqrt && d_sign > 0) // √0 is "0" whatever the scale
            res.Dsqrt = res.Dsqrt->scaled_by_ten(-shift);
    }
}

template <Number N>
void detail::solve_in_range(const Coefficients<N>& k, DiscrResult<N>& res, std::int64_t moved) {
    const NumberKind<N> func;
    const N& a = k.a;
    const N& b = k.b;
    const N& c = k.c;
    // Made once: a line's answer should not cost the making of its constants.
    static const N two = func(mpz_class(2));
    static const N four = func(mpz_class(4));

    res.discr = detail::discriminant_of(a, b, c, four);
    res.Dsqrt.reset();
    res.Xs.clear();

    const int d_sign = res.discr.sign(); // a Dec NaN fails here, as an invalid operation
    if (d_sign > 0) {
        N dsqrt = moved == 0 ? detail::square_root(func, res.discr)
                             : detail::square_root(func, res.discr.scaled_by_ten(-2 * moved))
                                   .scaled_by_ten(moved);
        const N minus_b = -b;
        const N two_a = two * a;
        const N n1 = minus_b + dsqrt;
        const N n2 = minus_b - dsqrt;
        // Far out in the range, a root that cancelled into a tiny numerator could fall below
        // it where the root given in its place does not: each root's fall counts once it stays.
        bool x1_fell = false, x2_fell = false;
        N x1 = tried_quotient(n1, two_a, x1_fell);
        N x2 = tried_quotient(n2, two_a, x2_fell);
        const int b_sign = b.sign();
        if (c.sign() == 0) {
            // x(ax + b) = 0: the root that −b ± √D would cancel is 0 itself, which a √D with a
            // double's digits only misses. Its numerator is then −b + |b|, made as b − b: exactly
            // zero, signed and scaled as the standard makes it, where −b alone would round a
            // long b first. A √D that was exactly |b| gave that root already.
            if (b_sign > 0 && n1.sign() != 0) {
                x1 = (b - b) / two_a;
                x1_fell = false;
            } else if (b_sign < 0 && n2.sign() != 0) {
                x2 = (b - b) / two_a;
                x2_fell = false;
            }
        } else if (detail::is_finite(dsqrt)) {
            // −b ± √D subtracts nearly equal numbers in one of the two roots, and √D carries only a
            // double's digits: that root may keep few of them, or none. Where it keeps too few, it
            // is taken from the other root instead, as x₁·x₂ = c/a says. Only the numerator whose
            // two terms have opposite signs can cancel: −b + √D when b > 0, −b − √D when b < 0.
            const auto give_up = [&](const N& n, const N& x) {
                return detail::cancels(n, b, func) ||
                       !textbook_keeps_digits(n, b, dsqrt, res.discr, x);
            };
            if (b_sign > 0 && give_up(n1, x1)) {
                detail::replace_by_vieta(x1, x2, a, c);
                x1_fell = false;
            } else if (b_sign < 0 && give_up(n2, x2)) {
                detail::replace_by_vieta(x2, x1, a, c);
                x2_fell = false;
            }
        }
        if constexpr (std::same_as<N, Dec>)
            if (x1_fell || x2_fell)
                note_system_conditions(DecCondition::underflow);
        res.Dsqrt = std::move(dsqrt);
        // Not a braced list: its elements could only be copied.
        res.Xs.reserve(2);
        res.Xs.push_back(std::move(x1));
        res.Xs.push_back(std::move(x2));
    } else if (d_sign == 0) {
        res.Dsqrt = func(std::string_view("0"));
        res.Xs.push_back(-b / (two * a));
    }
}

} // namespace nelmora
