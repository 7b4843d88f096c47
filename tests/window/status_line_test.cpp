// SPDX-License-Identifier: GPL-3.0-or-later
// The status line on its own: the exact roots put in a sentence, an inequality's set in words
// and in interval notation, the error colour against light and dark grounds, a long line
// shortened in the middle and whole behind it, and the exact roots worked out off the GUI thread
// without a later pass ever showing an earlier one's line.
#include "status_line.h"

#include "contrast.h"

#include <QAccessible>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <gmpxx.h>

namespace {

QString digits(qsizetype n, char d) {
    return QString(n, QLatin1Char(d));
}

} // namespace

class StatusLineTest : public QObject {
    Q_OBJECT

private slots:
    void sentence_data();
    void sentence();
    void sentence_of_decimals_data();
    void sentence_of_decimals();
    void rounded_data();
    void rounded();
    void set_sentence_data();
    void set_sentence();
    void set_in_fewer_words_data();
    void set_in_fewer_words();
    void set_fitted_to_the_line_data();
    void set_fitted_to_the_line();
    void error_colour_stands_out_data();
    void error_colour_stands_out();
    void long_line_shortened_in_the_middle();
    void read_back_shortened_before_the_answer_data();
    void read_back_shortened_before_the_answer();
    void long_numbers_heard_by_their_ends();
    void worked_out_in_the_background();
    void a_later_pass_wins();
};

void StatusLineTest::sentence_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("var");
    QTest::addColumn<QString>("said");
    // The roots are those of the root boxes, in their order: x₁ = (−b + √D)/(2a).
    QTest::newRow("two integers") << "1 -5 6"
                                  << "x"
                                  << "x₁ = 3, x₂ = 2";
    QTest::newRow("a < 0: the boxes' order") << "-1 5 -6"
                                             << "x"
                                             << "x₁ = 2, x₂ = 3";
    QTest::newRow("a < 0, roots of both signs") << "-3 0 12"
                                                << "x"
                                                << "x₁ = −2, x₂ = 2";
    QTest::newRow("two fractions") << "2 5 -3"
                                   << "x"
                                   << "x₁ = 1/2, x₂ = −3";
    QTest::newRow("surds over a denominator") << "1 -3 1"
                                              << "x"
                                              << "x = (3 ± √5)/2";
    QTest::newRow("surd simplified") << "1 0 -8"
                                     << "x"
                                     << "x = ±2√2";
    QTest::newRow("surd and fraction in lowest terms") << "2 -2 -1"
                                                       << "x"
                                                       << "x = (1 ± √3)/2";
    QTest::newRow("surd over an integer") << "9 0 -2"
                                          << "x"
                                          << "x = ±√2/3";
    QTest::newRow("double root") << "4 -4 1"
                                 << "x"
                                 << "x = 1/2, a double root";
    QTest::newRow("double root at 0") << "-1 0 0"
                                      << "x"
                                      << "x = 0, a double root";
    QTest::newRow("complex pair") << "1 2 5"
                                  << "x"
                                  << "x = −1 ± 2i, no real roots";
    QTest::newRow("complex pair with a surd") << "1 1 1"
                                              << "x"
                                              << "x = (−1 ± i√3)/2, no real roots";
    QTest::newRow("imaginary pair") << "1 0 4"
                                    << "x"
                                    << "x = ±2i, no real roots";
    QTest::newRow("the variable's name") << "1 2 1"
                                         << "k n"
                                         << "k n = −1, a double root";
    QTest::newRow("a name that holds %2") << "1 0 4"
                                          << "t%2"
                                          << "t%2 = ±2i, no real roots";
}

void StatusLineTest::sentence() {
    QFETCH(QString, abc);
    QFETCH(QString, var);
    QFETCH(QString, said);
    const QStringList c = abc.split(' ');
    const tarvexa::ExactLine line =
        tarvexa::exact_line(mpz_class(c[0].toStdString()), mpz_class(c[1].toStdString()),
                            mpz_class(c[2].toStdString()));
    QCOMPARE(tarvexa::outcome_sentence(line, var), said);
}

// A pass in decimals writes a rational root that is a short decimal as one; fractions, surds,
// and decimals longer than the kind's 28 digits stay exact.
void StatusLineTest::sentence_of_decimals_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<QString>("said");
    QTest::newRow("fractions") << "2 -3 -5" << false << "x₁ = 5/2, x₂ = −1";
    QTest::newRow("decimals") << "2 -3 -5" << true << "x₁ = 2.5, x₂ = −1";
    QTest::newRow("a typed decimal root")
        << "1 -76393202250021/200000000000000 0" << true << "x₁ = 0.381966011250105, x₂ = 0";
    QTest::newRow("a third is no short decimal") << "3 -1 0" << true << "x₁ = 1/3, x₂ = 0";
    QTest::newRow("a double root") << "4 -4 1" << true << "x = 0.5, a double root";
    QTest::newRow("surds stay") << "1 -3 1" << true << "x = (3 ± √5)/2";
    QTest::newRow("more digits than 28")
        << "1 -1/2199023255552 0" << true << "x₁ = 1/2199023255552, x₂ = 0";
}

void StatusLineTest::sentence_of_decimals() {
    QFETCH(QString, abc);
    QFETCH(bool, decimals);
    QFETCH(QString, said);
    const QStringList c = abc.split(' ');
    const tarvexa::ExactLine line =
        tarvexa::exact_line(mpq_class(c[0].toStdString()), mpq_class(c[1].toStdString()),
                            mpq_class(c[2].toStdString()));
    QCOMPARE(tarvexa::outcome_sentence(line, "x", decimals), said);
}

// Each root correctly rounded to ten digits (python's decimal), a complex pair as one.
void StatusLineTest::rounded_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("said");
    QTest::newRow("roots 20 powers of ten apart") << "1/100000000000000000000 1 1"
                                                  << "x₁ ≈ −1.000000000, x₂ ≈ −1.000000000E+20";
    QTest::newRow("surds") << "1 -3 1"
                           << "x₁ ≈ 2.618033989, x₂ ≈ 0.3819660113";
    QTest::newRow("complex") << "1 1 1"
                             << "x ≈ −0.5 ± 0.8660254038i, no real roots";
    QTest::newRow("purely imaginary") << "1 0 2"
                                      << "x ≈ ±1.414213562i, no real roots";
    QTest::newRow("double") << "9 -6 1"
                            << "x ≈ 0.3333333333, a double root";
}

void StatusLineTest::rounded() {
    QFETCH(QString, abc);
    QFETCH(QString, said);
    const QStringList c = abc.split(' ');
    const tarvexa::ExactLine line =
        tarvexa::exact_line(mpq_class(c[0].toStdString()), mpq_class(c[1].toStdString()),
                            mpq_class(c[2].toStdString()));
    QCOMPARE(tarvexa::rounded_sentence(line, "x"), said);
}

namespace {

nelmora::ExactRoots roots_of(const QString& abc) {
    const QStringList c = abc.split(' ');
    return nelmora::exact_roots(mpq_class(c[0].toStdString()), mpq_class(c[1].toStdString()),
                                mpq_class(c[2].toStdString()));
}

nelmora::Relation relation_of(const QString& sign) {
    return nelmora::relation_sign_at(sign.toStdString()).relation;
}

} // namespace

// An inequality's set, the smaller end first, in words and in interval notation; in a line of
// decimals an end that is a short decimal reads as one.
void StatusLineTest::set_sentence_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("var");
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<QString>("said");
    QTest::newRow("between") << "1 -5 6"
                             << "<"
                             << "x" << false << "2 < x < 3, that is (2, 3)";
    QTest::newRow("between, ends included") << "1 -5 6"
                                            << "<="
                                            << "x" << false << "2 ≤ x ≤ 3, that is [2, 3]";
    QTest::newRow("outside") << "1 -3 1"
                             << ">"
                             << "x" << false
                             << "x < (3 − √5)/2 or x > (3 + √5)/2, that is (−∞, (3 − √5)/2) ∪ "
                                "((3 + √5)/2, +∞)";
    QTest::newRow("outside, ends included, a < 0")
        << "-1 0 4"
        << "<="
        << "x" << false << "x ≤ −2 or x ≥ 2, that is (−∞, −2] ∪ [2, +∞)";
    QTest::newRow("fraction end") << "2 -3 -5"
                                  << "<"
                                  << "x" << false << "−1 < x < 5/2, that is (−1, 5/2)";
    QTest::newRow("decimal end") << "2 -3 -5"
                                 << "<"
                                 << "x" << true << "−1 < x < 2.5, that is (−1, 2.5)";
    QTest::newRow("a third stays a fraction")
        << "3 -1 0"
        << ">="
        << "x" << true << "x ≤ 0 or x ≥ 1/3, that is (−∞, 0] ∪ [1/3, +∞)";
    QTest::newRow("all but a double root") << "1 -6 9"
                                           << ">"
                                           << "x" << false << "x ≠ 3, that is (−∞, 3) ∪ (3, +∞)";
    QTest::newRow("a double root alone") << "4 -4 1"
                                         << "<="
                                         << "x" << true << "x = 0.5, that is {0.5}";
    QTest::newRow("every x") << "1 0 1"
                             << ">="
                             << "t" << false << "every t, that is (−∞, +∞)";
    QTest::newRow("no x") << "-1 0 -1"
                          << ">"
                          << "k n" << false << "no k n, that is ∅";
    QTest::newRow("a name that holds %2")
        << "1 0 -4"
        << ">"
        << "t%2" << false << "t%2 < −2 or t%2 > 2, that is (−∞, −2) ∪ (2, +∞)";
}

void StatusLineTest::set_sentence() {
    QFETCH(QString, abc);
    QFETCH(QString, relation);
    QFETCH(QString, var);
    QFETCH(bool, decimals);
    QFETCH(QString, said);
    QCOMPARE(tarvexa::set_sentence(tarvexa::set_line(roots_of(abc), relation_of(relation)), var,
                                   decimals),
             said);
}

// Where the whole does not fit: the words alone, then the words with each end correctly
// rounded to ten digits (python's decimal).
void StatusLineTest::set_in_fewer_words_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("rounded");
    QTest::newRow("outside") << "1 -3 1"
                             << ">"
                             << "x < (3 − √5)/2 or x > (3 + √5)/2"
                             << "x < 0.3819660113 or x > 2.618033989 (ends rounded)";
    QTest::newRow("ends 20 powers of ten apart")
        << "1/100000000000000000000 1 1"
        << "<="
        << "−50000000000000000000 − 10000000000√24999999999999999999 ≤ x ≤ "
           "−50000000000000000000 + 10000000000√24999999999999999999"
        << "−1.000000000E+20 ≤ x ≤ −1.000000000 (ends rounded)";
    QTest::newRow("every x needs no ends") << "1 0 1"
                                           << ">"
                                           << "every x"
                                           << "every x (ends rounded)";
}

void StatusLineTest::set_in_fewer_words() {
    QFETCH(QString, abc);
    QFETCH(QString, relation);
    QFETCH(QString, words);
    QFETCH(QString, rounded);
    const tarvexa::SetLine line = tarvexa::set_line(roots_of(abc), relation_of(relation));
    QCOMPARE(tarvexa::set_sentence(line, "x", false, tarvexa::SetWording::words), words);
    QCOMPARE(tarvexa::set_sentence(line, "x", false, tarvexa::SetWording::rounded_words), rounded);
}

// The line shows as much of the set as its room holds, the whole in the tooltip, and a screen
// reader hears what it shows.
void StatusLineTest::set_fitted_to_the_line_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shown");
    const QString whole = "x < (3 − √5)/2 or x > (3 + √5)/2, that is (−∞, (3 − √5)/2) ∪ "
                          "((3 + √5)/2, +∞)";
    QTest::newRow("whole") << "1 -3 1" << 2000 << whole;
    QTest::newRow("in words") << "1 -3 1" << 0 << "x < (3 − √5)/2 or x > (3 + √5)/2";
    // Narrower still, the words are cut in the middle: rounded ends would read longer.
    QTest::newRow("words cut") << "1 -3 1" << -1 << "x < (3 − √5)/2 or x > (3 + √5)/2";
    // Rational ends of 40 digits do not fit; rounded, they do.
    const std::string p(40, '7'), q(40, '3');
    const mpz_class big_p(p), big_q(q);
    QTest::newRow("long rational ends rounded")
        << QString::fromStdString("1 " + mpz_class(-big_p - big_q).get_str() + " " +
                                  mpz_class(big_p * big_q).get_str())
        << 600 << "x < 3.333333333E+39 or x > 7.777777778E+39 (ends rounded)";
    // Surds of more than 18 digits in a row are said rounded whatever the room.
    QTest::newRow("long surds rounded on a wide line")
        << "1 100000000000000000000 1" << 2000
        << "x < −1.000000000E+20 or x > −1.000000000E−20 (ends rounded)";
}

void StatusLineTest::set_fitted_to_the_line() {
    QFETCH(QString, abc);
    QFETCH(int, width);
    QFETCH(QString, shown);
    const QStringList c = abc.split(' ');
    const mpq_class a(c[0].toStdString()), b(c[1].toStdString()), cc(c[2].toStdString());
    QLabel label;
    // 0: just room for the words alone; −1: less than that.
    const tarvexa::SetLine set =
        tarvexa::set_line(nelmora::exact_roots(a, b, cc), nelmora::Relation::greater);
    const int words = label.fontMetrics().horizontalAdvance(
        tarvexa::set_sentence(set, "x", false, tarvexa::SetWording::words));
    label.resize(width > 0 ? width : words + (width == 0 ? 8 : -8), 20);
    tarvexa::StatusLine status(&label);
    status.show_roots(a, b, cc, "x", "two real roots", false, nelmora::Relation::greater);
    QTRY_VERIFY_WITH_TIMEOUT(!status.pending(), 30'000);
    QCOMPARE(status.text(), shown);
    if (width >= 0)
        QCOMPARE(label.text(), shown);
    else
        QVERIFY2(label.text().contains(QChar(0x2026)) && label.text().startsWith("x < ("),
                 qPrintable(label.text()));
    QCOMPARE(label.accessibleName(), shown);
    const QString whole = tarvexa::set_sentence(set, "x");
    QCOMPARE(label.toolTip().remove(QChar(0x200b)), shown == whole ? QString() : whole);
}

void StatusLineTest::error_colour_stands_out_data() {
    QTest::addColumn<QColor>("ground");
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("Fusion's light grey") << QColor(0xef, 0xef, 0xef);
    QTest::newRow("a darker light grey") << QColor(0xd6, 0xd6, 0xd6);
    QTest::newRow("Breeze dark") << QColor(0x31, 0x36, 0x3b);
    QTest::newRow("Adwaita dark") << QColor(0x24, 0x24, 0x24);
    QTest::newRow("black") << QColor(Qt::black);
}

// A failure's line is read in red, as WCAG AA asks of text: 4.5:1 against the window's ground.
void StatusLineTest::error_colour_stands_out() {
    QFETCH(QColor, ground);
    QPalette palette;
    palette.setColor(QPalette::Window, ground);
    const QColor red = tarvexa::error_colour(palette);
    QVERIFY2(tarvexa::contrast_ratio(red, ground) >= 4.5,
             qPrintable(QString("%1 on %2: %3")
                            .arg(red.name(), ground.name())
                            .arg(tarvexa::contrast_ratio(red, ground))));
    QVERIFY(red.red() > 2 * red.green() && red.red() > 2 * red.blue());
}

// A line longer than its room is shortened in the middle, both ends in sight; the tooltip and
// a screen reader have it whole.
void StatusLineTest::long_line_shortened_in_the_middle() {
    QLabel label;
    label.resize(300, 20);
    tarvexa::StatusLine status(&label);
    const QString line = "head " + QString(60, QLatin1Char('w')) + " middle " +
                         QString(60, QLatin1Char('w')) + " tail";
    status.show_failure(line);
    QCOMPARE(status.text(), line);
    QVERIFY2(label.text().startsWith("head ") && label.text().endsWith(" tail") &&
                 label.text().contains(QChar(0x2026)) && !label.text().contains("middle"),
             qPrintable(label.text()));
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width());
    QCOMPARE(label.toolTip(), line);
    QCOMPARE(label.accessibleName(), line);

    // A line that fits is shown as it is, with no tooltip.
    status.show_failure("short");
    QCOMPARE(label.text(), QStringLiteral("short"));
    QCOMPARE(label.toolTip(), QString());
}

// Numbers of thousands of digits are heard, and shown in the tooltip, by their two ends, as the
// working window shows them; the tooltip may break between digits every few dozen.
void StatusLineTest::read_back_shortened_before_the_answer_data() {
    QTest::addColumn<int>("relation");
    QTest::addColumn<QString>("said");
    QTest::newRow("roots") << int(nelmora::Relation::equals) << "x = (3 ± √5)/2";
    QTest::newRow("a set") << int(nelmora::Relation::less) << "(3 − √5)/2 < x < (3 + √5)/2";
}

// Where what was read and the answer do not fit together, what was read gives way: the answer
// is whole on the line, after the start and end of what was read, and both whole in the
// tooltip and for a screen reader.
void StatusLineTest::read_back_shortened_before_the_answer() {
    QFETCH(int, relation);
    QFETCH(QString, said);
    QLabel label;
    const QString read = "x² − 3x + 1 " + QString(relation ? "< 0" : "= 0") + " read from " +
                         QString(80, QLatin1Char('w'));
    label.resize(label.fontMetrics().horizontalAdvance(read.left(20) + ": " + said) + 4, 20);
    tarvexa::StatusLine status(&label);
    status.show_roots(1, -3, 1, "x", "two real roots", false, nelmora::Relation(relation), read);
    QTRY_VERIFY_WITH_TIMEOUT(!status.pending(), 30'000);
    QCOMPARE(status.text(), read + ": " + said);
    QVERIFY2(label.text().endsWith(": " + said) && label.text().startsWith("x²") &&
                 label.text().contains(QChar(0x2026)),
             qPrintable(label.text()));
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width());
    QVERIFY2(label.toolTip().remove(QChar(0x200b)).startsWith(read + ": " + said),
             qPrintable(label.toolTip()));
    QVERIFY(label.accessibleName().startsWith(read + ": " + said));
}

void StatusLineTest::long_numbers_heard_by_their_ends() {
    QLabel label;
    label.resize(600, 20);
    tarvexa::StatusLine status(&label);
    const QString line = "x = " + digits(5000, '7') + " ± √" + digits(801, '3');
    status.show_failure(line);
    QCOMPARE(status.text(), line);
    const QString heard = "x = " + digits(400, '7') + QChar(0x2026) + digits(400, '7') + " ± √" +
                          digits(400, '3') + QChar(0x2026) + digits(400, '3');
    QCOMPARE(label.accessibleName(), heard);
    QString tip = label.toolTip();
    QVERIFY(tip.count(QChar(0x200b)) >= 800 / 40);
    QCOMPARE(tip.remove(QChar(0x200b)), heard);
    QVERIFY(label.text().size() < 200);
}

// The exact roots of coefficients of thousands of digits take the exact engine milliseconds or
// more: the pass ends first, the line telling the sign of D in words, and the exact roots
// follow when they are found.
void StatusLineTest::worked_out_in_the_background() {
    QLabel label;
    label.resize(600, 20);
    tarvexa::StatusLine status(&label);
    QSignalSpy settled(&status, &tarvexa::StatusLine::settled);
    const mpz_class big("7" + std::string(33'000, '3'));
    status.show_roots(big, big, big, "x", "no real roots");
    QVERIFY(status.pending());
    QCOMPARE(status.text(), QStringLiteral("no real roots"));
    QCOMPARE(settled.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!status.pending(), 30'000);
    // b² − 4ac = −3·big²: the roots are (−1 ± i√3)/2, whatever big is.
    QCOMPARE(status.text(), QStringLiteral("x = (−1 ± i√3)/2, no real roots"));
    QCOMPARE(settled.size(), 1);
}

// A pass that ends before an earlier one's exact roots are found: the earlier ones are never
// shown, nor announced.
void StatusLineTest::a_later_pass_wins() {
    QLabel label;
    label.resize(600, 20);
    tarvexa::StatusLine status(&label);
    QSignalSpy settled(&status, &tarvexa::StatusLine::settled);
    const mpz_class big("7" + std::string(33'000, '3'));
    status.show_roots(big, big, big, "x", "no real roots");
    status.show_failure("a = 0: not a quadratic equation");
    QVERIFY(!status.pending());
    status.show_roots(big, big, big, "y", "no real roots");
    status.show_roots(1, -5, 6, "t", "two real roots");
    QTRY_VERIFY_WITH_TIMEOUT(!status.pending(), 30'000);
    QCOMPARE(status.text(), QStringLiteral("t₁ = 3, t₂ = 2"));
    // Let the stale searches end: they change nothing.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(status.text(), QStringLiteral("t₁ = 3, t₂ = 2"));
    QCOMPARE(settled.size(), 2); // the failure, then the last pass
}

QTEST_MAIN(StatusLineTest)
#include "status_line_test.moc"
