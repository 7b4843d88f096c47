// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogue.h"

#include "errors.h"
#include "memory_exhaustion.h"
#include "print_res.h"
#include "request.h"
#include "solver.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace nelmora {

namespace {

void write_line(std::ostream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\n');
}

// Every answer is composed in this one buffer and leaves in one write; it keeps its room from
// line to line, unless a huge answer made it larger than is worth keeping.
constexpr std::size_t answer_room_kept = std::size_t(1) << 20;

std::string& answer_buffer() {
    thread_local std::string answer;
    return answer;
}

void deliver(std::ostream& out, std::string& answer) {
    out.write(answer.data(), static_cast<std::streamsize>(answer.size()));
    answer.clear();
    if (answer.capacity() > answer_room_kept)
        std::string().swap(answer);
}

template <Number N>
void solve(const Request& req, NumberKind<N> func, std::ostream& out, const ConsoleText& text) {
    const DiscrResult<N> res = discriminant(req.a, req.b, req.c, func, full_output);
    std::string& answer = answer_buffer();
    answer.clear();
    try {
        print_res(res, answer, req.var, text);
        print_factors(res, req.a, answer, req.var);
    } catch (...) {
        // The lines already whole are shown before the failure's own line.
        deliver(out, answer);
        throw;
    }
    deliver(out, answer);
}

// The solver only ever divides by 2a, so a division by zero, or 0 / 0, with a zero a and the
// other two coefficients readable, is the user's a = 0. A zero denominator typed into a, b or
// c fails the same way but in conversion; it stays a division by zero.
template <Number N> bool zero_a_divided(const Request& req, NumberKind<N> func) noexcept {
    try {
        const N a = func(req.a);
        func(req.b);
        func(req.c);
        return a.sign() == 0;
    } catch (...) {
        return false;
    }
}

bool is_division_by_zero(const ArithmeticError& e) {
    return e.kind() == ArithmeticError::Kind::division_by_zero ||
           e.operation() == ArithmeticError::Operation::zero_by_zero;
}

std::string words_for(const ArithmeticError& e, const ConsoleText& text) {
    using Kind = ArithmeticError::Kind;
    using Operation = ArithmeticError::Operation;
    switch (e.kind()) {
    case Kind::division_by_zero:
        return text.failure(Failure::division_by_zero);
    case Kind::overflow:
        return text.failure(Failure::overflow);
    case Kind::invalid_operation:
        break;
    default:
        return text.failure(Failure::arithmetic_failure);
    }
    std::string line = text.failure(Failure::invalid_operation);
    switch (e.operation()) {
    case Operation::comparison_with_nan:
        return line + text.failure(Failure::comparison_with_nan);
    case Operation::signalling_nan:
        return line + text.failure(Failure::signalling_nan);
    case Operation::nan_payload_too_long:
        return line + text.failure(Failure::nan_payload_too_long);
    default:
        break;
    }
    // The rest are formulas ("0 / 0", "Infinity - Infinity"), the same in every language.
    constexpr std::string_view head = "invalid operation: ";
    const std::string_view what = e.what();
    if (what.starts_with(head))
        return line.append(what.substr(head.size()));
    if (line.ends_with(": "))
        line.resize(line.size() - 2); // no operation named, so nothing to introduce
    return line;
}

std::string words_for(const ConversionError& e, const ConsoleText& text) {
    std::string line = text.failure(Failure::not_a_number) + e.quoted_text();
    if (e.reason() == ConversionError::Reason::exponent_out_of_range)
        line += text.failure(Failure::exponent_out_of_range);
    return line;
}

void solve_line(std::string_view line, std::ostream& out, const ConsoleText& text) {
    const Request req = parse_request(line, text.blanks);
    try {
        if (req.fractions)
            solve(req, kind::Frc, out, text);
        else
            solve(req, kind::Dec, out, text);
    } catch (const ArithmeticError& e) {
        const bool zero_a =
            is_division_by_zero(e) &&
            (req.fractions ? zero_a_divided(req, kind::Frc) : zero_a_divided(req, kind::Dec));
        write_line(out, zero_a ? text.failure(Failure::not_quadratic) : words_for(e, text));
    }
}

} // namespace

void run_pass(std::string_view line, std::ostream& out, const ConsoleText& text) noexcept {
    try {
        // The console words every failure itself, in Ukrainian: what() is the solver's English.
        try {
            solve_line(line, out, text);
        } catch (const TooFewValues&) {
            write_line(out, text.failure(Failure::too_few_values));
        } catch (const ConversionError& e) {
            write_line(out, words_for(e, text));
        } catch (const RangeError&) {
            write_line(out, text.failure(Failure::too_large_for_double));
        } catch (const std::bad_alloc&) {
            // operator new ends the program itself; only an array size beyond any memory
            // throws, and it ends the program the same way.
            exit_for_lack_of_memory();
        } catch (const std::length_error&) {
            write_line(out, text.failure(Failure::too_large_to_handle));
        } catch (...) {
            write_line(out, text.failure(Failure::unexpected));
        }
    } catch (...) {
        // Only a stream told to throw on failure gets here; its state already tells the caller.
    }
}

} // namespace nelmora
