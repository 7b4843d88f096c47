// SPDX-License-Identifier: GPL-3.0-or-later
// Dec: decimal floating point after the General Decimal Arithmetic standard, on GMP integers.
// A finite number is (-1)^sign × coefficient × 10^exponent with an unbounded coefficient.
#pragma once

#include "errors.h"

#include <cstddef>
#include <cstdint>
#include <gmpxx.h>
#include <optional>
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
    static constexpr DecContext system() { return {}; }
};

/// A decimal number, finite or special. Values are immutable; every operation returns a new one.
class Dec {
public:
    enum class Kind : std::uint8_t { finite, infinite, quiet_nan, signaling_nan };

    /// A read-only look at a coefficient in GMP's integer form, without a copy: valid while the
    /// Dec it came from lives and is not assigned to.
    class Coefficient {
    public:
        mpz_srcptr get_mpz_t() const { return &value_; }
        /// A copy of its own.
        operator mpz_class() const { return mpz_class(&value_); }

    private:
        friend class Dec;
        Coefficient() = default;
        __mpz_struct value_;
    };

    /// Positive zero, 0.
    Dec() = default;
    Dec(const Dec& other);
    Dec(Dec&& other) noexcept;
    Dec& operator=(const Dec& other);
    Dec& operator=(Dec&& other) noexcept;
    ~Dec();

    /// Exact, whatever the size: Dec::from_integer(mpz_class("1" + std::string(40, '0'))).
    static Dec from_integer(const mpz_class& value);
    /// coefficient × 10^exponent, exactly, with that coefficient and exponent as its own:
    /// from_digits(false, 25, -1) is 2.5.
    static Dec from_digits(bool negative, std::uint64_t coefficient, std::int64_t exponent);
    /// The standard's numeric string, read exactly; raises conversion_syntax in ctx (trapped in
    /// the system context: ConversionError "not a number: <text>"), also for an adjusted
    /// exponent above 999,999,999,999,999,999 or an exponent below −1,999,999,999,999,999,997.
    static Dec from_text(std::string_view text);
    static Dec from_text(std::string_view text, DecContext& ctx);
    /// The same reading, quietly: nothing where the text is no number, with `problem` set to
    /// not_a_number or exponent_out_of_range.
    static std::optional<Dec> read(std::string_view text, InputProblem& problem);
    /// The same reading into `out`, which keeps its value where the text is no number.
    static bool read_into(std::string_view text, Dec& out, InputProblem& problem);

    /// to-scientific-string: "1E+16", "0.00002", "-0.0", "Infinity", "NaN", "sNaN33".
    std::string to_string() const;
    /// Appends to_string()'s text to `out`, without a string of its own.
    void append_to(std::string& out) const;
    /// Appends that text as trim_number would show it: "2.50" as "2.5", "3.0" as "3", "0.00" as
    /// "0"; a text with an exponent as it is.
    void append_trimmed_to(std::string& out) const;
    /// Room enough for either text: a bound on its length.
    std::size_t text_bound() const;
    /// Writes the text (trimmed or not) from p on, into at least text_bound() bytes; returns
    /// where it ends. An answer of several numbers is composed this way without a string each.
    char* write_to(char* p, bool trimmed) const;
    /// The nearest binary double; beyond the double range, an infinity of the right sign.
    double to_double() const;

    Kind kind() const { return kind_; }
    bool is_negative() const { return negative_; }
    bool is_finite() const { return kind_ == Kind::finite; }
    bool is_nan() const { return kind_ == Kind::quiet_nan || kind_ == Kind::signaling_nan; }
    bool is_zero() const;
    /// The coefficient's digits; for a NaN, its diagnostic payload.
    Coefficient coefficient() const;
    /// How many decimal digits the coefficient has, 1 for zero: exactly for one held inline (up to
    /// 38 digits), else as digit_count_bound counts them, exactly or one too many: enough to
    /// choose a scale by, without a GMP call for a short one.
    std::int64_t coefficient_digits() const;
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
    /// This number times 10^k, exactly: only the exponent moves (specials stay as they are).
    Dec scaled_by_ten(std::int64_t k) const;

private:
    friend struct DecAccess;
    // A 28-digit calculation makes and drops values by the dozen, so a coefficient of up to two
    // limbs (any of up to 38 digits) lives inline and never touches the heap, nor GMP; only a
    // longer one is a GMP integer, in big_.
    static constexpr std::int8_t in_big = -1;
    struct Small {
        mp_limb_t limbs[2];
    };
    bool is_big() const { return size_ == in_big; }
    void release();
    // Moves other's coefficient here (size_ already copied) and leaves other a zero.
    void take_storage(Dec& other);
    void append_to(std::string& out, bool trimmed) const;
    std::size_t big_text_bound() const;
    [[noreturn]] static void throw_comparison_with_nan();
    // Stores the n limbs of a nonnegative coefficient (n == 0 for zero).
    void set_coefficient(const mp_limb_t* limbs, mp_size_t n);
    void set_big_coefficient(const mp_limb_t* limbs, mp_size_t n);
    void set_coefficient(mpz_class&& value);

    union {
        Small small_ = {}; ///< while size_ is 0, 1 or 2; the limbs past size_ are zero
        __mpz_struct big_; ///< while size_ is in_big
    };
    std::int64_t exponent_ = 0;
    std::int8_t size_ = 0; ///< limbs used in small_, or in_big
    bool negative_ = false;
    Kind kind_ = Kind::finite;
};

/// While it lives, notes whether an operation of the system context on this thread rounded a
/// subnormal result, losing digits to the bottom of the range (the standard's underflow, which
/// the system context passes silently). The solver watches a solve far out in the range with it.
class UnderflowWatch {
public:
    /// An `alone` watch keeps what it notes from the watches around it: for a result that may
    /// yet be thrown away.
    explicit UnderflowWatch(bool alone = false);
    ~UnderflowWatch();
    UnderflowWatch(const UnderflowWatch&) = delete;
    UnderflowWatch& operator=(const UnderflowWatch&) = delete;

    bool underflowed() const { return underflowed_; }

private:
    friend void note_system_conditions(DecCondition raised);
    bool underflowed_ = false;
    bool alone_;
    UnderflowWatch* outer_;
};

/// Hands the conditions a system-context operation raised to the watches of this thread.
void note_system_conditions(DecCondition raised);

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
/// b² − 4ac computed exactly from finite operands and rounded once to ctx, so its sign is always
/// the sign of the exact discriminant; with a special operand, the three steps b², 4a·c and
/// their difference one by one.
Dec discriminant_of(const Dec& a, const Dec& b, const Dec& c, DecContext& ctx);
/// The same in the system context; a trapped condition (overflow) throws ArithmeticError.
Dec discriminant_of(const Dec& a, const Dec& b, const Dec& c);
/// The standard's compare: -1, 0 or 1 as a number, NaN when either operand is a NaN.
Dec compare(const Dec& a, const Dec& b, DecContext& ctx);

// The representation's short bodies, inline for the arithmetic that runs through them.

inline Dec::~Dec() {
    if (is_big())
        mpz_clear(&big_);
}

inline std::size_t Dec::text_bound() const {
    // Up to 39 digits inline: a sign, "0." and six zeros before them, or a point and an exponent
    // of up to 20 characters among them.
    return is_big() ? big_text_bound() : 72;
}

inline bool Dec::is_zero() const {
    return kind_ == Kind::finite && (is_big() ? mpz_sgn(&big_) == 0 : size_ == 0);
}

inline int Dec::sign() const {
    if (is_nan())
        throw_comparison_with_nan();
    if (is_zero())
        return 0;
    return negative_ ? -1 : 1;
}

} // namespace nelmora
