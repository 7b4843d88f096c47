// SPDX-License-Identifier: GPL-3.0-or-later
// The working's text without a window: the equation as a person writes it, each kind of root
// reduced as a textbook reduces it, the decimals, the vertex form, the check of the boxes'
// values and the factored form; factoring and completing the square worded, each ending with
// the formula's roots; an inequality's lines after every method's roots; LaTeX's escapes; and
// the words a screen reader is given.
#include "working_text.h"

#include <QRegularExpression>
#include <QTest>

// QTest keeps each table value in a QVariant, so a type used in addColumn and QFETCH must be known
// to Qt's meta-type system. The macro has to stand at global scope, which is why these two lines
// come before the unnamed namespace.
Q_DECLARE_METATYPE(mpz_class)
Q_DECLARE_METATYPE(tarvexa::Method)

namespace {

// For coefficients too long for an integer literal, such as 10³⁰ in the "tiny root" rows. The text
// is read in base 10, and GMP's constructor throws std::invalid_argument if it holds anything but
// a number.
mpz_class big(const char* digits) {
    return mpz_class(digits, 10);
}

// 10^n.
mpz_class power_of_ten(unsigned long n) {
    // A default-constructed mpz_class is an initialised 0, so its inner mpz_t can be handed
    // straight to GMP's C function, which overwrites it. For n = 59 the result is a 1 followed by
    // 59 zeros, a 60-digit number.
    mpz_class out;
    mpz_ui_pow_ui(out.get_mpz_t(), 10, n);
    return out;
}

// With the defaults the working has no boxes to weigh and no line quoting the main window's
// factored form. The relation isn't set here and keeps its default, which makes the working an
// equation's; the inequality tests set it on the returned value, as the LaTeX test does with the
// variable.
tarvexa::WorkingInput input(const mpz_class& a, const mpz_class& b, const mpz_class& c,
                            const QStringList& boxes = {}, const QString& factored = {}) {
    // The integers convert to the input's rational coefficients with denominator 1, so they are in
    // lowest terms already and need no canonicalize().
    return {a, b, c, QStringLiteral("x"), boxes, factored};
}

} // namespace

// QTest runs each private slot as a test. A slot whose name ends in _data isn't a test itself: it
// fills the table for the slot named without that ending, which then runs once for each row. The
// two names must stay in step, and the column names must match those in QFETCH. The class has no
// fields, so no test depends on another having run.
class WorkingTextTest : public QObject {
    Q_OBJECT

private slots:
    void written_equation_data();
    void written_equation();
    void lines_data();
    void lines();
    void boxes_weighed_data();
    void boxes_weighed();
    void main_window_factored_form();
    void latex_escapes_the_variable();
    void latex_words_are_text_data();
    void latex_words_are_text();
    void long_latex_lines_are_broken();
    void spoken();
    void methods_data();
    void methods();
    void methods_end_with_the_same_roots_data();
    void methods_end_with_the_same_roots();
    void methods_in_latex();
    void inequality_after_every_method_data();
    void inequality_after_every_method();
    void inequality_in_latex();
    void inequality_written();
};

// The rows fix how signs and trivial coefficients are written: a coefficient 1 is left out, −1
// leaves only its sign, and a term with coefficient 0 disappears. So −1, 1, −1 gives "−x² + x − 1
// = 0". The minus is the typographic U+2212, not the ASCII hyphen, with blanks round it between
// terms and none after a leading one.
void WorkingTextTest::written_equation_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QString>("var");
    QTest::addColumn<QString>("written");
    QTest::newRow("all terms") << 1 << -3 << 1 << "x"
                               << "x² − 3x + 1 = 0";
    QTest::newRow("minus one") << -1 << 1 << -1 << "x"
                               << "−x² + x − 1 = 0";
    QTest::newRow("no b") << 2 << 0 << -8 << "x"
                          << "2x² − 8 = 0";
    QTest::newRow("no c") << 3 << -1 << 0 << "x"
                          << "3x² − x = 0";
    QTest::newRow("a alone") << -5 << 0 << 0 << "x"
                             << "−5x² = 0";
    QTest::newRow("named variable") << 1 << 10 << -2 << "t"
                                    << "t² + 10t − 2 = 0";
}

void WorkingTextTest::written_equation() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QString, var);
    QFETCH(QString, written);
    QCOMPARE(tarvexa::written_equation(a, b, c, var), written);
}

// Each row lists only the lines that matter for its kind of root; lines() lets others stand
// between them. A new row needs its lines in the order the working shows them, each complete, as
// part of a line doesn't match.
void WorkingTextTest::lines_data() {
    QTest::addColumn<mpz_class>("a");
    QTest::addColumn<mpz_class>("b");
    QTest::addColumn<mpz_class>("c");
    QTest::addColumn<QStringList>("lines"); // each a whole line of the working, in order

    // QTest requires a value streamed into a row to have exactly its column's type, so the plain
    // integers are wrapped in mpz_class here. Rows whose numbers don't fit in a long call newRow
    // themselves.
    auto row = [](const char* name, long a, long b, long c, const QStringList& lines) {
        QTest::newRow(name) << mpz_class(a) << mpz_class(b) << mpz_class(c) << lines;
    };
    // D = 9 − 4 = 5 has no square factor, so the root stays a fraction with a surd. The decimals
    // carry 28 significant digits, a leading 0 not counted: 2.618… has 27 digits after the point
    // and 0.3819… has 28. The vertex's height is 1 − 9/4 = −5/4.
    row("surd over 2", 1, -3, 1,
        {"√D = √5", "x = (−b ± √D)/(2a) = (3 ± √5)/2",
         "x₁ = (3 + √5)/2 ≈ 2.618033988749894848204586834",
         "x₂ = (3 − √5)/2 ≈ 0.3819660112501051517954131656", "x² − 3x + 1 = (x − 3/2)² − 5/4",
         "vertex (3/2, −5/4);  axis x = 3/2", "x² − 3x + 1 = (x − (3 + √5)/2)(x − (3 − √5)/2)"});
    // √8 = 2√2, and the denominator 2 divides both −2 and 2√2, so the fraction goes away. Without
    // a denominator the root's signs are carried into the factor: x − (−1 + √2) is written x + 1 −
    // √2. A negative number that is multiplied is bracketed, as in 4·1·(−1).
    row("whole rational part", 1, 2, -1,
        {"D = b² − 4ac = 2² − 4·1·(−1) = 4 + 4 = 8", "√D = √8 = 2√2",
         "x = (−b ± √D)/(2a) = (−2 ± 2√2)/2 = −1 ± √2",
         "x₁ = −1 + √2 ≈ 0.4142135623730950488016887242",
         "x₂ = −1 − √2 ≈ −2.414213562373095048801688724", "x₁ + x₂ = −2 = −b/a", "x₁·x₂ = −1 = c/a",
         "x² + 2x − 1 = (x + 1 − √2)(x + 1 + √2)"});
    // With b = 0 the equation is in vertex form already: no "x² − 8 = x² − 8".
    row("no rational part", 1, 0, -8,
        {"√D = √32 = 4√2", "x = (−b ± √D)/(2a) = (0 ± 4√2)/2 = ±2√2",
         "x₁ = 2√2 ≈ 2.828427124746190097603377448", "x² − 8 is already in vertex form",
         "vertex (0, −8);  axis x = 0", "x² − 8 = (x − 2√2)(x + 2√2)"});
    // A root with no rational part over a denominator: its sign goes into the factor.
    row("no rational part, over a denominator", 5, 0, -3,
        {"x = (−b ± √D)/(2a) = (0 ± 2√15)/10 = ±√15/5",
         "x₂ = −√15/5 ≈ −0.7745966692414833770358530800", "5x² − 3 = 5(x − √15/5)(x + √15/5)"});
    // D = 25 − 24 = 1 is a square, so the roots are rational: 6/2 = 3 and 4/2 = 2. Whole roots
    // stand alone, with no decimal after them.
    row("square D", 1, -5, 6,
        {"√D = √1 = 1", "x = (−b ± √D)/(2a) = (5 ± 1)/2", "x₁ = 3", "x₂ = 2",
         "x² − 5x + 6 = (x − 3)(x − 2)"});
    // The sign before a decimal tells whether it is exact: 6/12 = 1/2 ends, so it is "= 0.5",
    // while 4/12 = 1/3 doesn't end and takes "≈" with 28 digits.
    row("square D, fractions", 6, -5, 1,
        {"x = (−b ± √D)/(2a) = (5 ± 1)/12", "x₁ = 1/2 = 0.5",
         "x₂ = 1/3 ≈ 0.3333333333333333333333333333", "x₁ + x₂ = 5/6 = −b/a", "x₁·x₂ = 1/6 = c/a",
         "6x² − 5x + 1 = 6(x − 1/2)(x − 1/3)"});
    // x₁ is (−b + √D)/(2a), as in the main window: the smaller root when a < 0.
    row("a < 0", -2, 4, 6,
        {"D = b² − 4ac = 4² − 4·(−2)·6 = 16 + 48 = 64", "x = (−b ± √D)/(2a) = (−4 ± 8)/(−4)",
         "x₁ = −1", "x₂ = 3", "−2x² + 4x + 6 = −2(x − 1)² + 8",
         "−2x² + 4x + 6 = −2(x + 1)(x − 3)"});
    // Bringing (−1 ± √5)/(−2) to a positive denominator turns both signs, so x₁, the one with +√D,
    // becomes (1 − √5)/2. The ± form hides this swap, and the lines for x₁ and x₂ must still show
    // it.
    row("a < 0, surd", -1, 1, 1,
        {"x = (−b ± √D)/(2a) = (−1 ± √5)/(−2) = (1 ± √5)/2",
         "x₁ = (1 − √5)/2 ≈ −0.6180339887498948482045868344",
         "x₂ = (1 + √5)/2 ≈ 1.618033988749894848204586834",
         "−x² + x + 1 = −(x − (1 − √5)/2)(x − (1 + √5)/2)"});
    // With D = 36 − 36 = 0 both names share one line, −6/18 = −1/3, and the decimal follows on a
    // line of its own. The vertex lies on the axis, so its second coordinate is 0 and the vertex
    // form has no constant term.
    row("double root", 9, 6, 1,
        {"D = b² − 4ac = 6² − 4·9·1 = 36 − 36 = 0", "D = 0: one real root, a double root", "√D = 0",
         "x₁ = x₂ = −b/(2a) = −1/3", "x₁ ≈ −0.3333333333333333333333333333",
         "9x² + 6x + 1 = 9(x + 1/3)²", "vertex (−1/3, 0);  axis x = −1/3"});
    // With b = c = 0 there is nothing to rewrite, so both forms are expected as a sentence instead
    // of "4x² = 4x²". The root 0 gets no decimal.
    row("double root at 0", 4, 0, 0,
        {"x₁ = x₂ = −b/(2a) = 0", "4x² is already in vertex form",
         "4x² is already in factored form"});
    // D = 1 gives (1 + 1)/4 = 1/2 and (1 − 1)/4 = 0. The factor of the root 0 is a bare x, not (x
    // − 0), and keeps its place as the second root's.
    row("root at 0", 2, -1, 0, {"x₁ = 1/2 = 0.5", "x₂ = 0", "2x² − x = 2(x − 1/2)x"});
    // D = 4 − 20 = −16, so √D = 4i and the roots are (−2 ± 4i)/2 = −1 ± 2i, x₁ being the one with
    // +i. The vertex form is the same as for real roots; the factored form is introduced by a
    // sentence that it holds only over the complex numbers.
    row("complex, whole", 1, 2, 5,
        {"D < 0: no real roots; the two roots are complex", "√D = √(−16) = 4i",
         "x = (−b ± √D)/(2a) = (−2 ± 4i)/2 = −1 ± 2i", "x₁ = −1 + 2i", "x₂ = −1 − 2i",
         "x² + 2x + 5 = (x + 1)² + 4", "No real factors, as D < 0. Over the complex numbers:",
         "x² + 2x + 5 = (x + 1 − 2i)(x + 1 + 2i)"});
    // Here the decimal of a complex root is expected on its own line, "x₁ ≈ …", after the exact
    // one, where a real root has both on one line. The imaginary part is √3/2 ≈ 0.866.
    row("complex, surd", 1, 1, 1,
        {"√D = √(−3) = i√3", "x = (−b ± √D)/(2a) = (−1 ± i√3)/2", "x₁ = (−1 + i√3)/2",
         "x₁ ≈ −0.5 + 0.8660254037844386467637231708i", "x₂ = (−1 − i√3)/2",
         "x₂ ≈ −0.5 − 0.8660254037844386467637231708i", "x₁·x₂ = 1 = c/a",
         "x² + x + 1 = (x − (−1 + i√3)/2)(x − (−1 − i√3)/2)"});
    // A zero real part is left out of the exact root, i√2, but written in the decimal, as "0 +
    // 1.414…i".
    row("complex, no rational part", 1, 0, 2,
        {"√D = √(−8) = 2i√2", "x = (−b ± √D)/(2a) = (0 ± 2i√2)/2 = ±i√2", "x₁ = i√2",
         "x₁ ≈ 0 + 1.414213562373095048801688724i"});

    // Squares of big primes: 1000033 lies above the bound, so beside another prime above it
    // its square stays under the root.
    const mpz_class p = 999983, beyond = 1000033, other = 1000037;
    // With a = 1, b = 0 and c = −3p², D = 12p², so √D = 2p√3 = 1999966√3 and x₁ is half of it,
    // 999983√3. The long number under the root is computed here so that the row can't disagree
    // with its own coefficients.
    QTest::newRow("square factor below the bound")
        << mpz_class(1) << mpz_class(0) << mpz_class(-p * p * 3)
        << QStringList{"√D = √" + QString::fromStdString(mpz_class(4 * p * p * 3).get_str()) +
                           " = 1999966√3",
                       "x₁ = 999983√3 ≈ 1732021.362705148622613456375"};
    // D = 4 · 1000033² · 1000037. The 4 comes out as 2, while the square of 1000033 stays, and the
    // working must then say that the root may simplify further instead of passing the result off
    // as fully reduced.
    QTest::newRow("square factor above the bound")
        << mpz_class(1) << mpz_class(0) << mpz_class(-beyond * beyond * other)
        << QStringList{
               "√D = √" + QString::fromStdString(mpz_class(4 * beyond * beyond * other).get_str()) +
                   " = 2√" + QString::fromStdString(mpz_class(beyond * beyond * other).get_str()),
               "The square root may simplify further: what is left under it has no "
               "square factor below 10⁶, and larger ones were not sought."};
    // The equation is 10⁵⁹ + 7 times x² − 3x + 1, so D is 5 times the square of that number. The
    // long fraction has to be shown first and then reduced by the 60-digit common factor to (3 ±
    // √5)/2.
    const mpz_class sixty = power_of_ten(59) + 7;
    QTest::newRow("60-digit coefficients")
        << sixty << mpz_class(-3 * sixty) << sixty
        << QStringList{"x = (−b ± √D)/(2a) = (" +
                           QString::fromStdString(mpz_class(3 * sixty).get_str()) + " ± " +
                           QString::fromStdString(sixty.get_str()) + "√5)/" +
                           QString::fromStdString(mpz_class(2 * sixty).get_str()) + " = (3 ± √5)/2",
                       "x₁ = (3 + √5)/2 ≈ 2.618033988749894848204586834"};
    // A root many orders below the other keeps its 28 digits: the decimals are exact, not
    // computed as −b + √D in a finite precision.
    QTest::newRow("tiny root") << mpz_class(1) << big("1000000000000000000000000000000")
                               << mpz_class(1)
                               << QStringList{"x₁ = −500000000000000000000000000000 + "
                                              "√249999999999999999999999999999999999999999999999"
                                              "999999999999 ≈ −1.000000000000000000000000000E−30"};
}

void WorkingTextTest::lines() {
    QFETCH(mpz_class, a);
    QFETCH(mpz_class, b);
    QFETCH(mpz_class, c);
    QFETCH(QStringList, lines);

    // Called without a method, working_text gives the quadratic formula's working, the one these
    // rows describe.
    const QStringList shown = tarvexa::working_text(input(a, b, c)).split('\n');
    qsizetype from = 0;
    for (const QString& line : lines) {
        // QStringList::indexOf compares whole lines, and the search goes only forwards. As the
        // next one starts after the line just found, expected lines must come in order and one
        // shown line can't stand for two. On a miss QVERIFY2 leaves the test, so −1 never reaches
        // the step below.
        const qsizetype at = shown.indexOf(line, from);
        QVERIFY2(at >= 0,
                 qPrintable("missing or out of order: " + line + "\nin:\n" + shown.join('\n')));
        from = at + 1;
    }
}

// Every row is put into x² − 5x + 6 = 0, with roots 3 and 2. Near 3 the residual is about the
// error itself and near 2 about its negative, as the slope is 1 and −1 there: 3 + 10⁻¹⁵ leaves
// 10⁻¹⁵. Divided by the largest term, 5·3 = 15, that is 6.7 × 10⁻¹⁷.
void WorkingTextTest::boxes_weighed_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("lines");
    // The box texts of 1 -5 6 as the two number kinds and their extremes write them.
    QTest::newRow("exact") << QStringList{"3", "2.0"}
                           << QStringList{"The main window's x₁, 3: a·x² + b·x + c = 0 exactly",
                                          "The main window's x₂, 2.0: a·x² + b·x + c = 0 exactly"};
    // First whether the value is right and to how many digits, then the residual.
    QTest::newRow("fraction and exponent")
        << QStringList{"3000000000000001/1000000000000000", "2.000000000000000000000000001E0"}
        << QStringList{"The main window's x₁, 3000000000000001/1000000000000000, is right to 15 "
                       "digits: a·x² + b·x + c ≈ 1 × 10⁻¹⁵;  relative to its largest term "
                       "6.7 × 10⁻¹⁷",
                       "The main window's x₂, 2.000000000000000000000000001E0, is right to 27 "
                       "digits: a·x² + b·x + c ≈ −1 × 10⁻²⁷;  relative to its largest term "
                       "−1 × 10⁻²⁸"};
    // 3.04 leaves 9.2416 − 15.2 + 6 = 0.0416, shown as 4.2 × 10⁻², and 0.0416/15.2 ≈ 2.7 × 10⁻³.
    // 2.1 leaves 4.41 − 10.5 + 6 = −0.09, and −0.09/10.5 ≈ −8.6 × 10⁻³. Residuals keep two digits
    // and their sign.
    QTest::newRow("few digits")
        << QStringList{"3.04", "2.1"}
        << QStringList{"The main window's x₁, 3.04, is right to 2 digits: a·x² + b·x + c ≈ "
                       "4.2 × 10⁻²;  relative to its largest term 2.7 × 10⁻³",
                       "The main window's x₂, 2.1, is right to one digit: a·x² + b·x + c ≈ "
                       "−9 × 10⁻²;  relative to its largest term −8.6 × 10⁻³"};
    // A value in the other root's box is still a root.
    QTest::newRow("boxes swapped")
        << QStringList{"2", "3.0000000001"}
        << QStringList{"The main window's x₁, 2: a·x² + b·x + c = 0 exactly",
                       "The main window's x₂, 3.0000000001, is right to 10 digits: a·x² + b·x + "
                       "c ≈ 1 × 10⁻¹⁰;  relative to its largest term 6.7 × 10⁻¹²"};
    // 0.01 leaves 5.9501 of the largest term 6: rounded to its two digits, not to 1.
    QTest::newRow("far off")
        << QStringList{"1.5E-9", "0.01"}
        << QStringList{"The main window's x₁, 1.5E-9, is not a root of this equation: a·x² + "
                       "b·x + c ≈ 6;  relative to its largest term 1",
                       "The main window's x₂, 0.01, is not a root of this equation: a·x² + b·x + "
                       "c ≈ 6;  relative to its largest term 9.9 × 10⁻¹"};
    // The second text is a well-formed number, but written out it would have a billion digits. It
    // is expected to be turned down with the same words as Infinity, not put into the equation.
    QTest::newRow("not numbers")
        << QStringList{"Infinity", "1E+999999999"}
        << QStringList{"The main window's x₁, Infinity: not a number that can be put in",
                       "The main window's x₂, 1E+999999999: not a number that can be put in"};
}

void WorkingTextTest::boxes_weighed() {
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, lines);
    // The equation is fixed here because the rows hold only box texts. contains() on the list
    // compares whole lines but doesn't look at their order.
    const QStringList shown = tarvexa::working_text(input(1, -5, 6, boxes)).split('\n');
    for (const QString& line : lines)
        QVERIFY2(shown.contains(line), qPrintable(line + "\nnot in:\n" + shown.join('\n')));
}

void WorkingTextTest::main_window_factored_form() {
    // D = 16 − 16 = 0, so there is a single box. The last argument is the main window's own text,
    // with its ASCII hyphen and ^2, and the working must quote it unchanged beside its own 2(x −
    // 1)².
    const QStringList shown =
        tarvexa::working_text(input(2, -4, 2, {"1"}, QStringLiteral("2(x - 1)^2"))).split('\n');
    // Taking the last three lines also checks that the factored form ends the working: a line
    // added after it would shift them and fail the test.
    QCOMPARE(shown.mid(shown.size() - 3),
             (QStringList{"Factored form", "2x² − 4x + 2 = 2(x − 1)²",
                          "The main window writes it 2(x - 1)^2, with the roots as its boxes "
                          "show them."}));
    // Without the main window's text the working has no such line.
    QVERIFY(tarvexa::working_text(input(2, -4, 2)).endsWith(QStringLiteral("= 2(x − 1)²")));
}

void WorkingTextTest::latex_escapes_the_variable() {
    tarvexa::WorkingInput in = input(1, -3, 1);
    // A single letter is an ordinary math variable, so it stays as it is and isn't wrapped in
    // \text.
    in.var = QStringLiteral("t");
    QVERIFY(tarvexa::working_latex(in).contains(QStringLiteral("t^{2} - 3t + 1 = 0")));
    in.var = QStringLiteral("a_b%");
    const QString latex = tarvexa::working_latex(in);
    // A longer name goes into \text{…}, since math mode would set it as a product of letters. Its
    // _ and % are escaped: a bare _ is allowed only in math, as a subscript, and a bare % would
    // comment out the rest of the line, closing brace included. The exponent follows the group, so
    // the whole name is squared.
    QVERIFY2(latex.contains(QStringLiteral("\\text{a\\_b\\%}^{2} - 3\\text{a\\_b\\%} + 1 = 0")),
             qPrintable(latex));
    // The raw name may not turn up anywhere else either, so any other place that writes the
    // variable has to escape it too.
    QVERIFY(!latex.contains(QStringLiteral("a_b%")));
}

void WorkingTextTest::long_latex_lines_are_broken() {
    // The number has 5001 digits, and its square in D about twice as many. All three coefficients
    // share it as a factor, x² + 3x + 1 being what is left, so D is 5 times its square and the
    // short √5 still appears among the long numbers.
    const mpz_class huge = power_of_ten(5000) + 1;
    const QString latex = tarvexa::working_latex(input(huge, 3 * huge, huge));
    // Whole, the numbers would make lines of tens of thousands of characters.
    for (const QString& line : latex.split('\n'))
        QVERIFY2(line.size() <= 2000, qPrintable(QString::number(line.size())));
    // Too wide for a display, the formulas with the long numbers are breakable inline math,
    // with slashes and √ in place of the fractions and roots TeX cannot break.
    QVERIFY(latex.contains(QStringLiteral("\\allowbreak")));
    // \raggedright lets a line end short where a long number breaks, instead of stretching the
    // line to the margin.
    QVERIFY(latex.contains(QStringLiteral("{\\raggedright\\noindent $D = b^{2} - 4ac = ")));
    // \surd is only the sign, with no bar over what follows, so TeX may break the line after it;
    // \sqrt would put its argument in one unbreakable box.
    QVERIFY(latex.contains(QStringLiteral("\\surd 5")));
}

// Each row holds fragments the LaTeX must contain and fragments it must not. Both are plain
// substrings of the whole copy, so an absent fragment such as "- -" is ruled out everywhere in
// that row's working, in headings and sentences as well as in formulas.
void WorkingTextTest::latex_words_are_text_data() {
    QTest::addColumn<mpz_class>("a");
    QTest::addColumn<mpz_class>("b");
    QTest::addColumn<mpz_class>("c");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Words are text beside inline math: no stray space before a comma, nothing LaTeX would
    // read as a command, no "\pmi".
    QTest::newRow("surd roots")
        << mpz_class(1) << mpz_class(-3) << mpz_class(1)
        << QStringList{"2.618033988749895", "0.381966011250105"}
        << QStringList{"% For a document whose preamble holds \\usepackage{amsmath}\n",
                       "\\subsection*{Check}",
                       "The main window's $x_1$, 2.618033988749895, is right to 16 digits: $a "
                       "\\cdot x^{2} + b \\cdot x + c \\approx 3.4 \\times 10^{-16}$;$\\quad$ "
                       "relative to its largest term $4.3 \\times 10^{-17}$",
                       "\\noindent $D > 0$: two real roots\\par",
                       "x_1 = \\frac{3 + \\sqrt{5}}{2} \\approx 2.618033988749894848204586834"}
        << QStringList{"\\text{", " ,", "- -"};
    // √D = √(−4) = 2i, halved to i. The blank in "\pm i" is what ends the command's name; without
    // it LaTeX would look for a command \pmi and stop with an error.
    QTest::newRow("±i") << mpz_class(1) << mpz_class(0) << mpz_class(1) << QStringList{}
                        << QStringList{"= \\pm i \\\\\n",
                                       "\\left(x - i\\right)\\left(x + i\\right)",
                                       "No real factors, as $D < 0$. Over the complex numbers:"}
                        << QStringList{"\\pmi"};
    // D = −24, so √D = 2i√6 and over 4 the roots are ±i√6/2. The sign belongs in the numerator,
    // and the second root mustn't be written with two minus signs in a row.
    QTest::newRow("±i√6/2") << mpz_class(2) << mpz_class(0) << mpz_class(3) << QStringList{}
                            << QStringList{"= \\frac{\\pm i\\sqrt{6}}{2}"}
                            << QStringList{"\\pmi", "- -"};
    // In math mode a bare "E-30" would be set as an italic E minus 30. The upright E and the
    // braces round −30 keep it one number, with the minus as a sign and not an operation.
    QTest::newRow("tiny root") << mpz_class(1) << big("1000000000000000000000000000000")
                               << mpz_class(1) << QStringList{}
                               << QStringList{"-1.000000000000000000000000000\\mathrm{E}{-30}"}
                               << QStringList{"E-30"};
}

void WorkingTextTest::latex_words_are_text() {
    QFETCH(mpz_class, a);
    QFETCH(mpz_class, b);
    QFETCH(mpz_class, c);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString latex = tarvexa::working_latex(input(a, b, c, boxes));
    for (const QString& text : present)
        QVERIFY2(latex.contains(text), qPrintable(text + "\nnot in:\n" + latex));
    for (const QString& text : absent)
        QVERIFY2(!latex.contains(text), qPrintable(text + "\nin:\n" + latex));
}

void WorkingTextTest::spoken() {
    QCOMPARE(tarvexa::spoken_working(QStringLiteral("x₁ = (3 ± √5)/2 ≈ 2.6")),
             QStringLiteral("x one = (3 plus or minus square root of 5)/2 approximately 2.6"));
    // The two blanks after "minus" are expected: the word put in for − brings a blank of its own,
    // and the one from the text stays. That blank is what separates the words when a − stands
    // directly before its number.
    QCOMPARE(tarvexa::spoken_working(QStringLiteral("x² − 8 ≠ 0")),
             QStringLiteral("x squared minus  8 is not 0"));
    QCOMPARE(tarvexa::spoken_working(QStringLiteral("⇔ x = ±2")),
             QStringLiteral("equivalently x = plus or minus2"));
}

// methods() compares the whole text, so each row fixes every line, the blank line before "Roots"
// and the lack of a line break at the end. Any change of wording or of steps in these two methods
// has to be made here too.
void WorkingTextTest::methods_data() {
    QTest::addColumn<mpz_class>("a");
    QTest::addColumn<mpz_class>("b");
    QTest::addColumn<mpz_class>("c");
    QTest::addColumn<tarvexa::Method>("method");
    QTest::addColumn<QString>("text");
    // −5 and 2 have the product −10 and the sum −3. After the split the second pair, 2x − 5, has
    // no common factor but 1, so it is written as the bare bracket (2x − 5), without a 1 before
    // it.
    QTest::newRow("factoring by grouping")
        << mpz_class(2) << mpz_class(-3) << mpz_class(-5) << tarvexa::Method::factoring
        << QStringLiteral("Factoring\n"
                          "2x² − 3x − 5 = 0\n"
                          "Two numbers with product a·c = 2·(−5) = −10 and sum b = −3: −5 and 2\n"
                          "Split the middle term: −3x = −5x + 2x\n"
                          "⇔ 2x² − 5x + 2x − 5 = 0\n"
                          "Group the terms in pairs and take out each pair's common factor:\n"
                          "⇔ x(2x − 5) + (2x − 5) = 0\n"
                          "Take out the common factor (2x − 5):\n"
                          "⇔ (2x − 5)(x + 1) = 0\n"
                          "⇔ 2x − 5 = 0 or x + 1 = 0\n"
                          "\n"
                          "Roots\n"
                          "x₁ = 5/2 = 2.5\n"
                          "x₂ = −1");
    // With a = 1 and whole roots, 3 + 2 = 5 and 3·2 = 6, the roots are read off directly: no
    // splitting or grouping lines are expected.
    QTest::newRow("Vieta's theorem")
        << mpz_class(1) << mpz_class(-5) << mpz_class(6) << tarvexa::Method::factoring
        << QStringLiteral("Factoring\n"
                          "x² − 5x + 6 = 0\n"
                          "By Vieta's theorem x₁ + x₂ = 5 and x₁·x₂ = 6: the whole roots 3 and 2\n"
                          "\n"
                          "Roots\n"
                          "x₁ = 3\n"
                          "x₂ = 2");
    // Why there are no rational factors, in one line, then the factors from the exact roots.
    QTest::newRow("factoring, irrational roots")
        << mpz_class(1) << mpz_class(-3) << mpz_class(1) << tarvexa::Method::factoring
        << QStringLiteral("Factoring\n"
                          "x² − 3x + 1 = 0\n"
                          "D = b² − 4ac = (−3)² − 4·1·1 = 9 − 4 = 5\n"
                          "D = 5 is not the square of a rational number, so the roots are "
                          "irrational\n"
                          "Factors over the real numbers, from the roots:\n"
                          "x² − 3x + 1 = (x − (3 + √5)/2)(x − (3 − √5)/2)\n"
                          "\n"
                          "Roots\n"
                          "x₁ = (3 + √5)/2 ≈ 2.618033988749894848204586834\n"
                          "x₂ = (3 − √5)/2 ≈ 0.3819660112501051517954131656");
    // The common factor is taken out with a's sign, −2 and not 2, so that the x² left has the
    // coefficient 1 and x² − 6x + 9 can be seen as the square of x − 3.
    QTest::newRow("factoring, a perfect square")
        << mpz_class(-2) << mpz_class(12) << mpz_class(-18) << tarvexa::Method::factoring
        << QStringLiteral("Factoring\n"
                          "−2x² + 12x − 18 = 0\n"
                          "Divide both sides by the common factor −2:\n"
                          "⇔ x² − 6x + 9 = 0\n"
                          "A perfect square: x² − 6x + 9 = x² − 2·x·3 + 3² = (x − 3)²\n"
                          "⇔ (x − 3)² = 0\n"
                          "A square is 0 only where what is squared is 0:\n"
                          "⇔ x − 3 = 0\n"
                          "\n"
                          "Roots\n"
                          "x₁ = x₂ = 3");
    // Half of −3/2 is −3/4, its square 9/16, and 5/2 + 9/16 = 40/16 + 9/16 = 49/16, whose root is
    // 7/4. So x = 3/4 ± 7/4 gives 10/4 = 5/2 and −4/4 = −1. The fraction before x is bracketed,
    // (3/2)x, lest it be read as 3/(2x).
    QTest::newRow("completing the square")
        << mpz_class(2) << mpz_class(-3) << mpz_class(-5) << tarvexa::Method::completing_square
        << QStringLiteral("Completing the square\n"
                          "2x² − 3x − 5 = 0\n"
                          "Divide both sides by a = 2:\n"
                          "⇔ x² − (3/2)x − 5/2 = 0\n"
                          "Move the constant term to the right side:\n"
                          "⇔ x² − (3/2)x = 5/2\n"
                          "Add (b/(2a))² = (−3/4)² = 9/16 to both sides:\n"
                          "⇔ x² − (3/2)x + 9/16 = 5/2 + 9/16\n"
                          "Write the left side as a square:\n"
                          "⇔ (x − 3/4)² = 49/16\n"
                          "Take the square root of both sides, with ±:\n"
                          "⇔ x − 3/4 = ±√(49/16) = ±7/4\n"
                          "⇔ x = 3/4 ± 7/4\n"
                          "\n"
                          "Roots\n"
                          "x₁ = 5/2 = 2.5\n"
                          "x₂ = −1");
    // A square equal to a negative number, then on to the complex roots.
    QTest::newRow("completing the square, complex roots")
        << mpz_class(1) << mpz_class(2) << mpz_class(5) << tarvexa::Method::completing_square
        << QStringLiteral("Completing the square\n"
                          "x² + 2x + 5 = 0\n"
                          "Move the constant term to the right side:\n"
                          "⇔ x² + 2x = −5\n"
                          "Add (b/(2a))² = 1² = 1 to both sides:\n"
                          "⇔ x² + 2x + 1 = −5 + 1\n"
                          "Write the left side as a square:\n"
                          "⇔ (x + 1)² = −4\n"
                          "No real number has a negative square: no real roots.\n"
                          "Take the square root over the complex numbers, with ±:\n"
                          "⇔ x + 1 = ±√(−4) = ±2i\n"
                          "⇔ x = −1 ± 2i\n"
                          "\n"
                          "Roots\n"
                          "x₁ = −1 + 2i\n"
                          "x₂ = −1 − 2i");
    // As a = 1 there is no line dividing by it, and as b = 0 nothing is added to both sides: one
    // sentence takes the place of those steps.
    QTest::newRow("completing the square, b = 0")
        << mpz_class(1) << mpz_class(0) << mpz_class(-8) << tarvexa::Method::completing_square
        << QStringLiteral("Completing the square\n"
                          "x² − 8 = 0\n"
                          "Move the constant term to the right side:\n"
                          "⇔ x² = 8\n"
                          "b = 0, so the left side is a square already.\n"
                          "Take the square root of both sides, with ±:\n"
                          "⇔ x = ±√8 = ±2√2\n"
                          "\n"
                          "Roots\n"
                          "x₁ = 2√2 ≈ 2.828427124746190097603377448\n"
                          "x₂ = −2√2 ≈ −2.828427124746190097603377448");
}

void WorkingTextTest::methods() {
    QFETCH(mpz_class, a);
    QFETCH(mpz_class, b);
    QFETCH(mpz_class, c);
    QFETCH(tarvexa::Method, method);
    QFETCH(QString, text);
    QCOMPARE(tarvexa::working_text(input(a, b, c), method), text);
}

// The "a < 0" row is the one where the order could slip. Completing the square gives 1/2 ± √5/2,
// plus sign first, while the formula's x₁ is (1 − √5)/2, so the method has to name its roots by
// the formula's order.
void WorkingTextTest::methods_end_with_the_same_roots_data() {
    QTest::addColumn<mpz_class>("a");
    QTest::addColumn<mpz_class>("b");
    QTest::addColumn<mpz_class>("c");
    QTest::newRow("two rational roots") << mpz_class(6) << mpz_class(-5) << mpz_class(1);
    QTest::newRow("a < 0") << mpz_class(-1) << mpz_class(1) << mpz_class(1);
    QTest::newRow("double root") << mpz_class(9) << mpz_class(6) << mpz_class(1);
    QTest::newRow("complex surd") << mpz_class(1) << mpz_class(1) << mpz_class(1);
    QTest::newRow("tiny root") << mpz_class(1) << big("1000000000000000000000000000000")
                               << mpz_class(1);
}

// Each method ends with the roots the formula gives, line for line.
void WorkingTextTest::methods_end_with_the_same_roots() {
    QFETCH(mpz_class, a);
    QFETCH(mpz_class, b);
    QFETCH(mpz_class, c);
    // Cuts the text from the "Roots" heading to its end. Were the heading missing, indexOf would
    // give −1 and mid the whole text, which the startsWith check below then reports.
    const auto roots_of = [&](tarvexa::Method method) {
        const QString text = tarvexa::working_text(input(a, b, c), method);
        return text.mid(text.indexOf(QStringLiteral("\nRoots\n")));
    };
    const QString factoring = roots_of(tarvexa::Method::factoring);
    QVERIFY2(factoring.startsWith(QStringLiteral("\nRoots\nx₁ ")), qPrintable(factoring));
    QCOMPARE(roots_of(tarvexa::Method::completing_square), factoring);
    const QString formula = tarvexa::working_text(input(a, b, c));
    // The cut text begins with a line break, so its first two pieces are an empty string and
    // "Roots"; mid(2) leaves the root lines. For a double root, "x₁ = x₂ = −1/3" is looked up in
    // the formula's working as "x₁ = x₂ = −b/(2a) = −1/3": searching for " = " from position 6
    // skips the first equals sign and finds the one after x₂.
    const QStringList lines = factoring.split('\n').mid(2);
    // The formula's own lines: the double root's after its −b/(2a).
    for (const QString& line : lines)
        QVERIFY2(formula.contains('\n' + line + '\n') ||
                     formula.contains(QString(line).insert(line.indexOf(" = ", 6) + 3,
                                                           QStringLiteral("−b/(2a) = "))),
                 qPrintable(line + "\nnot in:\n" + formula));
}

void WorkingTextTest::methods_in_latex() {
    const QString factoring = tarvexa::working_latex(input(2, -3, -5), tarvexa::Method::factoring);
    // The comment naming the preamble must be the very first line of a copy, whichever the method,
    // as the typesetting test reads the preamble from there.
    QVERIFY2(factoring.startsWith(
                 QStringLiteral("% For a document whose preamble holds \\usepackage{amsmath}\n"
                                "\\subsection*{Factoring}\n")),
             qPrintable(factoring));
    for (const QString& text :
         {QStringLiteral("\\Leftrightarrow x\\left(2x - 5\\right) + \\left(2x - 5\\right) = 0"),
          QStringLiteral("\\Leftrightarrow 2x - 5 = 0\\quad\\text{or}\\quad x + 1 = 0"),
          QStringLiteral("Two numbers with product $a \\cdot c = 2 \\cdot \\left(-5\\right) = "
                         "-10$ and sum $b = -3$: $-5$ and $2$"),
          QStringLiteral("\\subsection*{Roots}")})
        QVERIFY2(factoring.contains(text), qPrintable(text + "\nnot in:\n" + factoring));
    const QString square =
        tarvexa::working_latex(input(1, 2, 5), tarvexa::Method::completing_square);
    for (const QString& text :
         {QStringLiteral("\\subsection*{Completing the square}"),
          QStringLiteral("Add $\\left(\\frac{b}{2a}\\right)^{2} = 1^{2} = 1$ to both sides:"),
          QStringLiteral("\\Leftrightarrow x + 1 = \\pm \\sqrt{-4} = \\pm 2i"),
          QStringLiteral("over the complex numbers, with $\\pm$:")})
        QVERIFY2(square.contains(text), qPrintable(text + "\nnot in:\n" + square));
    // Nothing of the text's notation is left in the LaTeX.
    for (const QString& latex : {factoring, square})
        for (const QChar symbol : {QChar(0x21d4), QChar(0x2212), QChar(0x00b1), QChar(0x221a)})
            QVERIFY2(!latex.contains(symbol), qPrintable(latex));
}

// The relation is given as it is typed, "<=", while the text shows it as ≤. The rows take the
// kinds of set apart: between two roots, outside them, all but a double root, and every x.
void WorkingTextTest::inequality_after_every_method_data() {
    QTest::addColumn<mpz_class>("a");
    QTest::addColumn<mpz_class>("b");
    QTest::addColumn<mpz_class>("c");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("text");
    // x₁ = 3 and x₂ = 2 are named in the formula's order, but the solution has to list its ends by
    // size, 2 < x < 3.
    QTest::newRow("between") << mpz_class(1) << mpz_class(-5) << mpz_class(6) << "<"
                             << "Inequality\n"
                                "x² − 5x + 6 < 0\n"
                                "The related equation x² − 5x + 6 = 0 has the roots x₁ = 3 and "
                                "x₂ = 2, found above.\n"
                                "a = 1 > 0, so the parabola y = x² − 5x + 6 opens upwards:\n"
                                "it is below the axis between the roots and above it outside "
                                "them.\n"
                                "x² − 5x + 6 < 0 holds where the parabola is below the axis.\n"
                                "Solution: 2 < x < 3, that is (2, 3)";
    // With a = −1 x₁ is already the smaller root, so here the ends come in the roots' own order.
    // As ≤ includes the roots, their ends take square brackets, while the infinite ends stay
    // round.
    QTest::newRow("a < 0, outside, surds")
        << mpz_class(-1) << mpz_class(3) << mpz_class(-1) << "<="
        << "Inequality\n"
           "−x² + 3x − 1 ≤ 0\n"
           "The related equation −x² + 3x − 1 = 0 has the roots x₁ = (3 − √5)/2 and x₂ = "
           "(3 + √5)/2, found above.\n"
           "a = −1 < 0, so the parabola y = −x² + 3x − 1 opens downwards:\n"
           "it is above the axis between the roots and below it outside them.\n"
           "−x² + 3x − 1 ≤ 0 holds where the parabola is below the axis or on it.\n"
           "Solution: x ≤ (3 − √5)/2 or x ≥ (3 + √5)/2, that is (−∞, (3 − √5)/2] ∪ "
           "[(3 + √5)/2, +∞)";
    // D = 16 − 16 = 0, and the parabola is above the axis except where it touches it. The strict
    // relation leaves out just that point, which splits the line into two open intervals.
    QTest::newRow("double root") << mpz_class(4) << mpz_class(-4) << mpz_class(1) << ">"
                                 << "Inequality\n"
                                    "4x² − 4x + 1 > 0\n"
                                    "The related equation 4x² − 4x + 1 = 0 has the double root "
                                    "x₁ = x₂ = 1/2, found above.\n"
                                    "a = 4 > 0, so the parabola y = 4x² − 4x + 1 opens upwards:\n"
                                    "it touches the axis at x = 1/2 and is above it everywhere "
                                    "else.\n"
                                    "4x² − 4x + 1 > 0 holds where the parabola is above the axis.\n"
                                    "Solution: x ≠ 1/2, that is (−∞, 1/2) ∪ (1/2, +∞)";
    QTest::newRow("no real roots") << mpz_class(1) << mpz_class(0) << mpz_class(1) << ">="
                                   << "Inequality\n"
                                      "x² + 1 ≥ 0\n"
                                      "The related equation x² + 1 = 0 has no real roots, as "
                                      "D = −4 < 0.\n"
                                      "a = 1 > 0, so the parabola y = x² + 1 opens upwards:\n"
                                      "it is above the axis everywhere.\n"
                                      "x² + 1 ≥ 0 holds where the parabola is above the axis or on "
                                      "it.\n"
                                      "Solution: every x, that is (−∞, +∞)";
}

// After each method's own roots, the same lines to the set: the method on screen found the
// roots they start from.
void WorkingTextTest::inequality_after_every_method() {
    QFETCH(mpz_class, a);
    QFETCH(mpz_class, b);
    QFETCH(mpz_class, c);
    QFETCH(QString, relation);
    QFETCH(QString, text);
    tarvexa::WorkingInput in = input(a, b, c);
    // Only the relation is taken from the reading; its size isn't checked, since the table holds
    // nothing but complete signs.
    in.relation = nelmora::relation_sign_at(relation.toStdString()).relation;
    for (const tarvexa::Method method : tarvexa::all_methods) {
        const QString working = tarvexa::working_text(in, method);
        // The 2 in the length cut off below stands for these two line breaks. This check has to
        // come first: only when the working ends with exactly this text does the cut leave the
        // equation's part whole.
        QVERIFY2(working.endsWith("\n\n" + text), qPrintable(working));
        // And before them, the equation's working as it was.
        QCOMPARE(working.left(working.size() - text.size() - 2),
                 tarvexa::working_text(input(a, b, c), method));
    }
}

void WorkingTextTest::inequality_in_latex() {
    tarvexa::WorkingInput in = input(1, -3, 1);
    in.relation = nelmora::Relation::greater_equal;
    const QString latex = tarvexa::working_latex(in, tarvexa::Method::factoring);
    // The words "or" and "that is" stand outside the dollar signs, each formula being inline math
    // of its own. \left and \right let the interval's brackets grow to the height of the
    // fractions.
    for (const QString& text :
         {QStringLiteral("\\subsection*{Inequality}"), QStringLiteral("x^{2} - 3x + 1 \\geq 0"),
          QStringLiteral("$x \\leq \\frac{3 - \\sqrt{5}}{2}$ or $x \\geq \\frac{3 + "
                         "\\sqrt{5}}{2}$, that is $\\left(-\\infty, \\frac{3 - "
                         "\\sqrt{5}}{2}\\right] \\cup \\left[\\frac{3 + \\sqrt{5}}{2}, "
                         "+\\infty\\right)$")})
        QVERIFY2(latex.contains(text), qPrintable(text + "\nnot in:\n" + latex));
    for (const QChar symbol : {QChar(0x2264), QChar(0x2265), QChar(0x221e), QChar(0x222a)})
        QVERIFY2(!latex.contains(symbol), qPrintable(latex));
}

// The window's title and a screen reader name the inequality, not its equation.
void WorkingTextTest::inequality_written() {
    QCOMPARE(tarvexa::written_equation(1, -5, 6, "x", nelmora::Relation::less),
             QStringLiteral("x² − 5x + 6 < 0"));
    // Left out, the relation means equality, so callers that pass four arguments still get the
    // equation.
    QCOMPARE(tarvexa::written_equation(1, -5, 6, "x"), QStringLiteral("x² − 5x + 6 = 0"));
    // The sentence isn't one a working would hold; it brings the signs of the solution lines
    // together in one check. Brackets and commas pass through unchanged, and ∪ is spoken as "or".
    QCOMPARE(tarvexa::spoken_working(QStringLiteral("x ≤ 2 or x ≥ 3, that is (−∞, 2] ∪ ∅")),
             QStringLiteral("x is at most 2 or x is at least 3, that is (minus infinity, 2] or "
                            "the empty set"));
}

// Supplies main() with a QCoreApplication, so the test needs no display. As the Q_OBJECT class is
// defined in this source file and not in a header, moc's output has to be included after it.
QTEST_GUILESS_MAIN(WorkingTextTest)
#include "working_text_test.moc"
