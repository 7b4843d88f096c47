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
#include <optional>
#include <string>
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

bool all_digits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A plain fraction or decimal ("-12/8", "+3.25", "7.") read by GMP, independently of the
// reader's own short path; nothing for any other text.
std::optional<mpq_class> plain_value(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    mpq_class v;
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        const std::string_view num = text.substr(0, slash), den = text.substr(slash + 1);
        if (!all_digits(num) || !all_digits(den) || mpz_class(std::string(den), 10) == 0)
            return std::nullopt;
        v = mpq_class(mpz_class(std::string(num), 10), mpz_class(std::string(den), 10));
    } else if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
        const std::string_view whole = text.substr(0, point), fraction = text.substr(point + 1);
        if ((!whole.empty() && !all_digits(whole)) ||
            (!fraction.empty() && !all_digits(fraction)) || whole.size() + fraction.size() == 0 ||
            whole.size() + fraction.size() > 40)
            return std::nullopt;
        mpz_class den;
        mpz_ui_pow_ui(den.get_mpz_t(), 10, fraction.size());
        v = mpq_class(mpz_class("0" + std::string(whole) + std::string(fraction), 10), den);
    } else if (all_digits(text) && text.size() <= 40) {
        v = mpq_class(mpz_class(std::string(text), 10));
    } else {
        return std::nullopt;
    }
    v.canonicalize();
    return negative ? mpq_class(-v) : v;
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
    if (const std::optional<mpq_class> plain = plain_value(text))
        check(*plain == f.value());
    try {
        check_nearest(f.value(), f.to_double());
    } catch (const nelmora::RangeError&) {
        check(abs(f.value()) > mpq_class(1));
    }
    return 0;
}
