// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a failed solve in the window's language: the English as written here where no
// translation is installed, its translation under the context "Widget" where one is. Each
// failure is worded from its kind and its data alone.
#pragma once

#include "errors.h"

#include <QString>

namespace tarvexa {

/// What the user typed wrong: "a = 0: not a quadratic equation", "not a number: 1,5".
QString failure_text(const nelmora::InputFailure& failure);

/// A condition deep in the arithmetic: "overflow", "invalid operation: 0 / 0".
QString failure_text(const nelmora::ArithmeticError& e);

/// A value beyond a double: "too large for a double".
QString failure_text(const nelmora::RangeError& e);

/// Anything the solver does not name; it should never be seen.
QString unexpected_failure_text();

} // namespace tarvexa
