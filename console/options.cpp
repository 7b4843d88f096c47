// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

namespace nelmora {

// Walks the arguments once, setting a flag per known option and copying the first unknown word, so
// order and repeats of flags do not matter.
Options parse_options(const std::vector<std::string_view>& arguments) {
    Options o;
    bool options_ended = false;
    for (const std::string_view argument : arguments) {
        // Only the first "--" is swallowed: with "-- --help -h", `unknown` becomes "--help",
        // `help` stays false and "-h" is dropped.
        if (!options_ended && argument == "--")
            options_ended = true;
        else if (!options_ended && (argument == "--help" || argument == "-h"))
            o.help = true;
        else if (!options_ended && (argument == "--version" || argument == "-v"))
            o.version = true;
        else if (!options_ended && argument == "--exact")
            o.exact = true;
        else if (!o.unknown)
            o.unknown = std::string(argument);
    }
    return o;
}

} // namespace nelmora
