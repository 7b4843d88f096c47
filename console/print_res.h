// SPDX-License-Identifier: GPL-3.0-or-later
// The lines in which the console shows one solve.
#pragma once

#include "exact_roots.h"
#include "locale_text.h"
#include "solver.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace nelmora {

/// Appends a solve as the console shows it: an empty line, "D = 1", "√D = 1", then "x1 = 3" and
/// "x2 = 2", or "x = -1" for one root, or "Немає коренів" for none; the fixed texts as `text`
/// holds them. Where there are roots, an empty line and the factored form follow, written from
/// the roots' texts as their lines show them, with `a` the leading coefficient as typed:
/// "\n(x - 3)(x - 2)\n". Each line enters `out` whole or not at all, so a failure never leaves
/// half a line behind.
template <Number N>
void print_res(const DiscrResult<N>& res, std::string_view a, std::string& out,
               std::string_view var = "x", const ConsoleText& text = ConsoleText::utf8());

/// Appends the exact roots in one line, as the window's working writes them, the signs in the
/// encoding of `text`: "Точно: x = (3 ± √5)/2", "Точно: x1 = 3, x2 = 2",
/// "Точно: x = 3, двократний корінь", "Точно: x = −1 ± 2i".
void print_exact(const ExactRoots& r, std::string& out, std::string_view var,
                 const ConsoleText& text);

extern template void print_res(const DiscrResult<Dec>&, std::string_view, std::string&,
                               std::string_view, const ConsoleText&);
extern template void print_res(const DiscrResult<Frc>&, std::string_view, std::string&,
                               std::string_view, const ConsoleText&);

} // namespace nelmora
