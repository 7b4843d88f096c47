// SPDX-License-Identifier: GPL-3.0-or-later
// nelmora's command line: the GNU options every program answers, and --exact.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelmora {

struct Options {
    bool help = false;                  ///< --help or -h: the usage, then exit 0
    bool version = false;               ///< --version or -v: name and version, then exit 0
    bool exact = false;                 ///< --exact: each answer followed by the exact roots
    std::optional<std::string> unknown; ///< the first argument nelmora does not know
};

/// Reads the arguments after the program's name. "--" ends the options; nelmora takes no other
/// argument, so anything after it, like any word it does not know, is `unknown`.
Options parse_options(const std::vector<std::string_view>& arguments);

} // namespace nelmora
