// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

namespace nelmora {

std::string trim_number(std::string_view text) {
    // A capital E marks a decimal's scientific form, whose digits carry its precision.
    if (text.find('.') == std::string_view::npos || text.find('E') != std::string_view::npos)
        return std::string(text);
    while (text.back() == '0')
        text.remove_suffix(1);
    if (text.back() == '.')
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace nelmora
