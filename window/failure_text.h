// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a failed solve in the window's language: the solver's own English where no
// translation is installed, its translation under the context "Widget" where one is.
#pragma once

#include <QString>
#include <exception>

namespace tarvexa {

/// What went wrong, as the diagnostic and the graph say it: "division by zero",
/// "invalid operation: 0 / 0", "too large for a double". Without a translator it is exactly
/// e.what().
QString failure_text(const std::exception& e);

} // namespace tarvexa
