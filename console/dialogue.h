// SPDX-License-Identifier: GPL-3.0-or-later
// The console's dialogue: one pass over one typed line.
#pragma once

#include "locale_text.h"

#include <ostream>
#include <string_view>

namespace nelmora {

/// The prompt written before every read.
inline constexpr std::string_view prompt = ": ";

/// What the command line asked of every pass.
struct PassOptions {
    bool exact = false; ///< after each answer, one line more with the exact roots
};

/// Solves the equation on one typed line and writes what the user sees: the result lines and,
/// when there is a root, an empty line and the factored form. A failure writes its message as
/// one line after whatever the pass has already written. The line is split, and the fixed
/// texts written, in the encoding of `text`. Never throws, whatever the bytes:
/// run_pass("1 -5 6", out) writes "\nD = 1\n√D = 1\nx1 = 3\nx2 = 2\n\n(x - 3)(x - 2)\n".
void run_pass(std::string_view line, std::ostream& out,
              const ConsoleText& text = ConsoleText::utf8(), PassOptions options = {}) noexcept;

} // namespace nelmora
