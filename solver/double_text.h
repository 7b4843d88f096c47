// SPDX-License-Identifier: GPL-3.0-or-later
// The text in which a binary double re-enters a number kind.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace nelmora {

/// Room for every double text: the longest, such as "-2.2250738585072014e-308", has 24 bytes.
inline constexpr std::size_t double_text_size = 32;

/// The shortest digits that read back to v: positional with at least one fractional digit when
/// 1e-4 <= |v| < 1e16 ("5.0", "0.0001"), otherwise "1e+16", "1.5e-07"; infinity is "inf".
/// Written into `buffer`, which the returned view points into (or into a constant text), so
/// nothing is allocated.
std::string_view double_text(double v, std::span<char, double_text_size> buffer);

/// The shortest digits that read back to a finite nonzero v, without sign or point, and the
/// decimal exponent of the first: 1.5e-07 gives "15" and -7.
struct ShortestDigits {
    std::array<char, 20> buffer{}; // 17 digits at most
    int count = 0;
    int exponent = 0;
    bool negative = false;
    std::string_view digits() const { return {buffer.data(), static_cast<std::size_t>(count)}; }
    /// Whether the double text writes these digits positionally ("5.0", "0.0001") rather than
    /// with an exponent ("1e+16").
    bool positional() const { return exponent >= -4 && exponent < 16; }
};
ShortestDigits shortest_digits(double v);

/// The same text as a string of its own.
std::string double_text(double v);

} // namespace nelmora
