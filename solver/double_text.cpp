// SPDX-License-Identifier: GPL-3.0-or-later
// The double text: std::to_chars finds the shortest round-trip digits, laid out here.
#include "double_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace nelmora {

ShortestDigits shortest_digits(double v) {
    // Shortest digits in scientific form, e.g. "-1.5e-07": split into sign, digits and exponent.
    char sci_buf[double_text_size];
    const auto [sci_end, ec] =
        std::to_chars(sci_buf, sci_buf + sizeof sci_buf, v, std::chars_format::scientific);
    (void)ec; // 32 characters always hold a double
    std::string_view sci(sci_buf, static_cast<std::size_t>(sci_end - sci_buf));
    ShortestDigits out;
    if (sci.front() == '-') {
        out.negative = true;
        sci.remove_prefix(1);
    }
    const std::size_t e_pos = sci.find('e');
    std::from_chars(sci.data() + e_pos + 2, sci.data() + sci.size(), out.exponent);
    if (sci[e_pos + 1] == '-')
        out.exponent = -out.exponent;
    // The digits without the point: the first, then those between the point and the e.
    char* end = out.buffer.data();
    *end++ = sci.front();
    if (e_pos > 1)
        end = std::copy(sci.begin() + 2, sci.begin() + static_cast<std::ptrdiff_t>(e_pos), end);
    out.count = static_cast<int>(end - out.buffer.data());
    return out;
}

std::string_view double_text(double v, std::span<char, double_text_size> buffer) {
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    if (v == 0)
        return std::signbit(v) ? "-0.0" : "0.0";

    const ShortestDigits shortest = shortest_digits(v);
    const std::string_view digits = shortest.digits();
    const int n = shortest.count;
    const int exponent = shortest.exponent;
    char* out = buffer.data();
    const auto put = [&out](std::string_view text) {
        out = std::copy(text.begin(), text.end(), out);
    };
    const auto put_zeros = [&out](int count) { out = std::fill_n(out, count, '0'); };
    if (shortest.negative)
        *out++ = '-';

    // The layout follows the shortest digits' own exponent, so a text never changes form
    // between two doubles that print alike.
    if (shortest.positional()) {
        if (exponent < 0) {
            put("0.");
            put_zeros(-exponent - 1);
            put(digits);
        } else if (n > exponent + 1) {
            put(digits.substr(0, static_cast<std::size_t>(exponent + 1)));
            *out++ = '.';
            put(digits.substr(static_cast<std::size_t>(exponent + 1)));
        } else {
            put(digits);
            put_zeros(exponent + 1 - n);
            put(".0");
        }
    } else {
        *out++ = digits.front();
        if (n > 1) {
            *out++ = '.';
            put(digits.substr(1));
        }
        put(exponent < 0 ? "e-" : "e+");
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            *out++ = '0';
        out = std::to_chars(out, buffer.data() + buffer.size(), magnitude).ptr;
    }
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

std::string double_text(double v) {
    char buffer[double_text_size];
    return std::string(double_text(v, buffer));
}

} // namespace nelmora
