// SPDX-License-Identifier: GPL-3.0-or-later
// The √D and root boxes marked where their digits stop being right: the lighter colour on the
// digits past those right, a fraction that only approximates drawn so whole, the tooltip and the
// description with the count and the exact value; and the WCAG contrast the colours are chosen
// by. The digit counts expected are mpmath's, worked out apart from the program.
#include "window_fixture.h"

#include "box_trust.h"
#include "contrast.h"

#include <QAccessible>
#include <QPalette>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFragment>

namespace {

// Where the lighter colour begins and ends in a box's text: {-1, -1} where no character has it.
std::pair<int, int> lighter_range(QTextBrowser* box) {
    const QColor lighter = tarvexa::approximate_colour(box->palette());
    int first = -1, last = -1;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush) &&
                format.foreground().color() == lighter) {
                if (first < 0)
                    first = f.position();
                last = f.position() + f.length();
            }
        }
    }
    return {first, last};
}

} // namespace

class BoxTrustTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window = open_window(); }
    void cleanup() { window.reset(); }

    void contrast_of_wcag_pairs_data();
    void contrast_of_wcag_pairs();
    void lighter_colour_reads_apart_data();
    void lighter_colour_reads_apart();
    void shown_digits_data();
    void shown_digits();
    void boxes_marked_data();
    void boxes_marked();
    void long_coefficients_marked_off_the_gui_thread();
    void next_pass_clears_the_marks();

private:
    std::unique_ptr<Widget> window;
};

void BoxTrustTest::contrast_of_wcag_pairs_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The figures WCAG itself gives.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("a colour on itself")
        << QColor(0x12, 0x80, 0xf0) << QColor(0x12, 0x80, 0xf0) << 1.0;
}

void BoxTrustTest::contrast_of_wcag_pairs() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(tarvexa::contrast_ratio(a, b) - ratio) < 0.005,
             qPrintable(QString::number(tarvexa::contrast_ratio(a, b))));
}

void BoxTrustTest::lighter_colour_reads_apart_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    QTest::newRow("light") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("Fusion light") << QColor(0x25, 0x25, 0x25) << QColor(0xff, 0xff, 0xff);
    QTest::newRow("dark") << QColor(Qt::white) << QColor(0x2a, 0x2a, 0x2a);
    QTest::newRow("grey ground") << QColor(Qt::black) << QColor(0xc0, 0xc0, 0xc0);
}

// Readable on the ground as large text must be (3:1), and plainly not the text's own colour.
void BoxTrustTest::lighter_colour_reads_apart() {
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QPalette palette;
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, ground);
    const QColor lighter = tarvexa::approximate_colour(palette);
    QVERIFY2(tarvexa::contrast_ratio(lighter, ground) >= 3.0, qPrintable(lighter.name()));
    QVERIFY2(tarvexa::contrast_ratio(lighter, text) >= 1.6, qPrintable(lighter.name()));
}

void BoxTrustTest::shown_digits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digits");
    QTest::newRow("plain") << "2.618033988749895" << 16;
    QTest::newRow("leading zeros") << "0.007972030062779329613805998052" << 28;
    QTest::newRow("negative") << "-8.110961031021707522297538453" << 28;
    QTest::newRow("exponent") << "-1.234567890123456744506172840E+59" << 28;
    QTest::newRow("small exponent") << "1.5E-9" << 2;
    QTest::newRow("zero") << "-0" << 0;
    QTest::newRow("fraction, judged whole") << "1/3" << int(tarvexa::counted_digits);
}

void BoxTrustTest::shown_digits() {
    QFETCH(QString, text);
    QFETCH(int, digits);
    QCOMPARE(tarvexa::shown_digits(text), std::int64_t(digits));
}

void BoxTrustTest::boxes_marked_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("right");      // -1: exact, drawn as it is
    QTest::addColumn<QString>("normal"); // the text before the lighter digits
    QTest::addColumn<QString>("exact");  // in the tooltip, after the count
    // A textbook root would have shown 13 digits wrong here; the root now keeps 16.
    QTest::newRow("16 digits of 28") << "123456789 987654321 -111111111" << false
                                     << "textBrowser_x1" << 16 << "0.1109609581217073"
                                     << "(−109739369 + 3√1413348068223733)/27434842 ≈ "
                                        "0.11096095812170735649…";
    QTest::newRow("the other root") << "123456789 987654321 -111111111" << false << "textBrowser_x2"
                                    << 16 << "-8.110961031021707"
                                    << "(−109739369 − 3√1413348068223733)/27434842 ≈ "
                                       "−8.1109610310217080199…";
    QTest::newRow("√D through a double") << "123456789 987654321 -111111111" << false
                                         << "textBrowser_dsqrt" << 16 << "1015052088.188138"
                                         << "27√1413348068223733 ≈ 1015052088.1881389229…";
    QTest::newRow("15 digits, the least")
        << "4292 -4235091 33762" << false << "textBrowser_x1" << 15 << "986.732708305445"
        << "(4235091 + √17935416152265)/8584 ≈ "
           "986.73270830544514238…";
    QTest::newRow("every one of 28 digits right")
        << "3 -1 0" << false << "textBrowser_x1" << 28 << "0.3333333333333333333333333333"
        << "1/3 ≈ 0.33333333333333333333…";
    QTest::newRow("exact zero") << "3 -1 0" << false << "textBrowser_x2" << -1 << "0"
                                << "";
    QTest::newRow("exact roots") << "1 -5 6" << false << "textBrowser_x1" << -1 << "3"
                                 << "";
    QTest::newRow("exact √D") << "1 -5 6" << false << "textBrowser_dsqrt" << -1 << "1"
                              << "";
    // A fraction of a double's digits is drawn as approximate whole.
    QTest::newRow("fraction that approximates")
        << "1/3 -1/2 1/7" << true << "textBrowser_x1" << 17 << ""
        << "(21 + √105)/28 ≈ 1.1159625273556999423…";
    QTest::newRow("exact fraction") << "2 -1 0" << true << "textBrowser_x1" << -1 << "1/2"
                                    << "";
}

void BoxTrustTest::boxes_marked() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(QString, box);
    QFETCH(int, right);
    QFETCH(QString, normal);
    QFETCH(QString, exact);
    calculate(*window, abc, "x", fractions);
    auto* shown = child<QTextBrowser>(*window, box);
    const QString text = shown->toPlainText();
    const QString described = shown->accessibleDescription();
    const auto [first, last] = lighter_range(shown);
    if (right < 0) {
        QCOMPARE(text, normal);
        QCOMPARE(first, -1);
        QCOMPARE(shown->toolTip(), text);
        QVERIFY2(!described.contains("right to"), qPrintable(described));
        return;
    }
    const QString sentence = QString("right to %1 significant digits: %2").arg(right).arg(exact);
    QCOMPARE(shown->toolTip(), text + '\n' + sentence);
    QVERIFY2(described.endsWith("; " + sentence), qPrintable(described));
    QVERIFY(text.startsWith(normal));
    if (normal.size() == text.size() || text.indexOf('E') == normal.size()) {
        QCOMPARE(first, -1); // every digit shown is right
    } else {
        QCOMPARE(first, int(normal.size()));
        const qsizetype e = text.indexOf('E');
        QCOMPARE(last, int(e < 0 ? text.size() : e));
    }
    // What is copied and read as the value stays the whole text.
    QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Value), text);
}

// Coefficients too long to judge at once are judged in the background, and marked all the same.
void BoxTrustTest::long_coefficients_marked_off_the_gui_thread() {
    const QString b = "1" + QString(700, '3');
    calculate(*window, "7 " + b + " 2", "x", false);
    auto* judge = window->findChild<tarvexa::BoxJudge*>();
    QVERIFY(judge);
    QTRY_VERIFY_WITH_TIMEOUT(!judge->pending(), 20000);
    auto* x2 = child<QTextBrowser>(*window, "textBrowser_x2");
    QVERIFY2(x2->toolTip().contains("\nright to "), qPrintable(x2->toolTip()));
}

// The marks and the verdict belong to the pass that made them.
void BoxTrustTest::next_pass_clears_the_marks() {
    calculate(*window, "123456789 987654321 -111111111", "x", false);
    auto* x1 = child<QTextBrowser>(*window, "textBrowser_x1");
    QVERIFY(lighter_range(x1).first > 0);
    calculate(*window, "1 -5 6", "x", false);
    QCOMPARE(lighter_range(x1).first, -1);
    QCOMPARE(x1->toolTip(), QString("3"));
    QCOMPARE(x1->accessibleDescription(), QString("The first real root"));
}

QTEST_MAIN(BoxTrustTest)
#include "box_trust_test.moc"
