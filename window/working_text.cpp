// SPDX-License-Identifier: GPL-3.0-or-later
// The working, step by step. Every step is built once per style (plain Unicode or LaTeX) from
// the exact values, so the two copies cannot say different things. The coefficients are
// integers, so D is exact and each root is (P ± K·√M)/Q with integers: nothing here rounds
// except the decimals, which come correctly rounded from the solver.
#include "working_text.h"

#include "exact_roots.h"

#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvexa {

namespace {

// The words of the working, in one translation context shared with the window.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(Working)
};

// Significant digits of every decimal the working shows, as many as the decimal kind carries.
constexpr int decimal_digits = 28;
// Digits of a relative residual: enough to tell 10⁻¹⁶ from 10⁻²⁸.
constexpr int residual_digits = 2;
// A box value whose exponent lies this far beyond the coefficients' own digits is no root of
// them; weighing it exactly would only spend memory on a power of ten.
constexpr long residual_exponent_slack = 1000;
// A LaTeX formula longer than this is set as breakable inline math rather than a display, which
// TeX cannot break; and its source lines are kept about this long, for TeX's line buffer.
constexpr qsizetype latex_display_room = 400;
constexpr qsizetype latex_line_room = 1000;
// Digits between two places where TeX may break a long number.
constexpr qsizetype latex_digit_group = 50;

enum class Style { plain, latex };

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Symbols and small pieces in each style.
class Fmt {
public:
    Fmt(Style style, const QString& var)
        : style_(style), var_(style == Style::plain ? var : tex_var(var)) {}

    bool plain() const { return style_ == Style::plain; }
    QString minus() const { return plain() ? QStringLiteral("\u2212") : QStringLiteral("-"); }
    QString pm() const { return plain() ? QStringLiteral("\u00b1") : QStringLiteral("\\pm"); }
    QString approx() const {
        return plain() ? QStringLiteral("\u2248") : QStringLiteral("\\approx");
    }
    QString neq() const { return plain() ? QStringLiteral("\u2260") : QStringLiteral("\\neq"); }
    QString dot() const { return plain() ? QStringLiteral("\u00b7") : QStringLiteral(" \\cdot "); }
    QString squared() const { return plain() ? QStringLiteral("\u00b2") : QStringLiteral("^2"); }
    QString var() const { return var_; }
    QString x(int n) const {
        return var_ + (plain() ? QString(QChar(0x2080 + n)) : QStringLiteral("_%1").arg(n));
    }

    QString integer(const mpz_class& n) const {
        const QString digits = text(mpz_class(abs(n)).get_str());
        return sgn(n) < 0 ? minus() + digits : digits;
    }
    // A fraction, with its sign in front; an integer when the denominator is 1.
    QString fraction(const mpq_class& q) const {
        if (q.get_den() == 1)
            return integer(q.get_num());
        const QString num = text(mpz_class(abs(q.get_num())).get_str());
        const QString den = text(q.get_den().get_str());
        const QString body = plain() ? num + '/' + den : "\\frac{" + num + "}{" + den + "}";
        return sgn(q) < 0 ? minus() + body : body;
    }
    // A value that follows an operator or a power, bracketed when it carries a sign.
    QString operand(const mpz_class& n) const {
        return sgn(n) < 0 ? paren(integer(n)) : integer(n);
    }
    QString paren(const QString& s) const {
        return plain() ? '(' + s + ')' : "\\left(" + s + "\\right)";
    }
    QString sqrt(const QString& radicand) const {
        if (!plain())
            return "\\sqrt{" + radicand + '}';
        const bool bare = std::all_of(radicand.begin(), radicand.end(),
                                      [](QChar c) { return c.isLetterOrNumber(); });
        return QStringLiteral("\u221a") + (bare ? radicand : '(' + radicand + ')');
    }
    // Numerator over denominator; in a line of text a product under the bar is bracketed.
    QString over(const QString& num, const QString& den, bool bracket_num) const {
        if (!plain())
            return "\\frac{" + num + "}{" + den + '}';
        const bool bare_den = den.size() == 1 || std::all_of(den.begin(), den.end(),
                                                             [](QChar c) { return c.isDigit(); });
        return (bracket_num ? '(' + num + ')' : num) + '/' + (bare_den ? den : '(' + den + ')');
    }
    // Words among formulas; math mode drops spaces, so LaTeX keeps them inside the text.
    QString words(const QString& s) const {
        return plain() ? s : "\\text{ " + tex_escape(s) + " }";
    }
    // Words with one formula in their midst at %1 and a number at %2.
    QString words_around(const QString& words_with_places, const QString& math,
                         const QString& number) const {
        const QString filled = QString(words_with_places).replace(QStringLiteral("%2"), number);
        if (plain())
            return QString(filled).replace(QStringLiteral("%1"), math);
        const qsizetype at = filled.indexOf(QStringLiteral("%1"));
        if (at < 0)
            return words(filled);
        return words(filled.left(at)) + math + words(filled.mid(at + 2));
    }
    // Between two statements on one line.
    QString gap() const { return plain() ? QStringLiteral(";  ") : QStringLiteral(";\\quad "); }

    // The leading coefficient of a product: 1 and −1 without their 1.
    QString factor_prefix(const mpz_class& a) const {
        if (a == 1)
            return {};
        if (a == -1)
            return minus();
        return integer(a);
    }

    static QString tex_escape(const QString& s) {
        QString out;
        for (const QChar c : s) {
            switch (c.unicode()) {
            case '\\':
                out += QStringLiteral("\\textbackslash{}");
                break;
            case '~':
                out += QStringLiteral("\\textasciitilde{}");
                break;
            case '^':
                out += QStringLiteral("\\textasciicircum{}");
                break;
            case '#':
            case '$':
            case '%':
            case '&':
            case '_':
            case '{':
            case '}':
                out += '\\';
                out += c;
                break;
            default:
                out += c;
            }
        }
        return out;
    }

private:
    // A one-letter name stays a math letter; any other name is set as text.
    static QString tex_var(const QString& var) {
        if (var.size() == 1 && var[0].isLetter() && var[0].unicode() < 0x80)
            return var;
        return "\\text{" + tex_escape(var) + '}';
    }

    Style style_;
    QString var_;
};

// a·x² + b·x + c with zero terms left out and 1 and −1 without their 1.
QString polynomial(const Fmt& f, const mpz_class& a, const mpz_class& b, const mpz_class& c) {
    QString out;
    auto term = [&](const mpz_class& k, const QString& power) {
        if (k == 0)
            return;
        const mpz_class mag = abs(k);
        QString body = mag == 1 && !power.isEmpty() ? QString() : text(mag.get_str());
        body += power;
        if (out.isEmpty())
            out = sgn(k) < 0 ? f.minus() + body : body;
        else
            out += (sgn(k) < 0 ? ' ' + f.minus() + ' ' : QStringLiteral(" + ")) + body;
    };
    term(a, f.var() + f.squared());
    term(b, f.var());
    term(c, QString());
    return out.isEmpty() ? QStringLiteral("0") : out;
}

// " + v" or " − |v|", for a term after the first.
QString signed_term(const Fmt& f, const QString& magnitude, int sign) {
    return (sign < 0 ? ' ' + f.minus() + ' ' : QStringLiteral(" + ")) + magnitude;
}

// The exact roots (P ± K·√M)/Q of one equation with Q > 0 and nothing left to cancel, and
// which sign of the surd is x₁: the main window's x₁ is (−b + √D)/(2a).
struct Surd {
    mpz_class P, K, M, Q;
    bool complex = false;
    int first_sign = 1;
    bool rational() const { return K == 0 || M == 1; }
};

// K·√M or K·i·√M, without a 1 that says nothing.
QString surd_part(const Fmt& f, const Surd& s) {
    QString out = s.K == 1 && (s.M != 1 || s.complex) ? QString() : text(s.K.get_str());
    if (s.complex)
        out += 'i';
    if (s.M != 1)
        out += f.sqrt(text(s.M.get_str()));
    return out;
}

// (P ± K√M)/Q, or one root with sign ±1 in place of ±.
QString surd_root(const Fmt& f, const Surd& s, int sign /* 0 for ± */) {
    const QString op = sign == 0 ? f.pm() : sign > 0 ? QStringLiteral("+") : f.minus();
    QString num;
    if (s.P == 0)
        num = (sign > 0 ? QString() : op) + surd_part(f, s);
    else
        num = f.integer(s.P) + ' ' + op + ' ' + surd_part(f, s);
    if (s.Q == 1)
        return num;
    return f.over(num, text(s.Q.get_str()), s.P != 0);
}

mpq_class q(const mpz_class& num, const mpz_class& den) {
    mpq_class out(num, den);
    out.canonicalize();
    return out;
}

// The factor (x − r) of a rational root, as a person writes it: x for 0, x + 3 for −3.
QString rational_factor(const Fmt& f, const mpq_class& r) {
    if (r == 0)
        return f.var();
    return f.paren(f.var() + signed_term(f, f.fraction(abs(r)), -sgn(r)));
}

QString surd_factor(const Fmt& f, const Surd& s, int sign) {
    if (s.Q == 1) {
        // x − (P ± K√M) opened up: x − P ∓ K√M.
        QString inner = f.var();
        if (s.P != 0)
            inner += signed_term(f, text(mpz_class(abs(s.P)).get_str()), -sgn(s.P));
        inner += signed_term(f, surd_part(f, s), -sign);
        return f.paren(inner);
    }
    return f.paren(f.var() + ' ' + f.minus() + ' ' + surd_root(f, s, sign));
}

// √|D| split as outside·√inside, and how far the split went.
struct SquareSplit {
    mpz_class outside, inside;
    bool complete = true;   // inside is known to be square-free
    bool too_large = false; // inside is |D| itself, too large to search
};

nelmora::DecimalText rational_decimal(const mpq_class& r) {
    return nelmora::surd_decimal(r, 0, 1, decimal_digits);
}

// (P + sign·K√M)/Q. Rounding half even is symmetric, so a negative surd's decimal is the
// negated decimal of the opposite value.
nelmora::DecimalText surd_decimal(const Surd& s, int sign) {
    if (sign > 0)
        return nelmora::surd_decimal(q(s.P, s.Q), q(s.K, s.Q), s.M, decimal_digits);
    nelmora::DecimalText d = nelmora::surd_decimal(q(-s.P, s.Q), q(s.K, s.Q), s.M, decimal_digits);
    if (d.text.starts_with('-'))
        d.text.erase(0, 1);
    else if (d.text != "0")
        d.text.insert(0, 1, '-');
    return d;
}

// A decimal with its relation to the exact value: "= 0.5" or "≈ 0.333…".
QString decimal_relation(const Fmt& f, const nelmora::DecimalText& d) {
    return (d.exact ? QStringLiteral("=") : f.approx()) + ' ' +
           (f.plain() ? text(d.text).replace('-', f.minus()) : text(d.text));
}

// Superscript digits and minus, for a power of ten in plain text.
QString superscript(long n) {
    static const char16_t digits[] =
        u"\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079";
    QString out = n < 0 ? QStringLiteral("\u207b") : QString();
    for (const char c : std::to_string(n < 0 ? -n : n))
        out += QChar(digits[c - '0']);
    return out;
}

// |q| rounded to a few significant digits, as m × 10^e; q ≠ 0.
QString short_magnitude(const Fmt& f, const mpq_class& value) {
    const mpz_class num = abs(value.get_num());
    const mpz_class& den = value.get_den();
    long e = static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 10)) -
             static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 10));
    mpz_class lead;
    for (;;) {
        // lead = round(|q| · 10^(digits − 1 − e)); find e with 10^(digits−1) ≤ lead < 10^digits.
        const long shift = residual_digits - 1 - e;
        mpz_class ten;
        mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(shift < 0 ? -shift : shift));
        mpz_class n = num, d = den;
        if (shift >= 0)
            n *= ten;
        else
            d *= ten;
        lead = (2 * n + d) / (2 * d);
        mpz_class low, high;
        mpz_ui_pow_ui(low.get_mpz_t(), 10, residual_digits - 1);
        mpz_ui_pow_ui(high.get_mpz_t(), 10, residual_digits);
        if (lead >= high)
            ++e;
        else if (lead < low)
            --e;
        else
            break;
    }
    QString digits = text(lead.get_str());
    digits.insert(1, '.');
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.endsWith('.'))
        digits.chop(1);
    const QString sign = sgn(value) < 0 ? f.minus() : QString();
    if (e == 0)
        return sign + digits;
    if (f.plain())
        return sign + digits + QStringLiteral(" \u00d7 10") + superscript(e);
    return sign + digits + QStringLiteral(" \\times 10^{%1}").arg(e);
}

// A root box's text as the exact number it says: 2.618033988749895, 1.5E-9, -0 or p/q.
// Returns false for what no equation's root can be weighed at (Infinity, NaN, a far exponent).
bool box_value(const std::string& s, long digit_room, mpq_class& out) {
    try {
        if (s.find('/') != std::string::npos) {
            out = mpq_class(s, 10);
            out.canonicalize();
            return true;
        }
        std::size_t i = 0;
        const bool negative = !s.empty() && (s[0] == '-' || s[0] == '+') && s[i++] == '-';
        std::string digits;
        long exponent = 0;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
            digits += s[i];
        if (i < s.size() && s[i] == '.')
            for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
                digits += s[i];
                --exponent;
            }
        if (digits.empty())
            return false;
        if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
            const std::string tail = s.substr(i + 1);
            if (tail.empty() || tail.size() > 18)
                return false;
            std::size_t used = 0;
            exponent += std::stol(tail, &used);
            i = s.size() - tail.size() + used;
        }
        if (i != s.size() || exponent > digit_room || exponent < -digit_room)
            return false;
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10,
                      static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
        const mpz_class n(digits, 10);
        out = exponent >= 0 ? mpq_class(n * scale) : q(n, scale);
        if (negative)
            out = -out;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// One section of the working: a heading and its lines, each line a formula that may hold words.
struct Section {
    QString heading;
    QStringList lines;
};

std::vector<Section> build(const WorkingInput& in, const Fmt& f) {
    const mpz_class &a = in.a, &b = in.b, &c = in.c;
    if (a == 0)
        throw std::invalid_argument("not a quadratic: a = 0");
    const QString poly = polynomial(f, a, b, c);
    const mpz_class D = b * b - 4 * a * c;
    const int d_sign = sgn(D);
    std::vector<Section> out;

    out.push_back(
        {Words::tr("Equation"),
         {poly + " = 0",
          QStringLiteral("a = %1,%2b = %3,%2c = %4")
              .arg(f.integer(a), f.plain() ? QStringLiteral(" ") : QStringLiteral("\\quad "),
                   f.integer(b), f.integer(c))}});

    // The discriminant with its numbers put in.
    Section disc{Words::tr("Discriminant"), {}};
    {
        const mpz_class b2 = b * b, four_ac = 4 * a * c;
        QString line = "D = b" + f.squared() + ' ' + f.minus() + " 4ac = " + f.operand(b) +
                       f.squared() + ' ' + f.minus() + " 4" + f.dot() + f.operand(a) + f.dot() +
                       f.operand(c) + " = " + text(b2.get_str()) +
                       signed_term(f, text(mpz_class(abs(four_ac)).get_str()), -sgn(four_ac)) +
                       " = " + f.integer(D);
        disc.lines << line;
        if (d_sign > 0)
            disc.lines << "D > 0: " + f.words(Words::tr("two real roots"));
        else if (d_sign == 0)
            disc.lines << "D = 0: " + f.words(Words::tr("one real root, a double root"));
        else
            disc.lines << "D < 0: " +
                              f.words(Words::tr("no real roots; the two roots are complex"));
    }

    // √D as k√m, and the roots reduced to lowest terms.
    const nelmora::Surd root_d = nelmora::simplify_sqrt(mpq_class(abs(D)));
    // √|D| = outside·√inside; unsimplified, the radicand is |D| itself.
    const SquareSplit split{root_d.coefficient.get_num(), root_d.radicand,
                            root_d.state != nelmora::Radicand::no_small_square,
                            root_d.state == nelmora::Radicand::unsimplified};
    Surd s;
    s.complex = d_sign < 0;
    {
        const mpz_class two_a = 2 * a;
        const mpz_class k = d_sign == 0 ? mpz_class(0) : split.outside;
        mpz_class g;
        mpz_gcd(g.get_mpz_t(), b.get_mpz_t(), k.get_mpz_t());
        mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), two_a.get_mpz_t());
        const int flip = sgn(two_a);
        s.P = -b / g * flip;
        s.K = k / g;
        s.M = d_sign == 0 ? mpz_class(1) : split.inside;
        s.Q = two_a / g * flip;
        s.first_sign = flip;
    }
    {
        QString line = "\u221aD";
        if (!f.plain())
            line = "\\sqrt{D}";
        if (d_sign == 0) {
            line += " = 0";
        } else {
            const QString radicand = f.integer(D);
            line += " = " + f.sqrt(radicand);
            Surd whole{0, split.outside, split.inside, 1, s.complex, 1};
            const QString simple = surd_part(f, whole);
            if (simple != f.sqrt(radicand))
                line += " = " + simple;
        }
        disc.lines << line;
        if (split.too_large)
            disc.lines << f.words(Words::tr("D is too large to simplify its square root; the "
                                            "decimals below are still correctly rounded."));
        else if (!split.complete)
            disc.lines << f.words_around(
                Words::tr("The square root may simplify further: what is "
                          "left under it has no square factor below %1, "
                          "and larger ones were not sought."),
                f.plain() ? QStringLiteral("10\u2076") : QStringLiteral("10^6"), QString());
    }
    out.push_back(std::move(disc));

    Section roots{Words::tr("Roots"), {}};
    const QString x1 = f.x(1), x2 = f.x(2);
    const mpz_class two_a = 2 * a;
    const QString formula = f.over(f.minus() + "b " + f.pm() + ' ' + f.sqrt("D"), "2a", true);
    // Each root's exact value, and its two decimals.
    std::vector<mpq_class> rational_roots;
    if (d_sign == 0) {
        const mpq_class r = q(-b, two_a);
        rational_roots = {r, r};
        roots.lines << x1 + " = " + x2 + " = " + f.over(f.minus() + 'b', "2a", false) + " = " +
                           f.fraction(r);
        const nelmora::DecimalText d = rational_decimal(r);
        if (r.get_den() != 1)
            roots.lines << x1 + ' ' + decimal_relation(f, d);
    } else {
        QString line = f.var() + " = " + formula + " = ";
        const QString put_in =
            f.over(f.integer(-b) + ' ' + f.pm() + ' ' +
                       (split.too_large
                            ? f.sqrt(f.integer(D))
                            : surd_part(f, Surd{0, split.outside, split.inside, 1, s.complex, 1})),
                   f.integer(two_a), true);
        // Rational roots are reduced one by one below; ± over them would say nothing more.
        const QString reduced = s.rational() && !s.complex ? put_in : surd_root(f, s, 0);
        line += put_in;
        if (reduced != put_in)
            line += " = " + reduced;
        roots.lines << line;
        for (int i : {1, 2}) {
            const int sign = i == 1 ? s.first_sign : -s.first_sign;
            const QString xi = f.x(i);
            if (s.rational() && !s.complex) {
                const mpq_class r = q(s.P + sign * s.K, s.Q);
                rational_roots.push_back(r);
                QString l = xi + " = " + f.fraction(r);
                if (r.get_den() != 1)
                    l += ' ' + decimal_relation(f, rational_decimal(r));
                roots.lines << l;
                continue;
            }
            QString l = xi + " = " + surd_root(f, s, sign);
            if (!s.complex) {
                const nelmora::DecimalText d = surd_decimal(s, sign);
                l += ' ' + decimal_relation(f, d);
                roots.lines << l;
                continue;
            }
            roots.lines << l;
            const nelmora::DecimalText re = rational_decimal(q(s.P, s.Q));
            const nelmora::DecimalText im =
                nelmora::surd_decimal(0, q(s.K, s.Q), s.M, decimal_digits);
            const bool exact = re.exact && im.exact;
            const auto shown = [&](const std::string& t) {
                return f.plain() ? text(t).replace('-', f.minus()) : text(t);
            };
            if (!exact || s.Q != 1 || s.M != 1)
                roots.lines << xi + ' ' + (exact ? QStringLiteral("=") : f.approx()) + ' ' +
                                   shown(re.text) + signed_term(f, shown(im.text), sign) + 'i';
        }
    }
    out.push_back(std::move(roots));

    // Vertex form a(x − h)² + k, with h = −b/(2a) and k = −D/(4a).
    {
        const mpq_class h = q(-b, two_a), k = q(-D, 4 * a);
        QString square =
            h == 0 ? f.var() + f.squared()
                   : f.paren(f.var() + signed_term(f, f.fraction(abs(h)), -sgn(h))) + f.squared();
        QString form = f.factor_prefix(a) + square;
        if (k != 0)
            form += signed_term(f, f.fraction(abs(k)), sgn(k));
        out.push_back(
            {Words::tr("Vertex form"),
             {poly + " = " + form,
              f.words(Words::tr("vertex")) + ' ' + f.paren(f.fraction(h) + ", " + f.fraction(k)) +
                  f.gap() + f.words(Words::tr("axis")) + ' ' + f.var() + " = " + f.fraction(h)}});
    }

    // The check: Vieta's sums from the exact roots, then the boxes' values put back in.
    Section check{Words::tr("Check"), {}};
    {
        mpq_class sum, product;
        if (!rational_roots.empty()) {
            sum = rational_roots[0] + rational_roots[1];
            product = rational_roots[0] * rational_roots[1];
        } else {
            // (P + K√M)/Q and (P − K√M)/Q: the surds cancel in the sum; the product is
            // (P² − K²M)/Q², with +K²M where √M carries an i.
            sum = q(2 * s.P, s.Q);
            const mpz_class k2m = s.K * s.K * s.M;
            product = q(s.P * s.P + (s.complex ? k2m : mpz_class(-k2m)), s.Q * s.Q);
        }
        const mpq_class want_sum = q(-b, a), want_product = q(c, a);
        check.lines << x1 + " + " + x2 + " = " + f.fraction(sum) + ' ' +
                           (sum == want_sum ? QStringLiteral("=") : f.neq()) + ' ' +
                           f.over(f.minus() + 'b', "a", false);
        check.lines << x1 + f.dot() + x2 + " = " + f.fraction(product) + ' ' +
                           (product == want_product ? QStringLiteral("=") : f.neq()) + ' ' +
                           f.over("c", "a", false);

        const long digit_room = static_cast<long>(mpz_sizeinbase(a.get_mpz_t(), 10) +
                                                  mpz_sizeinbase(b.get_mpz_t(), 10) +
                                                  mpz_sizeinbase(c.get_mpz_t(), 10)) +
                                residual_exponent_slack;
        for (int i = 0; i < in.root_boxes.size() && i < 2; ++i) {
            const QString box = in.root_boxes[i];
            QString l = f.words_around(Words::tr("The main window's %1, %2:"), f.x(i + 1),
                                       f.plain() ? box : Fmt::tex_escape(box)) +
                        ' ';
            mpq_class x;
            if (!box_value(box.toStdString(), digit_room, x)) {
                check.lines << l + f.words(Words::tr("not a number that can be put in"));
                continue;
            }
            const mpq_class t2 = a * x * x, t1 = b * x, t0 = c;
            const mpq_class r = t2 + t1 + t0;
            const mpq_class largest =
                std::max({mpq_class(abs(t2)), mpq_class(abs(t1)), mpq_class(abs(t0))});
            l += 'a' + f.dot() + f.var() + f.squared() + " + b" + f.dot() + f.var() + " + c";
            if (r == 0) {
                check.lines << l + " = 0 " + f.words(Words::tr("exactly"));
                continue;
            }
            l += ' ' + f.approx() + ' ' + short_magnitude(f, r) + f.gap() +
                 f.words(Words::tr("relative to its largest term")) + ' ' +
                 short_magnitude(f, mpq_class(r / largest));
            check.lines << l;
        }
    }
    out.push_back(std::move(check));

    // The factored form over the reals, with the exact roots.
    Section factored{Words::tr("Factored form"), {}};
    {
        const QString prefix = f.factor_prefix(a);
        if (d_sign == 0) {
            factored.lines << poly + " = " + prefix + rational_factor(f, rational_roots[0]) +
                                  f.squared();
        } else if (!rational_roots.empty()) {
            factored.lines << poly + " = " + prefix + rational_factor(f, rational_roots[0]) +
                                  rational_factor(f, rational_roots[1]);
        } else if (!s.complex) {
            factored.lines << poly + " = " + prefix + surd_factor(f, s, s.first_sign) +
                                  surd_factor(f, s, -s.first_sign);
        } else {
            factored.lines << f.words(
                Words::tr("No real factors, as D < 0. Over the complex numbers:"));
            factored.lines << poly + " = " + prefix + surd_factor(f, s, s.first_sign) +
                                  surd_factor(f, s, -s.first_sign);
        }
    }
    out.push_back(std::move(factored));
    return out;
}

// A LaTeX formula too wide for a display, set instead as inline math that TeX may break inside
// its numbers. TeX refuses any box wider than about 5.7 m, which a display of a few thousand
// digits is; a \frac or a \left…\right pair is such a box too, so here they become a slash and
// plain brackets.
QString breakable(const QString& line) {
    QString flat = line;
    flat.replace(QStringLiteral("\\left("), QStringLiteral("("))
        .replace(QStringLiteral("\\right)"), QStringLiteral(")"));
    // \frac{A}{B} → (A)/(B), innermost first so that nested ones come out whole.
    const QString frac = QStringLiteral("\\frac{");
    for (qsizetype at; (at = flat.lastIndexOf(frac)) >= 0;) {
        auto group_end = [&](qsizetype open) {
            int depth = 0;
            for (qsizetype i = open; i < flat.size(); ++i) {
                if (flat[i] == '{')
                    ++depth;
                else if (flat[i] == '}' && --depth == 0)
                    return i;
            }
            return flat.size() - 1;
        };
        const qsizetype num_open = at + frac.size() - 1;
        const qsizetype num_close = group_end(num_open);
        const qsizetype den_close = group_end(num_close + 1);
        const QString num = flat.mid(num_open + 1, num_close - num_open - 1);
        const QString den = flat.mid(num_close + 2, den_close - num_close - 2);
        flat.replace(at, den_close - at + 1, '(' + num + ")/(" + den + ')');
    }
    QString out = QStringLiteral("\\noindent$");
    qsizetype run = 0, since_newline = 0;
    for (const QChar ch : flat) {
        out += ch;
        run = ch.isDigit() ? run + 1 : 0;
        ++since_newline;
        if (run > 0 && run % latex_digit_group == 0) {
            // A break allowed between digit groups; a newline, a space to TeX, keeps the source
            // lines inside TeX's line buffer.
            out += QStringLiteral("\\allowbreak");
            if (since_newline >= latex_line_room) {
                out += '\n';
                since_newline = 0;
            } else {
                out += ' ';
            }
        }
    }
    return out + QStringLiteral("$\\par\n");
}

} // namespace

QString written_equation(const mpz_class& a, const mpz_class& b, const mpz_class& c,
                         const QString& var) {
    return polynomial(Fmt(Style::plain, var), a, b, c) + QStringLiteral(" = 0");
}

QString working_text(const WorkingInput& in) {
    QString out;
    for (const Section& section : build(in, Fmt(Style::plain, in.var))) {
        if (!out.isEmpty())
            out += '\n';
        out += section.heading + '\n';
        out += section.lines.join('\n') + '\n';
    }
    out.chop(1);
    return out;
}

QString working_latex(const WorkingInput& in) {
    const Fmt f(Style::latex, in.var);
    QString out;
    for (const Section& section : build(in, f)) {
        out += "\\paragraph*{" + Fmt::tex_escape(section.heading) + "}\n";
        // Displays for the formulas that fit one, inline math for the rest, in their order.
        QStringList display;
        auto end_display = [&] {
            if (!display.isEmpty())
                out += "\\begin{gather*}\n" + display.join(QStringLiteral(" \\\\\n")) +
                       "\n\\end{gather*}\n";
            display.clear();
        };
        for (const QString& line : section.lines) {
            if (line.size() <= latex_display_room) {
                display << line;
                continue;
            }
            end_display();
            out += breakable(line);
        }
        end_display();
    }
    return out;
}

QString spoken_working(const QString& plain) {
    QString out;
    out.reserve(plain.size());
    for (const QChar ch : plain) {
        switch (ch.unicode()) {
        case 0x221a:
            out += Words::tr("square root of ");
            break;
        case 0x00b1:
            out += Words::tr("plus or minus");
            break;
        case 0x2248:
            out += Words::tr("approximately");
            break;
        case 0x2260:
            out += Words::tr("is not");
            break;
        case 0x2212:
            out += Words::tr("minus ");
            break;
        case 0x00b2:
            out += Words::tr(" squared");
            break;
        case 0x00b7:
            out += Words::tr(" times ");
            break;
        case 0x2081:
            out += Words::tr(" one");
            break;
        case 0x2082:
            out += Words::tr(" two");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

} // namespace tarvexa
