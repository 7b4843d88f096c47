// SPDX-License-Identifier: GPL-3.0-or-later
// WCAG's relative luminance and contrast ratio.
#include "contrast.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace tarvexa {

// Each channel is turned back from its sRGB encoding to linear light before weighting, as the
// weights hold only for linear values.
double relative_luminance(const QColor& colour) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = relative_luminance(a), lb = relative_luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace tarvexa
