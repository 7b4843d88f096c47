// SPDX-License-Identifier: GPL-3.0-or-later
// The special points from the exact roots: the texts are exact_roots' own, the decimals are
// rounded from the exact values, and only the nearest double is read back from a decimal.
#include "special_points.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

namespace nelmora {

namespace {

// The double nearest a decimal of whole_point_digits digits as Dec writes it: beyond the double
// range infinity, below it 0, as the decimal's exponent says.
double nearest_double(const std::string& dec) {
    double value = 0;
    const char* first = dec.data();
    const char* last = first + dec.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        const std::size_t e = dec.find('E');
        const bool large = e != std::string::npos && dec[e + 1] == '+';
        const bool negative = dec.starts_with('-');
        if (!large)
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return value;
}

Coordinate coordinate(std::string text, std::string latex, const DecimalText& rounded,
                      const DecimalText& whole) {
    return {std::move(text),
            std::move(latex),
            {person_decimal(rounded.text), rounded.exact},
            latex_decimal(rounded.text),
            {person_decimal(whole.text), whole.exact},
            nearest_double(whole.text)};
}

// The value of a decimal as Dec writes it ("-1.234E+5", "0.0025"), exactly. Read here rather
// than by GMP's mpf_set_str, which takes the decimal point from the locale.
mpq_class decimal_value(const std::string& dec) {
    const std::size_t e = dec.find('E');
    const std::string mantissa = dec.substr(0, e);
    long exponent = e == std::string::npos ? 0 : std::stol(dec.substr(e + 1));
    std::string digits;
    bool after_point = false;
    for (const char ch : mantissa) {
        if (ch == '.')
            after_point = true;
        else if (ch >= '0' && ch <= '9') {
            digits += ch;
            if (after_point)
                --exponent;
        }
    }
    mpz_class ten_power;
    mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    mpq_class v{mpz_class(digits, 10)}; // base 10 whatever its leading zeros
    if (exponent >= 0)
        v *= ten_power;
    else
        v /= ten_power;
    return dec.starts_with('-') ? mpq_class(-v) : v;
}

// Whether two decimals as Dec writes them are one number: "1" and "1.000" are, although one is
// exact and the other rounded.
bool same_number(const std::string& x, const std::string& y) {
    return decimal_value(x) == decimal_value(y);
}

Coordinate root_coordinate(const ExactRoots& r, Root which, std::int64_t digits) {
    return coordinate(root_text(r, which), root_latex(r, which),
                      root_decimal(r, which, Part::real, digits),
                      root_decimal(r, which, Part::real, whole_point_digits));
}

} // namespace

std::string person_decimal(const std::string& dec) {
    std::string t;
    for (const char ch : dec)
        t += ch == '-' ? std::string("\u2212") : std::string(1, ch);
    return t;
}

std::string latex_decimal(const std::string& dec) {
    // The exponent's sign is the number's, not an operation.
    const std::size_t e = dec.find('E');
    if (e == std::string::npos)
        return dec;
    return dec.substr(0, e) + "\\mathrm{E}{" + dec.substr(e + 1) + "}";
}

mpq_class height_at(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                    const mpq_class& x) {
    // Horner's form: one product fewer, and the same exact value.
    return mpq_class((a * x + b) * x + c);
}

Coordinate rational_coordinate(const mpq_class& v, std::int64_t digits) {
    return coordinate(rational_text(v), rational_latex(v), surd_decimal(v, 0, 1, digits),
                      surd_decimal(v, 0, 1, whole_point_digits));
}

SpecialPoints special_points(const mpq_class& a, const mpq_class& b, const mpq_class& c) {
    const ExactRoots r = exact_roots(a, b, c);
    SpecialPoints points;
    points.minimum = sgn(a) > 0;
    points.vertex_x = rational_coordinate(r.p);
    points.vertex_y = rational_coordinate(height_at(a, b, c, r.p));
    points.y_intercept = rational_coordinate(c);
    switch (r.kind) {
    case RootsKind::complex_pair:
        break;
    case RootsKind::double_root:
        points.roots.push_back(points.vertex_x);
        break;
    case RootsKind::two_real: {
        // The first root is p + sgn(a)·q√m: for a > 0 the larger one.
        const Root lower = sgn(a) > 0 ? Root::second : Root::first;
        const Root upper = sgn(a) > 0 ? Root::first : Root::second;
        std::int64_t digits = point_digits;
        while (digits < most_point_digits &&
               same_number(root_decimal(r, lower, Part::real, digits).text,
                           root_decimal(r, upper, Part::real, digits).text))
            ++digits;
        points.roots.push_back(root_coordinate(r, lower, digits));
        points.roots.push_back(root_coordinate(r, upper, digits));
        break;
    }
    }
    return points;
}

std::string shortened_digits(std::string_view text, std::size_t keep, std::string_view mark) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        const std::size_t run = end - i;
        if (run > 2 * keep + 1) {
            out.append(text.substr(i, keep));
            out.append(mark);
            out.append(text.substr(end - keep, keep));
        } else {
            out.append(text.substr(i, run));
        }
        i = end;
    }
    return out;
}

} // namespace nelmora
