// SPDX-License-Identifier: GPL-3.0-or-later
// The powers of ten a machine word holds, 10^0 to 10^19, made by the compiler.
#pragma once

#include <array>
#include <cstdint>

namespace nelmora {

inline constexpr std::array<std::uint64_t, 20> small_powers = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

} // namespace nelmora
