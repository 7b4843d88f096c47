// SPDX-License-Identifier: GPL-3.0-or-later
// Solving by completing the square: divide by a, move the constant term, add (b/(2a))² to both
// sides, write the left side as a square, take the square root with ±, and solve for the
// variable. Every line is exact; where the square equals a negative number the lines go on to
// the complex roots.
#pragma once

#include "exact_roots.h"
#include "method_steps.h"

#include <string>
#include <vector>

namespace nelmora {

/// The lines of completing the square for r's equation in the variable `var`, the first the
/// equation itself; they arrive at r's roots: for 2x² − 3x − 5 = 0, x² − (3/2)x − 5/2 = 0,
/// x² − (3/2)x = 5/2, x² − (3/2)x + 9/16 = 5/2 + 9/16, (x − 3/4)² = 49/16,
/// x − 3/4 = ±√(49/16) = ±7/4 and x = 3/4 ± 7/4.
std::vector<Step> completing_square_steps(const ExactRoots& r, const std::string& var);

} // namespace nelmora
