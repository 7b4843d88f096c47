// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the solver's failures.
#include "errors.h"

#include <algorithm>

namespace nelmora {

namespace detail {
std::string quote_for_message(std::string_view text) {
    constexpr std::size_t max_shown = 60;
    std::size_t cut = text.size();
    if (cut > max_shown) {
        // Cut on a character boundary so that a UTF-8 sequence is never split.
        cut = max_shown;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    // Control bytes are written as \xNN: a NUL would end the message early and an escape
    // sequence would reach the user's terminal.
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(cut + 32);
    for (const char ch : text.substr(0, cut)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f)
            out.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 0xf]);
        else
            out += ch;
    }
    if (cut < text.size()) {
        // A user counts letters, not bytes: every byte but a UTF-8 continuation starts one.
        const auto characters = std::count_if(text.begin(), text.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
        out += "... (" + std::to_string(characters) + " characters)";
    }
    return out;
}
} // namespace detail

namespace {

const char* reason_text(ConversionError::Reason reason) {
    switch (reason) {
    case ConversionError::Reason::not_a_number:
        return "";
    case ConversionError::Reason::exponent_out_of_range:
        return " (exponent out of range)";
    }
    return "";
}

const char* kind_text(ArithmeticError::Kind kind) {
    using Kind = ArithmeticError::Kind;
    switch (kind) {
    case Kind::division_by_zero:
        return "division by zero";
    case Kind::invalid_operation:
        return "invalid operation";
    case Kind::overflow:
        return "overflow";
    case Kind::underflow:
        return "underflow";
    case Kind::subnormal:
        return "subnormal result";
    case Kind::inexact:
        return "inexact result";
    case Kind::rounded:
        return "rounded result";
    case Kind::clamped:
        return "exponent clamped";
    }
    return "arithmetic failure";
}

std::string operation_text(ArithmeticError::Operation operation) {
    using Operation = ArithmeticError::Operation;
    const char* what = "";
    switch (operation) {
    case Operation::none:
        return "invalid operation";
    case Operation::zero_by_zero:
        what = "0 / 0";
        break;
    case Operation::infinity_minus_infinity:
        what = "Infinity - Infinity";
        break;
    case Operation::zero_times_infinity:
        what = "0 * Infinity";
        break;
    case Operation::infinity_by_infinity:
        what = "Infinity / Infinity";
        break;
    case Operation::comparison_with_nan:
        what = "comparison with NaN";
        break;
    case Operation::signalling_nan:
        what = "signalling NaN";
        break;
    case Operation::nan_payload_too_long:
        what = "NaN payload too long";
        break;
    }
    return std::string("invalid operation: ") + what;
}

} // namespace

ConversionError::ConversionError(std::string_view text, Reason reason)
    : std::runtime_error("not a number: " + detail::quote_for_message(text) + reason_text(reason)),
      quoted_(detail::quote_for_message(text)), reason_(reason) {}

ArithmeticError::ArithmeticError(Kind kind)
    : std::runtime_error(kind_text(kind)), kind_(kind), operation_(Operation::none) {}

ArithmeticError::ArithmeticError(Operation operation)
    : std::runtime_error(operation_text(operation)), kind_(Kind::invalid_operation),
      operation_(operation) {}

RangeError::RangeError(Kind kind) : std::runtime_error("too large for a double"), kind_(kind) {}

} // namespace nelmora
