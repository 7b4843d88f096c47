// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's failures. What a user can type wrong is an InputFailure, a value that the front
// ends find before any arithmetic; the conditions deep in the arithmetic are exceptions. Each
// carries its kind and its data, so that every front end can word it in its own language;
// what() is the English line, composed here and nowhere else, for callers without words.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nelmora {

/// What a user can type wrong, found before any arithmetic.
enum class InputProblem : unsigned char {
    too_few_values,        ///< fewer than the three values a b c
    not_a_number,          ///< a text that is no number of the kind
    exponent_out_of_range, ///< a number whose written exponent is beyond the kind's range
    zero_denominator,      ///< a fraction typed with the denominator 0
    not_quadratic,         ///< a = 0
    a_too_small,           ///< a ≠ 0, but 2a rounds to 0 in the decimal kind's range
    // A written equation ("x^2 - 3x + 1 = 0") that cannot be read; the place is quoted.
    no_equals,             ///< no '=' at all
    several_equals,        ///< a second '='
    nothing_before_equals, ///< no term before '='
    nothing_after_equals,  ///< no term after '='
    unreadable,            ///< a piece that is no term ("3$"), quoted
    unclosed_bracket,      ///< a '(' without its ')', quoted from the bracket on
    power_too_high,        ///< a power above 2 ("x³", "x·x·x"), quoted
    two_variables,         ///< a second name: the first quoted, the second in second_quoted
    term_out_of_range,     ///< a term beyond about 10^±2,000,000, quoted
    brackets_too_deep,     ///< brackets nested deeper than InputFailure::deepest_brackets
    // An inequality ("x^2 < 4", "1 -5 6 < 0") that cannot be read or is no quadratic one; the
    // relation's sign is quoted as typed where it is the place.
    two_relations,            ///< a second relation ("1 < x^2 < 4")
    relation_and_equals,      ///< a relation and '=' in one line ("x^2 =< 4")
    nothing_before_relation,  ///< no term before the relation, quoted
    nothing_after_relation,   ///< no term after the relation, quoted
    a_cancels,                ///< a written inequality's a is 0 once collected ("2x < 4")
    not_quadratic_inequality, ///< an inequality typed as a b c with a = 0 ("0 1 2 < 0")
};

/// What is left of a written equation whose x² cancels: a linear equation and its answer.
struct Remainder {
    enum class Kind : unsigned char {
        none,     ///< no remainder told: the a = 0 of a b c typed
        one_root, ///< b ≠ 0: x = −c/b
        every_x,  ///< b = c = 0: true for every x
        no_x,     ///< b = 0, c ≠ 0: no x satisfies it
    };
    Kind kind = Kind::none;
    std::string equation; ///< what is left, in the working's notation: "x + 1 = 0", "0 = 0"
    std::string root;     ///< for one_root, exactly: "−1", "5/2"
    std::string variable; ///< the variable as written
};

/// Where a piece lies in a text read: its first byte and the byte after it.
struct TextPlace {
    std::size_t begin = 0, end = 0;
};

/// One typed mistake: its kind, and for a text that is no number, that text as a message
/// quotes it (shortened, control bytes made visible).
struct InputFailure {
    InputProblem problem;
    std::string quoted;
    /// For a number typed with a decimal comma ("1,5"), the same number with the point ("1.5"),
    /// quoted likewise; empty otherwise.
    std::string comma_hint = {};
    /// For two_variables, the second name, quoted likewise; empty otherwise.
    std::string second_quoted = {};
    /// For a failure of a written equation, the place of the piece quoted (of the second name
    /// for two_variables), in bytes of the text read; empty otherwise.
    TextPlace place = {};
    /// For two_variables where one name is the other and a 2 ("x2" beside "x"), the other,
    /// quoted, for the hint that x² is written x^2; empty otherwise.
    std::string square_of = {};
    /// For not_quadratic of a written equation, what is left of it.
    Remainder remainder = {};

    /// How deep brackets may nest in a written equation.
    static constexpr int deepest_brackets = 16;
};

/// The English line of a typed mistake: "a = 0: not a quadratic equation".
std::string english_text(const InputFailure& failure);

/// A typed mistake met by a caller that solves through the throwing interface.
class InputError : public std::invalid_argument {
public:
    explicit InputError(InputFailure failure);
    const InputFailure& failure() const noexcept { return failure_; }

private:
    InputFailure failure_;
};

/// A text that is not a number of the kind: what() is "not a number: <text>".
class ConversionError : public std::runtime_error {
public:
    enum class Reason {
        not_a_number,          ///< the text is no number of the kind at all
        exponent_out_of_range, ///< a number, but its written exponent is beyond the kind's range
    };

    explicit ConversionError(std::string_view text, Reason reason = Reason::not_a_number);
    /// From a quiet reader's finding: not_a_number or exponent_out_of_range.
    explicit ConversionError(InputFailure failure);

    /// The same finding as a value.
    InputFailure failure() const;

    /// The offending text as a message shows it, shortened (detail::quote_for_message).
    const std::string& quoted_text() const noexcept { return quoted_; }
    Reason reason() const noexcept { return reason_; }

private:
    std::string quoted_;
    Reason reason_;
};

/// An arithmetic condition that aborts the computation: "division by zero",
/// "invalid operation: 0 / 0", "overflow".
class ArithmeticError : public std::runtime_error {
public:
    enum class Kind {
        division_by_zero,
        invalid_operation, ///< see operation()
        overflow,
        underflow,
        subnormal,
        inexact,
        rounded,
        clamped,
    };
    /// The operation without a defined result, for an invalid operation.
    enum class Operation {
        none,
        zero_by_zero,            ///< "0 / 0"
        infinity_minus_infinity, ///< "Infinity - Infinity"
        zero_times_infinity,     ///< "0 * Infinity"
        infinity_by_infinity,    ///< "Infinity / Infinity"
        comparison_with_nan,     ///< an ordering comparison of a NaN
        signalling_nan,          ///< a signalling NaN as an operand
        nan_payload_too_long,    ///< a NaN whose diagnostic digits the precision cannot hold
    };

    /// Any kind but an invalid operation.
    explicit ArithmeticError(Kind kind);
    /// An invalid operation.
    explicit ArithmeticError(Operation operation);

    Kind kind() const noexcept { return kind_; }
    Operation operation() const noexcept { return operation_; }

private:
    Kind kind_;
    Operation operation_;
};

/// A value outside what the target representation holds: "too large for a double".
class RangeError : public std::runtime_error {
public:
    enum class Kind {
        too_large_for_double,
    };

    explicit RangeError(Kind kind);

    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

/// The formula of an invalid operation, the same in every language: "0 / 0",
/// "Infinity - Infinity"; empty where the operation has no formula (a NaN compared).
std::string_view operation_formula(ArithmeticError::Operation operation);

namespace detail {
/// Texts longer than this many bytes are cut in a message.
inline constexpr std::size_t quoted_bytes_shown = 60;
/// Shortens a text quoted in a message, so that a megabyte of input gives a line, not a page.
std::string quote_for_message(std::string_view text);
/// The same, written over `out`: a failure built in place keeps the room it has.
void quote_into(std::string_view text, std::string& out);
} // namespace detail

} // namespace nelmora
