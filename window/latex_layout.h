// SPDX-License-Identifier: GPL-3.0-or-later
// How the working's lines are set in LaTeX so that none runs off an A4 page: formulas as
// displays where they fit, broken at their = signs where they do not, and anything still too
// wide (a number of a thousand digits) or holding words as a paragraph that TeX may break.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvexa {

/// Words inside a LaTeX line of the working lie between these two marks, already escaped for
/// LaTeX's text mode; everything else on the line is math.
inline constexpr char16_t latex_words_begin = 0x01;
inline constexpr char16_t latex_words_end = 0x02;

/// One section of the working in LaTeX: a heading (already escaped), then each line in turn.
QString latex_section(const QString& heading, const QStringList& lines);

/// The width in points that math in Computer Modern at 10 pt takes at most, roughly and on the
/// high side: what decides whether a formula fits a line.
double latex_math_width(QStringView math);

} // namespace tarvexa
