// SPDX-License-Identifier: GPL-3.0-or-later
// The trace's points. A step stands on a whole multiple of a round step, so its x is an exact
// decimal and its height is worked out exactly from the coefficients before it is rounded.
#include "trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvexa {

namespace {

constexpr mp_bitcnt_t precision = 256;
// More significant digits than a multiple of a round step below 2^53 has.
constexpr std::int64_t most_step_digits = 40;

mpq_class value_of(const Step& step) {
    mpz_class ten_power;
    mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(step.power)));
    mpq_class v(step.digit);
    if (step.power >= 0)
        v *= ten_power;
    else
        v /= ten_power;
    v.canonicalize();
    return v;
}

// x as the decimal it is: a step's x has few digits, and all of them are right.
nelmora::Coordinate decimal_coordinate(const mpq_class& x) {
    nelmora::DecimalText text{"0", true};
    for (std::int64_t digits = 1; digits <= most_step_digits; ++digits) {
        text = nelmora::surd_decimal(x, 0, 1, digits);
        if (text.exact)
            break;
    }
    nelmora::Coordinate c = nelmora::rational_coordinate(x);
    c.text = nelmora::person_decimal(text.text);
    c.latex = nelmora::latex_decimal(text.text);
    c.decimal = {c.text, text.exact};
    c.decimal_latex = c.latex;
    return c;
}

TracePoint feature_point(const Shape& s, std::size_t i) {
    const Mark& m = s.features[i].mark;
    return {i, mpq_class(m.at.x), m.x, m.y};
}

// The first special point standing exactly at x, if any: a step that lands on a root, the
// vertex or the y-intercept names it.
std::optional<std::size_t> feature_at(const Shape& s, const std::string& x_whole) {
    for (std::size_t i = 0; i < s.features.size(); ++i) {
        const nelmora::Coordinate& x = s.features[i].mark.x;
        if (x.whole_decimal.exact && x.whole_decimal.text == x_whole)
            return i;
    }
    return std::nullopt;
}

TracePoint step_point(const Shape& s, const mpq_class& x) {
    TracePoint p{std::nullopt, x, decimal_coordinate(x), {}};
    if (const auto at = feature_at(s, p.x_text.whole_decimal.text))
        return feature_point(s, *at);
    const Parabola& q = s.parabola;
    p.y_text = nelmora::rational_coordinate(nelmora::height_at(q.a, q.b, q.c, x),
                                            nelmora::most_point_digits);
    return p;
}

mpz_class floor_of(const mpq_class& v) {
    mpz_class out;
    mpz_fdiv_q(out.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    return out;
}

mpz_class ceil_of(const mpq_class& v) {
    mpz_class out;
    mpz_cdiv_q(out.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    return out;
}

} // namespace

TracePoint trace_start(const Shape& s) {
    for (std::size_t i = 0; i < s.features.size(); ++i)
        if (s.features[i].mark.kind == Mark::Kind::vertex)
            return feature_point(s, i);
    return step_point(s, 0);
}

TracePoint trace_step(const Shape& s, const TracePoint& from, int direction, const Step& step) {
    if (!(step.value > 0))
        return from;
    const mpq_class unit = value_of(step);
    const mpq_class q = from.x / unit;
    const mpz_class k = direction > 0 ? mpz_class(floor_of(q) + 1) : mpz_class(ceil_of(q) - 1);
    return step_point(s, mpq_class(k * unit));
}

TracePoint trace_jump(const Shape& s, const TracePoint& from, int direction) {
    if (s.features.empty())
        return from;
    // Points at one place are one stop: the first of them stands for all.
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i < s.features.size(); ++i)
        if (stops.empty() || s.features[i].mark.at.x != s.features[stops.back()].mark.at.x)
            stops.push_back(i);
    const auto x_of = [&s](std::size_t i) { return mpq_class(s.features[i].mark.at.x); };
    if (direction > 0) {
        for (const std::size_t i : stops)
            if (x_of(i) > from.x)
                return feature_point(s, i);
        return feature_point(s, stops.front());
    }
    for (auto i = stops.rbegin(); i != stops.rend(); ++i)
        if (x_of(*i) < from.x)
            return feature_point(s, *i);
    return feature_point(s, stops.back());
}

TracePoint trace_at(const Shape& s, double x, const Step& resolution) {
    if (!(resolution.value > 0) || !std::isfinite(x))
        return trace_start(s);
    const mpq_class unit = value_of(resolution);
    const mpz_class k = floor_of(mpq_class(mpq_class(x) / unit + mpq_class(1, 2)));
    return step_point(s, mpq_class(k * unit));
}

Point trace_position(const Shape& s, const TracePoint& p, int y_exponent) {
    if (p.feature) {
        const Shape::Feature& f = s.features[*p.feature];
        return {f.mark.at.x, in_units(f.height, y_exponent)};
    }
    const Parabola& q = s.parabola;
    return {p.x_text.value,
            in_units(mpf_class(nelmora::height_at(q.a, q.b, q.c, p.x), precision), y_exponent)};
}

Step round_step_above(double width) {
    if (!(width > 0) || !std::isfinite(width))
        return {};
    int power = static_cast<int>(std::floor(std::log10(width)));
    for (;;) {
        for (const int digit : {1, 2, 5}) {
            const double value = digit * std::pow(10.0, power);
            if (value >= width)
                return {value, digit, power};
        }
        ++power;
    }
}

} // namespace tarvexa
