// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom and pan in doubles: every view is checked as the automatic view is, so that whatever the
// graph can be taken to, it can also draw.
#include "view_change.h"

#include <algorithm>
#include <cmath>

namespace tarvexa {

namespace {

// The ends of a view stay this far inside the double range, so that its width and the samples
// beyond its edges are doubles too.
constexpr double farthest_end = 1e307;
// Heights stay counted in units of 1 while they lie within these powers of ten, as in the
// automatic view.
constexpr double largest_plain_exponent = 200;
// A scaled view's numbers may grow or shrink this many powers of ten before its unit changes.
constexpr double longest_kept_scale = 3;

// v · 10^d, for any d a rebasing asks for, without passing through an infinity.
double times_ten_to(double v, long d) {
    constexpr long chunk = 256;
    while (d > chunk) {
        v *= 1e256;
        d -= chunk;
    }
    while (d < -chunk) {
        v *= 1e-256;
        d += chunk;
    }
    return v * std::pow(10.0, static_cast<double>(d));
}

bool within_reach(double lo, double hi) {
    return std::fabs(lo) <= farthest_end && std::fabs(hi) <= farthest_end;
}

ViewChange checked(const View& from, View to, ViewLimit narrow) {
    if (!within_reach(to.x_min, to.x_max) || !within_reach(to.y_min, to.y_max))
        return {from, ViewLimit::too_far};
    to = rebased(to);
    if (!readable_range(to.x_min, to.x_max) || !readable_range(to.y_min, to.y_max))
        return {from, narrow};
    return {to, ViewLimit::none};
}

} // namespace

View rebased(const View& view) {
    const double extent = std::max(std::fabs(view.y_min), std::fabs(view.y_max));
    if (!(extent > 0) || !std::isfinite(extent))
        return view;
    const double scaled_log = std::log10(extent);
    const double true_log = scaled_log + view.y_exponent;
    // A scaled view keeps its unit while its numbers stay short, so that zooming back and
    // forth does not change the unit at every step.
    int wanted = 0;
    if (std::fabs(true_log) > largest_plain_exponent)
        wanted = view.y_exponent != 0 && std::fabs(scaled_log) <= longest_kept_scale
                     ? view.y_exponent
                     : static_cast<int>(std::floor(true_log));
    if (wanted == view.y_exponent)
        return view;
    View out = view;
    const long d = static_cast<long>(view.y_exponent) - wanted;
    out.y_min = times_ten_to(view.y_min, d);
    out.y_max = times_ten_to(view.y_max, d);
    out.y_exponent = wanted;
    return out;
}

ViewChange zoomed(const View& view, double factor, Point about) {
    if (!(factor > 0) || !std::isfinite(factor))
        return {view, ViewLimit::none};
    View to = view;
    to.x_min = about.x - (about.x - view.x_min) / factor;
    to.x_max = about.x + (view.x_max - about.x) / factor;
    to.y_min = about.y - (about.y - view.y_min) / factor;
    to.y_max = about.y + (view.y_max - about.y) / factor;
    return checked(view, to, factor > 1 ? ViewLimit::too_deep : ViewLimit::too_far);
}

ViewChange panned(const View& view, double dx, double dy) {
    View to = view;
    to.x_min += dx;
    to.x_max += dx;
    to.y_min += dy;
    to.y_max += dy;
    // Moved far from 0, a narrow view would need more digits than a double has.
    return checked(view, to, ViewLimit::too_far);
}

} // namespace tarvexa
