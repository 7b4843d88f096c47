// SPDX-License-Identifier: GPL-3.0-or-later
// What pasted text carries that typed text does not: the minus signs and dashes that documents,
// web pages and this program's own output write for a minus, and values listed with commas.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nelmora {

/// Whether a code point is read as a minus: U+2212 minus sign, U+2012 figure dash, U+2013 en
/// dash, U+FE63 small hyphen-minus, U+FF0D fullwidth hyphen-minus.
bool is_pasted_minus(char32_t cp);

/// The UTF-8 text with each of those as '-', where it holds any; nothing otherwise:
/// with_ascii_minus("−5") is "-5".
std::optional<std::string> with_ascii_minus(std::string_view text);

/// A value without the comma that ends it where what is left is a number, as in a list
/// "1, -5, 6": "1," gives "1"; "1,5", "x," and "," stay as they are.
std::string_view without_ending_comma(std::string_view value);

} // namespace nelmora
