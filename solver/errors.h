// SPDX-License-Identifier: GPL-3.0-or-later
// The failures the solver raises. Each carries its kind and its data, so that every front end
// can word it in its own language; what() is the English line, composed here and nowhere else.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace nelmora {

/// A text that is not a number of the kind: what() is "not a number: <text>".
class ConversionError : public std::runtime_error {
public:
    enum class Reason {
        not_a_number,          ///< the text is no number of the kind at all
        exponent_out_of_range, ///< a number, but its written exponent is beyond the kind's range
    };

    explicit ConversionError(std::string_view text, Reason reason = Reason::not_a_number);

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

namespace detail {
/// Shortens a text quoted in a message, so that a megabyte of input gives a line, not a page.
std::string quote_for_message(std::string_view text);
} // namespace detail

} // namespace nelmora
