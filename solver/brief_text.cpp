// SPDX-License-Identifier: GPL-3.0-or-later
#include "brief_text.h"

#include <algorithm>
#include <utility>

namespace nelmora {

namespace {

// Beyond its plain length a number is written in exponent form where it has no more than so
// many significant digits.
constexpr std::size_t most_significant_in_exponent_form = 12;

std::string exponent_form(const std::string& digits, std::size_t significant, long exponent) {
    std::string out = digits.substr(0, 1);
    if (significant > 1)
        out += "." + digits.substr(1, significant - 1);
    return out + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::labs(exponent));
}

} // namespace

std::string brief_whole_text(const mpz_class& magnitude, std::size_t longest_plain) {
    const std::string digits = magnitude.get_str();
    if (digits.size() <= longest_plain)
        return digits;
    const std::size_t significant = digits.find_last_not_of('0') + 1;
    if (significant > most_significant_in_exponent_form)
        return digits;
    return exponent_form(digits, significant, static_cast<long>(digits.size()) - 1);
}

std::optional<std::string> brief_decimal_text(const mpq_class& magnitude,
                                              std::size_t longest_plain) {
    const mpz_class& den = magnitude.get_den();
    const mp_bitcnt_t twos = mpz_scan1(den.get_mpz_t(), 0);
    mpz_class rest = den >> twos;
    const mp_bitcnt_t fives =
        mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(5).get_mpz_t());
    if (rest != 1)
        return std::nullopt;
    const std::size_t places = std::max<std::size_t>(twos, fives);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, places);
    const std::string digits = mpz_class(magnitude.get_num() * scale / den).get_str();
    if (places < longest_plain) {
        std::string plain = digits;
        if (plain.size() <= places)
            plain.insert(0, places + 1 - plain.size(), '0');
        plain.insert(plain.size() - places, ".");
        if (plain.size() <= longest_plain)
            return plain;
    }
    const std::size_t significant = digits.find_last_not_of('0') + 1;
    if (significant > most_significant_in_exponent_form)
        return std::nullopt;
    return exponent_form(digits, significant,
                         static_cast<long>(digits.size()) - 1 - static_cast<long>(places));
}

std::string brief_polynomial_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                                  const std::string& var, Brevity brevity) {
    const std::size_t plain = brevity.longest_plain;
    const std::string minus(brevity.minus);
    const std::pair<const mpq_class*, std::string> terms[] = {
        {&a, var + "\u00b2"}, {&b, var}, {&c, ""}};
    const bool decimals = std::all_of(std::begin(terms), std::end(terms), [plain](const auto& t) {
        return t.first->get_den() == 1 || brief_decimal_text(abs(*t.first), plain);
    });
    std::string out;
    for (const auto& [coefficient, power] : terms) {
        const int s = sgn(*coefficient);
        if (s == 0)
            continue;
        if (out.empty())
            out += s < 0 ? minus : std::string();
        else
            out += s < 0 ? " " + minus + " " : std::string(" + ");
        const mpq_class magnitude = abs(*coefficient);
        if (magnitude.get_den() == 1) {
            if (magnitude != 1 || power.empty())
                out += brief_whole_text(magnitude.get_num(), plain);
        } else if (decimals) {
            out += *brief_decimal_text(magnitude, plain);
        } else {
            const std::string fraction = brief_whole_text(magnitude.get_num(), plain) + "/" +
                                         brief_whole_text(magnitude.get_den(), plain);
            out += power.empty() ? fraction : "(" + fraction + ")";
        }
        out += power;
    }
    return out.empty() ? "0" : out;
}

std::string brief_equation_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                                const std::string& var, Brevity brevity) {
    return brief_polynomial_text(a, b, c, var, brevity) + " = 0";
}

} // namespace nelmora
