// SPDX-License-Identifier: GPL-3.0-or-later
// The failures the solver raises. Each what() is the one line a user reads, so the texts are
// composed here and nowhere else.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace nelmora {

/// A text that is not a number of the kind: what() is "not a number: <text>".
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
    /// For a text that is a number but one the kind refuses, e.g. an exponent out of range.
    ConversionError(std::string_view text, std::string_view reason);
};

/// An arithmetic condition that aborts the computation: "division by zero",
/// "invalid operation: 0 / 0", "overflow".
class ArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value outside what the target representation holds: "too large for a double".
class RangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
/// Shortens a text quoted in a message, so that a megabyte of input gives a line, not a page.
std::string quote_for_message(std::string_view text);
} // namespace detail

} // namespace nelmora
