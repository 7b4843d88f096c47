// SPDX-License-Identifier: GPL-3.0-or-later
// How the graph names what it shows, in the window's language: the special points' labels, whole
// in their tooltips and in LaTeX for a document, the points a trace reaches as a screen reader
// hears them, the picture in words and the bounds of the view. Every text comes from the
// solver's exact coordinates; only the words around them are the graph's.
#pragma once

#include "plot_range.h"
#include "trace.h"
#include "view_change.h"

#include <QCoreApplication>
#include <QString>

namespace tarvexa {

class PointWords {
    Q_DECLARE_TR_FUNCTIONS(PointWords)

public:
    /// How much of a value a text gives.
    enum class Form {
        label, ///< long digit runs shortened, the decimal rounded: "x = (3 + √5)/2 ≈ 2.618"
        whole, ///< every digit, the decimal to 28 digits, for a tooltip
        latex, ///< as the label, in LaTeX: "$x = \frac{3 + \sqrt{5}}{2} \approx 2.618$"
        brief, ///< the rounded decimal alone, where even the label is too long: "x ≈ 2.618"
        brief_latex, ///< the same in LaTeX: "$x \approx 2.618$"
    };

    /// A special point's label: "x = (3 + √5)/2 ≈ 2.618", "minimum (3/2, −5/4)",
    /// "y-intercept (0, 6)".
    static QString mark(const Mark& m, const QString& var, bool upwards, Form form);
    /// The axis of symmetry: "axis x = 5/2".
    static QString axis(const nelmora::Coordinate& h, const QString& var, Form form);
    /// What a trace point is called on screen and to a screen reader: "vertex, minimum,
    /// x = 3/2, y = −5/4" at a special point, "x = 2.2, y = −0.16" between them.
    static QString trace(const Shape& s, const TracePoint& p, const QString& var);
    /// The picture in words: "Parabola opening upwards, crossing the axis at 2 and 3, minimum at
    /// (5/2, −1/4), y-intercept at (0, 6)".
    static QString picture(const PlotPlan& plan);
    /// The view's bounds as a screen reader should hear them: "x from 1.8 to 3.2, y from −0.3
    /// to 0.3".
    static QString bounds(const PlotPlan& plan, const QString& var);
    /// Why the view did not change.
    static QString limit(ViewLimit limit, bool zooming);
};

} // namespace tarvexa
