// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots and their numbers as written for people and for LaTeX.
#include "root_texts.h"

#include "exact_roots_detail.h"

#include <cstdint>
#include <string>
#include <utility>

namespace nelmora {

using detail::Common;
using detail::Figures;
using detail::figures_of;
using detail::minus_in;
using detail::Op;
using detail::over_common;
using detail::rational_in;
using detail::root_in;
using detail::signed_q;
using detail::surd_sum;
using detail::then_term;
using detail::unsigned_integer;

namespace {

const std::string minus = "\u2212";

// The sign is written apart from the digits because GMP's own text would put an ASCII '-' in both
// forms. Zero gets no sign.
std::string signed_integer(const mpz_class& v, bool latex) {
    return (sgn(v) < 0 ? (latex ? std::string("-") : minus) : std::string()) + unsigned_integer(v);
}

// p and q are brought over one denominator L and written as (P ± Q√m)/L. When Q is 0, surd_sum
// leaves out the ± and writes P alone.
std::string roots_in(const ExactRoots& r, bool latex) {
    const Common c = over_common(r.p, r.q);
    return surd_sum(c.P, c.Q, r.sqrt_discr.radicand, r.kind == RootsKind::complex_pair, c.L,
                    Op::plus_minus, latex);
}

// A decimal as Dec writes it, with the minus a person writes.
std::string number_in(const std::string& dec, bool latex) {
    if (latex) {
        // The exponent's sign is the number's, not an operation: "1.5\mathrm{E}{-9}".
        const std::size_t e_at = dec.find('E');
        if (e_at == std::string::npos)
            return dec;
        return dec.substr(0, e_at) + "\\mathrm{E}{" + dec.substr(e_at + 1) + "}";
    }
    std::string t;
    // Every '-' is replaced, the exponent's too: "-1.5E-9" becomes "−1.5E−9".
    for (char ch : dec)
        t += ch == '-' ? minus : std::string(1, ch);
    return t;
}

// Each superscript digit takes several bytes in UTF-8, so the table holds strings indexed by digit
// value: −16 gives "⁻¹⁶".
std::string superscript(std::int64_t n) {
    static const char* const digits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                         "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string t = n < 0 ? "\u207B" : "";
    for (char ch : std::to_string(n < 0 ? -n : n))
        t += digits[ch - '0'];
    return t;
}

DecimalText root_decimal_in(const ExactRoots& r, Root which, std::int64_t digits, bool latex) {
    const DecimalText re = root_decimal(r, which, Part::real, digits);
    if (r.kind != RootsKind::complex_pair)
        return {number_in(re.text, latex), re.exact};
    const DecimalText im = root_decimal(r, which, Part::imaginary, digits);
    // The imaginary part's own sign becomes the operator between the parts, and only its magnitude
    // follows. Otherwise −0.5 and −0.75 would read "−0.5 + −0.75i" instead of "−0.5 − 0.75i".
    const bool below = im.text.starts_with('-');
    const std::string magnitude = below ? im.text.substr(1) : im.text;
    return {number_in(re.text, latex) +
                then_term(below ? -1 : 1, number_in(magnitude, latex), latex) + "i",
            re.exact && im.exact};
}

// |v| to `digits` significant digits as m × 10^e, after v's sign.
std::string scientific_in(const mpq_class& v, std::int64_t digits, bool latex) {
    // Zero has no leading digit to put before the point, so it is answered before any figures are
    // taken.
    if (sgn(v) == 0)
        return "0";
    // With coefficient 0 and radicand 1 the surd part vanishes, leaving |v| itself to be rounded.
    // Digits "34" with exponent −16 become "3.4" and then "3.4 × 10⁻¹⁶".
    const Figures f = figures_of(surd_decimal(abs(v), 0, 1, digits).text);
    std::string t = (sgn(v) < 0 ? minus_in(latex) : std::string()) + f.digits.substr(0, 1);
    if (f.digits.size() > 1)
        t += "." + f.digits.substr(1);
    // A power of 10^0 is left out, so 6 is "6".
    if (f.exponent == 0)
        return t;
    if (latex)
        return t + " \\times 10^{" + std::to_string(f.exponent) + "}";
    return t + " \u00D7 10" + superscript(f.exponent);
}

} // namespace

namespace detail {

std::string minus_in(bool latex) {
    return latex ? std::string("-") : minus;
}

std::string rational_in(const mpq_class& v, bool latex) {
    return latex ? rational_latex(v) : rational_text(v);
}

// The sign chooses the operator alone, so the magnitude must come without a sign of its own. A
// sign of 0 counts as plus.
std::string then_term(int sign, const std::string& magnitude, bool latex) {
    return (sign < 0 ? " " + minus_in(latex) + " " : std::string(" + ")) + magnitude;
}

std::string unsigned_integer(const mpz_class& v) {
    return mpz_class(abs(v)).get_str();
}

// Writes k, i and √m, leaving out factors of 1 unless nothing else would remain: k = 2, m = 3,
// imaginary gives "2i√3"; k = 1, m = 1 gives "i" if imaginary, else "1". The sign of k is dropped,
// so the caller has to write it.
std::string surd_term(const mpz_class& k, const mpz_class& m, bool imaginary, bool latex) {
    std::string t;
    if (k != 1 || (m == 1 && !imaginary))
        t = unsigned_integer(k);
    if (imaginary)
        t += "i";
    if (m != 1)
        t += latex ? "\\sqrt{" + m.get_str() + "}" : "\u221A" + m.get_str();
    return t;
}

// Writes (P op Q√m)/L, with an i in the surd when imaginary. The sign of Q never shows: op must
// carry it. P = 3, Q = 1, m = 5, L = 2 with plus_minus gives "(3 ± √5)/2".
std::string surd_sum(const mpz_class& P, const mpz_class& Q, const mpz_class& m, bool imaginary,
                     const mpz_class& L, Op op, bool latex) {
    const bool has_surd = sgn(Q) != 0;
    // When both parts are 0 the rational one is still written, so the result is "0" and not an
    // empty text.
    const bool has_rational = sgn(P) != 0 || !has_surd;
    std::string top;
    if (has_rational)
        top = signed_integer(P, latex);
    if (has_surd) {
        const std::string term = surd_term(Q, m, imaginary, latex);
        // With no rational part before it, op turns into a leading sign: ± and minus stand
        // directly before the surd, and plus is not written at all.
        if (!has_rational) {
            if (op == Op::plus_minus)
                top = (latex ? "\\pm " : "\u00B1") + term;
            else
                top = (op == Op::minus ? (latex ? std::string("-") : minus) : std::string()) + term;
        } else {
            const std::string word = op == Op::plus_minus ? (latex ? "\\pm" : "\u00B1")
                                     : op == Op::plus     ? "+"
                                                          : (latex ? "-" : minus);
            top += " " + word + " " + term;
        }
    }
    if (L == 1)
        return top;
    if (latex)
        return "\\frac{" + top + "}{" + L.get_str() + "}";
    // One term needs no parentheses, as in "√2/2"; two do, or the division would seem to apply to
    // the second alone. In LaTeX the braces of \frac group them already.
    if (!has_rational || !has_surd)
        return top + "/" + L.get_str();
    return "(" + top + ")/" + L.get_str();
}

std::string root_in(const ExactRoots& r, Root which, bool latex) {
    const mpq_class sq = signed_q(r, which);
    // With radicand 1 the root is rational, so the two parts are added: 5/2 + 1/2 is written "3",
    // not "(5 + 1)/2". A complex pair must not come this way even with radicand 1, as its second
    // part is a multiple of i.
    if (r.kind != RootsKind::complex_pair && r.sqrt_discr.radicand == 1)
        return latex ? rational_latex(mpq_class(r.p + sq)) : rational_text(mpq_class(r.p + sq));
    const Common c = over_common(r.p, sq);
    // The sign that signed_q gave moves from Q into the operator, since surd_sum would drop it.
    return surd_sum(c.P, abs(c.Q), r.sqrt_discr.radicand, r.kind == RootsKind::complex_pair, c.L,
                    sgn(c.Q) < 0 ? Op::minus : Op::plus, latex);
}

} // namespace detail

std::string rational_text(const mpq_class& v) {
    // GMP keeps a canonical fraction's sign in the numerator and its denominator positive, so only
    // the numerator needs a sign.
    std::string t = signed_integer(v.get_num(), false);
    if (v.get_den() != 1)
        t += "/" + v.get_den().get_str();
    return t;
}

std::string rational_latex(const mpq_class& v) {
    if (v.get_den() == 1)
        return signed_integer(v.get_num(), true);
    // The minus stands before the whole fraction, so the numerator inside is written without it.
    return std::string(sgn(v) < 0 ? "-" : "") + "\\frac{" + unsigned_integer(v.get_num()) + "}{" +
           v.get_den().get_str() + "}";
}

std::string surd_text(const Surd& s) {
    // With a rational part of 0, surd_sum writes the surd alone: coefficient 3/2 and radicand 5
    // give "3√5/2". A coefficient of 0 gives "0".
    const Common c = over_common(0, s.coefficient);
    return surd_sum(0, c.Q, s.radicand, s.imaginary, c.L, Op::plus, false);
}

std::string surd_latex(const Surd& s) {
    const Common c = over_common(0, s.coefficient);
    return surd_sum(0, c.Q, s.radicand, s.imaginary, c.L, Op::plus, true);
}

std::string roots_text(const ExactRoots& r) {
    return roots_in(r, false);
}

std::string roots_latex(const ExactRoots& r) {
    return roots_in(r, true);
}

std::string root_text(const ExactRoots& r, Root which) {
    return root_in(r, which, false);
}

std::string root_latex(const ExactRoots& r, Root which) {
    return root_in(r, which, true);
}

RootsSaid roots_said(const ExactRoots& r) {
    RootsSaid said;
    switch (r.kind) {
    case RootsKind::two_real:
        // Radicand 1 means that √D is rational. This case returns early, so `both` stays empty,
        // while every other form fills `both` and leaves first and second empty.
        if (r.sqrt_discr.radicand == 1) {
            said.form = RootsSaid::Form::two_rational;
            said.first = root_text(r, Root::first);
            said.second = root_text(r, Root::second);
            return said;
        }
        said.form = RootsSaid::Form::two_surds;
        break;
    case RootsKind::double_root:
        said.form = RootsSaid::Form::double_root;
        break;
    case RootsKind::complex_pair:
        said.form = RootsSaid::Form::complex_pair;
        break;
    }
    said.both = roots_text(r);
    return said;
}

// Each input byte is replaced once and the output is not read again, so the braces in
// "\textbackslash{}" are not escaped in turn. The "{}" after a command ends its name, which would
// otherwise swallow a following letter or space.
std::string latex_escaped(const std::string& text) {
    std::string t;
    for (char ch : text) {
        switch (ch) {
        case '\\':
            t += "\\textbackslash{}";
            break;
        case '^':
            t += "\\^{}";
            break;
        case '~':
            t += "\\~{}";
            break;
        case '<':
            t += "\\textless{}";
            break;
        case '>':
            t += "\\textgreater{}";
            break;
        case '|':
            t += "\\textbar{}";
            break;
        case '{':
        case '}':
        case '_':
        case '#':
        case '$':
        case '%':
        case '&':
            t += '\\';
            t += ch;
            break;
        // The cast to unsigned matters: where char is signed, the bytes of a UTF-8 character are
        // negative and would all pass for control characters and turn into spaces.
        default:
            // A control character is nothing TeX can set.
            t += static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f ? ' ' : ch;
        }
    }
    return t;
}

std::string latex_variable(const std::string& var) {
    // Plain ranges, unlike isalpha, do not depend on the locale. A name such as "x1" is not one
    // letter and goes into \text, where math mode would set it as a product.
    const bool letter =
        var.size() == 1 && ((var[0] >= 'a' && var[0] <= 'z') || (var[0] >= 'A' && var[0] <= 'Z'));
    if (letter)
        return var;
    // A long name is set in pieces between which TeX may break a line, as in a long number:
    // after an underscore, a hyphen or a space, else after every few characters; the pieces end
    // at whole UTF-8 characters.
    constexpr std::size_t piece = 12;
    // The size is in bytes while the loop below counts characters, so a short name in a script of
    // multibyte letters may enter the loop and still come out as one piece.
    if (var.size() <= piece)
        return "\\text{" + latex_escaped(var) + "}";
    std::string t;
    std::size_t start = 0;
    std::size_t count = 0;
    // i runs one past the last byte so that the final piece is written by the same branch as the
    // others. UTF-8 continuation bytes have the form 10xxxxxx, and no cut is made before one.
    for (std::size_t i = 0; i <= var.size(); ++i) {
        const bool boundary =
            i == var.size() || (static_cast<unsigned char>(var[i]) & 0xC0) != 0x80;
        if (!boundary)
            continue;
        // i > start also keeps var[i - 1] from being read at i = 0.
        const bool after_separator =
            i > start && (var[i - 1] == '_' || var[i - 1] == '-' || var[i - 1] == ' ');
        // "interest_rate_x" is cut at 9, 14 and 15, into "interest_", "rate_" and "x"; a name
        // without separators is cut after every 12 characters.
        if (i == var.size() || count == piece || (after_separator && i < var.size())) {
            // The piece is cut first and escaped afterwards, so a break can never fall inside an
            // escape such as "\_".
            t += (t.empty() ? "" : "\\allowbreak") + std::string("\\text{") +
                 latex_escaped(var.substr(start, i - start)) + "}";
            start = i;
            count = 0;
        }
        // Also runs right after a cut, where it counts the character that opens the new piece.
        ++count;
    }
    return t;
}

DecimalText root_decimal_text(const ExactRoots& r, Root which, std::int64_t digits) {
    return root_decimal_in(r, which, digits, false);
}

DecimalText root_decimal_latex(const ExactRoots& r, Root which, std::int64_t digits) {
    return root_decimal_in(r, which, digits, true);
}

std::string short_decimal_text(const ExactRoots& r, Root which) {
    DecimalText d = root_decimal_text(r, which, 28);
    // The text is given only if it is the root exactly: 5/2 gives "2.5", while 1/3 is rounded at
    // 28 digits and gives an empty text.
    return d.exact ? std::move(d.text) : std::string();
}

std::string scientific_text(const mpq_class& v, std::int64_t digits) {
    return scientific_in(v, digits, false);
}

std::string scientific_latex(const mpq_class& v, std::int64_t digits) {
    return scientific_in(v, digits, true);
}

} // namespace nelmora
