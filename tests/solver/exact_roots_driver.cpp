// SPDX-License-Identifier: GPL-3.0-or-later
// Solves equations read from standard input in exact surds, one a line, and writes one record a
// line, for exact_roots_differential.py to hold against sympy and Python's decimal.
//
// In:  a b c digits           (each coefficient an integer or a ratio n/d, blank-separated)
// Out: kind D k m state p q | x1 re | x1 im | x2 re | x2 im
//        | x1 text | x2 text | x1 shown | x2 shown | roots | formula | D steps | vertex form
//        | factored
//      where kind is real, double or complex; √|D| = k·√m; state is square_free,
//      no_small_square or unsimplified; each decimal is its text followed by "=" when exact and
//      "~" when not; then the texts the working shows, in the variable x: each root
//      ("(3 + √5)/2"), each root's decimal as shown (a complex root's two parts together, with
//      its mark), both roots with ±, the formula with the numbers put in, D worked out, the
//      vertex form and the factored form; or "error: <what>".
#include "errors.h"
#include "exact_roots.h"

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

const char* kind_name(RootsKind k) {
    switch (k) {
    case RootsKind::two_real:
        return "real";
    case RootsKind::double_root:
        return "double";
    case RootsKind::complex_pair:
        return "complex";
    }
    return "?";
}

const char* state_name(Radicand s) {
    switch (s) {
    case Radicand::square_free:
        return "square_free";
    case Radicand::no_small_square:
        return "no_small_square";
    case Radicand::unsimplified:
        return "unsimplified";
    }
    return "?";
}

std::string decimal_field(const DecimalText& d) {
    return d.text + (d.exact ? " =" : " ~");
}

std::string answer(const std::string& line) {
    std::istringstream in(line);
    std::string a, b, c;
    long long digits = 0;
    if (!(in >> a >> b >> c >> digits))
        throw ConversionError(line);
    const ExactRoots r = exact_roots(read_rational(a), read_rational(b), read_rational(c));
    std::string out = std::string(kind_name(r.kind)) + " " + r.discr.get_str() + " " +
                      r.sqrt_discr.coefficient.get_str() + " " + r.sqrt_discr.radicand.get_str() +
                      " " + state_name(r.sqrt_discr.state) + " " + r.p.get_str() + " " +
                      r.q.get_str();
    for (Root which : {Root::first, Root::second})
        for (Part part : {Part::real, Part::imaginary})
            out += " | " + decimal_field(root_decimal(r, which, part, digits));
    for (Root which : {Root::first, Root::second})
        out += " | " + root_text(r, which);
    for (Root which : {Root::first, Root::second})
        out += " | " + decimal_field(root_decimal_text(r, which, digits));
    out += " | " + roots_text(r) + " | " + formula_text(r) + " | " + discriminant_text(r) + " | " +
           vertex_form_text(r, "x") + " | " + factored_text(r, "x");
    return out;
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
        std::perror("exact_roots_driver: write error");
        return 1;
    }
    return 0;
}
