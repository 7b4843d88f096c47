// SPDX-License-Identifier: GPL-3.0-or-later
// Runs number operations read from standard input, one a line, and writes one answer a line,
// for tests/differential.py to hold against Python's decimal and fractions modules.
//
// Fields are separated by "|" (a fraction text may hold blanks and tabs):
//   D  op precision rounding emax emin clamp traps a [b]   -> result text, tab, conditions
//   F  op a [b]                                           -> result text, or "error: <what>"
//   T  hex-double                                         -> the double text
//   R  a b c                                              -> Dsqrt;x1;x2 of a fraction solve
//   S  kind a b c                                         -> D;√D;x1;x2 of a solve
//      (kind dec or frc; D;√D;x for one root, D;None for none; a failure as its kind, "error:
//      too_large_for_double" or "error: arithmetic" and the ArithmeticError::Kind's number)
// Dec ops: add subtract multiply divide minus plus abs compare apply square text; operands are
// read exactly, apply then rounds its one to the context, text only reads it. traps and the
// conditions are comma-separated names as Python's decimal spells its signals, or "-"; a
// trapped condition prints "trap" as the result. Frc ops: add subtract multiply divide minus
// square abs text (from text, to text) double (to double, printed in hex).
#include "dec.h"
#include "double_text.h"
#include "errors.h"
#include "frc.h"
#include "solver.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace nelmora;

namespace {

std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('|', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// Python folds the four kinds of invalid operation into one signal.
constexpr DecCondition invalid_kinds =
    DecCondition::invalid_operation | DecCondition::conversion_syntax |
    DecCondition::division_impossible | DecCondition::division_undefined |
    DecCondition::invalid_context;

const std::array<std::pair<std::string_view, DecCondition>, 8> signal_names = {{
    {"Clamped", DecCondition::clamped},
    {"DivisionByZero", DecCondition::division_by_zero},
    {"Inexact", DecCondition::inexact},
    {"InvalidOperation", invalid_kinds},
    {"Overflow", DecCondition::overflow},
    {"Rounded", DecCondition::rounded},
    {"Subnormal", DecCondition::subnormal},
    {"Underflow", DecCondition::underflow},
}};

std::string signals_text(DecCondition flags) {
    std::string text;
    for (const auto& [name, bits] : signal_names)
        if (any(flags & bits))
            text.append(text.empty() ? "" : ",").append(name);
    return text.empty() ? "-" : text;
}

DecCondition signals_named(std::string_view list) {
    DecCondition bits{};
    while (!list.empty() && list != "-") {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        bool known = false;
        for (const auto& [signal, value] : signal_names)
            if (signal == name) {
                bits |= value;
                known = true;
            }
        if (!known)
            throw std::runtime_error("unknown signal " + std::string(name));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return bits;
}

Rounding rounding_named(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Rounding>, 8> modes = {{
        {"ROUND_CEILING", Rounding::ceiling},
        {"ROUND_DOWN", Rounding::down},
        {"ROUND_FLOOR", Rounding::floor},
        {"ROUND_HALF_DOWN", Rounding::half_down},
        {"ROUND_HALF_EVEN", Rounding::half_even},
        {"ROUND_HALF_UP", Rounding::half_up},
        {"ROUND_UP", Rounding::up},
        {"ROUND_05UP", Rounding::zero_five_up},
    }};
    for (const auto& [text, mode] : modes)
        if (text == name)
            return mode;
    throw std::runtime_error("unknown rounding " + std::string(name));
}

std::int64_t integer(std::string_view text) {
    return std::stoll(std::string(text));
}

std::string run_dec(const std::vector<std::string_view>& f) {
    if (f.size() < 9)
        throw std::runtime_error("short D line");
    const std::string_view op = f[1];
    DecContext ctx;
    ctx.precision = integer(f[2]);
    ctx.rounding = rounding_named(f[3]);
    ctx.emax = integer(f[4]);
    ctx.emin = integer(f[5]);
    ctx.clamp = f[6] == "1";
    ctx.traps = signals_named(f[7]);
    ctx.flags = {};
    std::string result;
    try {
        if (op == "apply") {
            result = apply(Dec::from_text(f[8], ctx), ctx).to_string();
        } else if (op == "text") {
            result = Dec::from_text(f[8], ctx).to_string();
        } else {
            // Operands are exact; only the operation itself meets the context.
            DecContext reading;
            const Dec a = Dec::from_text(f[8], reading);
            const Dec b = f.size() > 9 ? Dec::from_text(f[9], reading) : Dec();
            Dec r;
            if (op == "add")
                r = add(a, b, ctx);
            else if (op == "subtract")
                r = subtract(a, b, ctx);
            else if (op == "multiply")
                r = multiply(a, b, ctx);
            else if (op == "divide")
                r = divide(a, b, ctx);
            else if (op == "compare")
                r = compare(a, b, ctx);
            else if (op == "minus")
                r = minus(a, ctx);
            else if (op == "plus")
                r = plus(a, ctx);
            else if (op == "abs")
                r = abs(a, ctx);
            else if (op == "square")
                r = square(a, ctx);
            else
                throw std::runtime_error("unknown op " + std::string(op));
            result = r.to_string();
        }
    } catch (const ArithmeticError&) {
        result = "trap";
    } catch (const ConversionError&) {
        result = "trap";
    }
    return result + "\t" + signals_text(ctx.flags);
}

std::string run_frc(const std::vector<std::string_view>& f) {
    const std::string_view op = f.at(1);
    try {
        const Frc a = Frc::from_text(f.at(2));
        if (op == "text")
            return a.to_string();
        if (op == "double") {
            std::array<char, 64> buffer;
            std::snprintf(buffer.data(), buffer.size(), "%a", a.to_double());
            return buffer.data();
        }
        if (op == "minus")
            return (-a).to_string();
        if (op == "square")
            return a.square().to_string();
        if (op == "abs")
            return a.abs().to_string();
        const Frc b = Frc::from_text(f.at(3));
        if (op == "add")
            return (a + b).to_string();
        if (op == "subtract")
            return (a - b).to_string();
        if (op == "multiply")
            return (a * b).to_string();
        if (op == "divide")
            return (a / b).to_string();
        throw std::runtime_error("unknown op " + std::string(op));
    } catch (const ConversionError&) {
        return "error: not a number";
    } catch (const ArithmeticError& error) {
        return std::string("error: ") + error.what();
    } catch (const RangeError&) {
        return "error: range";
    }
}

// The whole solve in fractions, as the console runs it on a line of three fraction texts.
std::string run_roots(const std::vector<std::string_view>& f) {
    const auto res = discriminant(f.at(1), f.at(2), f.at(3), kind::Frc, full_output);
    std::string out = res.Dsqrt ? res.Dsqrt->to_string() : "None";
    for (const Frc& x : res.Xs)
        out += ";" + x.to_string();
    return out;
}

// The whole solve in either kind, D and √D included, so that the test can tell which way each
// root was computed. A failure is named by its kind, not by its English line.
template <class N>
std::string run_solve(NumberKind<N> func, const std::vector<std::string_view>& f) {
    try {
        const auto res = discriminant(f.at(2), f.at(3), f.at(4), func, full_output);
        std::string out =
            res.discr.to_string() + ";" + (res.Dsqrt ? res.Dsqrt->to_string() : "None");
        for (const N& x : res.Xs)
            out += ";" + x.to_string();
        return out;
    } catch (const RangeError& error) {
        switch (error.kind()) {
        case RangeError::Kind::too_large_for_double:
            return "error: too_large_for_double";
        }
        return "error: range";
    } catch (const ArithmeticError& error) {
        return "error: arithmetic " + std::to_string(static_cast<int>(error.kind()));
    }
}

} // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        const auto fields = split_fields(line);
        try {
            if (fields[0] == "D")
                out = run_dec(fields);
            else if (fields[0] == "F")
                out = run_frc(fields);
            else if (fields[0] == "R")
                out = run_roots(fields);
            else if (fields[0] == "S")
                out = fields.at(1) == "frc" ? run_solve(kind::Frc, fields)
                                            : run_solve(kind::Dec, fields);
            else if (fields[0] == "T")
                out = double_text(std::strtod(std::string(fields.at(1)).c_str(), nullptr));
            else
                throw std::runtime_error("unknown line kind");
        } catch (const std::exception& error) {
            std::cerr << "differential_driver: " << error.what() << " in: " << line << "\n";
            return 2;
        }
        std::cout << out << '\n';
    }
    return 0;
}
