// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a fraction text read, or refused, as GMP reads it by the grammar; its text read
// back; and its nearest double checked against the exact value: no neighbouring double may lie
// closer.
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

std::string_view without_blanks(std::string_view s, bool front) {
    constexpr std::string_view blanks = " \t";
    const std::size_t at = front ? s.find_first_not_of(blanks) : s.find_last_not_of(blanks);
    if (at == std::string_view::npos)
        return {};
    return front ? s.substr(at) : s.substr(0, at + 1);
}

// What a fraction text is by its grammar, worked out apart from the reader: split at its
// marks first, and every run of digits read by GMP.
struct Reading {
    enum class Kind { value, not_a_number, exponent_out_of_range, zero_denominator } kind;
    mpq_class value;
};

Reading refused(Reading::Kind kind) {
    return {kind, {}};
}

// "[sign]digits[blanks]/[blanks]digits" or "[sign]digits[.digits][e[sign]digits]", either run
// of a decimal's digits maybe empty but not both; exponents beyond ±999,999 are out of range.
Reading gmp_reading(std::string_view text) {
    using Kind = Reading::Kind;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    mpq_class v;
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        const std::string_view num = without_blanks(text.substr(0, slash), false);
        const std::string_view den = without_blanks(text.substr(slash + 1), true);
        if (!all_digits(num) || !all_digits(den))
            return refused(Kind::not_a_number);
        const mpz_class d(std::string(den), 10);
        if (d == 0)
            return refused(Kind::zero_denominator);
        v = mpq_class(mpz_class(std::string(num), 10), d);
    } else {
        const std::size_t e = text.find_first_of("eE");
        const std::string_view mantissa = text.substr(0, e);
        const std::size_t point = mantissa.find('.');
        const std::string_view whole = mantissa.substr(0, point);
        const std::string_view fraction =
            point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
        if ((!whole.empty() && !all_digits(whole)) ||
            (!fraction.empty() && !all_digits(fraction)) || whole.size() + fraction.size() == 0)
            return refused(Kind::not_a_number);
        long exponent = 0;
        if (e != std::string_view::npos) {
            std::string_view written = text.substr(e + 1);
            const bool exponent_negative = !written.empty() && written[0] == '-';
            if (!written.empty() && (written[0] == '+' || written[0] == '-'))
                written.remove_prefix(1);
            if (!all_digits(written))
                return refused(Kind::not_a_number);
            // Out of range only once the whole text is a number in form.
            const mpz_class magnitude(std::string(written), 10);
            if (magnitude > 999'999)
                return refused(Kind::exponent_out_of_range);
            exponent = exponent_negative ? -magnitude.get_si() : magnitude.get_si();
        }
        v = mpq_class(mpz_class("0" + std::string(whole) + std::string(fraction), 10));
        const long scale = exponent - static_cast<long>(fraction.size());
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10,
                      static_cast<unsigned long>(scale < 0 ? -scale : scale));
        if (scale < 0)
            v /= power;
        else
            v *= power;
    }
    v.canonicalize();
    return {Kind::value, negative ? mpq_class(-v) : v};
}

Reading::Kind kind_of(nelmora::InputProblem problem) {
    switch (problem) {
    case nelmora::InputProblem::exponent_out_of_range:
        return Reading::Kind::exponent_out_of_range;
    case nelmora::InputProblem::zero_denominator:
        return Reading::Kind::zero_denominator;
    default:
        return Reading::Kind::not_a_number;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading expected = gmp_reading(text);
    // The quiet reading and the throwing one must agree with GMP on every text: a wrong refusal
    // is as much a fault as a wrong value.
    nelmora::InputProblem problem{};
    const std::optional<nelmora::Frc> read = nelmora::Frc::read(text, problem);
    check(read.has_value() == (expected.kind == Reading::Kind::value));
    if (!read) {
        check(kind_of(problem) == expected.kind);
        try {
            nelmora::Frc::from_text(text);
            check(false);
        } catch (const nelmora::ConversionError& e) {
            check(expected.kind ==
                  (e.reason() == nelmora::ConversionError::Reason::exponent_out_of_range
                       ? Reading::Kind::exponent_out_of_range
                       : Reading::Kind::not_a_number));
        } catch (const nelmora::ArithmeticError& e) {
            check(expected.kind == Reading::Kind::zero_denominator &&
                  e.kind() == nelmora::ArithmeticError::Kind::division_by_zero);
        }
        return 0;
    }
    const nelmora::Frc f = nelmora::Frc::from_text(text);
    check(f.value() == read->value());
    check(f.value() == expected.value);
    check(nelmora::Frc::from_text(f.to_string()).value() == f.value());
    try {
        check_nearest(f.value(), f.to_double());
    } catch (const nelmora::RangeError&) {
        check(abs(f.value()) > mpq_class(1));
    }
    return 0;
}
