// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: one whole console pass over any bytes, as typed in UTF-8, and with the fraction
// switch in a legacy encoding of one byte a character (KOI8-U: its own white space and its
// converted texts). Every pass must end its last line, and none may end in the line for a
// failure the console did not foresee.
#include "dialogue.h"
#include "locale_text.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

void check_pass(const std::string& output, const nelmora::ConsoleText& text) {
    if (output.empty() || output.back() != '\n')
        std::abort();
    const std::string& unexpected = text.failure(nelmora::Failure::unexpected);
    std::string_view rest = output;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (rest.substr(0, end) == unexpected)
            std::abort();
        rest.remove_prefix(end + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const nelmora::ConsoleText koi8u = nelmora::ConsoleText::for_codeset("KOI8-U", true);
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::ostringstream utf8_out;
    nelmora::run_pass(line, utf8_out);
    check_pass(utf8_out.str(), nelmora::ConsoleText::utf8());
    std::ostringstream koi8u_out;
    nelmora::run_pass(line + " -f", koi8u_out, koi8u);
    check_pass(koi8u_out.str(), koi8u);
    return 0;
}
