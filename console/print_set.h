// SPDX-License-Identifier: GPL-3.0-or-later
// The line in which the console answers an inequality: its solutions, after the lines of its
// equation.
#pragma once

#include "exact_roots.h"
#include "locale_text.h"
#include "relation.h"

#include <string>
#include <string_view>

namespace nelmora {

/// Appends the solutions of r's polynomial `relation` 0 (an inequality) in one line, the ends
/// exact as the --exact line writes them and the signs in the encoding of `text`, the variable
/// as given: "Розв'язок: 2 < x < 3", "Розв'язок: x < (3 − √5)/2 або x > (3 + √5)/2",
/// "Розв'язок: x ≠ 3", "Розв'язок: x = 3", "Розв'язок: усі x", "Розв'язок: жодного x".
void print_set(const ExactRoots& r, Relation relation, std::string& out, std::string_view var,
               const ConsoleText& text);

} // namespace nelmora
