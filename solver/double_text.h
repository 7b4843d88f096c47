// SPDX-License-Identifier: GPL-3.0-or-later
// The text in which a binary double re-enters a number kind.
#pragma once

#include <string>

namespace nelmora {

/// The shortest digits that read back to v: positional with at least one fractional digit when
/// 1e-4 <= |v| < 1e16 ("5.0", "0.0001"), otherwise "1e+16", "1.5e-07"; infinity is "inf".
std::string double_text(double v);

} // namespace nelmora
