// SPDX-License-Identifier: GPL-3.0-or-later
// What the graph window draws for one parabola: the automatic view, the ticks, the curve sampled
// for any view, and the special points, worked out without Qt so that every number the picture
// rests on can be checked on its own.
#pragma once

#include "special_points.h"

#include <cmath>
#include <cstddef>
#include <gmpxx.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvexa {

/// The equation of the last Calculate that gave a result, as the graph needs it.
struct Parabola {
    mpq_class a, b, c;     ///< exactly as typed, so the curve is the same in both kinds
    std::string var = "x"; ///< the variable's name, for the horizontal axis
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

/// A round step between ticks, digit · 10^power with digit 1, 2 or 5, exactly.
struct Step {
    double value = 0;
    int digit = 1;
    int power = 0;
};

struct Axis {
    double min = 0, max = 1;
    std::vector<Tick> ticks; ///< ascending, each inside [min, max]
    std::string offset;      ///< when not empty, the labels count from this value
    Step step;               ///< between the ticks; value 0 where there are none
};

/// A special point as a picture shows it: where it lies and its exact coordinates.
struct Mark {
    enum class Kind { root, vertex, y_intercept };
    Kind kind = Kind::root;
    Point at; ///< in the plan's units: y / 10^y_exponent
    nelmora::Coordinate x, y;
};

/// The part of the plane in view: vertical values are y / 10^y_exponent.
struct View {
    double x_min = 0, x_max = 1, y_min = 0, y_max = 1;
    int y_exponent = 0;
    friend bool operator==(const View&, const View&) = default;
};

/// Which special points the automatic view fits in: the roots and the vertex, or the
/// y-intercept as well.
enum class Fit { roots, all };

/// The plot's size in pixels, which the curve's samples are spaced for.
struct PlotSize {
    double width = 560, height = 360;
};

/// What every picture of one parabola shares, worked out once from the exact coefficients: its
/// special points, its title and the curve a(x − h)² + k in 256-bit floats.
struct Shape {
    Parabola parabola;
    nelmora::SpecialPoints points;
    std::string title;       ///< the equation, "y = x² - 5x + 6"
    std::string title_latex; ///< "y = x^{2} - 5x + 6"
    mpf_class a, h, k;       ///< the curve about its vertex (h, k)
    /// The special points left to right, each once, with their heights.
    struct Feature {
        Mark mark;
        mpf_class height;
    };
    std::vector<Feature> features;
};

/// The shape of y = a·x² + b·x + c. Throws Undrawable where there is no parabola or a root or
/// the vertex lies beyond a double's range.
Shape shape_of(const Parabola& p);

/// The view the graph opens with: all special points, unless the y-intercept lies so far off
/// that the roots and the vertex would be crushed together beside it.
Fit automatic_fit(const Shape& s);
/// The automatic view of the fit: the features with room round them, the axis y = 0 always in
/// sight. Throws Undrawable when a double cannot hold or tell apart what it must show.
View automatic_view(const Shape& s, Fit fit);

/// Everything one drawing of the graph shows.
struct PlotPlan {
    View view;
    Axis x, y;
    std::string y_title; ///< "y", or "y / 1E+400" when the values are scaled
    std::string title;   ///< the equation, "y = x² - 5x + 6"
    /// The curve where it is in view (one piece, or two where the view cuts off its vertex),
    /// each piece left to right, its samples close enough in the plot's pixels to look smooth.
    std::vector<std::vector<Point>> curve;
    std::vector<Mark> marks; ///< every special point, in view or not, in the plan's units
    double axis_x = 0;       ///< the axis of symmetry, x = h
    bool upwards = true;
};

/// The picture of the shape in `view`, sampled for a plot of `size` pixels.
PlotPlan plan_view(const Shape& s, const View& view, PlotSize size = {});
/// The picture the graph opens with.
PlotPlan plan_plot(const Parabola& p);

/// The longest a sample's chord strays from the curve, in pixels, and the widest step between
/// two samples: the curve looks smooth within them.
inline constexpr double largest_chord_error = 0.1;
inline constexpr double widest_sample_step = 2;

/// A height in units of 10^exponent as a double, 0 where it fades below the double range.
double in_units(const mpf_class& height, int exponent);

/// Whether a double tells apart what a range this narrow must show: at least 400 least normal
/// doubles wide, and at least a ten-billionth of its distance from 0.
bool readable_range(double lo, double hi);

/// A value on an axis as precisely as its ticks are written: 1.75 on an axis ticked every 0.2
/// is "1.8". A point in every locale.
std::string axis_number(const Axis& axis, double value);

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
    double from_chart(double at) const { return origin + std::ldexp(at, -shift); }
};
ChartScale chart_scale(const Axis& axis);

/// The text cut in the middle to at most max_chars characters (UTF-8 aware), with "…" standing
/// for what is left out, so that a number of a thousand digits still reads as one label.
std::string elide_middle(std::string_view text, std::size_t max_chars);

namespace detail {
/// Ticks at first·step … last·step, whole multiples of a round step.
struct TickRun {
    double step, first, last;
    int digit, power; ///< step = digit · 10^power
};
std::optional<TickRun> tick_run(double lo, double hi, int coarser = 0);
} // namespace detail

} // namespace tarvexa
