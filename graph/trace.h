// SPDX-License-Identifier: GPL-3.0-or-later
// The trace along the curve, without Qt: steps on the multiples of a tick's step, jumps between
// the special points, and the point under the pointer, each with its coordinates exactly: x as
// the decimal it is, y = f(x) worked out from the exact coefficients and rounded.
#pragma once

#include "plot_range.h"

#include <cstddef>
#include <gmpxx.h>
#include <optional>

namespace tarvexa {

/// A point the trace has reached.
struct TracePoint {
    /// The first of the special points standing here (an index into Shape::features), or none
    /// for a point between them.
    std::optional<std::size_t> feature;
    mpq_class x;                        ///< where it stands, exactly
    nelmora::Coordinate x_text, y_text; ///< for a point between them: x whole, y rounded
};

/// Where the trace starts: the vertex.
TracePoint trace_start(const Shape& s);

/// The next multiple of `step` left (direction < 0) or right of where the trace stands.
TracePoint trace_step(const Shape& s, const TracePoint& from, int direction, const Step& step);

/// The next special point to the right (direction > 0) or to the left, the first after the
/// last; points standing at one place count as one.
TracePoint trace_jump(const Shape& s, const TracePoint& from, int direction);

/// The point of the curve at the multiple of `resolution` nearest x.
TracePoint trace_at(const Shape& s, double x, const Step& resolution);

/// Where a trace point lies in a view whose heights are in units of 10^y_exponent.
Point trace_position(const Shape& s, const TracePoint& p, int y_exponent);

/// The finest round step, 1, 2 or 5 times a power of ten, at least `width`.
Step round_step_above(double width);

} // namespace tarvexa
