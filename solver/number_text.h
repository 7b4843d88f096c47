// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule by which every front end tidies a number's text before showing it.
#pragma once

#include <string>
#include <string_view>

namespace nelmora {

/// Drops trailing zeros of a fractional part, then a bare point: "2.50" -> "2.5", "3.0" -> "3";
/// texts without a point, or with a capital E, are returned unchanged.
std::string trim_number(std::string_view text);

} // namespace nelmora
