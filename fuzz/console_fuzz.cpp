// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: one whole console pass over any bytes, as typed and with the fraction switch.
#include "dialogue.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    nelmora::run_pass(line, out);
    nelmora::run_pass(line + " -f", out);
    return 0;
}
