// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the solver's failures.
#include "errors.h"

#include <algorithm>
#include <utility>

namespace nelmora {

namespace detail {
// For callers with no string to reuse, such as ConversionError's constructor; quote_into does the
// work on a fresh one.
std::string quote_for_message(std::string_view text) {
    std::string out;
    quote_into(text, out);
    return out;
}

// Replaces whatever out held but keeps its capacity. The text must not be a view into out, because
// out is emptied before the bytes are copied.
void quote_into(std::string_view text, std::string& out) {
    constexpr std::size_t max_shown = quoted_bytes_shown;
    std::size_t cut = text.size();
    if (cut > max_shown) {
        // Cut on a character boundary so that a UTF-8 sequence is never split.
        cut = max_shown;
        // text[cut] is the first byte left out. If it is a continuation byte (10xxxxxx), the cut
        // lies inside a character and moves back to that character's lead byte: a two-byte letter
        // at offsets 59 and 60 is dropped whole and 59 bytes are shown. The test for 0 ends the
        // walk on a text of nothing but continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    // Control bytes are written as \xNN: a NUL would end the message early and an escape
    // sequence would reach the user's terminal.
    static constexpr char hex[] = "0123456789abcdef";
    const std::string_view shown = text.substr(0, cut);
    // The cast matters where char is signed: without it the bytes of a UTF-8 letter would be
    // negative, pass as below 0x20 and be escaped.
    const auto is_control = [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 || byte == 0x7f;
    };
    // Most quoted texts are a short token typed wrong: copied whole, without a byte-wise walk.
    out.clear(); // then appended to, which is cheaper than a general assignment
    // An empty text also ends here and gives an empty out.
    if (cut == text.size() && std::none_of(shown.begin(), shown.end(), is_control)) {
        out.append(shown);
        return;
    }
    // Counts the source bytes only. An escaped byte takes four, so the string may still grow
    // beyond this.
    out.reserve(cut); // within the string itself for a short text: no allocation
    for (const char ch : shown) {
        const auto byte = static_cast<unsigned char>(ch);
        // The high half of the byte comes first: ESC, 0x1b, is written as \x1b.
        if (is_control(ch))
            out.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 0xf]);
        else
            out += ch;
    }
    // The count is of the whole text, not of what was left out: 40 two-byte letters are 80 bytes,
    // so 30 letters are shown, followed by "... (40 characters)".
    if (cut < text.size()) {
        // A user counts letters, not bytes: every byte but a UTF-8 continuation starts one.
        const auto characters = std::count_if(text.begin(), text.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
        out += "... (" + std::to_string(characters) + " characters)";
    }
}
} // namespace detail

namespace {

// The switch has no default, so that a compiler that checks enum switches can report a Kind added
// without its text. The return after it serves only a value outside the enumeration.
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

// The default is for operations that have a formula, zero_by_zero giving "invalid operation: 0 /
// 0". An operation without one needs its own case here, or its message would end after the colon.
std::string operation_text(ArithmeticError::Operation operation) {
    using Operation = ArithmeticError::Operation;
    switch (operation) {
    case Operation::none:
        return "invalid operation";
    case Operation::comparison_with_nan:
        return "invalid operation: comparison with NaN";
    case Operation::signalling_nan:
        return "invalid operation: signalling NaN";
    case Operation::nan_payload_too_long:
        return "invalid operation: NaN payload too long";
    default:
        return "invalid operation: " + std::string(operation_formula(operation));
    }
}

} // namespace

// The views refer to string literals, so they stay valid for the whole run.
std::string_view operation_formula(ArithmeticError::Operation operation) {
    using Operation = ArithmeticError::Operation;
    switch (operation) {
    case Operation::zero_by_zero:
        return "0 / 0";
    case Operation::infinity_minus_infinity:
        return "Infinity - Infinity";
    case Operation::zero_times_infinity:
        return "0 * Infinity";
    case Operation::infinity_by_infinity:
        return "Infinity / Infinity";
    default:
        return {};
    }
}

// Inserts the quoted members as they are, so they must already be shortened and escaped by
// quote_for_message or quote_into. Which members are read depends on the problem.
std::string english_text(const InputFailure& failure) {
    switch (failure.problem) {
    case InputProblem::too_few_values:
        return "too few values: expected a b c";
    case InputProblem::not_a_number:
        // "1,5" gives "not a number: 1,5 (use a point: 1.5)".
        if (!failure.comma_hint.empty())
            return "not a number: " + failure.quoted + " (use a point: " + failure.comma_hint + ")";
        return "not a number: " + failure.quoted;
    case InputProblem::exponent_out_of_range:
        return "not a number: " + failure.quoted + " (exponent out of range)";
    case InputProblem::zero_denominator:
        return "division by zero";
    case InputProblem::not_quadratic:
        // Kind::none leaves the inner switch for the plain sentence below it. With one_root the
        // line goes on to the answer: "a = 0: not a quadratic equation; x + 1 = 0: x = −1".
        switch (failure.remainder.kind) {
        case Remainder::Kind::none:
            break;
        case Remainder::Kind::one_root:
            return "a = 0: not a quadratic equation; " + failure.remainder.equation + ": " +
                   failure.remainder.variable + " = " + failure.remainder.root;
        case Remainder::Kind::every_x:
            return "a = 0: not a quadratic equation; " + failure.remainder.equation +
                   ": true for every " + failure.remainder.variable;
        case Remainder::Kind::no_x:
            return "a = 0: not a quadratic equation; " + failure.remainder.equation + ": no " +
                   failure.remainder.variable + " satisfies it";
        }
        return "a = 0: not a quadratic equation";
    case InputProblem::a_too_small:
        return "a is too small: 2a cannot be told from 0";
    case InputProblem::no_equals:
        return "no '='";
    case InputProblem::several_equals:
        return "more than one '='";
    case InputProblem::nothing_before_equals:
        return "nothing before '='";
    case InputProblem::nothing_after_equals:
        return "nothing after '='";
    case InputProblem::unreadable:
        return "cannot read '" + failure.quoted + "'";
    case InputProblem::unclosed_bracket:
        return "unclosed bracket: '" + failure.quoted + "'";
    case InputProblem::power_too_high:
        return "cannot read '" + failure.quoted + "': the highest power is 2";
    case InputProblem::two_variables:
        // "x" and then "x2" give "two variables: x and x2 (the square of x is written x^2)".
        if (!failure.square_of.empty())
            return "two variables: " + failure.quoted + " and " + failure.second_quoted +
                   " (the square of " + failure.square_of + " is written " + failure.square_of +
                   "^2)";
        return "two variables: " + failure.quoted + " and " + failure.second_quoted;
    case InputProblem::term_out_of_range:
        return "cannot read '" + failure.quoted + "': too large or too small";
    case InputProblem::brackets_too_deep:
        return "brackets nested more than " + std::to_string(InputFailure::deepest_brackets) +
               " deep";
    case InputProblem::two_relations:
        return "two relations";
    case InputProblem::relation_and_equals:
        return "a relation and '='";
    case InputProblem::nothing_before_relation:
        return "nothing before '" + failure.quoted + "'";
    case InputProblem::nothing_after_relation:
        return "nothing after '" + failure.quoted + "'";
    case InputProblem::a_cancels:
        return "a cancels: not a quadratic inequality";
    case InputProblem::not_quadratic_inequality:
        return "a = 0: not a quadratic inequality";
    }
    return {};
}

// The base class is initialised before the member, so the text is composed while failure is still
// whole, and only then is it moved from.
InputError::InputError(InputFailure failure)
    : std::invalid_argument(english_text(failure)), failure_(std::move(failure)) {}

// Takes the raw text and quotes it here, then delegates so that the wording comes from
// english_text.
ConversionError::ConversionError(std::string_view text, Reason reason)
    : ConversionError(InputFailure{reason == Reason::exponent_out_of_range
                                       ? InputProblem::exponent_out_of_range
                                       : InputProblem::not_a_number,
                                   detail::quote_for_message(text)}) {}

// Expects quoted to be ready for a message. A comma hint goes into what() but is not stored. Only
// the quoted string is moved from, so problem can still be read for reason_.
ConversionError::ConversionError(InputFailure failure)
    : std::runtime_error(english_text(failure)), quoted_(std::move(failure.quoted)),
      reason_(failure.problem == InputProblem::exponent_out_of_range ? Reason::exponent_out_of_range
                                                                     : Reason::not_a_number) {}

// Rebuilt from the two stored members; the others, comma_hint among them, have their defaults.
InputFailure ConversionError::failure() const {
    return {reason_ == Reason::exponent_out_of_range ? InputProblem::exponent_out_of_range
                                                     : InputProblem::not_a_number,
            quoted_};
}

ArithmeticError::ArithmeticError(Kind kind)
    : std::runtime_error(kind_text(kind)), kind_(kind), operation_(Operation::none) {}

// The kind is fixed here, so a handler can branch on kind() first and ask operation() only for
// invalid_operation.
ArithmeticError::ArithmeticError(Operation operation)
    : std::runtime_error(operation_text(operation)), kind_(Kind::invalid_operation),
      operation_(operation) {}

RangeError::RangeError(Kind kind) : std::runtime_error("too large for a double"), kind_(kind) {}

} // namespace nelmora
