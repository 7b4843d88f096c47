// SPDX-License-Identifier: GPL-3.0-or-later
// Every answer can be read in the window: after a pass, each enabled result box shows its whole
// text with nothing to scroll, in the largest size that allows it, and each caption's ink stays
// inside its label. Answers that fit at the form's 28 pt are shown exactly as a plain setText
// shows them; a text too long even at the smallest size scrolls there, readable in its tooltip.
#include "fit_text.h"
#include "widget.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <memory>

namespace {

using tarvexa::caption_min_points;
using tarvexa::continuation_mark;
using tarvexa::ends_with_mark;
using tarvexa::min_points;
using tarvexa::one_line_min_points;

const QStringList boxes = {"textBrowser_d", "textBrowser_dsqrt", "textBrowser_x1", "textBrowser_x2",
                           "textBrowser_multipliers"};
const QStringList captions = {"label_x1", "label_x2"};
constexpr double form_points = 28;

// The scroll bars as a user meets them: after the layout and the events it posts have run.
void settle(QTextBrowser* box) {
    box->document()->size();
    QCoreApplication::processEvents();
}

double points_of(QTextBrowser* box) {
    return box->document()->defaultFont().pointSizeF();
}

int lines_at(QTextBrowser* box, double points, QTextOption::WrapMode wrap) {
    QFont font = box->document()->defaultFont();
    font.setPointSizeF(points);
    box->document()->setDefaultFont(font);
    box->setWordWrapMode(wrap);
    settle(box);
    int lines = 0;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    return lines;
}

// The ink's right edge of a caption at a size, as the window's captions test measures it.
bool caption_ink_fits(QLabel* caption, double points) {
    QFont font = caption->font();
    font.setPointSizeF(points);
    const int needed = QFontMetrics(font, caption).tightBoundingRect(caption->text()).right() + 1;
    return needed <= caption->contentsRect().width();
}

// A box's lines as the layout made them, each with whether it ends in the continuation mark.
struct Line {
    QString text;
    bool marked;
};

QList<Line> lines_of(QTextBrowser* box) {
    settle(box);
    QList<Line> lines;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            lines.append({b.text().mid(line.textStart(), line.textLength()), ends_with_mark(b, i)});
        }
    return lines;
}

int leading_digits(const QString& text) {
    int n = 0;
    while (n < text.size() && text[n].isDigit())
        ++n;
    return n;
}

int trailing_digits(const QString& text) {
    int n = 0;
    while (n < text.size() && text[text.size() - 1 - n].isDigit())
        ++n;
    return n;
}

const QRegularExpression a_number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?$"));

// Read line by line, the box says what it holds: a line that reads as a number by itself is the
// whole text, or is visibly part of more (the line before ends with a fraction bar or the mark,
// or the next starts with the exponent); every unmarked break falls after a fraction bar, before
// an exponent's E or between factors; a marked one has three digits or more on each side when
// it cuts digits, and no blank beside it. One line at the smallest size is preferred to a break
// inside a number.
void expect_breaks_read_right(QTextBrowser* box) {
    const QString name = box->objectName();
    const QString whole = box->toPlainText();
    const QList<Line> lines = lines_of(box);
    bool any_mark = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const QString why =
            QString("%1, line %2 (%3) of %4").arg(name).arg(i + 1).arg(line.text, whole);
        QVERIFY2(!line.text.isEmpty(), qPrintable("empty " + why));
        const bool continues = i > 0 && (lines[i - 1].marked || lines[i - 1].text.endsWith('/'));
        const bool continued =
            i + 1 < lines.size() &&
            QRegularExpression("^E[-+][0-9]").match(lines[i + 1].text).hasMatch();
        if (a_number.match(line.text).hasMatch() && line.text != whole)
            QVERIFY2(continues || continued || line.marked,
                     qPrintable(line.text + " reads as a number of its own: " + why));
        if (i + 1 == lines.size())
            break;
        const QString& next = lines[i + 1].text;
        const QChar last = line.text.back(), first = next.front();
        if (line.marked) {
            any_mark = true;
            QVERIFY2(!last.isSpace() && !first.isSpace(), qPrintable(why));
            if (last.isDigit() && first.isDigit())
                QVERIFY2(trailing_digits(line.text) >= 3 && leading_digits(next) >= 3,
                         qPrintable("one or two digits beside a break: " + why));
        } else {
            const bool after_bar = last == '/';
            const bool before_exponent =
                last.isDigit() && QRegularExpression("^E[-+][0-9]").match(next).hasMatch();
            const bool between_factors =
                (last == ')' && first != '^') || (first == '(' && !last.isDigit() && last != '-');
            QVERIFY2(after_bar || before_exponent || between_factors,
                     qPrintable("an unmarked break that can be misread: " + why));
        }
    }
    if (!any_mark)
        return;
    // Measured aside: the box itself keeps the size and layout it was given.
    QFont smallest = box->document()->defaultFont();
    smallest.setPointSizeF(min_points);
    const double room =
        box->viewport()->width() - 2 * box->document()->documentMargin() - box->cursorWidth();
    bool one_line_fits = true;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        one_line_fits =
            one_line_fits && QFontMetricsF(smallest).horizontalAdvance(b.text()) <= room;
    QVERIFY2(!one_line_fits,
             qPrintable(name + " broke a number that fits on one line at the smallest size"));
}

// Whole, not needlessly small, and as setText shows it when nothing had to shrink.
void expect_box_whole(QTextBrowser* box) {
    settle(box);
    const QString name = box->objectName();
    QVERIFY2(box->verticalScrollBar()->maximum() == 0 && box->horizontalScrollBar()->maximum() == 0,
             qPrintable(name + " scrolls: " + box->toPlainText()));
    // The tooltip holds the whole value first; a value that is not exact says on the next line
    // how far it is right.
    if (!Qt::mightBeRichText(box->toolTip()))
        QCOMPARE(box->toolTip().section(QLatin1Char('\n'), 0, 0), box->toPlainText());
    const double points = points_of(box);
    const auto wrap = box->wordWrapMode();
    QVERIFY2(points >= min_points && points <= form_points, qPrintable(name));
    if (points == form_points) {
        QCOMPARE(wrap, QTextOption::WrapAtWordBoundaryOrAnywhere);
        return;
    }
    if (wrap == QTextOption::WrapAnywhere) {
        // Wrapped only because one line would have needed less than the one-line minimum.
        QVERIFY2(points <= one_line_min_points, qPrintable(name));
        expect_breaks_read_right(box);
        QVERIFY2(lines_at(box, one_line_min_points, QTextOption::WrapAtWordBoundaryOrAnywhere) > 1,
                 qPrintable(name + " wrapped, but fits one line: " + box->toPlainText()));
    } else {
        // One point larger, the text would no longer keep to one line.
        QVERIFY2(lines_at(box, points + 1, wrap) > 1,
                 qPrintable(QString("%1 at %2 pt is smaller than needed: %3")
                                .arg(name)
                                .arg(points)
                                .arg(box->toPlainText())));
    }
}

void expect_caption_whole(QLabel* caption) {
    const double points = caption->font().pointSizeF();
    if (Qt::mightBeRichText(caption->text())) {
        // Markup is not ink: a rich caption is as wide as its laid-out document.
        QVERIFY2(caption->sizeHint().width() <= caption->contentsRect().width(),
                 qPrintable(caption->text()));
        return;
    }
    QVERIFY2(caption_ink_fits(caption, points),
             qPrintable(QString("%1 at %2 pt is cut off").arg(caption->text()).arg(points)));
    QVERIFY(points >= caption_min_points && points <= form_points);
    if (points < form_points)
        QVERIFY2(
            !caption_ink_fits(caption, points + 1),
            qPrintable(
                QString("%1 at %2 pt is smaller than needed").arg(caption->text()).arg(points)));
    QCOMPARE(caption->toolTip(), QString());
}

const QString digits30 = "123456789012345678901234567890";

} // namespace

class FitTextTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window = open_window(); }
    void cleanup() { window.reset(); }

    void whole_texts_data();
    void whole_texts();
    void short_answers_as_set();
    void back_to_full_size_data();
    void back_to_full_size();
    void too_long_scrolls();
    void breaks_read_right_data();
    void breaks_read_right();
    void copy_and_reader_get_the_whole_value();
    void failed_pass_empties_boxes();
    void caption_shortened_in_the_middle();

private:
    std::unique_ptr<Widget> window;
};

void FitTextTest::whole_texts_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("var");
    QTest::addColumn<bool>("fractions");

    auto both = [](const char* name, const QString& abc, const QString& var) {
        QTest::newRow(qPrintable(QString(name) + ", decimal")) << abc << var << false;
        QTest::newRow(qPrintable(QString(name) + ", fractions")) << abc << var << true;
    };
    both("irrational roots", "1 -3 1", "x");
    both("every result long", "2 9 -17", "x");
    both("28-digit quotients", "3 0 -1", "x");
    both("28-digit quotients, both signs", "7 3 -2", "x");
    both("long factors, large a", "123456789 1 -987654321", "x");
    both("D = 0", "4 4 1", "x");
    QTest::newRow("scientific D from a 30-digit coefficient") << "1 " + digits30 + " 1"
                                                              << "x" << false;
    QTest::newRow("30-digit coefficients, decimal") << digits30 + " -" + digits30 + " 1"
                                                    << "x" << false;
    QTest::newRow("D < 0 with a long name") << "1 0 1"
                                            << "distance" << false;

    // Names of 1 to 8 characters, narrow and wide, in captions and factors.
    const QStringList names = {"t",         "ab",      "vel",      "time",     "speed",
                               "height",    "voltage", "distance", "WWWWWWWW", "mmmmmmmm",
                               "швидкість", "λ",       "k n",      "<i>t</i>"};
    for (const QString& name : names)
        QTest::newRow(qPrintable("name " + name)) << "1 -3 1" << name << true;
}

void FitTextTest::whole_texts() {
    QFETCH(QString, abc);
    QFETCH(QString, var);
    QFETCH(bool, fractions);

    calculate(*window, abc, var, fractions);
    QVERIFY(child<QTextBrowser>(*window, "textBrowser_d")->isEnabled());
    for (const QString& name : boxes) {
        auto* box = child<QTextBrowser>(*window, name);
        if (box->isEnabled())
            expect_box_whole(box);
        if (QTest::currentTestFailed())
            return;
    }
    for (const QString& name : captions)
        expect_caption_whole(child<QLabel>(*window, name));
}

// An answer that fits at 28 pt is the document a plain setText makes, in the form's font.
void FitTextTest::short_answers_as_set() {
    calculate(*window, "1 -5 6", "x", false);
    Widget reference;
    for (const QString& name : boxes) {
        auto* box = child<QTextBrowser>(*window, name);
        auto* plain = child<QTextBrowser>(reference, name);
        plain->setText(box->toPlainText());
        QCOMPARE(points_of(box), form_points);
        QCOMPARE(box->document()->defaultFont(), box->font());
        QCOMPARE(box->wordWrapMode(), plain->wordWrapMode());
        QCOMPARE(box->document()->toHtml(), plain->document()->toHtml());
        QCOMPARE(box->toolTip(), box->toPlainText());
    }
    for (const QString& name : captions)
        QCOMPARE(child<QLabel>(*window, name)->font(), child<QLabel>(reference, name)->font());
}

void FitTextTest::back_to_full_size_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("fractions");
    QTest::newRow("after one line shrunk") << "1 -3 1" << false;
    QTest::newRow("after wrapped") << "7 3 -2" << true;
    QTest::newRow("after scrolling") << QString(200, '9') + " 0 -1" << true;
}

// A pass that fits takes back the full size, the usual wrapping and the full width: a box that
// scrolled before must not keep its scroll bar's room. 6 digits of 8 fill a 28 pt line.
void FitTextTest::back_to_full_size() {
    QFETCH(QString, before);
    QFETCH(bool, fractions);
    calculate(*window, before, "distance", fractions);
    calculate(*window, "1 -1777775 790120987656", "x", false);
    Widget reference;
    for (const QString& name : boxes) {
        auto* box = child<QTextBrowser>(*window, name);
        expect_box_whole(box);
        QCOMPARE(points_of(box), form_points);
        auto* plain = child<QTextBrowser>(reference, name);
        plain->setText(box->toPlainText());
        QCOMPARE(box->document()->toHtml(), plain->document()->toHtml());
    }
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_x1")->toPlainText(), QString("888888"));
    for (const QString& name : captions)
        QCOMPARE(child<QLabel>(*window, name)->font().pointSizeF(), form_points);
}

// A discriminant of 201 digits cannot be shown whole: it scrolls at the smallest size, and the
// tooltip and the clipboard still give it whole.
void FitTextTest::too_long_scrolls() {
    const QString a = "5" + QString(200, '0');
    calculate(*window, a + " 0 -1", "x", true);
    auto* d = child<QTextBrowser>(*window, "textBrowser_d");
    QVERIFY(d->isEnabled());
    settle(d);
    QCOMPARE(d->toPlainText(), "2" + QString(201, '0'));
    QCOMPARE(points_of(d), min_points);
    // Broken anywhere: at word boundaries a long number's layout takes seconds.
    QCOMPARE(d->wordWrapMode(), QTextOption::WrapAnywhere);
    QVERIFY(d->verticalScrollBar()->maximum() > 0);
    QCOMPARE(d->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(d->toolTip(), d->toPlainText());
    // Scrolled or not, a break inside the digits shows the mark.
    const QList<Line> lines = lines_of(d);
    QVERIFY(lines.size() > 3);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(lines[i].marked, qPrintable(lines[i].text));
    d->selectAll();
    d->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), d->toPlainText());
}

void FitTextTest::breaks_read_right_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");

    // The cases that read as other numbers when broken anywhere: an exponent split from its
    // mantissa, a fraction's denominator split in its digits, digits alone on the last line.
    QTest::newRow("x1 with an exponent") << "1 " + digits30 + " 1" << false << "textBrowser_x1"
                                         << "-8.100000072900000627345005384E-30";
    QTest::newRow("D with an exponent") << "1 " + digits30 + " 1" << false << "textBrowser_d"
                                        << "1.524157875323883675049535156E+58";
    QTest::newRow("square root with an exponent")
        << "1 " + digits30 + " 1" << false << "textBrowser_dsqrt"
        << "1.2345678901234568E+29";
    QTest::newRow("fraction") << "1 -3 1" << true << "textBrowser_x1"
                              << "523606797749979/200000000000000";
    QTest::newRow("decimal") << "1 -3 1" << false << "textBrowser_x1"
                             << "2.618033988749895";
    QTest::newRow("factors, decimal") << "1 -3 1" << false << "textBrowser_multipliers"
                                      << "(x - 2.618033988749895)(x - 0.381966011250105)";
    QTest::newRow("factors, fractions")
        << "1 -3 1" << true << "textBrowser_multipliers"
        << "(x - 523606797749979/200000000000000)(x - 76393202250021/200000000000000)";
    QTest::newRow("factors with exponents")
        << "1 " + digits30 + " 1" << false << "textBrowser_multipliers"
        << "(x + 8.100000072900000627345005384E-30)(x + 1.234567890123456794506172840E+29)";
    const QString big = "1" + QString(36, '0') + "1";
    QTest::newRow("long fraction roots") << "1 -" + big + " 1" << true << "textBrowser_x2"
                                         << "2/2" + QString(36, '0') + "1";
    QTest::newRow("long numerator") << "1 -" + big + " 1" << true << "textBrowser_x1"
                                    << "2" + QString(36, '0') + "1/2";
    QTest::newRow("long square root") << "1 -" + big + " 1" << true << "textBrowser_dsqrt"
                                      << "1" + QString(37, '0');
    QTest::newRow("large a") << "123456789 1 -987654321" << true << "textBrowser_multipliers"
                             << QString();
}

// Each case that once broke a number into pieces that read as other numbers, read line by line.
void FitTextTest::breaks_read_right() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(QString, box);
    QFETCH(QString, value);
    calculate(*window, abc, "x", fractions);
    auto* shown = child<QTextBrowser>(*window, box);
    QVERIFY(shown->isEnabled());
    if (!value.isEmpty())
        QCOMPARE(shown->toPlainText(), value);
    // Checked before the box's whole text and size, which try it in other sizes.
    expect_breaks_read_right(shown);
    if (!QTest::currentTestFailed())
        expect_box_whole(shown);
}

// However a value is broken over lines, the clipboard, the tooltip and a screen reader get it
// whole, without the mark.
void FitTextTest::copy_and_reader_get_the_whole_value() {
    calculate(*window, "1 " + digits30 + " 1", "x", false);
    int marked = 0;
    for (const QString& name : boxes) {
        auto* box = child<QTextBrowser>(*window, name);
        for (const Line& line : lines_of(box))
            marked += line.marked;
        const QString value = box->toPlainText();
        QVERIFY(!value.contains(continuation_mark));
        QCOMPARE(box->toolTip().section(QLatin1Char('\n'), 0, 0), value);
        box->selectAll();
        box->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), value);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), value);
    }
    QVERIFY(marked > 0); // the case does break numbers
}

// A failed pass greys and empties the results: nothing of the earlier pass stays, and each box
// is back at its form's size, without a tooltip.
void FitTextTest::failed_pass_empties_boxes() {
    calculate(*window, "1 -3 1", "distance", true);
    QVERIFY(points_of(child<QTextBrowser>(*window, "textBrowser_x1")) < form_points);
    calculate(*window, "1 2", "x", true);
    for (const QString& name : boxes) {
        auto* box = child<QTextBrowser>(*window, name);
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->toPlainText(), QString());
        QCOMPARE(box->toolTip(), QString());
        QCOMPARE(points_of(box), form_points);
    }
}

// A name too long even for the smallest caption gives way in the middle, so that the caption
// keeps its subscript and "="; pointed at, it says the whole; the next short name takes back
// the form's size and no tooltip.
void FitTextTest::caption_shortened_in_the_middle() {
    const QString name = "the_length_of_the_long_side";
    calculate(*window, "1 -5 6", name, false);
    for (const QString& label : captions) {
        auto* caption = child<QLabel>(*window, label);
        const QString tail = label == "label_x1" ? "\u2081 =" : "\u2082 =";
        QVERIFY2(caption->text().startsWith("the") && caption->text().endsWith(tail) &&
                     caption->text().contains(QChar(0x2026)),
                 qPrintable(caption->text()));
        QCOMPARE(caption->font().pointSizeF(), caption_min_points);
        QVERIFY(caption_ink_fits(caption, caption_min_points));
        QCOMPARE(caption->toolTip(), name + tail);
    }
    calculate(*window, "1 -5 6", "t", false);
    for (const QString& label : captions)
        expect_caption_whole(child<QLabel>(*window, label));
    QCOMPARE(child<QLabel>(*window, "label_x1")->font().pointSizeF(), form_points);
}

QTEST_MAIN(FitTextTest)
#include "fit_text_test.moc"
