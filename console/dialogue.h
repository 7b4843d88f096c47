// SPDX-License-Identifier: GPL-3.0-or-later
// The console's dialogue: the usage text and one pass over one typed line.
#pragma once

#include <ostream>
#include <string_view>

namespace nelmora {

/// The five lines shown once at start.
extern const std::string_view usage_text;

/// The prompt written before every read.
inline constexpr std::string_view prompt = ": ";

/// Solves the equation on one typed line and writes what the user sees: the result lines and,
/// when there is a root, an empty line and the factored form. A failure writes its message as
/// one line after whatever the pass has already written. Never throws, whatever the bytes:
/// run_pass("1 -5 6", out) writes "\nD = 1\n√D = 1\nx1 = 3\nx2 = 2\n\n(x - 3)(x - 2)\n".
void run_pass(std::string_view line, std::ostream& out) noexcept;

} // namespace nelmora
