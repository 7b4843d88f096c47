// SPDX-License-Identifier: GPL-3.0-or-later
// Zooming and panning a view of the graph, without Qt: the point zoomed about stays where it is,
// heights beyond a double's reach change their power of ten, and a view a double could not
// draw is refused with its reason, the view left as it was.
#pragma once

#include "plot_range.h"

namespace tarvexa {

/// Why a view was not changed.
enum class ViewLimit {
    none,     ///< changed
    too_deep, ///< closer in, a double could not tell apart what the view must show
    too_far,  ///< further out, or further along, the view would pass the range of a double
};

struct ViewChange {
    View view; ///< the new view, or the old one where limited
    ViewLimit limit = ViewLimit::none;
};

/// The view `factor` times closer (factor > 1) or further (factor < 1) about `about`, a point in
/// the view's units, which keeps its place in the plot.
ViewChange zoomed(const View& view, double factor, Point about);

/// The view moved by (dx, dy), in the view's units.
ViewChange panned(const View& view, double dx, double dy);

/// The view with its heights counted in the power of ten that keeps them readable as doubles:
/// unchanged while they lie within 10^±200.
View rebased(const View& view);

} // namespace tarvexa
