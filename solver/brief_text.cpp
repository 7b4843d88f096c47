// SPDX-License-Identifier: GPL-3.0-or-later
#include "brief_text.h"

#include "special_points.h"

#include <algorithm>
#include <utility>

namespace nelmora {

namespace {

// Beyond its plain length a number is written in exponent form where it has no more than so
// many significant digits.
constexpr std::size_t most_significant_in_exponent_form = 12;

// The exponent is the place value of the first digit, and only the first `significant` digits are
// written, so the caller must make sure that the rest are zeros: "1500" with 2 significant digits
// and exponent 3 gives "1.5E+3".
std::string exponent_form(const std::string& digits, std::size_t significant, long exponent) {
    std::string out = digits.substr(0, 1);
    if (significant > 1)
        out += "." + digits.substr(1, significant - 1);
    return out + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::labs(exponent));
}

} // namespace

std::string brief_whole_text(const mpz_class& magnitude, std::size_t longest_plain,
                             std::size_t elide_to) {
    const std::string digits = magnitude.get_str();
    if (digits.size() <= longest_plain)
        return digits;
    // Trailing zeros carry no information once the exponent is written, so only the digits up to
    // the last nonzero one count against the limit.
    const std::size_t significant = digits.find_last_not_of('0') + 1;
    if (significant > most_significant_in_exponent_form) {
        // Below 3 there is no room for a digit on each side of the mark, so 0, 1 and 2 all leave
        // the number whole.
        if (elide_to < 3 || digits.size() <= elide_to)
            return digits;
        // The mark counts as one character and the tail takes the odd one left over: an elide_to
        // of 18 keeps 8 digits, the mark and 9 digits.
        const std::size_t head = (elide_to - 1) / 2, tail = elide_to - 1 - head;
        return digits.substr(0, head) + "\u2026" + digits.substr(digits.size() - tail);
    }
    return exponent_form(digits, significant, static_cast<long>(digits.size()) - 1);
}

std::optional<std::string> brief_decimal_text(const mpq_class& magnitude,
                                              std::size_t longest_plain) {
    const mpz_class& den = magnitude.get_den();
    // The lowest set bit of the denominator is its number of factors 2; after the shift,
    // mpz_remove takes out the fives and counts them. Anything left over means that the decimal
    // would never end.
    const mp_bitcnt_t twos = mpz_scan1(den.get_mpz_t(), 0);
    mpz_class rest = den >> twos;
    const mp_bitcnt_t fives =
        mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(5).get_mpz_t());
    if (rest != 1)
        return std::nullopt;
    // The fewest decimal places that make the value whole: 1/40 has 40 = 2³·5, so 3 places, and
    // its digits are 1000/40 = 25. The division by den below is therefore exact.
    const std::size_t places = std::max<std::size_t>(twos, fives);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, places);
    const std::string digits = mpz_class(magnitude.get_num() * scale / den).get_str();
    // The plain form is longer than its places, so a tiny fraction skips the zero padding, which
    // could be huge.
    if (places < longest_plain) {
        std::string plain = digits;
        // At least one digit must stand before the point: "25" with 3 places is padded to "0025"
        // and becomes "0.025".
        if (plain.size() <= places)
            plain.insert(0, places + 1 - plain.size(), '0');
        plain.insert(plain.size() - places, ".");
        if (plain.size() <= longest_plain)
            return plain;
    }
    const std::size_t significant = digits.find_last_not_of('0') + 1;
    if (significant > most_significant_in_exponent_form)
        return std::nullopt;
    // The first digit's place value, less the places scaled away: "25" with 3 places gives 2 − 1 −
    // 3 = −2, so "2.5E-2".
    return exponent_form(digits, significant,
                         static_cast<long>(digits.size()) - 1 - static_cast<long>(places));
}

namespace {

// The terms of a·x² + b·x + c, each as briefly as it is exact, in text or in LaTeX.
std::string brief_terms(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                        const std::string& var, Brevity brevity, bool latex) {
    const std::size_t plain = brevity.longest_plain;
    const std::string minus(brevity.minus);
    const std::pair<const mpq_class*, std::string> terms[] = {
        {&a, var + (latex ? "^{2}" : "\u00b2")}, {&b, var}, {&c, ""}};
    // Decided once for all terms before any is written: beside 1/3, a 1/2 stays a fraction too.
    // Whole coefficients do not affect the choice.
    const bool decimals = std::all_of(std::begin(terms), std::end(terms), [plain](const auto& t) {
        return t.first->get_den() == 1 || brief_decimal_text(abs(*t.first), plain);
    });
    // A number as LaTeX sets it: its exponent upright, a middle cut away as \ldots.
    const auto number = [latex](std::string t) {
        if (!latex)
            return t;
        t = latex_decimal(t);
        for (std::size_t at; (at = t.find("\u2026")) != std::string::npos;)
            t.replace(at, std::string("\u2026").size(), "\\ldots{}");
        return t;
    };
    const auto whole = [&](const mpz_class& v) {
        return number(brief_whole_text(v, plain, brevity.elide_to));
    };
    std::string out;
    for (const auto& [coefficient, power] : terms) {
        const int s = sgn(*coefficient);
        if (s == 0)
            continue;
        // An empty `out` marks the first term written, whose minus takes no spaces and whose plus
        // is dropped.
        if (out.empty())
            out += s < 0 ? minus : std::string();
        else
            out += s < 0 ? " " + minus + " " : std::string(" + ");
        const mpq_class magnitude = abs(*coefficient);
        if (magnitude.get_den() == 1) {
            // A 1 is left out only before a power of the variable; as the constant term it must be
            // written.
            if (magnitude != 1 || power.empty())
                out += whole(magnitude.get_num());
        } else if (decimals) {
            // The optional holds a value here because `decimals` tested this same magnitude with
            // the same length.
            out += number(*brief_decimal_text(magnitude, plain));
        } else if (latex) {
            out += "\\frac{" + whole(magnitude.get_num()) + "}{" + whole(magnitude.get_den()) + "}";
        } else {
            const std::string fraction =
                whole(magnitude.get_num()) + "/" + whole(magnitude.get_den());
            // Without brackets, 1/3x² could be read as 1/(3x²); \frac needs none.
            out += power.empty() ? fraction : "(" + fraction + ")";
        }
        out += power;
    }
    return out.empty() ? "0" : out;
}

} // namespace

std::string brief_polynomial_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                                  const std::string& var, Brevity brevity) {
    return brief_terms(a, b, c, var, brevity, false);
}

std::string brief_polynomial_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                                   const std::string& var, Brevity brevity) {
    return brief_terms(a, b, c, var, brevity, true);
}

// With all coefficients zero the left side is "0", so the relation still has something on both
// sides.
std::string brief_equation_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                                const std::string& var, Brevity brevity, Relation relation) {
    return brief_polynomial_text(a, b, c, var, brevity) + " " +
           std::string(relation_text(relation)) + " 0";
}

} // namespace nelmora
