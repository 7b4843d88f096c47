// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the picture for pgfplots. Numbers are written with a point in every locale, and to six
// significant digits: within a thousandth of a pixel of a page-wide plot.
#include "pgfplots.h"

#include <charconv>
#include <cstdio>

namespace tarvexa {

namespace {

// The plot as wide as the text less room for the vertical axis's numbers and title, which
// pgfplots sets outside it.
constexpr const char* plot_width = "0.75\\linewidth";
constexpr int coordinate_digits = 6;

std::string number(double v) {
    char buf[32];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, coordinate_digits).ptr;
    return std::string(buf, end);
}

std::string colour(const Rgb& c) {
    return "{rgb,255:red," + std::to_string(c.red) + ";green," + std::to_string(c.green) +
           ";blue," + std::to_string(c.blue) + "}";
}

std::string coordinates(const std::vector<Point>& points) {
    std::string out = "coordinates {";
    std::size_t on_line = 0;
    for (const Point& p : points) {
        out += "(" + number(p.x) + "," + number(p.y) + ")";
        // Lines of a few dozen points, so that an editor shows them whole.
        if (++on_line % 8 == 0)
            out += "\n    ";
    }
    return out + "};\n";
}

std::string ticks(const PgfAxis& axis, char name) {
    std::string where, labels;
    for (const auto& [at, label] : axis.ticks) {
        where += (where.empty() ? "" : ",") + number(at);
        labels += std::string(labels.empty() ? "" : ",") + "{$" + label + "$}";
    }
    return std::string("  ") + name + "tick={" + where + "}, " + name + "ticklabels={" + labels +
           "},\n";
}

// Cyrillic text, in a variable's name or in a translation's words, needs its font encoding.
bool has_cyrillic(const std::string& utf8) {
    // U+0400 to U+04FF are written 0xD0 to 0xD3 and one continuation byte.
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0xd0 && byte <= 0xd3)
            return true;
    }
    return false;
}

} // namespace

std::string pgfplots_text(const PgfPicture& p) {
    std::string body;
    body += "\\begin{tikzpicture}\n\\begin{axis}[\n";
    body += std::string("  width=") + plot_width + ", height=" + number(p.aspect) + "*" +
            plot_width + ", scale only axis,\n";
    body += "  xmin=" + number(p.x.min) + ", xmax=" + number(p.x.max) +
            ", ymin=" + number(p.y.min) + ", ymax=" + number(p.y.max) + ",\n";
    body += ticks(p.x, 'x') + ticks(p.y, 'y');
    body += "  grid=major, major grid style={black!15}, tick align=outside,\n"
            "  tick label style={font=\\footnotesize},\n";
    body += "  xlabel={" + p.x.label + "}, ylabel={" + p.y.label + "},\n";
    body += "  title={" + p.title + "},\n";
    body += "  clip mode=individual,\n]\n";
    for (const PgfLine& line : p.lines)
        body += std::string("\\addplot[draw=") + colour(line.colour) +
                (line.dashed ? ", dashed" : "") + ", forget plot] " + coordinates(line.points);
    for (const std::vector<Point>& piece : p.curve)
        body += "\\addplot[draw=" + colour(p.curve_colour) + ", line width=1.2pt, forget plot] " +
                coordinates(piece);
    for (const PgfMark& mark : p.marks)
        body += std::string("\\addplot[only marks, mark=") + (mark.round ? "*" : "square*") +
                ", mark size=2.5pt, color=" + colour(mark.colour) + ", forget plot] " +
                coordinates({{mark.x, mark.y}});
    for (const PgfLabel& label : p.labels) {
        std::string width;
        if (label.width > 0)
            width = ", text width=" + number(label.width) + "*" + plot_width +
                    (label.east ? ", align=right" : ", align=left");
        body += std::string("\\node[anchor=") + (label.east ? "east" : "west") + width +
                ", fill=white, fill opacity=0.9, text opacity=1, inner sep=1.5pt, "
                "font=\\footnotesize] at (rel axis cs:" +
                number(label.u) + "," + number(label.v) + ") {" + label.text + "};\n";
    }
    body += "\\end{axis}\n\\end{tikzpicture}\n";

    std::string preamble = p.preamble;
    if ((has_cyrillic(body) || has_cyrillic(p.title)) &&
        preamble.find("{fontenc}") == std::string::npos)
        preamble = "\\usepackage[T2A]{fontenc}" + preamble;
    std::string comment = p.comment;
    const std::size_t at = comment.find("%1");
    if (at != std::string::npos)
        comment.replace(at, 2, preamble);
    return "% " + comment + "\n" + body;
}

} // namespace tarvexa
