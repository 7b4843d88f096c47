// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: one whole console pass over any bytes, as typed in UTF-8, and with the fraction
// switch in a legacy encoding of one byte a character (KOI8-U: its own white space and its
// converted texts).
#include "dialogue.h"
#include "locale_text.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const nelmora::ConsoleText koi8u = nelmora::ConsoleText::for_codeset("KOI8-U", true);
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    nelmora::run_pass(line, out);
    nelmora::run_pass(line + " -f", out, koi8u);
    return 0;
}
