// SPDX-License-Identifier: GPL-3.0-or-later
// The points a graph of y = a·x² + b·x + c marks and names, exactly: the real roots, the vertex
// (which gives the axis of symmetry too) and the y-intercept. Each coordinate comes with the
// working's exact text, its LaTeX, and decimals rounded from the exact value, so that a label, a
// tooltip, a trace and a LaTeX copy all say what the working says.
#pragma once

#include "exact_roots.h"

#include <cstddef>
#include <cstdint>
#include <gmpxx.h>
#include <string>
#include <string_view>
#include <vector>

namespace nelmora {

/// Significant digits of the decimal beside an exact value: enough to place the point, few
/// enough to keep a label short. Two roots whose decimals would read the same get more, up to
/// most_point_digits.
inline constexpr std::int64_t point_digits = 4;
inline constexpr std::int64_t most_point_digits = 6;
/// Significant digits of the decimal beside a whole value, where there is room for it.
inline constexpr std::int64_t whole_point_digits = 28;

/// One coordinate of a special point.
struct Coordinate {
    std::string text;          ///< as the working writes it: "(3 + √5)/2", "−5/4", "0"
    std::string latex;         ///< "\frac{3 + \sqrt{5}}{2}"
    DecimalText decimal;       ///< rounded as a person writes it: "2.618", "−1.25", "1.5E−9"
    std::string decimal_latex; ///< "2.618", "-1.25", "1.5\mathrm{E}{-9}"
    DecimalText whole_decimal; ///< to whole_point_digits digits
    double value = 0;          ///< the nearest double; ±infinity beyond, 0 below the double range
};

/// The special points of one parabola.
struct SpecialPoints {
    std::vector<Coordinate> roots; ///< the real roots, ascending: two, one (double) or none
    Coordinate vertex_x;           ///< −b/(2a), also the axis of symmetry
    Coordinate vertex_y;           ///< the height there
    Coordinate y_intercept;        ///< c, the height at 0
    bool minimum = true;           ///< a > 0: the vertex is the lowest point of the curve
};

/// special_points(1, -3, 1) has the roots (3 − √5)/2 ≈ 0.382 and (3 + √5)/2 ≈ 2.618, the vertex
/// (3/2, −5/4), a minimum, and the y-intercept 1. a = 0 throws as exact_roots does.
SpecialPoints special_points(const mpq_class& a, const mpq_class& b, const mpq_class& c);

/// A rational value as a coordinate: rational_text's "−5/4" and its decimals to `digits`
/// significant digits and to whole_point_digits.
Coordinate rational_coordinate(const mpq_class& v, std::int64_t digits = point_digits);

/// a·x² + b·x + c at x, exactly.
mpq_class height_at(const mpq_class& a, const mpq_class& b, const mpq_class& c, const mpq_class& x);

/// A decimal as Dec writes it ("-1.5E-9") as a person writes it, "−1.5E−9", and as LaTeX sets
/// it, "-1.5\mathrm{E}{-9}".
std::string person_decimal(const std::string& dec);
std::string latex_decimal(const std::string& dec);

/// The text with every run of more than 2·keep + 1 digits cut to its first and last `keep`
/// digits with `mark` between, so that a value of a thousand digits still reads as one label:
/// shortened_digits("(1234567890123 + √5)/2", 3) is "(123…123 + √5)/2".
std::string shortened_digits(std::string_view text, std::size_t keep,
                             std::string_view mark = "\u2026");

} // namespace nelmora
