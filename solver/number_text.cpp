// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

namespace nelmora {

void trim_number_tail(std::string& out, std::size_t from) {
    const std::string_view text = std::string_view(out).substr(from);
    // A capital E marks a decimal's scientific form, whose digits carry its precision.
    if (text.find('.') == std::string_view::npos || text.find('E') != std::string_view::npos)
        return;
    // The point stops both loops, so nothing before the number is ever touched.
    std::size_t end = out.size();
    while (out[end - 1] == '0')
        --end;
    if (out[end - 1] == '.')
        --end;
    out.resize(end);
}

std::string trim_number(std::string_view text) {
    std::string out(text);
    trim_number_tail(out, 0);
    return out;
}

} // namespace nelmora
