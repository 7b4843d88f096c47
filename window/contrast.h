// SPDX-License-Identifier: GPL-3.0-or-later
// WCAG's relative luminance and contrast ratio, by which the window picks colours that stay
// readable on the palette's ground, light or dark.
#pragma once

class QColor;

namespace tarvexa {

/// WCAG 2's relative luminance of an sRGB colour: 0 for black, 1 for white.
double relative_luminance(const QColor& colour);

/// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrast_ratio(const QColor& a, const QColor& b);

} // namespace tarvexa
