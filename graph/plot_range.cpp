// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's numbers. The curve comes from the exact coefficients through 256-bit GMP floats,
// whose exponent has no practical bound, and reaches doubles only relative to a power of ten;
// so coefficients of thousands of digits still draw, and only a range that a double cannot
// hold, or features a double cannot tell apart, are refused, in words.
#include "plot_range.h"

#include "brief_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace tarvexa {

namespace {

constexpr mp_bitcnt_t precision = 256;

// A range narrower than this share of its distance from 0 would need more digits per tick
// label than anyone reads, and its samples would sit a few units in the last place apart.
constexpr double narrowest_relative_width = 1e-10;
// Narrower than this, samples a pixel or two apart would lie closer together than the least
// normal double, where a double keeps fewer than its 53 bits: roots 1E-300 apart still draw.
constexpr double narrowest_half_width = 200 * std::numeric_limits<double>::min();
// Tick labels longer than this count from an offset instead.
constexpr std::size_t longest_plain_label = 7;
// Vertical values stay unscaled while they are within these powers of ten.
constexpr double largest_plain_exponent = 200;
// Far below the least subnormal double, 2^-1074: a value this small fades to 0.
constexpr long fading_binary_exponent = -4000;
// No double needs more significant digits than this to be told apart from its neighbours.
constexpr int double_digits = 17;
// Whole numbers with fewer digits are written in full in tick labels, and in an axis offset.
constexpr int whole_tick_digits = 7;
constexpr int whole_offset_digits = 16;
// Ticks a range may have, and the steps its half holds: five or six ticks.
constexpr double most_ticks = 100;
constexpr double steps_per_half = 2.5;
// Round steps tried beyond the usual one when the labels do not fit: three a power of ten.
constexpr int most_coarser_steps = 12;
// Coefficients in the title: up to this many digits in full, else in exponent form when
// they have few enough significant digits, else cut to so many characters.
constexpr std::size_t longest_plain_coefficient = 20;
constexpr std::size_t elided_coefficient_chars = 17;
// Characters kept of a variable's name in the title.
constexpr std::size_t longest_title_variable = 24;
// Two roots are shown with half their distance again beside each; a single feature with at
// least this much on each side.
constexpr double root_margin = 1.5;
constexpr double least_half_width = 1;
// Without roots, the half range in widths of the curve at twice the vertex's height.
constexpr double widths_each_side = 2;
// Shares of the curve's height left free below and above it for the labels: the vertex's goes
// under it when it is the lowest point.
struct Padding {
    double below;
    double above;
};
constexpr Padding upward_padding{0.16, 0.08};
constexpr Padding downward_padding{0.08, 0.1};
// A curve touching the axis gets this share beyond the axis too.
constexpr double touching_padding = 0.3;
// All the special points are shown with 30% of their reach from the axis of symmetry beyond
// the farthest, unless that view is more than so many times as wide as the roots' or leaves
// the vertex's height less than this share of the features' heights.
constexpr double all_margin = 1.3;
constexpr double widest_all_view = 10;
constexpr double least_vertex_share = 0.03;
// A bound on the samples of one piece of the curve, far above what the spacing asks for in any
// plot a screen holds.
constexpr int most_samples = 8192;

Undrawable beyond_double(Undrawable::Feature feature) {
    return Undrawable(Undrawable::Reason::beyond_double, feature);
}

mpf_class exact(const mpq_class& value) {
    return mpf_class(value, precision);
}

// The double at v, or false when v lies beyond the double range. Tiny values fade to 0.
bool to_double(const mpf_class& v, double& out) {
    if (sgn(v) == 0) {
        out = 0;
        return true;
    }
    long exponent = 0;
    const double mantissa = mpf_get_d_2exp(&exponent, v.get_mpf_t()); // 0.5 <= |m| < 1
    if (exponent > std::numeric_limits<double>::max_exponent)
        return false;
    out = std::ldexp(mantissa, static_cast<int>(std::max(exponent, fading_binary_exponent)));
    return true;
}

// log10 |v| for any v != 0, however far beyond the double range.
double log10_of(const mpf_class& v) {
    long exponent = 0;
    const double mantissa = mpf_get_d_2exp(&exponent, v.get_mpf_t());
    return std::log10(std::fabs(mantissa)) + static_cast<double>(exponent) * std::log10(2.0);
}

mpf_class power_of_ten(long exponent) {
    mpf_class p(10, precision);
    mpf_pow_ui(p.get_mpf_t(), p.get_mpf_t(), static_cast<unsigned long>(std::labs(exponent)));
    if (exponent < 0)
        p = mpf_class(1, precision) / p;
    return p;
}

// The number in the result boxes' notation, "1E+20", "2.5E-7", never "1e+20" or "2.5e-07": as
// printf's %g with so many significant digits, or always with an exponent. std::to_chars
// writes a point whatever the process's locale, as every other number in the program does.
std::string g_text(double value, int digits, bool exponent_form = false) {
    if (value == 0)
        return "0";
    char buf[64];
    const auto format = exponent_form ? std::chars_format::scientific : std::chars_format::general;
    const int precision = exponent_form ? digits - 1 : digits;
    const auto end = std::to_chars(buf, buf + sizeof buf, value, format, precision).ptr;
    std::string text(buf, end);
    std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    if (exponent_form) {
        // Trailing zeros of the mantissa tell nothing: %g leaves them out too.
        std::size_t kept = e;
        if (text.find('.') < e) {
            while (text[kept - 1] == '0')
                --kept;
            if (text[kept - 1] == '.')
                --kept;
        }
        text.erase(kept, e - kept);
        e = kept;
    }
    text[e] = 'E';
    const std::size_t digits_at = e + 2; // after the exponent's sign, which is always written
    const std::size_t first = text.find_first_not_of('0', digits_at);
    text.erase(digits_at, std::min(first, text.size() - 1) - digits_at);
    return text;
}

// Significant digits that tell apart multiples of step up to reach. Whole numbers below
// 10^whole_below are written in full: %g would make 30 with one digit "3e+01".
int digits_between(double reach, double step, int whole_below = whole_tick_digits) {
    if (!(reach >= step))
        return 1;
    const int top = static_cast<int>(std::floor(std::log10(reach)));
    const int bottom = static_cast<int>(std::floor(std::log10(step)));
    int digits = top - bottom + 1;
    if (top < whole_below)
        digits = std::max(digits, top + 1);
    return std::clamp(digits, 1, double_digits);
}

std::size_t code_points(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}

// Byte offset of the n-th code point (or the end).
std::size_t offset_of(std::string_view text, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == n)
            return i;
    return text.size();
}

// The equation's terms as briefly as they are exact ("0.5x² - 2.5x + 3", "1E-20x² + x + 1",
// "(1/3)x² - (1/2)x + 1/7"), as the main window says what it read, with the plain minus of the
// chart's other texts and long numbers cut in the middle.
std::string polynomial_text(const Parabola& p, bool latex) {
    const std::string var = elide_middle(p.var, longest_title_variable);
    const nelmora::Brevity brevity{longest_plain_coefficient, "-", elided_coefficient_chars};
    return latex ? nelmora::brief_polynomial_latex(p.a, p.b, p.c, nelmora::latex_variable(var),
                                                   brevity)
                 : nelmora::brief_polynomial_text(p.a, p.b, p.c, var, brevity);
}

// v in units of unit, as a double.
double scaled(const mpf_class& v, const mpf_class& unit) {
    mpf_class s(0, precision);
    s = v / unit;
    double out = 0;
    to_double(s, out);
    return out;
}

Axis padded_axis(double lo, double hi, Padding padding) {
    const double height = (hi / 2 - lo / 2) * 2;
    return ticked_axis(lo - height * padding.below, hi + height * padding.above);
}

// The horizontal range: centred on the features, wide enough to show them with a margin.
struct Span {
    double centre = 0;
    double half = 0;
    double lo = 0;
    double hi = 0;
};

// The roots and the vertex.
Span roots_span(const Shape& s) {
    Span span;
    span.centre = s.points.vertex_x.value;
    const std::vector<nelmora::Coordinate>& roots = s.points.roots;
    if (roots.size() == 2) {
        span.centre = roots[0].value / 2 + roots[1].value / 2;
        span.half = root_margin * (roots[1].value / 2 - roots[0].value / 2);
    } else if (roots.size() == 1) {
        span.centre = roots[0].value;
        span.half = std::max(std::fabs(span.centre), least_half_width);
    } else {
        // Where the curve is twice as far from the axis as the vertex; twice that each side
        // shows the gap as a fifth of the curve's height.
        mpf_class width(0, precision);
        width = sqrt(abs(s.k / s.a));
        double w = 0;
        if (!to_double(width, w))
            throw beyond_double(Undrawable::Feature::range);
        span.half = widths_each_side * w;
    }
    return span;
}

// Every special point, and the y-intercept's mirror image across the axis of symmetry, so that
// the picture is as symmetric as the parabola; none when they all lie on the axis of symmetry.
std::optional<Span> all_span(const Shape& s) {
    const double h = s.points.vertex_x.value;
    double reach = std::fabs(h); // to the y-intercept, and to its mirror image
    for (const nelmora::Coordinate& root : s.points.roots)
        reach = std::max(reach, std::fabs(root.value / 2 - h / 2) * 2);
    if (!(reach > 0))
        return std::nullopt;
    return Span{h, all_margin * reach, 0, 0};
}

// The span's ends, once they are known to be doubles far enough apart to label.
Span readable_span(Span span) {
    span.lo = span.centre - span.half;
    span.hi = span.centre + span.half;
    if (!std::isfinite(span.lo) || !std::isfinite(span.hi))
        throw beyond_double(Undrawable::Feature::range);
    if (!readable_range(span.lo, span.hi))
        throw Undrawable(Undrawable::Reason::unreadable);
    return span;
}

mpf_class height_of(const Shape& s, double x) {
    mpf_class dx(0, precision), y(0, precision);
    dx = mpf_class(x, precision) - s.h;
    y = s.a * dx * dx + s.k;
    return y;
}

// The power of ten that vertical values are counted in: 1 while they are readable as doubles.
int exponent_for(const mpf_class& extent) {
    if (sgn(extent) == 0)
        return 0;
    const double extent_log = log10_of(extent);
    return std::fabs(extent_log) > largest_plain_exponent ? static_cast<int>(std::floor(extent_log))
                                                          : 0;
}

// A view of the span whose heights run from lo to hi (exact), padded, the axis y = 0 in it.
View view_of(const Span& span, mpf_class lo, mpf_class hi, Padding padding) {
    lo = std::min(lo, mpf_class(0, precision));
    hi = std::max(hi, mpf_class(0, precision));
    View view{span.lo, span.hi, 0, 0, exponent_for(std::max(abs(lo), abs(hi)))};
    const mpf_class unit = power_of_ten(view.y_exponent);
    const Axis y = padded_axis(scaled(lo, unit), scaled(hi, unit), padding);
    view.y_min = y.min;
    view.y_max = y.max;
    return view;
}

View roots_view(const Shape& s) {
    const Span span = readable_span(roots_span(s));
    // The curve's heights over the span: at its ends, and at the vertex where it lies within.
    mpf_class lo = height_of(s, span.lo), hi = lo;
    for (const mpf_class& y : {height_of(s, span.hi), s.k}) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    const bool upwards = sgn(s.a) > 0;
    Padding padding = upwards ? upward_padding : downward_padding;
    // A curve that touches the axis there gets room beyond it too, so that its root does not
    // sit at the plot's edge.
    if (s.points.roots.size() == 1)
        (upwards ? padding.below : padding.above) = touching_padding;
    return view_of(span, lo, hi, padding);
}

// All the special points at their heights; the curve runs out of the view above them.
std::optional<View> all_view(const Shape& s) {
    const std::optional<Span> wanted = all_span(s);
    if (!wanted)
        return std::nullopt;
    const Span span = readable_span(*wanted);
    const mpf_class c = exact(s.parabola.c);
    return view_of(span, std::min(s.k, c), std::max(s.k, c),
                   sgn(s.a) > 0 ? upward_padding : downward_padding);
}

// Samples across [lo, hi], a piece of the curve wholly in view, spaced so that no chord strays
// from the curve by more than largest_chord_error pixels and none is wider than
// widest_sample_step pixels. For a parabola a chord of width d strays by |a|·d²/4 at its middle,
// wherever it lies.
std::vector<Point> sampled(const Shape& s, const mpf_class& lo, const mpf_class& hi,
                           const View& view, const mpf_class& unit, PlotSize size) {
    mpf_class step(0, precision), straying(0, precision);
    straying = 2 * sqrt(largest_chord_error * (mpf_class(view.y_max, precision) - view.y_min) *
                        unit / (abs(s.a) * size.height));
    step = widest_sample_step * (mpf_class(view.x_max, precision) - view.x_min) / size.width;
    if (straying < step)
        step = straying;
    mpf_class width(0, precision);
    width = hi - lo;
    mpf_class count_f(0, precision);
    count_f = ceil(width / step);
    const double wanted = count_f.get_d();
    const auto count = static_cast<int>(std::clamp(wanted, 1.0, double(most_samples)));
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    mpf_class x(0, precision), dx(0, precision), y(0, precision);
    for (int i = 0; i <= count; ++i) {
        x = lo + width * i / count;
        dx = x - s.h;
        y = s.a * dx * dx + s.k;
        double px = 0;
        to_double(x, px);
        points.push_back({px, scaled(y, unit)});
    }
    return points;
}

// The pieces of the curve in view, left to right: where |x − h| lies between the distances at
// which the curve meets the view's bottom and top, a little beyond them so that it runs out of
// the plot rather than stop at its edge.
std::vector<std::vector<Point>> curve_in(const Shape& s, const View& view, PlotSize size) {
    const mpf_class unit = power_of_ten(view.y_exponent);
    const double beyond = widest_sample_step * (view.y_max - view.y_min) / size.height;
    mpf_class bottom(0, precision), top(0, precision);
    bottom = (mpf_class(view.y_min, precision) - beyond) * unit;
    top = (mpf_class(view.y_max, precision) + beyond) * unit;
    mpf_class inner(0, precision), outer(0, precision);
    const bool upwards = sgn(s.a) > 0;
    inner = ((upwards ? bottom : top) - s.k) / s.a;
    outer = ((upwards ? top : bottom) - s.k) / s.a;
    std::vector<std::vector<Point>> pieces;
    if (sgn(outer) < 0)
        return pieces;
    mpf_class r_in(0, precision), r_out(0, precision);
    r_out = sqrt(outer);
    if (sgn(inner) > 0)
        r_in = sqrt(inner);
    const mpf_class x_min(view.x_min, precision), x_max(view.x_max, precision);
    std::vector<std::pair<mpf_class, mpf_class>> spans;
    if (sgn(r_in) == 0) {
        spans.emplace_back(s.h - r_out, s.h + r_out);
    } else {
        spans.emplace_back(s.h - r_out, s.h - r_in);
        spans.emplace_back(s.h + r_in, s.h + r_out);
    }
    for (auto& [lo, hi] : spans) {
        lo = std::max(lo, x_min);
        hi = std::min(hi, x_max);
        if (lo < hi)
            pieces.push_back(sampled(s, lo, hi, view, unit, size));
    }
    return pieces;
}

} // namespace

std::string elide_middle(std::string_view text, std::size_t max_chars) {
    const std::size_t n = code_points(text);
    if (n <= max_chars || max_chars < 3)
        return std::string(text);
    const std::size_t head = (max_chars - 1) / 2;
    const std::size_t tail = max_chars - 1 - head;
    return std::string(text.substr(0, offset_of(text, head))) + "\u2026" +
           std::string(text.substr(offset_of(text, n - tail)));
}

std::vector<Tick> round_ticks(double lo, double hi, int coarser, bool exponent_form) {
    std::vector<Tick> ticks;
    const auto run = detail::tick_run(lo, hi, coarser);
    if (!run)
        return ticks;
    const int digits = digits_between(
        std::max(std::fabs(run->first), std::fabs(run->last)) * run->step, run->step);
    // Counted with an integer: a double counter stops growing past 2^53.
    const auto count = static_cast<int>(run->last - run->first);
    for (int k = 0; k <= count; ++k) {
        const double value = (run->first + k) * run->step;
        if (!ticks.empty() && !(value > ticks.back().value))
            return {}; // neighbours a double cannot tell apart
        ticks.push_back({value, g_text(value, digits, exponent_form)});
    }
    return ticks;
}

Axis ticked_axis(double lo, double hi, int coarser, bool exponent_form) {
    Axis axis{lo, hi, round_ticks(lo, hi, coarser, exponent_form), {}, {}};
    std::size_t longest = 0;
    for (const Tick& t : axis.ticks)
        longest = std::max(longest, t.label.size());
    const auto run = detail::tick_run(lo, hi, coarser);
    if (run && !axis.ticks.empty())
        axis.step = {run->step, run->digit, run->power};
    // A range that holds 0 keeps its values: counted from an offset, its tick "0" would stand
    // somewhere else than 0.
    if (longest <= longest_plain_label || !run || (lo <= 0 && hi >= 0))
        return axis;
    // Far from 0 the labels count from a round value near the middle instead, which the
    // axis title names; each tick stays where its value is.
    const double middle = std::round(run->first / 2 + run->last / 2);
    const double offset = middle * run->step;
    const double reach = std::max(std::fabs(run->first - middle), std::fabs(run->last - middle));
    const int digits = digits_between(reach * run->step, run->step);
    std::vector<Tick> counted = axis.ticks;
    std::size_t longest_counted = 0;
    for (Tick& t : counted) {
        const double n = std::round(t.value / run->step) - middle;
        t.label = g_text(n * run->step, digits, exponent_form);
        longest_counted = std::max(longest_counted, t.label.size());
    }
    if (longest_counted >= longest) // a wide range: an offset would not help
        return axis;
    axis.ticks = std::move(counted);
    axis.offset = g_text(offset, digits_between(std::fabs(offset), run->step, whole_offset_digits));
    return axis;
}

std::vector<Axis> tick_choices(double lo, double hi) {
    std::vector<Axis> plain, exponent, pairs;
    for (int coarser = 0; coarser <= most_coarser_steps; ++coarser) {
        Axis axis = ticked_axis(lo, hi, coarser);
        if (axis.ticks.size() < 2)
            break;
        Axis in_exponents = ticked_axis(lo, hi, coarser, true);
        const auto same_labels = [&] {
            return std::equal(axis.ticks.begin(), axis.ticks.end(), in_exponents.ticks.begin(),
                              in_exponents.ticks.end(),
                              [](const Tick& l, const Tick& r) { return l.label == r.label; });
        };
        if (in_exponents.ticks.size() == axis.ticks.size() && !same_labels())
            exponent.push_back(std::move(in_exponents));
        (axis.ticks.size() >= 3 ? plain : pairs).push_back(std::move(axis));
    }
    if (plain.empty() && exponent.empty() && pairs.empty())
        return {ticked_axis(lo, hi)};
    for (Axis& axis : exponent)
        plain.push_back(std::move(axis));
    for (Axis& axis : pairs)
        plain.push_back(std::move(axis));
    return plain;
}

namespace detail {
std::optional<TickRun> tick_run(double lo, double hi, int coarser) {
    const double half = hi / 2 - lo / 2; // hi - lo may overflow
    if (!(half > 0) || !std::isfinite(half) || coarser < 0)
        return std::nullopt;
    const double rough = half / steps_per_half;
    int power = static_cast<int>(std::floor(std::log10(rough)));
    const double norm = rough / std::pow(10.0, power);
    // The round steps in order, 1, 2 and 5 times each power of ten, counted from 10^power.
    int rank = norm < 1.5 ? 0 : norm < 3.5 ? 1 : norm < 7.5 ? 2 : 3;
    rank += coarser;
    power += rank / 3;
    constexpr double round_steps[] = {1, 2, 5};
    const double step = round_steps[rank % 3] * std::pow(10.0, power);
    if (!std::isfinite(step) || !(step > 0))
        return std::nullopt;
    // Each tick is a whole multiple of the step, so no error piles up from one to the next
    // and the one at 0 is exactly 0.
    TickRun run{step, std::ceil(lo / step), std::floor(hi / step), int(round_steps[rank % 3]),
                power};
    if (!(run.last - run.first < most_ticks))
        return std::nullopt;
    // Beyond 2^53 whole multiples of the step are no longer whole numbers apart as doubles:
    // 1E21 to 1E21 + 1E5 would need ticks 5E16 and 5E16 + 1 times 2E4.
    constexpr double exact_whole_numbers = 9007199254740992.0; // 2^53
    if (!(std::fabs(run.first) < exact_whole_numbers && std::fabs(run.last) < exact_whole_numbers))
        return std::nullopt;
    return run;
}
} // namespace detail

ChartScale chart_scale(const Axis& axis) {
    const double half = axis.max / 2 - axis.min / 2;
    ChartScale scale{axis.min / 2 + axis.max / 2, 0};
    if (half > 0 && std::isfinite(half))
        scale.shift = -std::ilogb(half);
    return scale;
}

double in_units(const mpf_class& height, int exponent) {
    return scaled(mpf_class(height, precision), power_of_ten(exponent));
}

bool readable_range(double lo, double hi) {
    const double half = hi / 2 - lo / 2;
    const double reach = std::max(std::fabs(lo), std::fabs(hi));
    return std::isfinite(lo) && std::isfinite(hi) && half >= narrowest_half_width &&
           2 * half >= reach * narrowest_relative_width;
}

std::string axis_number(const Axis& axis, double value) {
    const double reach = std::max(std::fabs(axis.min), std::fabs(axis.max));
    const double step = axis.step.value > 0 ? axis.step.value : (axis.max / 2 - axis.min / 2) / 5;
    return g_text(value, digits_between(reach, step));
}

Shape shape_of(const Parabola& p) {
    if (sgn(p.a) == 0)
        throw Undrawable(Undrawable::Reason::not_quadratic);
    Shape s{p,
            nelmora::special_points(p.a, p.b, p.c),
            "y = " + polynomial_text(p, false),
            "y = " + polynomial_text(p, true),
            exact(p.a),
            exact(-p.b / (2 * p.a)),
            mpf_class(0, precision),
            {}};
    s.k = exact(nelmora::height_at(p.a, p.b, p.c, -p.b / (2 * p.a)));
    for (const nelmora::Coordinate& root : s.points.roots)
        if (!std::isfinite(root.value))
            throw beyond_double(Undrawable::Feature::root);
    double h = 0;
    if (!to_double(s.h, h))
        throw beyond_double(Undrawable::Feature::vertex);

    // Left to right, each once: a y-intercept at a root (c = 0) or at the vertex (b = 0) is
    // that point. A double root is both a root and the vertex, marked as each.
    const auto mark = [&s](Mark::Kind kind, const nelmora::Coordinate& x,
                           const nelmora::Coordinate& y, const mpf_class& height) {
        s.features.push_back({{kind, {x.value, 0}, x, y}, height});
    };
    const nelmora::Coordinate zero = nelmora::rational_coordinate(0);
    for (const nelmora::Coordinate& root : s.points.roots)
        mark(Mark::Kind::root, root, zero, mpf_class(0, precision));
    mark(Mark::Kind::vertex, s.points.vertex_x, s.points.vertex_y, s.k);
    if (sgn(p.b) != 0 && sgn(p.c) != 0)
        mark(Mark::Kind::y_intercept, zero, s.points.y_intercept, exact(p.c));
    std::stable_sort(
        s.features.begin(), s.features.end(),
        [](const Shape::Feature& l, const Shape::Feature& r) { return l.mark.at.x < r.mark.at.x; });
    return s;
}

Fit automatic_fit(const Shape& s) {
    std::optional<View> all;
    try {
        all = all_view(s);
    } catch (const Undrawable&) {
    }
    if (!all)
        return Fit::roots;
    const View roots = roots_view(s);
    // Crushed: the roots and the vertex in a sliver of the width, or the vertex's distance
    // from the axis a sliver of the height.
    if (all->x_max / 2 - all->x_min / 2 > widest_all_view * (roots.x_max / 2 - roots.x_min / 2))
        return Fit::roots;
    const mpf_class c = exact(s.parabola.c);
    mpf_class lo(0, precision), hi(0, precision);
    lo = std::min({s.k, c, mpf_class(0, precision)});
    hi = std::max({s.k, c, mpf_class(0, precision)});
    if (sgn(s.k) != 0 && abs(s.k) < least_vertex_share * (hi - lo))
        return Fit::roots;
    return Fit::all;
}

View automatic_view(const Shape& s, Fit fit) {
    if (fit == Fit::all)
        if (const std::optional<View> all = all_view(s))
            return *all;
    return roots_view(s);
}

PlotPlan plan_view(const Shape& s, const View& view, PlotSize size) {
    PlotPlan plan;
    plan.view = view;
    plan.x = ticked_axis(view.x_min, view.x_max);
    plan.y = ticked_axis(view.y_min, view.y_max);
    plan.y_title = view.y_exponent == 0 ? "y"
                                        : "y / 1E" + std::string(view.y_exponent > 0 ? "+" : "") +
                                              std::to_string(view.y_exponent);
    plan.title = s.title;
    plan.curve = curve_in(s, view, size);
    const mpf_class unit = power_of_ten(view.y_exponent);
    for (const Shape::Feature& f : s.features) {
        Mark m = f.mark;
        m.at.y = scaled(f.height, unit);
        plan.marks.push_back(std::move(m));
    }
    plan.axis_x = s.points.vertex_x.value;
    plan.upwards = sgn(s.a) > 0;
    return plan;
}

PlotPlan plan_plot(const Parabola& p) {
    const Shape s = shape_of(p);
    return plan_view(s, automatic_view(s, automatic_fit(s)));
}

} // namespace tarvexa
