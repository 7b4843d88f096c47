// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's numbers. The curve comes from the exact coefficients through 256-bit GMP floats,
// whose exponent has no practical bound, and reaches doubles only relative to a power of ten;
// so coefficients of thousands of digits still draw, and only a range that a double cannot
// hold, or features a double cannot tell apart, are refused, in words.
#include "plot_range.h"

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
// Narrower than this, the samples would lie closer together than the least normal double, where
// a double keeps fewer than its 53 bits: roots 1E-300 apart still draw.
constexpr double narrowest_half_width =
    static_cast<double>(curve_points - 1) / 2 * std::numeric_limits<double>::min();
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
constexpr std::size_t most_significant_in_exponent_form = 12;
constexpr std::size_t elided_coefficient_chars = 17;
// Characters kept of a variable's name in the title and of a number read aloud. A mark's label
// keeps its whole text: the window cuts it to the room the plot has.
constexpr std::size_t longest_title_variable = 24;
constexpr std::size_t longest_spoken_number = 40;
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

// A long whole number as the decimal kind writes it when that is exact and short, "2E+400";
// else cut in the middle.
std::string coefficient_text(const mpz_class& magnitude) {
    std::string digits = magnitude.get_str();
    if (digits.size() <= longest_plain_coefficient)
        return digits;
    const std::size_t significant = digits.find_last_not_of('0') + 1;
    if (significant > most_significant_in_exponent_form)
        return elide_middle(digits, elided_coefficient_chars);
    const std::string exponent = "E+" + std::to_string(digits.size() - 1);
    if (significant == 1)
        return digits.substr(0, 1) + exponent;
    return digits.substr(0, 1) + "." + digits.substr(1, significant - 1) + exponent;
}

// A fraction whose denominator divides a power of ten, as its decimal when that is short:
// 1/4 gives "0.25"; nothing otherwise.
std::optional<std::string> short_decimal(const mpq_class& magnitude) {
    const mpz_class& den = magnitude.get_den();
    const mp_bitcnt_t twos = mpz_scan1(den.get_mpz_t(), 0);
    mpz_class rest = den >> twos;
    std::size_t fives = 0;
    while (rest % 5 == 0 && fives <= longest_plain_coefficient) {
        rest /= 5;
        ++fives;
    }
    const std::size_t places = std::max<std::size_t>(twos, fives);
    if (rest != 1 || places >= longest_plain_coefficient)
        return std::nullopt;
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, places);
    std::string digits = mpz_class(magnitude.get_num() * scale / den).get_str();
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, ".");
    if (digits.size() > longest_plain_coefficient)
        return std::nullopt;
    return digits;
}

// A coefficient's magnitude in a term: "", "5", "2E+400", "0.25", "(1/3)". A fraction before
// the variable is bracketed, so that 1/3x² is not read as 1/(3x²). Fractions are written as
// decimals only when every one of them has a short decimal, so that a title does not mix the
// two: "0.5x² - 2.5x + 3", but "(1/3)x² - (1/2)x + 1/7".
std::string term(const mpq_class& coefficient, const std::string& power, bool first,
                 bool decimals) {
    const int s = sgn(coefficient);
    std::string out = first ? (s < 0 ? "-" : "") : (s < 0 ? " - " : " + ");
    const mpq_class magnitude = abs(coefficient);
    if (magnitude.get_den() == 1) {
        if (magnitude != 1 || power.empty())
            out += coefficient_text(magnitude.get_num());
    } else if (decimals) {
        out += short_decimal(magnitude).value();
    } else {
        const std::string fraction =
            coefficient_text(magnitude.get_num()) + "/" + coefficient_text(magnitude.get_den());
        out += power.empty() ? fraction : "(" + fraction + ")";
    }
    return out + power;
}

std::string polynomial_text(const Parabola& p) {
    const std::string var = elide_middle(p.var, longest_title_variable);
    std::string out;
    const std::pair<const mpq_class*, std::string> terms[] = {
        {&p.a, var + "\u00b2"}, {&p.b, var}, {&p.c, ""}};
    const bool decimals = std::all_of(std::begin(terms), std::end(terms), [](const auto& term) {
        return term.first->get_den() == 1 || short_decimal(abs(*term.first));
    });
    for (const auto& [coefficient, power] : terms)
        if (sgn(*coefficient) != 0)
            out += term(*coefficient, power, out.empty(), decimals);
    return out;
}

// Screen readers say U+2212 as "minus"; a hyphen is often read as "dash" or not at all. A
// negative zero, right in a root box where it is the solve's own answer, is said as 0: "minus
// zero" only puzzles a listener.
std::string spoken_number(std::string_view text) {
    if (text.size() > 1 && text[0] == '-' &&
        text.find_first_not_of("0.", 1) == std::string_view::npos)
        text.remove_prefix(1);
    std::string out;
    for (const char ch : elide_middle(text, longest_spoken_number)) {
        if (ch == '-')
            out += "\u2212";
        else
            out += ch;
    }
    return out;
}

PlotPlan::Spoken spoken(const Parabola& p, const std::vector<Mark>& roots) {
    PlotPlan::Spoken out{sgn(p.a) > 0, {}, spoken_number(p.vertex_x), spoken_number(p.vertex_y)};
    for (const Mark& root : roots)
        out.roots.push_back(spoken_number(root.label));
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

Span around_features(const Parabola& p, double vx, bool touches_axis, const mpf_class& a,
                     const mpf_class& vertex_y) {
    Span span;
    span.centre = vx;
    std::vector<double> roots = p.roots;
    std::sort(roots.begin(), roots.end());
    if (roots.size() == 2) {
        span.centre = roots[0] / 2 + roots[1] / 2;
        span.half = root_margin * (roots[1] / 2 - roots[0] / 2);
    } else if (roots.size() == 1) {
        span.centre = roots[0];
        span.half = std::max(std::fabs(span.centre), least_half_width);
    } else if (touches_axis) {
        span.half = std::max(std::fabs(span.centre), least_half_width);
    } else {
        // Where the curve is twice as far from the axis as the vertex; twice that each side
        // shows the gap as a fifth of the curve's height.
        mpf_class width(0, precision);
        width = sqrt(abs(vertex_y / a));
        double w = 0;
        if (!to_double(width, w))
            throw beyond_double(Undrawable::Feature::range);
        span.half = widths_each_side * w;
    }
    return span;
}

// The span's ends, once they are known to be doubles far enough apart to label.
Span readable_span(Span span) {
    span.lo = span.centre - span.half;
    span.hi = span.centre + span.half;
    if (!std::isfinite(span.lo) || !std::isfinite(span.hi))
        throw beyond_double(Undrawable::Feature::range);
    const double reach = std::max(std::fabs(span.lo), std::fabs(span.hi));
    if (!(span.half >= narrowest_half_width) || 2 * span.half < reach * narrowest_relative_width)
        throw Undrawable(Undrawable::Reason::unreadable);
    return span;
}

// The curve, y = a(x - vertex_x)² + vertex_y, exact up to 256 bits at each sample.
struct Samples {
    std::vector<double> xs = std::vector<double>(curve_points);
    std::vector<mpf_class> ys;
    mpf_class y_extent = mpf_class(0, precision); // the largest |y|
};

Samples sample_curve(const Span& span, const mpf_class& a, const mpf_class& vertex_x,
                     const mpf_class& vertex_y) {
    constexpr int steps = static_cast<int>(curve_points) - 1;
    Samples samples;
    samples.ys.reserve(curve_points);
    mpf_class dx(0, precision), y(0, precision);
    for (int i = 0; i <= steps; ++i) {
        double& x = samples.xs[static_cast<std::size_t>(i)];
        x = i == 0       ? span.lo
            : i == steps ? span.hi
                         : span.centre + span.half * ((2.0 * i - steps) / steps);
        dx = mpf_class(x, precision) - vertex_x;
        y = a * dx * dx + vertex_y;
        if (abs(y) > samples.y_extent)
            samples.y_extent = abs(y);
        samples.ys.push_back(y);
    }
    return samples;
}

// v in units of unit, as a double.
double scaled(const mpf_class& v, const mpf_class& unit) {
    mpf_class s(0, precision);
    s = v / unit;
    double out = 0;
    to_double(s, out);
    return out;
}

// The curve in the plan's units, and axes round it that always show the axis y = 0.
void place_curve(PlotPlan& plan, const Span& span, const Samples& samples, const mpf_class& unit,
                 bool upward) {
    double y_lo = 0, y_hi = 0;
    plan.curve.reserve(curve_points);
    for (std::size_t i = 0; i < curve_points; ++i) {
        const double sy = scaled(samples.ys[i], unit);
        plan.curve.push_back({samples.xs[i], sy});
        y_lo = std::min(y_lo, sy);
        y_hi = std::max(y_hi, sy);
    }
    plan.x = ticked_axis(span.lo, span.hi);
    plan.y = padded_axis(y_lo, y_hi, upward ? upward_padding : downward_padding);
    plan.y_title = plan.y_exponent == 0 ? "y"
                                        : "y / 1E" + std::string(plan.y_exponent > 0 ? "+" : "") +
                                              std::to_string(plan.y_exponent);
}

// The roots, left to right, and the vertex, each with its exact text.
void place_marks(PlotPlan& plan, const Parabola& p, Point vertex) {
    std::vector<std::pair<double, std::string>> labelled;
    for (std::size_t i = 0; i < p.roots.size(); ++i)
        labelled.emplace_back(p.roots[i], i < p.root_texts.size() ? p.root_texts[i] : "");
    std::stable_sort(labelled.begin(), labelled.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& [x, text] : labelled)
        plan.roots.push_back({{x, 0.0}, text});
    plan.vertex = {vertex, "(" + p.vertex_x + ", " + p.vertex_y + ")"};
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
    Axis axis{lo, hi, round_ticks(lo, hi, coarser, exponent_form), {}};
    std::size_t longest = 0;
    for (const Tick& t : axis.ticks)
        longest = std::max(longest, t.label.size());
    const auto run = detail::tick_run(lo, hi, coarser);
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
    TickRun run{step, std::ceil(lo / step), std::floor(hi / step)};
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

PlotPlan plan_plot(const Parabola& p) {
    if (sgn(p.a) == 0)
        throw Undrawable(Undrawable::Reason::not_quadratic);

    // The vertex from the exact coefficients: x = -b / 2a, y = -D / 4a.
    const mpq_class discr = p.b * p.b - 4 * p.a * p.c;
    const mpf_class a = exact(p.a);
    mpf_class vertex_x(0, precision), vertex_y(0, precision);
    vertex_x = -exact(p.b) / (2 * a);
    vertex_y = -exact(discr) / (4 * a);

    for (const double r : p.roots)
        if (!std::isfinite(r))
            throw beyond_double(Undrawable::Feature::root);
    double vx = 0;
    if (!to_double(vertex_x, vx) || p.vertex_x.empty() || p.vertex_y.empty())
        throw beyond_double(Undrawable::Feature::vertex);

    const Span span = readable_span(around_features(p, vx, sgn(discr) == 0, a, vertex_y));
    const Samples samples = sample_curve(span, a, vertex_x, vertex_y);

    // Heights beyond what a double shows readably are drawn in units of a power of ten.
    PlotPlan plan;
    mpf_class unit(1, precision);
    const double extent_log = log10_of(samples.y_extent);
    if (std::fabs(extent_log) > largest_plain_exponent) {
        plan.y_exponent = static_cast<int>(std::floor(extent_log));
        unit = power_of_ten(plan.y_exponent);
    }
    place_curve(plan, span, samples, unit, sgn(p.a) > 0);
    place_marks(plan, p, {vx, scaled(vertex_y, unit)});
    plan.title = "y = " + polynomial_text(p);
    plan.spoken = spoken(p, plan.roots);
    return plan;
}

} // namespace tarvexa
