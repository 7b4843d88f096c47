// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors.h"

namespace nelmora {

namespace detail {
std::string quote_for_message(std::string_view text) {
    constexpr std::size_t max_shown = 60;
    if (text.size() <= max_shown)
        return std::string(text);
    // Cut on a character boundary so that a UTF-8 sequence is never split.
    std::size_t cut = max_shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) +
           " characters)";
}
} // namespace detail

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error("not a number: " + detail::quote_for_message(text)) {}

ConversionError::ConversionError(std::string_view text, std::string_view reason)
    : std::runtime_error("not a number: " + detail::quote_for_message(text) + " (" +
                         std::string(reason) + ")") {}

} // namespace nelmora
