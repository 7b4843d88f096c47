// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes read as a written equation or inequality, plainly and with fractions
// asked for. Both readings must agree on whether the text is one and, where it is not, on the
// failure and its place; where it is, on the variable, the relation and the exact values of a,
// b and c, each a text its kind reads, a never 0. The coefficients written back as "(a)v^2 +
// (b)v + (c) = 0", with the relation read in place of '=', must read as the same texts.
#include "dec.h"
#include "equation_reader.h"
#include "errors.h"
#include "frc.h"
#include "relation.h"
#include "solver.h"

#include <cstdint>
#include <cstdlib>
#include <gmpxx.h>
#include <string>
#include <string_view>
#include <variant>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

// The exact value of a coefficient's text. A decimal text may carry an exponent beyond what the
// fraction kind reads (its own range is wider, and the reader's reaches 10^±2,000,000): that
// one is read as a decimal.
mpq_class value_of(const std::string& text) {
    nelmora::InputProblem problem{};
    if (const auto read = nelmora::Frc::read(text, problem))
        return read->value();
    check(problem == nelmora::InputProblem::exponent_out_of_range);
    const auto decimal = nelmora::Dec::read(text, problem);
    check(decimal.has_value());
    const auto exact = nelmora::exact_value(*decimal);
    check(exact.has_value());
    return *exact;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using nelmora::InputFailure;
    using nelmora::WrittenEquation;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto plain = nelmora::read_equation(text);
    const auto fractions = nelmora::read_equation(text, true);
    check(plain.index() == fractions.index());
    if (const auto* failure = std::get_if<InputFailure>(&plain)) {
        const auto& other = std::get<InputFailure>(fractions);
        check(failure->problem == other.problem && failure->quoted == other.quoted &&
              failure->place.begin == other.place.begin && failure->place.end == other.place.end);
        check(failure->place.begin <= failure->place.end && failure->place.end <= size);
        return 0;
    }
    const auto& p = std::get<WrittenEquation>(plain);
    const auto& f = std::get<WrittenEquation>(fractions);
    check(f.fractions && p.variable == f.variable && !p.variable.empty());
    check(p.relation == f.relation);
    check(text.find(p.variable) != std::string_view::npos);
    for (const auto& [mine, theirs] :
         {std::pair(&p.a, &f.a), std::pair(&p.b, &f.b), std::pair(&p.c, &f.c)}) {
        check(value_of(*mine) == value_of(*theirs));
        if (!p.fractions) {
            nelmora::InputProblem problem{};
            check(nelmora::Dec::read(*mine, problem).has_value());
        }
    }
    check(value_of(f.a) != 0);
    const std::string& v = f.variable;
    const std::string again = "(" + f.a + ")" + v + "^2 + (" + f.b + ")" + v + " + (" + f.c + ") " +
                              std::string(nelmora::relation_text(f.relation)) + " 0";
    const auto reread = nelmora::read_equation(again, true);
    const auto* e = std::get_if<WrittenEquation>(&reread);
    check(e != nullptr && e->a == f.a && e->b == f.b && e->c == f.c && e->variable == v &&
          e->relation == f.relation);
    return 0;
}
