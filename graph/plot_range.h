// SPDX-License-Identifier: GPL-3.0-or-later
// What the graph window draws for one parabola: the range, the ticks, the sampled curve, the
// marks and the words for a screen reader, worked out without Qt so that every number the
// picture rests on can be checked on its own.
#pragma once

#include <cmath>
#include <cstddef>
#include <gmpxx.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvexa {

/// What the last Calculate that gave a result found, as the graph needs it.
struct Parabola {
    mpq_class a, b, c;         ///< exactly as typed, so the curve is the same in both kinds
    std::string var = "x";     ///< the variable's name, for the horizontal axis
    std::vector<double> roots; ///< the solve's roots as doubles, ±infinity beyond
    std::vector<std::string> root_texts; ///< the roots as their boxes show them
    /// The vertex in the solve's number kind; empty where the kind's range cannot hold it.
    std::string vertex_x, vertex_y;
};

/// Why a parabola cannot be drawn, as its kind and the feature it concerns; the graph window
/// words it in the window's language. what() is a fixed English line for callers without
/// words.
class Undrawable : public std::runtime_error {
public:
    enum class Reason {
        not_quadratic, ///< a = 0: no parabola at all
        beyond_double, ///< a feature lies beyond the range of a double
        unreadable,    ///< the features lie closer together than a double can tell apart
    };
    enum class Feature { none, range, root, vertex };

    explicit Undrawable(Reason reason, Feature feature = Feature::none)
        : std::runtime_error("cannot be drawn"), reason_(reason), feature_(feature) {}

    Reason reason() const noexcept { return reason_; }
    Feature feature() const noexcept { return feature_; }

private:
    Reason reason_;
    Feature feature_;
};

struct Point {
    double x = 0, y = 0;
};

struct Tick {
    double value = 0;
    std::string label;
};

struct Axis {
    double min = 0, max = 1;
    std::vector<Tick> ticks; ///< ascending, each inside [min, max]
    std::string offset;      ///< when not empty, the labels count from this value
};

struct Mark {
    Point at;
    std::string label;
};

/// Everything one drawing of the graph shows. Vertical values are y / 10^y_exponent.
struct PlotPlan {
    Axis x, y;
    int y_exponent = 0;
    std::string y_title;      ///< "y", or "y / 1E+400" when the values are scaled
    std::string title;        ///< the equation, "y = x² - 5x + 6"
    std::vector<Point> curve; ///< left to right
    std::vector<Mark> roots;  ///< on the axis, ascending, labelled whole as their boxes
    Mark vertex;              ///< labelled with its coordinates, "(2.5, -0.25)"
    /// The picture in pieces, each number as a screen reader should hear it, so that the window
    /// words the sentence in its own language.
    struct Spoken {
        bool upwards = true;
        std::vector<std::string> roots;
        std::string vertex_x, vertex_y;
    } spoken;
};

/// The number of points the curve is drawn through.
inline constexpr std::size_t curve_points = 401;

/// Plans the picture of y = a·x² + b·x + c. Throws Undrawable when a double cannot hold or tell
/// apart what the picture must show.
PlotPlan plan_plot(const Parabola& p);

/// Ticks at round multiples (1, 2 or 5 times a power of ten) inside [lo, hi], labelled with
/// just enough digits to tell them apart, exponents written as the result boxes write them
/// ("1E+20"); none for an empty range or one whose ticks a double
/// cannot tell apart (1E21 to 1E21 + 1E5). `coarser` takes that many round steps beyond the
/// usual one, which gives five or six ticks; `exponent_form` writes every label with an
/// exponent ("-1.2E+6" for -1200000). Labels carry a point in every locale.
std::vector<Tick> round_ticks(double lo, double hi, int coarser = 0, bool exponent_form = false);

/// The axis over [lo, hi] with round_ticks; far from 0, where those labels grow long, the
/// labels count from a round offset near the middle: 1E10 ± 1.5 reads -1 … 1 from 10000000000.
/// A range that holds 0 never counts from an offset.
Axis ticked_axis(double lo, double hi, int coarser = 0, bool exponent_form = false);

/// The ways to tick [lo, hi], in the order a reader prefers them: plain labels from the usual
/// step to the coarsest that still leaves three ticks, then labels with exponents, then two
/// plain ticks. The window takes the first whose labels fit between their neighbours, so that
/// a number is never shortened into another. One tickless axis where there is no way.
std::vector<Axis> tick_choices(double lo, double hi);

/// How an axis's values reach Qt Charts: as (value - origin) · 2^shift, about -1 to 1. Qt
/// Charts takes a span under 1E-12 for an empty one and compares ranges to 12 digits, so
/// values 1E-300 or 1E+300 apart, or 1E-10 apart at 1, must not reach it as they are. The
/// power of two keeps the scaling exact.
struct ChartScale {
    double origin = 0;
    int shift = 0;
    double to_chart(double value) const { return std::ldexp(value - origin, shift); }
};
ChartScale chart_scale(const Axis& axis);

/// The text cut in the middle to at most max_chars characters (UTF-8 aware), with "…" standing
/// for what is left out, so that a number of a thousand digits still reads as one label.
std::string elide_middle(std::string_view text, std::size_t max_chars);

namespace detail {
/// Ticks at first·step … last·step, whole multiples of a round step.
struct TickRun {
    double step, first, last;
};
std::optional<TickRun> tick_run(double lo, double hi, int coarser = 0);
} // namespace detail

} // namespace tarvexa
