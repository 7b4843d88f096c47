// SPDX-License-Identifier: GPL-3.0-or-later
// The working, step by step. Every number, root and form in it is a text of the exact roots
// (solver/exact_roots.h), and every line of factoring and of completing the square one of the
// solver's steps (solver/factoring_steps.h, solver/completing_square_steps.h), in plain Unicode
// or in LaTeX, so what the working shows is what the solver's differential tests hold against
// sympy; here are only the layout and the words.
#include "working_text.h"

#include "completing_square_steps.h"
#include "digit_count.h"
#include "exact_roots.h"
#include "factoring_steps.h"
#include "inequality_steps.h"
#include "latex_layout.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace tarvexa {

namespace {

using nelmora::ExactRoots;
using nelmora::Root;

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

enum class Style { plain, latex };

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The engine's texts in one style, and the few symbols the layout adds between them.
class Fmt {
public:
    Fmt(Style style, const QString& var) : latex_(style == Style::latex), var_(var.toStdString()) {}

    bool plain() const { return !latex_; }
    // A symbol or a formula of letters, as each style writes it.
    QString pick(const char* plain_text, const char* latex_text) const {
        return QString::fromUtf8(latex_ ? latex_text : plain_text);
    }
    QString minus() const { return pick("\u2212", "-"); }
    QString approx() const { return pick("\u2248", "\\approx"); }
    QString dot() const { return pick("\u00b7", " \\cdot "); }
    QString squared() const { return pick("\u00b2", "^{2}"); }
    QString var() const { return text(latex_ ? nelmora::latex_variable(var_) : var_); }
    QString x(int n) const {
        return var() + (latex_ ? QStringLiteral("_%1").arg(n) : QString(QChar(0x2080 + n)));
    }

    QString rational(const mpq_class& v) const {
        return text(latex_ ? nelmora::rational_latex(v) : nelmora::rational_text(v));
    }
    QString polynomial(const ExactRoots& r) const {
        return text(latex_ ? nelmora::polynomial_latex(r.a, r.b, r.c, var_)
                           : nelmora::polynomial_text(r.a, r.b, r.c, var_));
    }
    QString discriminant(const ExactRoots& r) const {
        return text(latex_ ? nelmora::discriminant_latex(r) : nelmora::discriminant_text(r));
    }
    QString radical(const mpq_class& v) const {
        return text(latex_ ? nelmora::radical_latex(v) : nelmora::radical_text(v));
    }
    QString surd(const nelmora::Surd& s) const {
        return text(latex_ ? nelmora::surd_latex(s) : nelmora::surd_text(s));
    }
    QString formula(const ExactRoots& r) const {
        return text(latex_ ? nelmora::formula_latex(r) : nelmora::formula_text(r));
    }
    QString roots(const ExactRoots& r) const {
        return text(latex_ ? nelmora::roots_latex(r) : nelmora::roots_text(r));
    }
    QString root(const ExactRoots& r, Root which) const {
        return text(latex_ ? nelmora::root_latex(r, which) : nelmora::root_text(r, which));
    }
    // A root's decimal after "=" where it is exact, after "≈" where it is not.
    QString decimal(const ExactRoots& r, Root which) const {
        const nelmora::DecimalText d = latex_
                                           ? nelmora::root_decimal_latex(r, which, decimal_digits)
                                           : nelmora::root_decimal_text(r, which, decimal_digits);
        return (d.exact ? QStringLiteral("=") : approx()) + ' ' + text(d.text);
    }
    QString vertex_form(const ExactRoots& r) const {
        return text(latex_ ? nelmora::vertex_form_latex(r, var_)
                           : nelmora::vertex_form_text(r, var_));
    }
    QString vertex(const ExactRoots& r) const {
        return text(latex_ ? nelmora::vertex_latex(r) : nelmora::vertex_text(r));
    }
    QString factored(const ExactRoots& r) const {
        return text(latex_ ? nelmora::factored_latex(r, var_) : nelmora::factored_text(r, var_));
    }
    QString scientific(const mpq_class& v) const {
        return text(latex_ ? nelmora::scientific_latex(v, residual_digits)
                           : nelmora::scientific_text(v, residual_digits));
    }

    // Text as it stands, which LaTeX reads with its special characters escaped.
    QString escaped(const QString& s) const {
        return latex_ ? text(nelmora::latex_escaped(s.toStdString())) : s;
    }
    // Words among formulas; the LaTeX layout sets them as text between its marks.
    QString words(const QString& s) const {
        if (!latex_ || s.isEmpty())
            return s;
        return QChar(latex_words_begin) + escaped(s) + QChar(latex_words_end);
    }
    // Words with one formula in their midst at %1 and a text at %2.
    QString words_around(const QString& words_with_places, const QString& math,
                         const QString& inserted) const {
        const QString filled = QString(words_with_places).replace(QStringLiteral("%2"), inserted);
        if (!latex_)
            return QString(filled).replace(QStringLiteral("%1"), math);
        const qsizetype at = filled.indexOf(QStringLiteral("%1"));
        if (at < 0)
            return words(filled);
        return words(filled.left(at)) + math + words(filled.mid(at + 2));
    }
    // Between two statements on one line.
    QString gap() const { return latex_ ? words(QStringLiteral(";")) + "\\quad " : ";  "; }

    // One of the solver's formulas.
    QString formula(const nelmora::Formula& m) const { return text(latex_ ? m.latex : m.text); }
    // Before an equation equivalent to the one above it.
    QString equivalent() const { return pick("\u21d4 ", "\\Leftrightarrow "); }
    // Words with formulas in their midst, the n-th at %n.
    QString words_with(const QString& words_with_places, const QStringList& maths) const {
        QString out, run;
        for (qsizetype i = 0; i < words_with_places.size(); ++i) {
            const QChar ch = words_with_places[i];
            const int n =
                i + 1 < words_with_places.size() ? words_with_places[i + 1].digitValue() : -1;
            if (ch == '%' && n >= 1 && n <= maths.size()) {
                out += words(run) + maths[n - 1];
                run.clear();
                ++i;
            } else {
                run += ch;
            }
        }
        return out + words(run);
    }

private:
    bool latex_;
    std::string var_;
};

// One section of the working: a heading and its lines, each line a formula that may hold words.
struct Section {
    QString heading;
    QStringList lines;
};

Section equation_section(const ExactRoots& r, const Fmt& f) {
    return {Words::tr("Equation"),
            {f.polynomial(r) + " = 0",
             QStringLiteral("a = %1,%2b = %3,%2c = %4")
                 .arg(f.rational(r.a), f.pick(" ", "\\quad "), f.rational(r.b), f.rational(r.c))}};
}

Section discriminant_section(const ExactRoots& r, const Fmt& f) {
    Section s{Words::tr("Discriminant"), {}};
    s.lines << f.pick("D = b\u00b2 \u2212 4ac = ", "D = b^{2} - 4ac = ") + f.discriminant(r);
    switch (r.kind) {
    case nelmora::RootsKind::two_real:
        s.lines << "D > 0" + f.words(": " + Words::tr("two real roots"));
        break;
    case nelmora::RootsKind::double_root:
        s.lines << "D = 0" + f.words(": " + Words::tr("one real root, a double root"));
        break;
    case nelmora::RootsKind::complex_pair:
        s.lines << "D < 0" + f.words(": " + Words::tr("no real roots; the two roots are complex"));
        break;
    }
    QString line = f.pick("\u221aD = ", "\\sqrt{D} = ");
    if (r.kind == nelmora::RootsKind::double_root) {
        line += '0';
    } else {
        const QString radical = f.radical(r.discr);
        const QString simple = f.surd(r.sqrt_discr);
        line += radical;
        if (simple != radical)
            line += " = " + simple;
    }
    s.lines << line;
    if (r.sqrt_discr.state == nelmora::Radicand::unsimplified)
        s.lines << f.words(Words::tr("D is too large to simplify its square root; the "
                                     "decimals below are still correctly rounded."));
    else if (r.sqrt_discr.state == nelmora::Radicand::no_small_square)
        s.lines << f.words_around(Words::tr("The square root may simplify further: what is "
                                            "left under it has no square factor below %1, "
                                            "and larger ones were not sought."),
                                  f.pick("10\u2076", "10^{6}"), QString());
    return s;
}

// Whether both roots are rational, so that each is written as one fraction.
bool rational_roots(const ExactRoots& r) {
    return r.kind != nelmora::RootsKind::complex_pair && r.sqrt_discr.radicand == 1;
}

// The root's decimal says nothing its exact text does not: an integer, or a complex root
// p ± qi with integers p and q.
bool decimal_adds_nothing(const ExactRoots& r, Root which) {
    const mpq_class x = r.p + (which == Root::first ? 1 : -1) * sgn(r.a) * r.q;
    if (r.kind != nelmora::RootsKind::complex_pair)
        return rational_roots(r) && x.get_den() == 1;
    return r.sqrt_discr.radicand == 1 && r.p.get_den() == 1 && r.q.get_den() == 1;
}

// Two roots one by one, each with its decimal where it says more.
void add_each_root(const ExactRoots& r, const Fmt& f, QStringList& lines) {
    const bool complex = r.kind == nelmora::RootsKind::complex_pair;
    for (const Root which : {Root::first, Root::second}) {
        const QString name = f.x(which == Root::first ? 1 : 2);
        QString l = name + " = " + f.root(r, which);
        const bool more = !decimal_adds_nothing(r, which);
        if (more && !complex)
            l += ' ' + f.decimal(r, which);
        lines << l;
        // A complex root's decimal would make its line too long to read at once.
        if (more && complex)
            lines << name + ' ' + f.decimal(r, which);
    }
}

Section roots_section(const ExactRoots& r, const Fmt& f) {
    Section s{Words::tr("Roots"), {}};
    const QString x1 = f.x(1), x2 = f.x(2);
    if (r.kind == nelmora::RootsKind::double_root) {
        s.lines << x1 + " = " + x2 + " = " + f.pick("\u2212b/(2a)", "\\frac{-b}{2a}") + " = " +
                       f.rational(r.p);
        if (!decimal_adds_nothing(r, Root::first))
            s.lines << x1 + ' ' + f.decimal(r, Root::first);
        return s;
    }
    const QString put_in = f.formula(r);
    QString line = f.var() + " = " +
                   f.pick("(\u2212b \u00b1 \u221aD)/(2a)", "\\frac{-b \\pm \\sqrt{D}}{2a}") +
                   " = " + put_in;
    // Rational roots are reduced one by one below; ± over them would say nothing more.
    const QString reduced = rational_roots(r) ? put_in : f.roots(r);
    if (reduced != put_in)
        line += " = " + reduced;
    s.lines << line;
    add_each_root(r, f, s.lines);
    return s;
}

Section vertex_section(const ExactRoots& r, const Fmt& f) {
    // With b = 0 the equation as written is a(x − 0)² + c already.
    const QString form = sgn(r.b) == 0 ? f.words_around(Words::tr("%1 is already in vertex form"),
                                                        f.polynomial(r), QString())
                                       : f.polynomial(r) + " = " + f.vertex_form(r);
    return {Words::tr("Vertex form"),
            {form, f.words(Words::tr("vertex")) + ' ' + f.vertex(r) + f.gap() +
                       f.words(Words::tr("axis")) + ' ' + f.var() + " = " + f.rational(r.p)}};
}

// A root box's text as the exact number it says: 2.618033988749895, 1.5E-9, -0 or p/q.
// Returns false for what no equation's root can be weighed at (Infinity, NaN, a far exponent).
bool box_value(const std::string& s, long digit_room, mpq_class& out) {
    if (s.find('/') != std::string::npos) {
        if (out.set_str(s, 10) != 0 || sgn(out.get_den()) == 0)
            return false;
        out.canonicalize();
        return true;
    }
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        ++i;
    const auto is_digit = [&](std::size_t at) {
        return at < s.size() && s[at] >= '0' && s[at] <= '9';
    };
    std::string digits;
    long exponent = 0;
    for (; is_digit(i); ++i)
        digits += s[i];
    if (i < s.size() && s[i] == '.')
        for (++i; is_digit(i); ++i) {
            digits += s[i];
            --exponent;
        }
    if (digits.empty())
        return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        const char* from = s.data() + i + 1;
        if (from < s.data() + s.size() && *from == '+')
            ++from;
        long written = 0;
        const auto [end, error] = std::from_chars(from, s.data() + s.size(), written);
        if (error != std::errc() || end == from)
            return false;
        if (written > digit_room || written < -digit_room)
            return false;
        exponent += written;
        i = static_cast<std::size_t>(end - s.data());
    }
    if (i != s.size() || exponent > digit_room || exponent < -digit_room)
        return false;
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10,
                  static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    const mpz_class n(digits, 10);
    out = n;
    if (exponent >= 0)
        out *= scale;
    else
        out /= scale;
    if (negative)
        out = -out;
    return true;
}

// Digits of a number's numerator and denominator together.
long digits_of(const mpq_class& v) {
    return static_cast<long>(nelmora::digit_count_bound(v.get_num_mpz_t()) +
                             nelmora::digit_count_bound(v.get_den_mpz_t()));
}

// What a box's value is worth: right to how many digits of the root, or no root at all.
QString verdict(const ExactRoots& r, const Fmt& f, int i, const QString& box, const mpq_class& x) {
    const QString name = f.x(i + 1);
    const std::int64_t right = nelmora::digits_right(r, x, decimal_digits);
    if (right >= 2)
        return f.words_around(
            Words::tr("The main window's %1, %2, is right to %n digits:", nullptr, int(right)),
            name, f.escaped(box));
    if (right == 1)
        return f.words_around(Words::tr("The main window's %1, %2, is right to one digit:"), name,
                              f.escaped(box));
    return f.words_around(Words::tr("The main window's %1, %2, is not a root of this equation:"),
                          name, f.escaped(box));
}

// One root box's value put back into the equation, exactly: first whether it is right, then
// how far the equation is from 0 there.
QString box_line(const ExactRoots& r, const Fmt& f, int i, const QString& box) {
    const long digit_room =
        digits_of(r.a) + digits_of(r.b) + digits_of(r.c) + residual_exponent_slack;
    mpq_class x;
    if (!box_value(box.toStdString(), digit_room, x))
        return f.words_around(Words::tr("The main window's %1, %2:"), f.x(i + 1), f.escaped(box)) +
               ' ' + f.words(Words::tr("not a number that can be put in"));
    const mpq_class t2 = r.a * x * x, t1 = r.b * x, t0 = r.c;
    const mpq_class residual = t2 + t1 + t0;
    const QString sum = 'a' + f.dot() + f.var() + f.squared() + " + b" + f.dot() + f.var() + " + c";
    if (residual == 0)
        return f.words_around(Words::tr("The main window's %1, %2:"), f.x(i + 1), f.escaped(box)) +
               ' ' + sum + " = 0 " + f.words(Words::tr("exactly"));
    const mpq_class largest =
        std::max({mpq_class(abs(t2)), mpq_class(abs(t1)), mpq_class(abs(t0))});
    return verdict(r, f, i, box, x) + ' ' + sum + ' ' + f.approx() + ' ' + f.scientific(residual) +
           f.gap() + f.words(Words::tr("relative to its largest term")) + ' ' +
           f.scientific(mpq_class(residual / largest));
}

// Vieta's sum and product worked out from the exact roots, then the boxes' values put back in.
Section check_section(const ExactRoots& r, const Fmt& f, const QStringList& boxes) {
    Section s{Words::tr("Check"), {}};
    const mpq_class sum = nelmora::roots_sum(r), product = nelmora::roots_product(r);
    const auto relation = [&](bool equal) {
        return equal ? QStringLiteral("=") : f.pick("\u2260", "\\neq");
    };
    s.lines << f.x(1) + " + " + f.x(2) + " = " + f.rational(sum) + ' ' +
                   relation(sum == -r.b / r.a) + ' ' + f.pick("\u2212b/a", "\\frac{-b}{a}");
    s.lines << f.x(1) + f.dot() + f.x(2) + " = " + f.rational(product) + ' ' +
                   relation(product == r.c / r.a) + ' ' + f.pick("c/a", "\\frac{c}{a}");
    for (int i = 0; i < boxes.size() && i < 2; ++i)
        s.lines << box_line(r, f, i, boxes[i]);
    return s;
}

Section factored_section(const ExactRoots& r, const Fmt& f, const QString& factored_box) {
    Section s{Words::tr("Factored form"), {}};
    if (r.kind == nelmora::RootsKind::complex_pair)
        s.lines << f.words_around(Words::tr("No real factors, as %1. Over the complex numbers:"),
                                  QStringLiteral("D < 0"), QString());
    // With b = c = 0 the equation as written is a·x·x already.
    if (sgn(r.b) == 0 && sgn(r.c) == 0)
        s.lines << f.words_around(Words::tr("%1 is already in factored form"), f.polynomial(r),
                                  QString());
    else
        s.lines << f.polynomial(r) + " = " + f.factored(r);
    // The same product as the main window writes it, in its own notation and with its roots.
    if (!factored_box.isEmpty())
        s.lines << f.words(Words::tr("The main window writes it %1, with the roots as its boxes "
                                     "show them.")
                               .arg(factored_box));
    return s;
}

// One of the methods' steps in words, its formulas in their places: a line, or two.
QString step_line(const nelmora::Step& step, const Fmt& f) {
    using nelmora::StepKind;
    QStringList m;
    for (const nelmora::Formula& formula : step.math)
        m << f.formula(formula);
    const auto say = [&](const QString& words) { return f.words_with(words, m); };
    switch (step.kind) {
    case StepKind::equation:
    case StepKind::discriminant:
    case StepKind::identity:
        return m.value(0);
    case StepKind::equivalent:
        return f.equivalent() + m.value(0);
    case StepKind::either:
        // "or" between two equations, kept in one display in LaTeX.
        return f.equivalent() + m.value(0) + f.pick(" ", "\\quad\\text{") +
               f.escaped(Words::tr("or")) + f.pick(" ", "}\\quad ") + m.value(1);
    case StepKind::multiply_by_denominator:
        return say(Words::tr("Multiply both sides by the least common denominator, %1:"));
    case StepKind::divide_both_sides:
        return say(Words::tr("Divide both sides by the common factor %1:"));
    case StepKind::change_signs:
        return f.words_with(Words::tr("Multiply both sides by %1:"), {f.minus() + '1'});
    case StepKind::common_factor:
    case StepKind::bracket:
        return say(Words::tr("Take out the common factor %1:"));
    case StepKind::difference_of_squares:
        return say(Words::tr("A difference of squares: %1"));
    case StepKind::perfect_square:
        return say(Words::tr("A perfect square: %1"));
    case StepKind::vieta:
        return say(Words::tr("By Vieta's theorem %1 and %2: the whole roots %3 and %4"));
    case StepKind::pair:
        return say(Words::tr("Two numbers with product %1 and sum %2: %3 and %4"));
    case StepKind::split:
        return say(Words::tr("Split the middle term: %1"));
    case StepKind::group:
        return say(Words::tr("Group the terms in pairs and take out each pair's common factor:"));
    case StepKind::not_rational_square:
        return say(Words::tr("%1 is not the square of a rational number, so the roots are "
                             "irrational")) +
               '\n' + f.words(Words::tr("Factors over the real numbers, from the roots:"));
    case StepKind::negative_discriminant:
        return say(Words::tr("%1 is negative, so there are no real roots and no real factors")) +
               '\n' + f.words(Words::tr("Factors over the complex numbers, from the roots:"));
    case StepKind::divide_by_a:
        return say(Words::tr("Divide both sides by a = %1:"));
    case StepKind::move_constant:
        return say(Words::tr("Move the constant term to the right side:"));
    case StepKind::add_half_square:
        return say(Words::tr("Add %1 to both sides:"));
    case StepKind::write_square:
        return say(Words::tr("Write the left side as a square:"));
    case StepKind::already_square:
        return f.words_with(Words::tr("%1, so the left side is a square already."),
                            {QStringLiteral("b = 0")});
    case StepKind::take_root:
        return f.words_with(Words::tr("Take the square root of both sides, with %1:"),
                            {f.pick("\u00b1", "\\pm")});
    case StepKind::zero_square:
        return say(Words::tr("A square is 0 only where what is squared is 0:"));
    case StepKind::negative_square:
        return f.words(Words::tr("No real number has a negative square: no real roots.")) + '\n' +
               f.words_with(Words::tr("Take the square root over the complex numbers, with %1:"),
                            {f.pick("\u00b1", "\\pm")});
    }
    return m.join(' ');
}

// What every method but the formula ends with: the roots alone, one by one.
Section method_roots_section(const ExactRoots& r, const Fmt& f) {
    Section s{Words::tr("Roots"), {}};
    if (r.kind == nelmora::RootsKind::double_root) {
        s.lines << f.x(1) + " = " + f.x(2) + " = " + f.rational(r.p);
        if (!decimal_adds_nothing(r, Root::first))
            s.lines << f.x(1) + ' ' + f.decimal(r, Root::first);
    } else {
        add_each_root(r, f, s.lines);
    }
    return s;
}

QStringList step_lines(const std::vector<nelmora::Step>& steps, const Fmt& f) {
    QStringList lines;
    for (const nelmora::Step& step : steps)
        lines << step_line(step, f).split('\n');
    return lines;
}

// One of an inequality's lines in words, its formulas in their places.
QString inequality_line(const nelmora::InequalityStep& step, const Fmt& f) {
    using Kind = nelmora::InequalityStepKind;
    QStringList m;
    for (const nelmora::Formula& formula : step.math)
        m << f.formula(formula);
    const auto say = [&](const QString& words) { return f.words_with(words, m); };
    switch (step.kind) {
    case Kind::inequality:
        return m.value(0);
    case Kind::two_roots:
        return say(Words::tr("The related equation %1 has the roots %2 and %3, found above."));
    case Kind::double_root:
        return say(Words::tr("The related equation %1 has the double root %2, found above."));
    case Kind::no_roots:
        return say(Words::tr("The related equation %1 has no real roots, as %2."));
    case Kind::opens_upwards:
        return say(Words::tr("%1, so the parabola %2 opens upwards:"));
    case Kind::opens_downwards:
        return say(Words::tr("%1, so the parabola %2 opens downwards:"));
    case Kind::below_between:
        return say(Words::tr("it is below the axis between the roots and above it outside them."));
    case Kind::above_between:
        return say(Words::tr("it is above the axis between the roots and below it outside them."));
    case Kind::touches_below:
        return say(Words::tr("it touches the axis at %1 and is below it everywhere else."));
    case Kind::touches_above:
        return say(Words::tr("it touches the axis at %1 and is above it everywhere else."));
    case Kind::wholly_below:
        return say(Words::tr("it is below the axis everywhere."));
    case Kind::wholly_above:
        return say(Words::tr("it is above the axis everywhere."));
    case Kind::asks_below:
        return say(Words::tr("%1 holds where the parabola is below the axis."));
    case Kind::asks_below_or_on:
        return say(Words::tr("%1 holds where the parabola is below the axis or on it."));
    case Kind::asks_above:
        return say(Words::tr("%1 holds where the parabola is above the axis."));
    case Kind::asks_above_or_on:
        return say(Words::tr("%1 holds where the parabola is above the axis or on it."));
    case Kind::solution:
        return say(Words::tr("Solution: %1, that is %2"));
    case Kind::solution_either:
        return say(Words::tr("Solution: %1 or %2, that is %3"));
    case Kind::solution_every:
        return say(Words::tr("Solution: every %1, that is %2"));
    case Kind::solution_none:
        return say(Words::tr("Solution: no %1, that is %2"));
    }
    return m.join(' ');
}

// After any method's roots: from them to an inequality's solutions.
Section inequality_section(const ExactRoots& r, const Fmt& f, const WorkingInput& in) {
    // As the status line parts the ends of an interval, in the words' language.
    const QString separator =
        Words::tr(", ", "between the ends of an interval in interval notation: (2, 3)");
    Section s{Words::tr("Inequality"), {}};
    for (const nelmora::InequalityStep& step :
         nelmora::inequality_steps(r, in.relation, in.var.toStdString(), separator.toStdString()))
        s.lines << inequality_line(step, f);
    return s;
}

std::vector<Section> method_sections(const ExactRoots& r, const WorkingInput& in, const Fmt& f,
                                     Method method) {
    const std::string var = in.var.toStdString();
    switch (method) {
    case Method::formula:
        break;
    case Method::factoring:
        return {{Words::tr("Factoring"), step_lines(nelmora::factoring_steps(r, var).steps, f)},
                method_roots_section(r, f)};
    case Method::completing_square:
        return {{Words::tr("Completing the square"),
                 step_lines(nelmora::completing_square_steps(r, var), f)},
                method_roots_section(r, f)};
    }
    return {equation_section(r, f),
            discriminant_section(r, f),
            roots_section(r, f),
            vertex_section(r, f),
            check_section(r, f, in.root_boxes),
            factored_section(r, f, in.factored_box)};
}

std::vector<Section> build(const WorkingInput& in, const Fmt& f, Method method) {
    const ExactRoots r = nelmora::exact_roots(in.a, in.b, in.c);
    std::vector<Section> sections = method_sections(r, in, f, method);
    if (nelmora::is_inequality(in.relation))
        sections.push_back(inequality_section(r, f, in));
    return sections;
}

} // namespace

QString method_name(Method method) {
    switch (method) {
    case Method::formula:
        break;
    case Method::factoring:
        return Words::tr("Factoring");
    case Method::completing_square:
        return Words::tr("Completing the square");
    }
    return Words::tr("Quadratic formula");
}

QString written_equation(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                         const QString& var, nelmora::Relation relation) {
    return text(nelmora::inequality_text(a, b, c, var.toStdString(), relation));
}

QString working_text(const WorkingInput& in, Method method) {
    QString out;
    for (const Section& section : build(in, Fmt(Style::plain, in.var), method)) {
        if (!out.isEmpty())
            out += '\n';
        out += section.heading + '\n';
        out += section.lines.join('\n') + '\n';
    }
    out.chop(1);
    return out;
}

QString working_latex(const WorkingInput& in, Method method) {
    const Fmt f(Style::latex, in.var);
    QString body;
    for (const Section& section : build(in, f, method))
        body += latex_section(f.escaped(section.heading), section.lines);
    // What a document needs for the words: amsmath, and in a translation what its language
    // needs; Cyrillic in a variable's name needs its font encoding in any language.
    QString preamble = Words::tr("\\usepackage{amsmath}",
                                 "the LaTeX packages a document needs for the working's words");
    const bool cyrillic = std::any_of(body.begin(), body.end(), [](QChar c) {
        return c.unicode() >= 0x0400 && c.unicode() <= 0x04ff;
    });
    if (cyrillic && !preamble.contains(QStringLiteral("{fontenc}")))
        preamble.prepend(QStringLiteral("\\usepackage[T2A]{fontenc}"));
    return "% " + Words::tr("For a document whose preamble holds %1").arg(preamble) + '\n' + body;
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
        case 0x21d4:
            out += Words::tr("equivalently");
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
        case 0x2264:
            out += Words::tr("is at most");
            break;
        case 0x2265:
            out += Words::tr("is at least");
            break;
        case 0x221e:
            out += Words::tr("infinity");
            break;
        case 0x222a:
            out += Words::tr("or");
            break;
        case 0x2205:
            out += Words::tr("the empty set");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

} // namespace tarvexa
