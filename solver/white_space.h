// SPDX-License-Identifier: GPL-3.0-or-later
// The white space every front end reads between the parts of what is typed: ASCII's blanks,
// tabs and line ends, and the rest of Unicode's White_Space, the characters a pasted text may
// carry between its words.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

namespace nelmora {

inline constexpr std::string_view ascii_white_space = " \t\n\v\f\r";

/// Unicode's White_Space beyond ASCII: the space separators, the line and paragraph separators
/// and the next-line control.
inline constexpr char32_t unicode_white_space[] = {
    0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006,
    0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

inline bool is_unicode_white_space(char32_t ch) {
    return std::find(std::begin(unicode_white_space), std::end(unicode_white_space), ch) !=
           std::end(unicode_white_space);
}

} // namespace nelmora
