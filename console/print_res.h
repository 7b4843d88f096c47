// SPDX-License-Identifier: GPL-3.0-or-later
// The lines in which the console shows one solve.
#pragma once

#include "locale_text.h"
#include "solver.h"

#include <ostream>
#include <string_view>

namespace nelmora {

/// Writes a solve as the console shows it: an empty line, "D = 1", "√D = 1", then "x1 = 3" and
/// "x2 = 2", or "x = -1" for one root, or "Немає коренів" for none; the fixed texts as `text`
/// holds them. Each line is composed in full before it is written, so a failure never leaves
/// half a line behind.
template <Number N>
void print_res(const DiscrResult<N>& res, std::ostream& out, std::string_view var = "x",
               const ConsoleText& text = ConsoleText::utf8());

extern template void print_res(const DiscrResult<Dec>&, std::ostream&, std::string_view,
                               const ConsoleText&);
extern template void print_res(const DiscrResult<Frc>&, std::ostream&, std::string_view,
                               const ConsoleText&);

} // namespace nelmora
