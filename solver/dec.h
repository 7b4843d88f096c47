// SPDX-License-Identifier: GPL-3.0-or-later
// Dec: decimal floating point after the General Decimal Arithmetic standard, on GMP integers.
// A finite number is (-1)^sign × coefficient × 10^exponent with an unbounded coefficient.
#pragma once

#include <cstdint>
#include <gmpxx.h>
#include <string>
#include <string_view>

namespace nelmora {

/// The standard's eight rounding modes.
enum class Rounding { ceiling, down, floor, half_down, half_even, half_up, up, zero_five_up };

/// The standard's conditions, as bits of DecContext::flags and DecContext::traps.
enum class DecCondition : unsigned {
    clamped = 1u << 0,
    conversion_syntax = 1u << 1,
    division_by_zero = 1u << 2,
    division_impossible = 1u << 3,
    division_undefined = 1u << 4,
    inexact = 1u << 5,
    invalid_context = 1u << 6,
    invalid_operation = 1u << 7,
    overflow = 1u << 8,
    rounded = 1u << 9,
    subnormal = 1u << 10,
    underflow = 1u << 11,
};

constexpr DecCondition operator|(DecCondition a, DecCondition b) {
    return static_cast<DecCondition>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr DecCondition operator&(DecCondition a, DecCondition b) {
    return static_cast<DecCondition>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr DecCondition operator~(DecCondition a) {
    return static_cast<DecCondition>(~static_cast<unsigned>(a) & 0xfffu);
}
constexpr DecCondition& operator|=(DecCondition& a, DecCondition b) {
    return a = a | b;
}
constexpr DecCondition& operator&=(DecCondition& a, DecCondition b) {
    return a = a & b;
}
/// Whether any condition is in the set: `if (any(ctx.flags & DecCondition::inexact))`.
constexpr bool any(DecCondition a) {
    return a != DecCondition{};
}

/// Precision, rounding, exponent limits, sticky flags and traps of a computation.
struct DecContext {
    std::int64_t precision = 28; ///< 1 to 999,999,999 digits
    Rounding rounding = Rounding::half_even;
    std::int64_t emax = 999999;
    std::int64_t emin = -999999;
    bool clamp = false;
    DecCondition flags{}; ///< sticky: conditions raised so far
    DecCondition traps = DecCondition::conversion_syntax | DecCondition::division_by_zero |
                         DecCondition::division_undefined | DecCondition::division_impossible |
                         DecCondition::invalid_context | DecCondition::invalid_operation |
                         DecCondition::overflow;

    /// The calculator's own context: 28 digits, half even, exponents within ±999,999.
    static DecContext system() { return {}; }
};

/// A decimal number, finite or special. Values are immutable; every operation returns a new one.
class Dec {
public:
    enum class Kind : std::uint8_t { finite, infinite, quiet_nan, signaling_nan };

    /// Positive zero, 0.
    Dec() = default;

    /// Exact, whatever the size: Dec::from_integer(mpz_class("1" + std::string(40, '0'))).
    static Dec from_integer(const mpz_class& value);
    /// The standard's numeric string, read exactly; raises conversion_syntax in ctx (trapped in
    /// the system context: ConversionError "not a number: <text>"), also for an adjusted
    /// exponent above 999,999,999,999,999,999 or an exponent below −1,999,999,999,999,999,997.
    static Dec from_text(std::string_view text);
    static Dec from_text(std::string_view text, DecContext& ctx);

    /// to-scientific-string: "1E+16", "0.00002", "-0.0", "Infinity", "NaN", "sNaN33".
    std::string to_string() const;
    /// Appends exactly what to_string() returns.
    void append_to(std::string& out) const;
    /// The nearest binary double; beyond the double range, an infinity of the right sign.
    double to_double() const;

    Kind kind() const { return kind_; }
    bool is_negative() const { return negative_; }
    bool is_finite() const { return kind_ == Kind::finite; }
    bool is_nan() const { return kind_ == Kind::quiet_nan || kind_ == Kind::signaling_nan; }
    bool is_zero() const { return kind_ == Kind::finite && sgn(coefficient_) == 0; }
    /// The coefficient's digits; for a NaN, its diagnostic payload.
    const mpz_class& coefficient() const { return coefficient_; }
    std::int64_t exponent() const { return exponent_; }

    /// -1, 0 or 1 compared with zero (−0 is 0). Ordering a NaN is an invalid operation.
    int sign() const;

    // Arithmetic in the system context; a trapped condition throws ArithmeticError.
    friend Dec operator+(const Dec& a, const Dec& b);
    friend Dec operator-(const Dec& a, const Dec& b);
    friend Dec operator*(const Dec& a, const Dec& b);
    friend Dec operator/(const Dec& a, const Dec& b);
    Dec operator-() const; ///< the standard's minus: it rounds, and -0 becomes 0
    Dec square() const;    ///< the standard's power with the integer exponent 2
    Dec abs() const;

private:
    friend struct DecAccess;
    mpz_class coefficient_;
    std::int64_t exponent_ = 0;
    bool negative_ = false;
    Kind kind_ = Kind::finite;
};

// The same operations in an explicit context: conditions go to ctx.flags, and those set in
// ctx.traps throw. The conformance tests drive these.
Dec add(const Dec& a, const Dec& b, DecContext& ctx);
Dec subtract(const Dec& a, const Dec& b, DecContext& ctx);
Dec multiply(const Dec& a, const Dec& b, DecContext& ctx);
Dec divide(const Dec& a, const Dec& b, DecContext& ctx);
Dec minus(const Dec& a, DecContext& ctx);
Dec plus(const Dec& a, DecContext& ctx);
Dec abs(const Dec& a, DecContext& ctx);
Dec square(const Dec& a, DecContext& ctx);
/// The standard's rounding of one number to ctx, as a conversion with rounding does: specials
/// pass unchanged, a NaN payload longer than the precision allows is a conversion_syntax.
Dec apply(const Dec& a, DecContext& ctx);
/// The standard's compare: -1, 0 or 1 as a number, NaN when either operand is a NaN.
Dec compare(const Dec& a, const Dec& b, DecContext& ctx);

} // namespace nelmora
