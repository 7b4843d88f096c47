// SPDX-License-Identifier: GPL-3.0-or-later
// Dec as text and as a binary double: the standard's numeric string in, to-scientific-string
// out, and the correctly rounded conversion to double.
#include "dec.h"
#include "dec_internal.h"
#include "errors.h"
#include "nearest_double.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace nelmora {

using namespace dec_detail;

namespace {

// Any number of this many digits fits two limbs: 10^38 < 2^128.
constexpr std::size_t two_limb_digits = 38;

// Digits of a coefficient of up to two_limb_digits digits as two limbs, held inline.
void assign_digits(Dec& d, bool negative, std::string_view whole, std::string_view fraction,
                   std::int64_t exponent) {
    // Nineteen digits at a time in one word, so that the wide product is paid once per word.
    u128 v = 0;
    std::uint64_t word = 0;
    std::size_t in_word = 0;
    for (const std::string_view part : {whole, fraction}) {
        for (const char ch : part) {
            word = word * 10 + static_cast<unsigned>(ch - '0');
            if (++in_word == 19) {
                v = v * small_powers[19] + word;
                word = 0;
                in_word = 0;
            }
        }
    }
    v = v * small_powers[in_word] + word;
    const std::array<mp_limb_t, 2> limbs = {static_cast<mp_limb_t>(v),
                                            static_cast<mp_limb_t>(v >> 64)};
    const mp_size_t n = limbs[1] != 0 ? 2 : limbs[0] != 0 ? 1 : 0;
    DecAccess::assign(d, negative, limbs.data(), n, exponent);
}

// The exponents a Dec can hold: those of the widest context, with Emax 999,999,999,999,999,999,
// Emin its negation and as many digits again, so that Etiny = Emin − (precision − 1) is
// −1,999,999,999,999,999,997. Sums and differences of two such exponents, and the digit counts
// added to them, still fit in 64 bits. A text beyond them is refused, never capped.
constexpr std::int64_t max_adjusted_exponent = 999'999'999'999'999'999;
constexpr std::int64_t min_exponent = -1'999'999'999'999'999'997;
// Exponent digits are read up to this, which is past both limits and still far from overflow.
constexpr std::int64_t exponent_saturation = 4'000'000'000'000'000'000;

enum class Parsed { number, not_a_number, exponent_out_of_range };

// Whether a finite number read as digits × 10^exponent has an exponent a Dec can hold.
bool exponent_fits(std::string_view whole, std::string_view fraction, std::int64_t exponent) {
    if (exponent < min_exponent)
        return false;
    const auto length = static_cast<std::int64_t>(whole.size() + fraction.size());
    if (exponent <= max_adjusted_exponent - length)
        return true;
    // Near the top only the significant digits count: 0.01E+1000000000000000001 is 1E+999...9.
    std::int64_t significant = length;
    for (const std::string_view part : {whole, fraction}) {
        const std::size_t nonzero = part.find_first_not_of('0');
        significant -=
            static_cast<std::int64_t>(nonzero == std::string_view::npos ? part.size() : nonzero);
        if (nonzero != std::string_view::npos)
            break;
    }
    return exponent + std::max<std::int64_t>(significant, 1) - 1 <= max_adjusted_exponent;
}

// Whether text is `word`, a word of lowercase ASCII letters, in any case. Setting bit 5 turns
// exactly the capitals into those letters: no other byte becomes one.
bool equals_ci(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    unsigned differ = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        differ |= static_cast<unsigned char>(text[i] | 0x20) ^ static_cast<unsigned char>(word[i]);
    return differ == 0;
}

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

mpz_class digits_value(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.empty())
        return 0;
    mpz_class v;
    v.set_str(std::string(digits), 10);
    return v;
}

// Takes a leading sign off text; returns whether it was a minus.
bool read_sign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// Reads infinities and NaNs with their payloads; false when text names no special value.
bool parse_special(std::string_view text, bool negative, Dec& out, Parsed& parsed) {
    if (equals_ci(text, "inf") || equals_ci(text, "infinity")) {
        DecAccess::assign_special(out, Kind::infinite, negative, nullptr, 0);
        parsed = Parsed::number;
        return true;
    }
    for (const auto& [word, kind] : {std::pair{std::string_view("nan"), Kind::quiet_nan},
                                     std::pair{std::string_view("snan"), Kind::signaling_nan}}) {
        if (text.size() >= word.size() && equals_ci(text.substr(0, word.size()), word)) {
            const std::string_view payload = text.substr(word.size());
            if (!all_digits(payload)) {
                parsed = Parsed::not_a_number;
                return true;
            }
            if (payload.size() <= 19) {
                // Nearly every NaN typed has no payload, or a short one: no GMP number for it.
                mp_limb_t v = 0;
                for (const char ch : payload)
                    v = v * 10 + static_cast<unsigned>(ch - '0');
                DecAccess::assign_special(out, kind, negative, &v, v != 0 ? 1 : 0);
            } else {
                out = DecAccess::special(kind, negative, digits_value(payload));
            }
            parsed = Parsed::number;
            return true;
        }
    }
    return false;
}

// The digits from text[i] on; i moves past them.
std::string_view read_digits(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return text.substr(start, i - start);
}

// Reads an exponent's sign and digits from text[i] on, saturating far beyond the limits;
// false when no digit follows.
bool read_exponent(std::string_view text, std::size_t& i, std::int64_t& exponent) {
    bool exp_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        exp_negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    exponent = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        exponent = exponent <= exponent_saturation / 10
                       ? std::min(exponent * 10 + (text[i] - '0'), exponent_saturation)
                       : exponent_saturation;
        ++i;
    }
    if (i == start)
        return false;
    exponent = std::min(exponent, exponent_saturation);
    if (exp_negative)
        exponent = -exponent;
    return true;
}

// The digits of whole and fraction, read as one integer, × 10^exponent, once the exponent is
// known to fit.
void assign_finite(Dec& out, bool negative, std::string_view whole, std::string_view fraction,
                   std::int64_t exponent) {
    if (whole.size() + fraction.size() <= two_limb_digits) {
        assign_digits(out, negative, whole, fraction, exponent);
        return;
    }
    std::string digits;
    digits.reserve(whole.size() + fraction.size());
    digits.append(whole);
    digits.append(fraction);
    out = DecAccess::finite(negative, digits_value(digits), exponent);
}

// The long way through the standard's numeric string, for a text after its sign that the short
// reading below did not settle: special values, exponents and long coefficients.
[[gnu::noinline]] Parsed parse_rest(std::string_view text, bool negative, Dec& out) {
    // Only a text that starts with the letter of "inf", "nan" or "snan" can name a special
    // value; any other letter is no number at all.
    if (!text.empty()) {
        const char first = static_cast<char>(text.front() | 0x20);
        if (Parsed parsed{}; (first == 'i' || first == 'n' || first == 's') &&
                             parse_special(text, negative, out, parsed))
            return parsed;
    }
    std::size_t i = 0;
    const std::string_view whole = read_digits(text, i);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = read_digits(text, i);
    }
    if (whole.empty() && fraction.empty())
        return Parsed::not_a_number;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (!read_exponent(text, i, exponent))
            return Parsed::not_a_number;
    }
    if (i != text.size())
        return Parsed::not_a_number;
    exponent -= static_cast<std::int64_t>(fraction.size());
    if (!exponent_fits(whole, fraction, exponent))
        return Parsed::exponent_out_of_range;
    assign_finite(out, negative, whole, fraction, exponent);
    return Parsed::number;
}

// Parses the standard's numeric string; `out` is written only when the text is a number.
// The short reading stays small enough to be inlined into every caller: the rest is a call.
[[gnu::always_inline]] inline Parsed parse(std::string_view text, Dec& out) {
    const bool negative = read_sign(text);
    // Most coefficients typed are short whole numbers or short decimals: read in one pass,
    // without looking for the words and the exponent that they lack. At most 19 digits fit a
    // word; a point alone ("." or "-.") is no number, and is left to the full reading.
    if ((text.size() >= 2 && text.size() <= 20) || (text.size() == 1 && text[0] != '.')) {
        std::uint64_t v = 0;
        std::size_t i = 0;
        std::size_t point = text.size(); // where the point is, if there is one
        for (; i < text.size(); ++i) {
            const auto digit = static_cast<unsigned>(text[i] - '0');
            if (digit > 9) {
                if (text[i] != '.' || point != text.size())
                    break;
                point = i;
                continue;
            }
            v = v * 10 + digit;
        }
        const std::size_t digits = text.size() - (point != text.size() ? 1 : 0);
        if (i == text.size() && digits <= 19) {
            const auto after_point =
                static_cast<std::int64_t>(point != text.size() ? text.size() - point - 1 : 0);
            DecAccess::assign(out, negative, &v, v != 0 ? 1 : 0, -after_point);
            return Parsed::number;
        }
        // After a digit or a point, only an exponent may follow the digits: a comma, a second
        // point or any other character makes the text no number, as the full reading would
        // find the long way.
        if (i > 0 && i < text.size() && text[i] != 'e' && text[i] != 'E')
            return Parsed::not_a_number;
    }
    return parse_rest(text, negative, out);
}

// Two decimal digits for each number below 100.
constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Writes the last two digits of c in front of p and takes them off c.
inline void put_pair(char*& p, std::uint64_t& c) {
    const auto r = static_cast<std::size_t>(c % 100);
    c /= 100;
    p -= 2;
    p[0] = digit_pairs[2 * r];
    p[1] = digit_pairs[2 * r + 1];
}

// Writes the digits of v, a coefficient of at most two limbs, so that they end just before
// `end`; returns where they start.
char* put_digits_before(char* end, u128 v) {
    char* p = end;
    // Blocks of 19 digits through 64 bits, two digits a step: the division chain is short.
    constexpr std::uint64_t block = 10'000'000'000'000'000'000u;
    while (v >= block) {
        mp_limb_t limbs[2] = {static_cast<mp_limb_t>(v), static_cast<mp_limb_t>(v >> 64)};
        auto c = divide_by_small_power(limbs, 2, limb_digits);
        v = (static_cast<u128>(limbs[1]) << 64) | limbs[0];
        for (int i = 0; i < 9; ++i)
            put_pair(p, c);
        *--p = static_cast<char>('0' + c);
    }
    // The leading block: only as many digits as it has, and no 128-bit division.
    auto c = static_cast<std::uint64_t>(v);
    while (c >= 100)
        put_pair(p, c);
    if (c >= 10)
        put_pair(p, c);
    else
        *--p = static_cast<char>('0' + c);
    return p;
}

// n digits × 10^exponent in to-scientific-string form, after the sign, written from p on, where
// put_digits(at) writes the n digits at `at`: they go straight to their places, and a point
// among them is made room for by moving the whole part back one place. With `trimmed`, a
// positional text loses the trailing zeros of its fraction, then a bare point, as the front
// ends show numbers ("2.50" is "2.5", "3.0" is "3"). Returns the end of what it wrote.
template <class PutDigits>
char* lay_out(char* p, std::int64_t n, std::int64_t exponent, bool trimmed, PutDigits put_digits) {
    const std::int64_t adjusted = exponent + n - 1;
    if (exponent == 0) {
        put_digits(p);
        return p + n;
    }
    if (exponent < 0 && adjusted >= -6) {
        const std::int64_t point = n + exponent; // digits before the point
        char* point_at = nullptr;
        char* end = nullptr;
        if (point > 0) {
            put_digits(p + 1);
            for (std::int64_t i = 0; i < point; ++i)
                p[i] = p[i + 1];
            point_at = p + point;
            end = p + 1 + n;
        } else {
            *p = '0';
            point_at = p + 1;
            char* const digits = std::fill_n(point_at + 1, -point, '0');
            put_digits(digits);
            end = digits + n;
        }
        *point_at = '.';
        if (trimmed) {
            // Only the fraction's trailing zeros go, then a bare point: 0.000 is 0.
            while (end - 1 > point_at && end[-1] == '0')
                --end;
            if (end - 1 == point_at)
                end = point_at;
        }
        return end;
    }
    put_digits(p + 1);
    p[0] = p[1];
    char* end = p + 1 + n;
    if (n > 1)
        p[1] = '.';
    else
        end = p + 1;
    *end++ = 'E';
    *end++ = adjusted < 0 ? '-' : '+';
    const std::uint64_t magnitude = adjusted < 0 ? static_cast<std::uint64_t>(-(adjusted + 1)) + 1
                                                 : static_cast<std::uint64_t>(adjusted);
    return std::to_chars(end, end + 20, magnitude).ptr;
}

} // namespace

Dec Dec::from_integer(const mpz_class& value) {
    Dec d;
    DecAccess::assign(d, sgn(value) < 0, mpz_limbs_read(value.get_mpz_t()),
                      static_cast<mp_size_t>(mpz_size(value.get_mpz_t())), 0);
    return d;
}

Dec Dec::from_digits(bool negative, std::uint64_t coefficient, std::int64_t exponent) {
    Dec d;
    const mp_limb_t limb = coefficient;
    DecAccess::assign(d, negative, &limb, coefficient != 0 ? 1 : 0, exponent);
    return d;
}

Dec Dec::from_text(std::string_view text) {
    DecContext ctx = DecContext::system();
    return from_text(text, ctx);
}

Dec Dec::from_text(std::string_view text, DecContext& ctx) {
    Parsed parsed{};
    {
        Dec out;
        parsed = parse(text, out);
        if (parsed == Parsed::number)
            return out;
    }
    // Nothing that needs destroying is alive from here on, so a failure unwinds through this
    // frame without stopping in it, which saves the unwinder a restart on every mistyped number.
    ctx.flags |= conversion_syntax;
    if (any(ctx.traps & conversion_syntax)) {
        if (parsed == Parsed::exponent_out_of_range)
            throw ConversionError(text, ConversionError::Reason::exponent_out_of_range);
        throw ConversionError(text);
    }
    return DecAccess::nan();
}

std::optional<Dec> Dec::read(std::string_view text, InputProblem& problem) {
    if (Dec out; read_into(text, out, problem))
        return out;
    return std::nullopt;
}

bool Dec::read_into(std::string_view text, Dec& out, InputProblem& problem) {
    switch (parse(text, out)) {
    case Parsed::number:
        return true;
    case Parsed::exponent_out_of_range:
        problem = InputProblem::exponent_out_of_range;
        return false;
    case Parsed::not_a_number:
        break;
    }
    problem = InputProblem::not_a_number;
    return false;
}

void Dec::append_to(std::string& text) const {
    append_to(text, false);
}

void Dec::append_trimmed_to(std::string& text) const {
    append_to(text, true);
}

void Dec::append_to(std::string& text, bool trimmed) const {
    const std::size_t at = text.size();
    text.resize(at + text_bound());
    text.resize(static_cast<std::size_t>(write_to(text.data() + at, trimmed) - text.data()));
}

std::size_t Dec::big_text_bound() const {
    // A sign, "0." and six zeros before the digits, or a point and an exponent of up to 20
    // characters among them.
    return static_cast<std::size_t>(coefficient_digits()) + 32;
}

char* Dec::write_to(char* p, bool trimmed) const {
    if (negative_)
        *p++ = '-';
    const auto put = [&p](std::string_view text) { return std::copy(text.begin(), text.end(), p); };
    if (kind_ == Kind::infinite)
        return put("Infinity");
    if (kind_ != Kind::finite) {
        p = put(kind_ == Kind::quiet_nan ? "NaN" : "sNaN");
        if (mpz_sgn(coefficient().get_mpz_t()) == 0)
            return p; // a zero payload is not written
    }
    // Up to two limbs are written from a machine integer; longer coefficients go through GMP.
    const std::int64_t exponent = kind_ == Kind::finite ? exponent_ : 0; // a payload is digits
    const bool trim = trimmed && kind_ == Kind::finite;
    if (is_big()) {
        std::string digits(mpz_sizeinbase(&big_, 10) + 1, '\0');
        mpz_get_str(digits.data(), 10, &big_);
        digits.resize(std::char_traits<char>::length(digits.c_str()));
        return lay_out(p, static_cast<std::int64_t>(digits.size()), exponent, trim,
                       [&digits](char* at) { std::copy(digits.begin(), digits.end(), at); });
    }
    const u128 v = (static_cast<u128>(small_.limbs[1]) << 64) | small_.limbs[0];
    const int n = digit_count(v);
    return lay_out(p, n, exponent, trim, [v, n](char* at) { put_digits_before(at + n, v); });
}

std::string Dec::to_string() const {
    std::string text; // append_to makes its room once
    append_to(text);
    return text;
}

double Dec::to_double() const {
    const double sign = negative_ ? -1.0 : 1.0;
    switch (kind_) {
    case Kind::infinite:
        return sign * std::numeric_limits<double>::infinity();
    case Kind::quiet_nan:
    case Kind::signaling_nan:
        return std::numeric_limits<double>::quiet_NaN();
    case Kind::finite:
        break;
    }
    if (is_zero())
        return sign * 0.0;
    if (double fast = 0; to_double_fast(*this, fast))
        return fast;
    return to_double_general(*this);
}

double dec_detail::to_double_general(const Dec& a) {
    const double sign = a.is_negative() ? -1.0 : 1.0;
    mpz_class c = a.coefficient();
    std::int64_t e = a.exponent();
    std::int64_t n = digit_count(c);
    const std::int64_t adjusted = e + n - 1;
    if (adjusted > 310)
        return sign * std::numeric_limits<double>::infinity();
    if (adjusted < -330)
        return sign * 0.0;
    // No halfway point between doubles has more than 767 significant digits, so digits beyond
    // 800 only tell "a little more", which one sticky digit says as well.
    constexpr std::int64_t kept_digits = 800;
    if (n > kept_digits) {
        const mpz_class unit = power_of_ten(static_cast<std::uint64_t>(n - kept_digits));
        mpz_class rest;
        mpz_tdiv_qr(c.get_mpz_t(), rest.get_mpz_t(), c.get_mpz_t(), unit.get_mpz_t());
        c *= 10;
        if (sgn(rest) != 0)
            c += 1;
        e += n - kept_digits - 1;
    }
    mpz_class num = c;
    mpz_class den = 1;
    if (e >= 0)
        num *= power_of_ten(static_cast<std::uint64_t>(e));
    else
        den = power_of_ten(static_cast<std::uint64_t>(-e));
    return sign * nearest_double(num, den);
}

} // namespace nelmora
