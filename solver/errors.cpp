// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the solver's failures.
#include "errors.h"

#include <algorithm>

namespace nelmora {

namespace detail {
std::string quote_for_message(std::string_view text) {
    constexpr std::size_t max_shown = 60;
    std::size_t cut = text.size();
    if (cut > max_shown) {
        // Cut on a character boundary so that a UTF-8 sequence is never split.
        cut = max_shown;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    // Control bytes are written as \xNN: a NUL would end the message early and an escape
    // sequence would reach the user's terminal.
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(cut + 32);
    for (const char ch : text.substr(0, cut)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f)
            out.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 0xf]);
        else
            out += ch;
    }
    if (cut < text.size()) {
        // A user counts letters, not bytes: every byte but a UTF-8 continuation starts one.
        const auto characters = std::count_if(text.begin(), text.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
        out += "... (" + std::to_string(characters) + " characters)";
    }
    return out;
}
} // namespace detail

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error("not a number: " + detail::quote_for_message(text)) {}

ConversionError::ConversionError(std::string_view text, std::string_view reason)
    : std::runtime_error("not a number: " + detail::quote_for_message(text) + " (" +
                         std::string(reason) + ")") {}

} // namespace nelmora
