// SPDX-License-Identifier: GPL-3.0-or-later
// The double text: std::to_chars finds the shortest round-trip digits, laid out here.
#include "double_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace nelmora {

ShortestDigits shortest_digits(double v) {
    // A whole number below 2^53 sits among doubles at most 1 apart, so no shorter text than its
    // own digits reads back to it: they are the shortest, without the search. Perfect squares
    // bring such roots on many lines.
    constexpr double exact_integers = 9007199254740992.0; // 2^53
    if (const double magnitude = std::fabs(v);
        magnitude >= 1 && magnitude < exact_integers && magnitude == std::floor(magnitude)) {
        ShortestDigits out;
        out.negative = v < 0;
        auto n = static_cast<std::uint64_t>(magnitude);
        char digits[20];
        int count = 0;
        for (; n != 0; n /= 10)
            digits[count++] = static_cast<char>('0' + n % 10);
        out.exponent = count - 1;
        // Trailing zeros are no digits of the shortest text: 100 is 1e+02.
        int first = 0;
        while (first < count && digits[first] == '0')
            ++first;
        for (int i = count - 1; i >= first; --i)
            out.buffer[static_cast<std::size_t>(out.count++)] = digits[i];
        return out;
    }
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
