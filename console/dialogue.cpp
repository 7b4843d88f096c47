// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogue.h"

#include "equation_reader.h"
#include "errors.h"
#include "exact_roots.h"
#include "inequality.h"
#include "memory_exhaustion.h"
#include "pasted_text.h"
#include "print_res.h"
#include "print_set.h"
#include "request.h"
#include "solver.h"

#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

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
    // Straight to the buffer, as ostream::write would hand it on, without its sentry: the
    // stream is never tied, and a stream already failed takes nothing more.
    const auto size = static_cast<std::streamsize>(answer.size());
    if (out.good() && out.rdbuf()->sputn(answer.data(), size) != size)
        out.setstate(std::ios::badbit);
    answer.clear();
    if (answer.capacity() > answer_room_kept)
        std::string().swap(answer);
}

// A failure's line is composed in the answer buffer like any answer, so that a typed mistake
// costs no allocation of its own.
void append_words(const InputFailure& failure, const ConsoleText& text, std::string& line) {
    switch (failure.problem) {
    case InputProblem::too_few_values:
        line += text.failure(Failure::too_few_values);
        return;
    case InputProblem::not_a_number:
        line += text.failure(Failure::not_a_number);
        line += failure.quoted;
        if (!failure.comma_hint.empty()) {
            line += text.failure(Failure::comma_hint);
            line += failure.comma_hint;
            line += ')';
        }
        return;
    case InputProblem::exponent_out_of_range:
        line += text.failure(Failure::not_a_number);
        line += failure.quoted;
        line += text.failure(Failure::exponent_out_of_range);
        return;
    case InputProblem::zero_denominator:
        line += text.failure(Failure::division_by_zero);
        return;
    case InputProblem::not_quadratic: {
        line += text.failure(Failure::not_quadratic);
        // A written equation whose x² cancels: what is left, and its answer.
        const Remainder& r = failure.remainder;
        if (r.kind == Remainder::Kind::none)
            return;
        line += "; ";
        line += r.equation;
        if (r.kind == Remainder::Kind::one_root) {
            line.append(": ").append(r.variable).append(" = ").append(r.root);
        } else if (r.kind == Remainder::Kind::every_x) {
            line += text.failure(Failure::true_for_every);
            line += r.variable;
        } else {
            line += text.failure(Failure::none_before);
            line += r.variable;
            line += text.failure(Failure::none_after);
        }
        return;
    }
    case InputProblem::a_too_small:
        line += text.failure(Failure::a_too_small);
        return;
    case InputProblem::no_equals:
        line += text.failure(Failure::no_equals);
        return;
    case InputProblem::several_equals:
        line += text.failure(Failure::several_equals);
        return;
    case InputProblem::nothing_before_equals:
        line += text.failure(Failure::nothing_before_equals);
        return;
    case InputProblem::nothing_after_equals:
        line += text.failure(Failure::nothing_after_equals);
        return;
    case InputProblem::unreadable:
        line += text.failure(Failure::cannot_read);
        line += failure.quoted;
        line += text.failure(Failure::quote_end);
        return;
    case InputProblem::unclosed_bracket:
        line += text.failure(Failure::unclosed_bracket);
        line += failure.quoted;
        line += text.failure(Failure::quote_end);
        return;
    case InputProblem::power_too_high:
        line += text.failure(Failure::cannot_read);
        line += failure.quoted;
        line += text.failure(Failure::highest_power);
        return;
    case InputProblem::two_variables:
        line += text.failure(Failure::two_variables);
        line += failure.quoted;
        line += text.failure(Failure::and_word);
        line += failure.second_quoted;
        if (!failure.square_of.empty()) {
            line += text.failure(Failure::square_hint);
            line += failure.square_of;
            line += text.failure(Failure::written_as);
            line += failure.square_of;
            line += "^2)";
        }
        return;
    case InputProblem::brackets_too_deep:
        line += text.failure(Failure::brackets_too_deep);
        line += std::to_string(InputFailure::deepest_brackets);
        line += text.failure(Failure::levels);
        return;
    case InputProblem::term_out_of_range:
        line += text.failure(Failure::cannot_read);
        line += failure.quoted;
        line += text.failure(Failure::beyond_range);
        return;
    case InputProblem::two_relations:
        line += text.failure(Failure::two_relations);
        return;
    case InputProblem::relation_and_equals:
        line += text.failure(Failure::relation_and_equals);
        return;
    case InputProblem::nothing_before_relation:
        line += text.failure(Failure::nothing_before_relation);
        line += failure.quoted;
        line += text.failure(Failure::quote_end);
        return;
    case InputProblem::nothing_after_relation:
        line += text.failure(Failure::nothing_after_relation);
        line += failure.quoted;
        line += text.failure(Failure::quote_end);
        return;
    case InputProblem::a_cancels:
        line += text.failure(Failure::a_cancels);
        return;
    case InputProblem::not_quadratic_inequality:
        line += text.failure(Failure::not_quadratic_inequality);
        return;
    }
    line += text.failure(Failure::unexpected);
}

std::string words_for(const InputFailure& failure, const ConsoleText& text) {
    std::string line;
    append_words(failure, text, line);
    return line;
}

void write_failure(std::ostream& out, const InputFailure& failure, const ConsoleText& text) {
    std::string& answer = answer_buffer();
    answer.clear();
    append_words(failure, text, answer);
    answer += '\n';
    deliver(out, answer);
}

// An arithmetic failure's words, appended to `line`: for a foreseen one without the exception,
// and for a thrown one from its kind and operation.
void append_words(ArithmeticError::Kind kind, ArithmeticError::Operation operation,
                  const ConsoleText& text, std::string& line) {
    using Kind = ArithmeticError::Kind;
    using Operation = ArithmeticError::Operation;
    switch (kind) {
    case Kind::division_by_zero:
        line += text.failure(Failure::division_by_zero);
        return;
    case Kind::overflow:
        line += text.failure(Failure::overflow);
        return;
    case Kind::underflow:
        line += text.failure(Failure::underflow);
        return;
    case Kind::invalid_operation:
        break;
    default:
        line += text.failure(Failure::arithmetic_failure);
        return;
    }
    line += text.failure(Failure::invalid_operation);
    switch (operation) {
    case Operation::comparison_with_nan:
        line += text.failure(Failure::comparison_with_nan);
        return;
    case Operation::signalling_nan:
        line += text.failure(Failure::signalling_nan);
        return;
    case Operation::nan_payload_too_long:
        line += text.failure(Failure::nan_payload_too_long);
        return;
    default:
        break;
    }
    // The rest are formulas ("0 / 0", "Infinity - Infinity"), the same in every language.
    const std::string_view formula = operation_formula(operation);
    if (!formula.empty())
        line.append(formula);
    else if (line.ends_with(": "))
        line.resize(line.size() - 2); // no operation named, so nothing to introduce
}

std::string words_for(const ArithmeticError& e, const ConsoleText& text) {
    std::string line;
    append_words(e.kind(), e.operation(), text, line);
    return line;
}

// The lines of the exact roots of the coefficients as read: the one --exact adds, and an
// inequality's solutions.
template <Number N>
void append_exact(const Coefficients<N>& k, std::string& answer, std::string_view var,
                  const ConsoleText& text, bool exact_line, Relation relation) {
    const std::optional<mpq_class> a = exact_value(k.a);
    const std::optional<mpq_class> b = exact_value(k.b);
    const std::optional<mpq_class> c = exact_value(k.c);
    const bool inequality = is_inequality(relation);
    if (!a || !b || !c) {
        if (exact_line)
            answer += text.exact_too_large;
        if (inequality)
            answer += text.set_too_large;
        return;
    }
    const ExactRoots roots = exact_roots(*a, *b, *c);
    if (exact_line)
        print_exact(roots, answer, var, text);
    if (inequality)
        print_set(roots, relation, answer, var, text);
}

// What the user typed wrong is answered here, before any arithmetic and without an exception;
// only the conditions deep in the arithmetic (an overflow, a NaN compared) still throw.
template <Number N>
void solve(const Request& req, NumberKind<N> func, std::ostream& out, const ConsoleText& text,
           PassOptions options) {
    auto read = read_coefficients(req.a, req.b, req.c, func);
    if (const auto* failure = std::get_if<InputFailure>(&read)) {
        write_failure(out, is_inequality(req.relation) ? for_inequality(*failure) : *failure, text);
        return;
    }
    const Coefficients<N>& k = std::get<Coefficients<N>>(read);
    if (const auto invalid = foreseen_invalid(k)) {
        std::string& answer = answer_buffer();
        answer.clear();
        append_words(ArithmeticError::Kind::invalid_operation, *invalid, text, answer);
        answer += '\n';
        deliver(out, answer);
        return;
    }
    // One result for every line, so that its roots' room is made once.
    thread_local DiscrResult<N> res;
    discriminant(k, res);
    std::string& answer = answer_buffer();
    answer.clear();
    try {
        print_res(res, req.a, answer, req.var, text);
        if (options.exact || is_inequality(req.relation))
            append_exact(k, answer, req.var, text, options.exact, req.relation);
    } catch (...) {
        // The lines already whole are shown before the failure's own line.
        deliver(out, answer);
        throw;
    }
    deliver(out, answer);
}

// A written equation is read in UTF-8; in another encoding the line is converted first, and
// what goes back to the user (the name, the pieces a failure quotes) converted back. A line the
// encoding cannot convert is read as it is, and quoted as typed.
void solve_written(std::string_view line, std::ostream& out, const ConsoleText& text,
                   PassOptions options) {
    const WrittenLine written = split_fraction_switch(line, text.blanks);
    std::optional<std::string> converted;
    if (text.recoder)
        converted = text.recoder->to_utf8(written.equation);
    const auto back = [&](std::string& s) {
        if (converted && !s.empty())
            s = text.recoder->from_utf8(s);
    };
    auto read = read_equation(converted ? std::string_view(*converted) : written.equation,
                              written.fractions);
    if (auto* failure = std::get_if<InputFailure>(&read)) {
        back(failure->quoted);
        back(failure->second_quoted);
        back(failure->comma_hint);
        back(failure->square_of);
        // What is left of a cancelled x² is mathematics: its signs as the encoding has them.
        Remainder& r = failure->remainder;
        r.equation = text.math(r.equation);
        r.root = text.math(r.root);
        back(r.equation);
        back(r.root);
        back(r.variable);
        write_failure(out, *failure, text);
        return;
    }
    WrittenEquation& eq = std::get<WrittenEquation>(read);
    back(eq.variable);
    // Then exactly as the coefficients typed a b c: the same request, the same answer.
    const Request req{eq.a, eq.b, eq.c, eq.variable, eq.fractions, eq.relation};
    if (req.fractions)
        solve(req, kind::Frc, out, text, options);
    else
        solve(req, kind::Dec, out, text, options);
}

void solve_line(std::string_view typed, std::ostream& out, const ConsoleText& text,
                PassOptions options) {
    // Pasted minus signs are read as '-' throughout, a's in the factored form included. Only a
    // UTF-8 line holds them: another encoding has none of them, and its bytes could look alike.
    std::optional<std::string> ascii;
    if (!text.recoder)
        ascii = with_ascii_minus(typed);
    const std::string_view line = ascii ? std::string_view(*ascii) : typed;
    if (is_written_equation(line, text.blanks, text.recoder.get())) {
        solve_written(line, out, text, options);
        return;
    }
    const auto parsed = parse_request(line, text.blanks, text.recoder.get());
    if (const auto* failure = std::get_if<InputFailure>(&parsed)) {
        write_failure(out, *failure, text);
        return;
    }
    const Request& req = std::get<Request>(parsed);
    if (req.fractions)
        solve(req, kind::Frc, out, text, options);
    else
        solve(req, kind::Dec, out, text, options);
}

} // namespace

void run_pass(std::string_view line, std::ostream& out, const ConsoleText& text,
              PassOptions options) noexcept {
    try {
        // The console words every failure itself, in Ukrainian: what() is the solver's English.
        try {
            solve_line(line, out, text, options);
        } catch (const ArithmeticError& e) {
            write_line(out, words_for(e, text));
        } catch (const ConversionError& e) {
            write_line(out, words_for(e.failure(), text));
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
