// SPDX-License-Identifier: GPL-3.0-or-later
// The graph as pgfplots code, without Qt: the same samples, lines, marks and labels as the
// picture on screen, in the chart's own coordinates (about -1 to 1, so that TeX's arithmetic
// never meets the extreme values a view may hold), the axes ticked with the screen's labels.
#pragma once

#include "plot_range.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvexa {

struct Rgb {
    int red = 0, green = 0, blue = 0;
};

struct PgfAxis {
    double min = 0, max = 1;
    std::vector<std::pair<double, std::string>> ticks; ///< where, and the label in LaTeX math
    std::string label;                                 ///< in LaTeX, math included
};

struct PgfLine {
    std::vector<Point> points;
    bool dashed = false;
    Rgb colour;
};

struct PgfMark {
    double x = 0, y = 0;
    bool round = true; ///< a disc, else a square
    Rgb colour;
};

/// A label where it stands in the plot: u and v its share of the plot's width and height from
/// the bottom left, at its left edge (or its right one where `east`) and its middle.
struct PgfLabel {
    double u = 0, v = 0;
    bool east = false;
    std::string text; ///< LaTeX, math in $…$
    /// Where the label is too long for the room beside its place, the share of the plot's width
    /// it is broken to, over lines; 0 for a label set on one line.
    double width = 0;
};

struct PgfPicture {
    std::string comment;  ///< the first line's words, "For a document whose preamble holds %1"
    std::string preamble; ///< \usepackage{pgfplots}…
    double aspect = 0.75; ///< the plot's height over its width
    PgfAxis x, y;
    std::string title;
    std::vector<std::vector<Point>> curve;
    Rgb curve_colour;
    std::vector<PgfLine> lines;
    std::vector<PgfMark> marks;
    std::vector<PgfLabel> labels;
};

/// The code: a comment naming the preamble (with Cyrillic fonts added where any text needs
/// them), then a tikzpicture holding one axis, as wide as the text.
std::string pgfplots_text(const PgfPicture& picture);

} // namespace tarvexa
