// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasted_text.h"

#include "line_form.h"

#include <array>

namespace nelmora {

namespace {

// The minus signs' UTF-8, every one three bytes long.
constexpr std::array<std::string_view, 5> pasted_minus_utf8 = {"\u2212", "\u2012", "\u2013",
                                                               "\uFE63", "\uFF0D"};

} // namespace

// The five code points are those of pasted_minus_utf8 above, decoded instead of in bytes. A sign
// added to one list must be added to the other, or the two functions disagree on what a minus is.
bool is_pasted_minus(char32_t cp) {
    return cp == 0x2212 || cp == 0x2012 || cp == 0x2013 || cp == 0xFE63 || cp == 0xFF0D;
}

std::optional<std::string> with_ascii_minus(std::string_view text) {
    // Stays disengaged until the first sign is found, so text without one is never copied; "1−2"
    // engages it at i = 1 with "1".
    std::optional<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        // The signs' lead bytes are E2 and EF, so ASCII skips the search.
        if (static_cast<unsigned char>(text[i]) >= 0xE2) {
            for (const std::string_view minus : pasted_minus_utf8) {
                if (text.substr(i).starts_with(minus)) {
                    if (!out)
                        out.emplace(text.substr(0, i));
                    *out += '-';
                    i += minus.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            if (out)
                *out += text[i];
            ++i;
        }
    }
    return out;
}

// A lone "," is too short to strip, and "1,5," keeps its last comma because another one stands
// before it.
std::string_view without_ending_comma(std::string_view value) {
    if (value.size() < 2 || value.back() != ',')
        return value;
    const std::string_view before = value.substr(0, value.size() - 1);
    return before.find(',') == std::string_view::npos && reads_as_number(before) ? before : value;
}

} // namespace nelmora
