// SPDX-License-Identifier: GPL-3.0-or-later
// A text as a test parameter: printed short, so that a case of a hundred thousand digits or a
// control byte still gets a short, stable test name.
#pragma once

#include <ostream>
#include <string>

struct TypedText {
    TypedText(std::string t) : text(std::move(t)) {}
    TypedText(const char* t) : text(t) {}
    std::string text;
};

inline void PrintTo(const TypedText& t, std::ostream* os) {
    constexpr std::size_t shown = 24;
    *os << '"';
    for (const char ch : t.text.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x7f)
            *os << "\\x"
                << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 0xf];
        else
            *os << ch;
    }
    *os << '"';
    if (t.text.size() > shown)
        *os << "... (" << t.text.size() << " bytes)";
}
