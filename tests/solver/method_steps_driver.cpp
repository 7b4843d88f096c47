// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the lines of factoring and of completing the square for equations read from standard
// input, one a line, for method_steps_differential.py to read back into sympy.
//
// In:  a b c                 (each coefficient an integer or a ratio n/d, blank-separated)
// Out: one block an equation:
//        roots | x1 text | x2 text | x1 decimal | x2 decimal
//        method factoring ROAD
//        KIND | formula | formula …        one line a step, its formulas in plain text
//        method completing_square
//        KIND | formula …
//        end
//      where each decimal is the root's as the working shows it, followed by "=" when exact
//      and "~" when not; or the one line "error: <what>".
#include "completing_square_steps.h"
#include "errors.h"
#include "exact_roots.h"
#include "factoring_steps.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

using namespace nelmora;

namespace {

mpq_class read_rational(const std::string& text) {
    mpq_class v;
    if (v.set_str(text, 10) != 0 || sgn(v.get_den()) == 0)
        throw ConversionError(text);
    v.canonicalize();
    return v;
}

const char* road_name(FactoringRoad road) {
    switch (road) {
    case FactoringRoad::irrational:
        return "irrational";
    case FactoringRoad::complex:
        return "complex";
    case FactoringRoad::common_factor:
        return "common_factor";
    case FactoringRoad::difference_of_squares:
        return "difference_of_squares";
    case FactoringRoad::perfect_square:
        return "perfect_square";
    case FactoringRoad::vieta:
        return "vieta";
    case FactoringRoad::grouping:
        return "grouping";
    }
    return "?";
}

const char* kind_name(StepKind kind) {
    switch (kind) {
    case StepKind::equation:
        return "equation";
    case StepKind::equivalent:
        return "equivalent";
    case StepKind::either:
        return "either";
    case StepKind::multiply_by_denominator:
        return "multiply_by_denominator";
    case StepKind::divide_both_sides:
        return "divide_both_sides";
    case StepKind::change_signs:
        return "change_signs";
    case StepKind::common_factor:
        return "common_factor";
    case StepKind::difference_of_squares:
        return "difference_of_squares";
    case StepKind::perfect_square:
        return "perfect_square";
    case StepKind::vieta:
        return "vieta";
    case StepKind::pair:
        return "pair";
    case StepKind::split:
        return "split";
    case StepKind::group:
        return "group";
    case StepKind::bracket:
        return "bracket";
    case StepKind::discriminant:
        return "discriminant";
    case StepKind::not_rational_square:
        return "not_rational_square";
    case StepKind::negative_discriminant:
        return "negative_discriminant";
    case StepKind::identity:
        return "identity";
    case StepKind::divide_by_a:
        return "divide_by_a";
    case StepKind::move_constant:
        return "move_constant";
    case StepKind::add_half_square:
        return "add_half_square";
    case StepKind::write_square:
        return "write_square";
    case StepKind::already_square:
        return "already_square";
    case StepKind::take_root:
        return "take_root";
    case StepKind::zero_square:
        return "zero_square";
    case StepKind::negative_square:
        return "negative_square";
    }
    return "?";
}

std::string steps_lines(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& s : steps) {
        out += kind_name(s.kind);
        for (const Formula& f : s.math)
            out += " | " + f.text;
        out += '\n';
    }
    return out;
}

std::string answer(const std::string& line) {
    std::istringstream in(line);
    std::string a, b, c;
    if (!(in >> a >> b >> c))
        throw ConversionError(line);
    const ExactRoots r = exact_roots(read_rational(a), read_rational(b), read_rational(c));
    std::string out = "roots";
    for (Root which : {Root::first, Root::second})
        out += " | " + root_text(r, which);
    for (Root which : {Root::first, Root::second}) {
        const DecimalText d = root_decimal_text(r, which);
        out += " | " + d.text + (d.exact ? " =" : " ~");
    }
    const Factoring factoring = factoring_steps(r, "x");
    out += std::string("\nmethod factoring ") + road_name(factoring.road) + '\n';
    out += steps_lines(factoring.steps);
    out += "method completing_square\n";
    out += steps_lines(completing_square_steps(r, "x"));
    return out + "end";
}

} // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            std::cout << answer(line) << '\n';
        } catch (const std::exception& e) {
            std::cout << "error: " << e.what() << '\n';
        }
    }
    std::cout.flush();
    if (!std::cout) {
        std::perror("method_steps_driver: write error");
        return 1;
    }
    return 0;
}
