// SPDX-License-Identifier: GPL-3.0-or-later
// A rational as a test row writes it, "-3/4", in lowest terms.
#pragma once

#include <gmpxx.h>
#include <string>

namespace nelmora_test {

inline mpq_class q(const std::string& text) {
    mpq_class v(text);
    v.canonicalize();
    return v;
}

} // namespace nelmora_test
