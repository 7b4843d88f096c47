// SPDX-License-Identifier: GPL-3.0-or-later
// The lines in which the console shows one solve.
#pragma once

#include "exact_roots.h"
#include "locale_text.h"
#include "solver.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace nelmora {

/// Where a number's text lies in an answer being composed.
struct TextSpan {
    std::size_t from = 0;
    std::size_t size = 0;
};
using RootTexts = std::array<TextSpan, 2>;

/// Appends a solve as the console shows it: an empty line, "D = 1", "√D = 1", then "x1 = 3" and
/// "x2 = 2", or "x = -1" for one root, or "Немає коренів" for none; the fixed texts as `text`
/// holds them. Each line enters `out` whole or not at all, so a failure never leaves half a line
/// behind. Where `roots` is given, it is told where each root's text lies in `out`.
template <Number N>
void print_res(const DiscrResult<N>& res, std::string& out, std::string_view var = "x",
               const ConsoleText& text = ConsoleText::utf8(), RootTexts* roots = nullptr);

/// Appends the factored form after an empty line, "\n(x - 3)(x - 2)\n", when there are roots,
/// from the roots' texts that print_res has just put in `out`; `a` is the leading coefficient as
/// typed. Whole or not at all, as above.
template <Number N>
void print_factors(const DiscrResult<N>& res, std::string_view a, std::string& out,
                   std::string_view var, const RootTexts& roots);

/// Appends the exact roots in one line, as the window's working writes them, the signs in the
/// encoding of `text`: "Точно: x = (3 ± √5)/2", "Точно: x1 = 3, x2 = 2",
/// "Точно: x = 3, двократний корінь", "Точно: x = −1 ± 2i".
void print_exact(const ExactRoots& r, std::string& out, std::string_view var,
                 const ConsoleText& text);

extern template void print_res(const DiscrResult<Dec>&, std::string&, std::string_view,
                               const ConsoleText&, RootTexts*);
extern template void print_res(const DiscrResult<Frc>&, std::string&, std::string_view,
                               const ConsoleText&, RootTexts*);
extern template void print_factors(const DiscrResult<Dec>&, std::string_view, std::string&,
                                   std::string_view, const RootTexts&);
extern template void print_factors(const DiscrResult<Frc>&, std::string_view, std::string&,
                                   std::string_view, const RootTexts&);

} // namespace nelmora
