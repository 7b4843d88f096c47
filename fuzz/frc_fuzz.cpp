// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a fraction text, its text read back, and its nearest double checked against
// the exact value: no neighbouring double may lie closer.
#include "errors.h"
#include "frc.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gmpxx.h>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

mpq_class distance(const mpq_class& exact, double d) {
    return mpq_class(abs(exact - mpq_class(d)));
}

void check_nearest(const mpq_class& exact, double d) {
    check(std::isfinite(d));
    const mpq_class here = distance(exact, d);
    for (double neighbour : {std::nextafter(d, HUGE_VAL), std::nextafter(d, -HUGE_VAL)}) {
        if (!std::isfinite(neighbour))
            continue;
        const mpq_class there = distance(exact, neighbour);
        check(here <= there);
        // On a tie the even significand wins.
        // The lowest bit of the encoding is the significand's last bit, subnormals included.
        if (here == there)
            check((std::bit_cast<std::uint64_t>(d) & 1u) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nelmora::Frc f;
    try {
        f = nelmora::Frc::from_text(text);
    } catch (const nelmora::ConversionError&) {
        return 0;
    } catch (const nelmora::ArithmeticError&) {
        return 0;
    }
    check(nelmora::Frc::from_text(f.to_string()).value() == f.value());
    try {
        check_nearest(f.value(), f.to_double());
    } catch (const nelmora::RangeError&) {
        check(abs(f.value()) > mpq_class(1));
    }
    return 0;
}
