// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a user meets it: the form at start, passes of Calculate with the texts and greyed
// widgets they leave, runs of passes that leave nothing of the earlier ones, the status line,
// failures with their one line, and what a screen reader is told.
// Widgets are found by object name and driven with keys and clicks, as a user's script would.
#include "fit_text.h"
#include "widget.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

// What the result widgets show after a pass; the greyed state follows from the outcome.
enum class Outcome { start, failed, negative, zero, positive };

struct Shown {
    QString d, sign, dsqrt, x1, x2, factors, caption1, caption2;
    Outcome outcome = Outcome::failed;
    QString status; // the status line's whole text
};
Q_DECLARE_METATYPE(Shown)

namespace {

const QString sub1 = QStringLiteral("\u2081 =");
const QString sub2 = QStringLiteral("\u2082 =");

// Every widget that a pass may enable, in the order the handler greys them.
const QStringList result_widgets = {
    QStringLiteral("label_d"),           QStringLiteral("textBrowser_d"),
    QStringLiteral("label_d0"),          QStringLiteral("label_dsqrt"),
    QStringLiteral("textBrowser_dsqrt"), QStringLiteral("label_x1"),
    QStringLiteral("textBrowser_x1"),    QStringLiteral("label_x2"),
    QStringLiteral("textBrowser_x2"),    QStringLiteral("textBrowser_multipliers"),
};

QStringList enabled_after(Outcome outcome) {
    switch (outcome) {
    case Outcome::start:
        return {"label_d0"};
    case Outcome::failed:
        return {};
    case Outcome::negative:
        return {"label_d", "textBrowser_d", "label_d0"};
    case Outcome::zero:
        return {"label_d",           "textBrowser_d", "label_d0",       "label_dsqrt",
                "textBrowser_dsqrt", "label_x1",      "textBrowser_x1", "textBrowser_multipliers"};
    case Outcome::positive:
        return result_widgets;
    }
    return {};
}

// Puts the text in the field as Ctrl+V does, replacing what was there.
void paste(QLineEdit* field, const QString& text) {
    field->setFocus();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Every box, caption and label holds this pass's value or nothing, greyed where it holds none,
// and the status line tells the pass's outcome.
void expect_shown(Widget& window, const Shown& want) {
    QCOMPARE(child<tarvexa::StatusLine>(window, "statusLine")->text(), want.status);
    QCOMPARE(child<QTextBrowser>(window, "textBrowser_d")->toPlainText(), want.d);
    QCOMPARE(child<QLabel>(window, "label_d0")->text(), want.sign);
    QCOMPARE(child<QTextBrowser>(window, "textBrowser_dsqrt")->toPlainText(), want.dsqrt);
    QCOMPARE(child<QTextBrowser>(window, "textBrowser_x1")->toPlainText(), want.x1);
    QCOMPARE(child<QTextBrowser>(window, "textBrowser_x2")->toPlainText(), want.x2);
    QCOMPARE(child<QTextBrowser>(window, "textBrowser_multipliers")->toPlainText(), want.factors);
    QCOMPARE(child<QLabel>(window, "label_x1")->text(), want.caption1);
    QCOMPARE(child<QLabel>(window, "label_x2")->text(), want.caption2);
    const QStringList enabled = enabled_after(want.outcome);
    for (const QString& name : result_widgets) {
        const auto* w = window.findChild<QWidget*>(name);
        QVERIFY2(w->isEnabled() == enabled.contains(name),
                 qPrintable(name + (w->isEnabled() ? " is enabled" : " is greyed")));
        // A greyed box holds nothing, its tooltip neither.
        if (const auto* box = qobject_cast<const QTextBrowser*>(w); box && !box->isEnabled())
            QVERIFY2(box->toPlainText().isEmpty() && box->toolTip().isEmpty(),
                     qPrintable(name + " is greyed but holds " + box->toPlainText()));
    }
    // A failure reads in the error colour, an outcome in the window's text colour.
    auto* line = child<QLabel>(window, "label_status");
    const QColor colour = line->palette().color(QPalette::WindowText);
    QCOMPARE(colour == tarvexa::error_colour(line->palette()),
             want.outcome == Outcome::failed && !want.status.isEmpty());
}

const QString zeros400 = QString(400, QLatin1Char('0'));

} // namespace

class WidgetTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window = open_window(); }
    void cleanup() { window.reset(); }

    void form_children_data();
    void form_children();
    void form_layout();
    void form_window();
    void form_texts_at_start();
    void tab_order_data();
    void tab_order();
    void pass_data();
    void pass();
    void pass_beyond_the_double();
    void sequence_data();
    void sequence();
    void captions_fit_data();
    void captions_fit();
    void failure_data();
    void failure();
    void enter_calculates_data();
    void enter_calculates();
    void unicode_blanks_data();
    void unicode_blanks();
    void long_paste_data();
    void long_paste();
    void accessible_names_data();
    void accessible_names();
    void descriptions_are_not_values();
    void root_names_follow_variable_data();
    void root_names_follow_variable();
    void long_root_caption_data();
    void long_root_caption();
    void result_box_menu();
    void fractions_described();
    void sign_in_words_data();
    void sign_in_words();
    void outcome_announced_data();
    void outcome_announced();
    void results_read_as_text_data();
    void results_read_as_text();
    void window_is_a_frame();
    void enter_anywhere_data();
    void enter_anywhere();
    void enter_presses_a_focused_button_data();
    void enter_presses_a_focused_button();
    void copy_keys_copy_the_whole_value_data();
    void copy_keys_copy_the_whole_value();
    void fractions_box_shows_the_kind_on_screen();
    void unticking_fractions_reads_them_to_28_digits();
    void hint_in_sight_while_the_field_has_the_focus();
    void focus_mark_on_read_only_boxes_data();
    void focus_mark_on_read_only_boxes();

private:
    std::unique_ptr<Widget> window;
};

void WidgetTest::form_children_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("points"); // 0: the toolkit's default font
    QTest::addColumn<bool>("enabled");

    auto row = [](const char* name, const char* cls, int points, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls) << points
                            << enabled;
    };
    row("lineEdit_abc", "QLineEdit", 28, true);
    row("label_d", "QLabel", 28, false);
    row("textBrowser_d", "QTextBrowser", 28, false);
    row("textBrowser_x1", "QTextBrowser", 28, false);
    row("label_x1", "QLabel", 28, false);
    row("label_x2", "QLabel", 28, false);
    row("textBrowser_x2", "QTextBrowser", 28, false);
    row("textBrowser_dsqrt", "QTextBrowser", 28, false);
    row("label_dsqrt", "QLabel", 28, false);
    row("label_d0", "QLabel", 28, true);
    row("textBrowser_multipliers", "QTextBrowser", 28, false);
    row("pushButton_calc", "QPushButton", 0, true);
    row("checkBox_frc", "QCheckBox", 12, true);
    row("lineEdit_var", "QLineEdit", 18, true);
    row("label_var", "QLabel", 12, true);
    row("widget_status", "QWidget", 0, true);
    row("pushButton_graph", "QPushButton", 0, true);
    row("pushButton_working", "QPushButton", 0, true);
}

void WidgetTest::form_children() {
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(int, points);
    QFETCH(bool, enabled);

    auto* w = window->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), window.get());
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
    QVERIFY2(window->rect().contains(w->geometry()), qPrintable(name + " leaves the window"));
    if (points == 0)
        QCOMPARE(w->font(), QApplication::font(w));
    else
        QCOMPARE(w->font().pointSize(), points);
    QCOMPARE(w->isEnabled(), enabled);
    if (auto* browser = qobject_cast<QTextBrowser*>(w))
        QVERIFY(browser->isReadOnly());
}

// The form as a user sees it: the coefficient field across the top and the status line under
// it; then the variable's caption and field, Calculate and Fractions from left to right; then
// the rows "D =" box, sign, "x₁ =" box and "√D =" box, "x₂ =" box; the factored form; the Graph
// and Working buttons at the bottom. No widget covers another, and the status line's label
// fills its bar.
void WidgetTest::form_layout() {
    const QStringList names = {"lineEdit_abc",      "widget_status",
                               "pushButton_graph",  "pushButton_working",
                               "label_d",           "textBrowser_d",
                               "textBrowser_x1",    "label_x1",
                               "label_x2",          "textBrowser_x2",
                               "textBrowser_dsqrt", "label_dsqrt",
                               "label_d0",          "textBrowser_multipliers",
                               "pushButton_calc",   "checkBox_frc",
                               "lineEdit_var",      "label_var"};
    std::map<QString, QRect> at;
    for (const QString& name : names)
        at[name] = child<QWidget>(*window, qPrintable(name))->geometry();
    // The form's widgets meet edge to edge in places, sharing a column of pixels: that seam is
    // no cover.
    const auto inner = [&](const QString& name) { return at[name].adjusted(0, 0, -1, -1); };
    for (const QString& one : names)
        for (const QString& other : names)
            QVERIFY2(one == other || !inner(one).intersects(inner(other)),
                     qPrintable(one + " covers " + other));

    const auto left_to_right = [&](const QStringList& row) {
        for (qsizetype i = 1; i < row.size(); ++i) {
            const QRect& before = at[row[i - 1]];
            const QRect& after = at[row[i]];
            QVERIFY2(before.right() <= after.left(), qPrintable(row[i - 1] + " | " + row[i]));
            // One row: each stands level with its neighbour.
            QVERIFY2(before.top() <= after.bottom() && after.top() <= before.bottom(),
                     qPrintable(row[i - 1] + " level with " + row[i]));
        }
    };
    const auto above = [&](const QStringList& upper, const QStringList& lower) {
        for (const QString& u : upper)
            for (const QString& l : lower)
                QVERIFY2(at[u].center().y() < at[l].top(), qPrintable(u + " above " + l));
    };
    const QStringList controls = {"label_var", "lineEdit_var", "pushButton_calc", "checkBox_frc"};
    const QStringList first = {"label_d", "textBrowser_d", "label_d0", "label_x1",
                               "textBrowser_x1"};
    const QStringList second = {"label_dsqrt", "textBrowser_dsqrt", "label_x2", "textBrowser_x2"};
    left_to_right(controls);
    left_to_right(first);
    left_to_right(second);
    above({"lineEdit_abc"}, controls);
    above(controls, first);
    above(first, second);
    above(second, {"textBrowser_multipliers"});
    above({"lineEdit_abc"}, {"widget_status"});
    above({"widget_status"}, controls);
    left_to_right({"pushButton_graph", "pushButton_working"});
    above({"textBrowser_multipliers"}, {"pushButton_graph", "pushButton_working"});
    auto* line = child<QLabel>(*window, "label_status");
    QCOMPARE(line->parentWidget(), child<QWidget>(*window, "widget_status"));
    QCOMPARE(line->geometry(), line->parentWidget()->rect());
    QCOMPARE(line->font().pointSize(), 12);
    QCOMPARE(line->alignment(), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(line->textFormat(), Qt::PlainText);
    // One line of the status line's font fits its height.
    QVERIFY(line->fontMetrics().height() <= line->contentsRect().height());
    // The root boxes stand one above the other, and so do D's and √D's.
    QCOMPARE(at["textBrowser_x1"].left(), at["textBrowser_x2"].left());
    QCOMPARE(at["textBrowser_d"].left(), at["textBrowser_dsqrt"].left());
}

void WidgetTest::form_window() {
    QCOMPARE(window->objectName(), QStringLiteral("Widget"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tarvexa"));
    QCOMPARE(window->size(), QSize(705, 503));
    QCOMPARE(window->minimumSize(), QSize(705, 503));
    QCOMPARE(window->maximumSize(), QSize(705, 503));
    QCOMPARE(window->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(window->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    window->resize(900, 700);
    QCOMPARE(window->size(), QSize(705, 503));

    // Children are created in the order the stacking follows.
    QStringList order;
    for (QObject* o : window->children())
        if (o->isWidgetType())
            order << o->objectName();
    QCOMPARE(order, (QStringList{"lineEdit_abc", "label_d", "textBrowser_d", "textBrowser_x1",
                                 "label_x1", "label_x2", "textBrowser_x2", "textBrowser_dsqrt",
                                 "label_dsqrt", "label_d0", "textBrowser_multipliers",
                                 "pushButton_calc", "checkBox_frc", "lineEdit_var", "label_var",
                                 "widget_status", "pushButton_graph", "pushButton_working"}));
}

void WidgetTest::form_texts_at_start() {
    auto* abc = child<QLineEdit>(*window, "lineEdit_abc");
    QCOMPARE(abc->text(), QString());
    QCOMPARE(abc->placeholderText(), QStringLiteral("a b c"));
    QCOMPARE(abc->alignment(), Qt::Alignment(Qt::AlignCenter));
    auto* var = child<QLineEdit>(*window, "lineEdit_var");
    QCOMPARE(var->text(), QStringLiteral("x"));
    QCOMPARE(var->placeholderText(), QStringLiteral("x"));
    QCOMPARE(var->alignment(), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(child<QLabel>(*window, "label_var")->text(), QStringLiteral("Variable"));
    QCOMPARE(child<QLabel>(*window, "label_var")->alignment(), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(child<QPushButton>(*window, "pushButton_calc")->text(), QStringLiteral("Calculate"));
    QCOMPARE(child<QCheckBox>(*window, "checkBox_frc")->text(), QStringLiteral("Fractions"));
    QVERIFY(!child<QCheckBox>(*window, "checkBox_frc")->isChecked());
    QCOMPARE(child<QLabel>(*window, "label_dsqrt")->text(), QStringLiteral("\u221aD ="));

    auto* factors = child<QTextBrowser>(*window, "textBrowser_multipliers");
    QCOMPARE(factors->placeholderText(), QStringLiteral("Multipliers"));
    QCOMPARE(factors->alignment(), Qt::Alignment(Qt::AlignHCenter));
    QVERIFY(!child<QTextBrowser>(*window, "textBrowser_d")->alignment().testFlag(Qt::AlignHCenter));
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_d")->placeholderText(), QString());
    QCOMPARE(child<QLabel>(*window, "label_status")->text(), QString());

    // The graph and the working in sight, their shortcuts in their tooltips.
    auto* graph = child<QPushButton>(*window, "pushButton_graph");
    auto* working = child<QPushButton>(*window, "pushButton_working");
    QCOMPARE(graph->text(), QStringLiteral("Graph"));
    QCOMPARE(working->text(), QStringLiteral("Working"));
    QVERIFY2(graph->toolTip().endsWith(QStringLiteral("(Ctrl+G)")), qPrintable(graph->toolTip()));
    QVERIFY2(working->toolTip().endsWith(QStringLiteral("(Ctrl+E)")),
             qPrintable(working->toolTip()));

    expect_shown(*window, {"", "", "", "", "", "", "x" + sub1, "x" + sub2, Outcome::start, ""});
}

void WidgetTest::tab_order_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QStringList>("order"); // from the coefficient field, round to it again
    const QStringList controls = {"lineEdit_var", "pushButton_calc", "checkBox_frc"};
    const QStringList buttons = {"pushButton_graph", "pushButton_working", "lineEdit_abc"};
    QTest::newRow("at start") << "" << controls + buttons;
    QTest::newRow("two roots") << "1 -5 6"
                               << controls +
                                      QStringList{"textBrowser_d", "textBrowser_x1",
                                                  "textBrowser_dsqrt", "textBrowser_x2",
                                                  "textBrowser_multipliers"} +
                                      buttons;
    QTest::newRow("one root") << "1 2 1"
                              << controls +
                                     QStringList{"textBrowser_d", "textBrowser_x1",
                                                 "textBrowser_dsqrt", "textBrowser_multipliers"} +
                                     buttons;
    QTest::newRow("no real roots") << "1 0 1" << controls + QStringList{"textBrowser_d"} + buttons;
    QTest::newRow("failure") << "1 2" << controls + buttons;
}

// Tab goes as the eye reads the form: the field, the variable, Calculate and Fractions, the
// results row by row, then the buttons; greyed results are passed over.
void WidgetTest::tab_order() {
    QFETCH(QString, abc);
    QFETCH(QStringList, order);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (!abc.isEmpty())
        calculate(*window, abc, "x", false);
    child<QLineEdit>(*window, "lineEdit_abc")->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

void WidgetTest::pass_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("var");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<Shown>("shown");

    const QString x1 = "x" + sub1, x2 = "x" + sub2;
    const auto pos = Outcome::positive;
    // The status line's exact roots use the Unicode minus, as the exact engine writes them.
    QTest::newRow("D > 0") << "1 -5 6"
                           << "x" << false
                           << Shown{"1", "> 0",           "1", "3", "2", "(x - 3)(x - 2)", x1, x2,
                                    pos, "x₁ = 3, x₂ = 2"};
    QTest::newRow("roots of both signs") << "1 0 -100"
                                         << "x" << false << Shown{"400", "> 0",
                                                                  "20",  "10",
                                                                  "-10", "(x - 10)(x + 10)",
                                                                  x1,    x2,
                                                                  pos,   "x₁ = 10, x₂ = −10"};
    QTest::newRow("D = 0") << "1 2 1"
                           << "x" << false
                           << Shown{
                                  "0",         "= 0", "0", "-1",          "",
                                  "(x + 1)^2", x1,    x2,  Outcome::zero, "x = −1, a double root"};
    QTest::newRow("D = 0, a = -1, root -0")
        << "-1 0 0"
        << "x" << false
        << Shown{"0", "= 0", "0", "-0", "", "-x^2", x1, x2, Outcome::zero, "x = 0, a double root"};
    QTest::newRow("D < 0")
        << "1 0 1"
        << "x" << false
        << Shown{"-4", "< 0", "", "", "", "", x1, x2, Outcome::negative, "x = ±i, no real roots"};
    QTest::newRow("D < 0, complex roots with a surd")
        << "2 0 3"
        << "x" << false << Shown{"-24",
                                 "< 0",
                                 "",
                                 "",
                                 "",
                                 "",
                                 x1,
                                 x2,
                                 Outcome::negative,
                                 "x = ±i√6/2, no real roots"};
    QTest::newRow("decimal half") << "2 -1 0"
                                  << "x" << false
                                  << Shown{"1",           "> 0", "1", "0.5", "0",
                                           "2(x - 0.5)x", x1,    x2,  pos,   "x₁ = 0.5, x₂ = 0"};
    QTest::newRow("fraction half")
        << "2 -1 0"
        << "x" << true
        << Shown{"1", "> 0", "1", "1/2", "0", "2(x - 1/2)x", x1, x2, pos, "x₁ = 1/2, x₂ = 0"};
    QTest::newRow("negative zero root")
        << "-1 4 0"
        << "x" << false
        << Shown{"16", "> 0", "4", "-0", "4", "-x(x - 4)", x1, x2, pos, "x₁ = 0, x₂ = 4"};
    QTest::newRow("surds") << "1 -3 1"
                           << "x" << false
                           << Shown{"5",
                                    "> 0",
                                    "2.23606797749979",
                                    "2.618033988749895",
                                    "0.381966011250105",
                                    "(x - 2.618033988749895)(x - 0.381966011250105)",
                                    x1,
                                    x2,
                                    pos,
                                    "x = (3 ± √5)/2"};

    // sqrt(8) as the shortest double text is 2.8284271247461903 (17 digits), so the box shows it
    // over 10^16; the numerator is odd and not a multiple of 5, so the fraction is reduced, and
    // the roots are it halved. The status line has them exactly.
    const QString root8 = "28284271247461903/10000000000000000";
    const QString half = "28284271247461903/20000000000000000";
    QTest::newRow("fraction root of 8")
        << "1 0 -2"
        << "x" << true
        << Shown{"8", "> 0", root8, half,     "-" + half, "(x - " + half + ")(x + " + half + ")",
                 x1,  x2,    pos,   "x = ±√2"};

    // D = (10^20 + 1)^2 is a square that no double holds: the roots are exact all the same.
    const QString big = "100000000000000000001";
    QTest::newRow("fraction square beyond a double's digits")
        << "1 -" + big + " 0"
        << "x" << true
        << Shown{"10000000000000000000200000000000000000001",
                 "> 0",
                 big,
                 big,
                 "0",
                 "(x - " + big + ")x",
                 x1,
                 x2,
                 pos,
                 "x₁ = " + big + ", x₂ = 0"};

    // Pasted text: the program's own minus sign, a list with commas.
    QTest::newRow("pasted minus sign")
        << "−1 4 0"
        << "x" << false
        << Shown{"16", "> 0", "4", "-0", "4", "-x(x - 4)", x1, x2, pos, "x₁ = 0, x₂ = 4"};
    QTest::newRow("values listed with commas")
        << "1, -5, 6"
        << "x" << false
        << Shown{"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, pos, "x₁ = 3, x₂ = 2"};
    // a b c with the right side "= 0" written out, read as the console reads it.
    QTest::newRow("a b c = 0") << "1 -5 6 = 0"
                               << "x" << false
                               << Shown{
                                      "1", "> 0",           "1", "3", "2", "(x - 3)(x - 2)", x1, x2,
                                      pos, "x₁ = 3, x₂ = 2"};
    // A written equation: its own variable fills the field, whatever the field held.
    QTest::newRow("written equation")
        << "2y² − 3y = 5"
        << "x" << false << Shown{"49",       "> 0",
                                 "7",        "2.5",
                                 "-1",       "2(y - 2.5)(y + 1)",
                                 "y" + sub1, "y" + sub2,
                                 pos,        "2y² − 3y − 5 = 0: y₁ = 2.5, y₂ = −1"};
    QTest::newRow("written factored, in fractions")
        << "(x - 1)(2x + 1) = 0"
        << "x" << true << Shown{"9",    "> 0",
                                "3",    "1",
                                "-1/2", "2(x - 1)(x + 1/2)",
                                x1,     x2,
                                pos,    "2x² − x − 1 = 0: x₁ = 1, x₂ = −1/2"};
    // A division written reads the equation in fractions, as the console does, and ticks the box.
    QTest::newRow("written division ticks fractions")
        << "4x^2/2 - x = 0"
        << "x" << false << Shown{"1",           "> 0", "1", "1/2", "0",
                                 "2(x - 1/2)x", x1,    x2,  pos,   "2x² − x = 0: x₁ = 1/2, x₂ = 0"};
    QTest::newRow("variable t") << "1 -5 6"
                                << "t" << false << Shown{"1",        "> 0",
                                                         "1",        "3",
                                                         "2",        "(t - 3)(t - 2)",
                                                         "t" + sub1, "t" + sub2,
                                                         pos,        "t₁ = 3, t₂ = 2"};
    QTest::newRow("variable with a blank")
        << "1 -5 6"
        << "k n" << false << Shown{"1",          "> 0",
                                   "1",          "3",
                                   "2",          "(k n - 3)(k n - 2)",
                                   "k n" + sub1, "k n" + sub2,
                                   pos,          "k n₁ = 3, k n₂ = 2"};
    QTest::newRow("empty variable")
        << "1 -5 6"
        << "" << false
        << Shown{"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, pos, "x₁ = 3, x₂ = 2"};

    // −b + √D cancels to 0 here, yet f(0) = 1: x₁ comes from x₂ instead (x₁·x₂ = c/a). D − 4 is
    // 4·2499…9 (39 nines), which has no square factor (3·7·782209·…, by sympy's factorint).
    QTest::newRow("many digits: scientific D")
        << "1 100000000000000000000 1"
        << "x" << false
        << Shown{"1.000000000000000000000000000E+40",
                 "> 0",
                 "1E+20",
                 "-1E-20",
                 "-100000000000000000000",
                 "(x + 1E-20)(x + 100000000000000000000)",
                 x1,
                 x2,
                 pos,
                 "x₁ ≈ −1.000000000E−20, x₂ ≈ −1.000000000E+20"};
    QTest::newRow("root that cancellation would turn positive")
        << "1 123456789012345678901234567890 1"
        << "x" << false
        << Shown{"1.524157875323883675049535156E+58",
                 "> 0",
                 "1.2345678901234568E+29",
                 "-8.100000072900000627345005384E-30",
                 "-1.234567890123456794506172840E+29",
                 "(x + 8.100000072900000627345005384E-30)(x + 1.234567890123456794506172840E+29)",
                 x1,
                 x2,
                 pos,
                 "x₁ ≈ −8.100000073E−30, x₂ ≈ −1.234567890E+29"};
    // D = 12·10^400 lies beyond the double's range: scaled into it for its root and back, √D
    // keeps a double's 16 digits (√12 = 3.4641016151377544 as the shortest double), and the
    // roots ±√3·10^-200 are that halved, not 0 or Infinity.
    QTest::newRow("root of a D beyond the double's range")
        << "1" + zeros400 + " 0 -3"
        << "x" << false
        << Shown{"1.200000000000000000000000000E+401",
                 "> 0",
                 "3.4641016151377544E+200",
                 "1.7320508075688772E-200",
                 "-1.7320508075688772E-200",
                 "1" + zeros400 + "(x - 1.7320508075688772E-200)(x + 1.7320508075688772E-200)",
                 x1,
                 x2,
                 pos,
                 "x₁ ≈ 1.732050808E−200, x₂ ≈ −1.732050808E−200"};
    QTest::newRow("blanks around and between")
        << "   1    -5  6   "
        << "x" << false
        << Shown{"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, pos, "x₁ = 3, x₂ = 2"};
    // Decimals and fractions, in either kind; a fraction anywhere solves in fractions.
    QTest::newRow("decimals") << "0.1 0.2 -0.3"
                              << "x" << false
                              << Shown{"0.16", "> 0",
                                       "0.4",  "1",
                                       "-3",   "0.1(x - 1)(x + 3)",
                                       x1,     x2,
                                       pos,    "0.1x² + 0.2x − 0.3 = 0: x₁ = 1, x₂ = −3"};
    QTest::newRow("decimals in fractions")
        << "0.1 0.2 -0.3"
        << "x" << true << Shown{"4/25", "> 0",
                                "2/5",  "1",
                                "-3",   "0.1(x - 1)(x + 3)",
                                x1,     x2,
                                pos,    "0.1x² + 0.2x − 0.3 = 0: x₁ = 1, x₂ = −3"};
    QTest::newRow("decimal with a fraction")
        << "1.5 -2 1/3"
        << "x" << false
        << Shown{"2",
                 "> 0",
                 "14142135623730951/10000000000000000",
                 "34142135623730951/30000000000000000",
                 "5857864376269049/30000000000000000",
                 "1.5(x - 34142135623730951/30000000000000000)(x - "
                 "5857864376269049/30000000000000000)",
                 x1,
                 x2,
                 pos,
                 "(3/2)x² − 2x + 1/3 = 0: x = (2 ± √2)/3"};
    QTest::newRow("exponents") << "2.5e-3 -1 0"
                               << "x" << false
                               << Shown{"1.0000", "> 0",
                                        "1",      "4E+2",
                                        "0E+3",   "2.5e-3(x - 4E+2)x",
                                        x1,       x2,
                                        pos,      "0.0025x² − x = 0: x₁ = 400, x₂ = 0"};
    // Exponents up to the field's length in digits: the exact roots have those digits.
    QTest::newRow("exponents at the bound")
        << "1e99999 -2e99999 1e99999"
        << "x" << false
        << Shown{"0E+199998",
                 "= 0",
                 "0",
                 "1",
                 "",
                 "1e99999(x - 1)^2",
                 x1,
                 x2,
                 Outcome::zero,
                 "1E+99999x² − 2E+99999x + 1E+99999 = 0: x = 1, a double root"};
    QTest::newRow("written decimal coefficient")
        << "x^2 + 0.5x = 0"
        << "x" << false
        << Shown{"0.25",       "> 0", "0.5", "0", "-0.5",
                 "x(x + 0.5)", x1,    x2,    pos, "x² + 0.5x = 0: x₁ = 0, x₂ = −0.5"};
    QTest::newRow("plus signs: a shown as an integer")
        << "+1 -5 +6"
        << "x" << false
        << Shown{"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, pos, "x₁ = 3, x₂ = 2"};

    // Inequalities: the boxes as for the equation, the status line saying the set in words and
    // in interval notation.
    QTest::newRow("inequality between")
        << "x^2 - 5x + 6 < 0"
        << "x" << false << Shown{"1", "> 0",
                                 "1", "3",
                                 "2", "(x - 3)(x - 2)",
                                 x1,  x2,
                                 pos, "x² − 5x + 6 < 0: 2 < x < 3, that is (2, 3)"};
    QTest::newRow("inequality typed as a b c")
        << "1 -5 6 >= 0"
        << "x" << false << Shown{"1", "> 0",
                                 "1", "3",
                                 "2", "(x - 3)(x - 2)",
                                 x1,  x2,
                                 pos, "x ≤ 2 or x ≥ 3, that is (−∞, 2] ∪ [3, +∞)"};
    QTest::newRow("inequality written on the right, its variable")
        << "4 > y^2"
        << "x" << false << Shown{"16",       "> 0",
                                 "4",        "2",
                                 "-2",       "(y - 2)(y + 2)",
                                 "y" + sub1, "y" + sub2,
                                 pos,        "y² − 4 < 0: −2 < y < 2, that is (−2, 2)"};
    QTest::newRow("inequality with a decimal end")
        << "2 -3 -5 <= 0"
        << "x" << false << Shown{"49", "> 0",
                                 "7",  "2.5",
                                 "-1", "2(x - 2.5)(x + 1)",
                                 x1,   x2,
                                 pos,  "−1 ≤ x ≤ 2.5, that is [−1, 2.5]"};
    QTest::newRow("inequality with a fraction end")
        << "2 -3 -5 <= 0"
        << "x" << true << Shown{"49", "> 0",
                                "7",  "5/2",
                                "-1", "2(x - 5/2)(x + 1)",
                                x1,   x2,
                                pos,  "−1 ≤ x ≤ 5/2, that is [−1, 5/2]"};
    QTest::newRow("inequality all but a double root")
        << "x^2 - 6x + 9 > 0"
        << "x" << false << Shown{"0",
                                 "= 0",
                                 "0",
                                 "3",
                                 "",
                                 "(x - 3)^2",
                                 x1,
                                 x2,
                                 Outcome::zero,
                                 "x² − 6x + 9 > 0: x ≠ 3, that is (−∞, 3) ∪ (3, +∞)"};
    QTest::newRow("inequality only a double root")
        << "x² − 6x + 9 ≤ 0"
        << "x" << false
        << Shown{"0",         "= 0", "0", "3",           "",
                 "(x - 3)^2", x1,    x2,  Outcome::zero, "x² − 6x + 9 ≤ 0: x = 3, that is {3}"};
    QTest::newRow("inequality every x")
        << "x^2 + 1 > 0"
        << "x" << false << Shown{"-4",
                                 "< 0",
                                 "",
                                 "",
                                 "",
                                 "",
                                 x1,
                                 x2,
                                 Outcome::negative,
                                 "x² + 1 > 0: every x, that is (−∞, +∞)"};
    QTest::newRow("inequality no x") << "1 0 1 < 0"
                                     << "t" << false << Shown{"-4",
                                                              "< 0",
                                                              "",
                                                              "",
                                                              "",
                                                              "",
                                                              "t" + sub1,
                                                              "t" + sub2,
                                                              Outcome::negative,
                                                              "no t, that is ∅"};
}

void WidgetTest::pass() {
    QFETCH(QString, abc);
    QFETCH(QString, var);
    QFETCH(bool, fractions);
    QFETCH(Shown, shown);

    const QString errors = calculate(*window, abc, var, fractions);
    expect_shown(*window, shown);
    QCOMPARE(errors, QString());
}

// D beyond the double's range: the boxes as above, and the exact roots far too long for the
// line, which says them rounded; the tooltip holds them exactly.
void WidgetTest::pass_beyond_the_double() {
    const QString x1 = "x" + sub1, x2 = "x" + sub2;
    calculate(*window, "1 1" + zeros400 + " 1", "x", false);
    // D = 10^800 − 4 = 4·(25·10^798 − 1), whose factors below a million are 3 and 163, once
    // each (sympy's factorint): the roots are −10^400/2 ± √(25·10^798 − 1).
    const QString rounded = "x₁ ≈ −1.000000000E−400, x₂ ≈ −1.000000000E+400";
    expect_shown(*window, {"1.000000000000000000000000000E+800", "> 0", "1E+400", "-1E-400",
                           "-1.000000000000000000000000000E+400",
                           "(x + 1E-400)(x + 1.000000000000000000000000000E+400)", x1, x2,
                           Outcome::positive, rounded});
    auto* line = child<QLabel>(*window, "label_status");
    QCOMPARE(line->text(), rounded);
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), rounded);
    QCOMPARE(line->toolTip().remove(QChar(0x200b)),
             "x = −5" + QString(399, '0') + " ± √24" + QString(798, '9'));
}

// Each table row is a run of passes as users made them; after the last one every box, caption
// and label holds what that pass gave it or nothing, and the status line tells its outcome.
void WidgetTest::sequence_data() {
    QTest::addColumn<QStringList>("before"); // the passes before the last, in decimals
    QTest::addColumn<QString>("abc");        // the last pass
    QTest::addColumn<Shown>("shown");
    const QString x1 = "x" + sub1, x2 = "x" + sub2;
    const Shown failed{"", "", "", "", "", "", x1, x2, Outcome::failed, ""};
    const auto failing = [&failed](const QString& line) {
        Shown s = failed;
        s.status = line;
        return s;
    };
    QTest::newRow("D > 0, then D < 0")
        << QStringList{"-5 0 3"} << "2 0 3" << Shown{"-24",
                                                     "< 0",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     x1,
                                                     x2,
                                                     Outcome::negative,
                                                     "x = ±i√6/2, no real roots"};
    QTest::newRow("D > 0, then D = 0")
        << QStringList{"1 -3 1"} << "2 -4 2"
        << Shown{"0",          "= 0", "0", "1",           "",
                 "2(x - 1)^2", x1,    x2,  Outcome::zero, "x = 1, a double root"};
    QTest::newRow("D < 0, then D = 0")
        << QStringList{"1 0 1"} << "1 2 1"
        << Shown{"0",         "= 0", "0", "-1",          "",
                 "(x + 1)^2", x1,    x2,  Outcome::zero, "x = −1, a double root"};
    QTest::newRow("D = 0, then D < 0")
        << QStringList{"1 2 1"} << "1 2 5" << Shown{"-16",
                                                    "< 0",
                                                    "",
                                                    "",
                                                    "",
                                                    "",
                                                    x1,
                                                    x2,
                                                    Outcome::negative,
                                                    "x = −1 ± 2i, no real roots"};
    QTest::newRow("then a = 0") << QStringList{"1 -5 6"} << "0 1 2"
                                << failing("a = 0: not a quadratic equation");
    QTest::newRow("then two values")
        << QStringList{"1 -5 6"} << "1 2" << failing("expected three numbers a b c: 1 2");
    QTest::newRow("then a letter")
        << QStringList{"1 -5 6"} << "1 x 2" << failing("not a number: x");
    // Fractions typed switch to fractions, which the box then shows ticked.
    const QString third = "22319250547113999/20000000000000000";
    const QString fourth = "7680749452886001/20000000000000000";
    QTest::newRow("then fractions") << QStringList{"1 -5 6"} << "1/3 -1/2 1/7"
                                    << Shown{"5/84",
                                             "> 0",
                                             "2439750182371333/10000000000000000",
                                             third,
                                             fourth,
                                             "1/3(x - " + third + ")(x - " + fourth + ")",
                                             x1,
                                             x2,
                                             Outcome::positive,
                                             "(1/3)x² − (1/2)x + 1/7 = 0: x = (21 ± √105)/28"};
    QTest::newRow("then nothing") << QStringList{"1 -5 6"} << ""
                                  << failing("expected three numbers a b c");
    QTest::newRow("a failure, then D > 0") << QStringList{"1 -5 6", "0 1 2"} << "1 0 -100"
                                           << Shown{"400",
                                                    "> 0",
                                                    "20",
                                                    "10",
                                                    "-10",
                                                    "(x - 10)(x + 10)",
                                                    x1,
                                                    x2,
                                                    Outcome::positive,
                                                    "x₁ = 10, x₂ = −10"};
}

void WidgetTest::sequence() {
    QFETCH(QStringList, before);
    QFETCH(QString, abc);
    QFETCH(Shown, shown);
    for (const QString& earlier : before)
        calculate(*window, earlier, "x", false);
    calculate(*window, abc, "x", false);
    expect_shown(*window, shown);
}

void WidgetTest::captions_fit_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("D") << "label_d"
                       << "D =";
    QTest::newRow("root of D") << "label_dsqrt" << QString::fromUtf8("\u221aD =");
    QTest::newRow("sign above") << "label_d0"
                                << "> 0";
    QTest::newRow("sign below") << "label_d0"
                                << "< 0";
    QTest::newRow("sign equal") << "label_d0"
                                << "= 0";
    QTest::newRow("first root") << "label_x1"
                                << "x" + sub1;
    QTest::newRow("second root") << "label_x2"
                                 << "x" + sub2;
}

// A caption wider than its label is cut off at the right, "x₁ =" reading as "x₁ :".
void WidgetTest::captions_fit() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    auto* shown = child<QLabel>(*window, qPrintable(label));
    shown->setText(text);
    // The ink, not the advance: a glyph's trailing bearing may fall outside unseen.
    const int needed = shown->fontMetrics().tightBoundingRect(text).right() + 1;
    QVERIFY2(needed <= shown->contentsRect().width(),
             qPrintable(QString("%1 needs %2 px, has %3")
                            .arg(text)
                            .arg(needed)
                            .arg(shown->contentsRect().width())));
}

void WidgetTest::failure_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<QString>("line"); // the failure's line, as a pattern

    auto exact = [](const QString& text) { return "^" + QRegularExpression::escape(text) + "$"; };
    QTest::newRow("two tokens") << "1 2" << false << exact("expected three numbers a b c: 1 2");
    QTest::newRow("four tokens") << "1 2 3 4" << false
                                 << exact("expected three numbers a b c: 1 2 3 4");
    QTest::newRow("only blanks") << "   " << false << exact("expected three numbers a b c");
    QTest::newRow("decimal comma")
        << "1,5 2 3" << false << exact("not a number: 1,5 (use a point: 1.5)");
    QTest::newRow("decimal comma, fractions")
        << "1 2 0,25" << true << exact("not a number: 0,25 (use a point: 0.25)");
    QTest::newRow("hex prefix") << "1 0x10 3" << false << exact("not a number: 0x10");
    QTest::newRow("lone sign") << "1 - 2" << false << exact("not a number: -");
    QTest::newRow("two signs") << "--1 2 3" << false << exact("not a number: --1");
    QTest::newRow("fullwidth digit") << "1 2 \uff13" << false << exact("not a number: \uff13");
    QTest::newRow("two slashes") << "1 1/2/3 1" << false << exact("not a number: 1/2/3");
    QTest::newRow("zero denominator") << "1 1/0 1" << false << exact("division by zero");
    // The decimal kind reads infinities and NaNs, but no equation of them can be worked out
    // exactly, nor one whose power of ten would run to millions of digits.
    QTest::newRow("infinity") << "1 Infinity 1" << false << exact("not a finite number: Infinity");
    QTest::newRow("NaN") << "1 2 NaN" << false << exact("not a finite number: NaN");
    // The first coefficient typed wrong is said, whichever way it is.
    QTest::newRow("too many digits before an infinity")
        << "1e200000 Infinity 1" << false << exact("too many digits: 1e200000 (more than 100000)");
    QTest::newRow("NaN before an infinity")
        << "NaN Infinity 1" << false << exact("not a finite number: NaN");
    QTest::newRow("infinity before too many digits")
        << "-Infinity 1e200000 NaN" << false << exact("not a finite number: -Infinity");
    // A short exponent can stand for more digits than the field could hold typed in full.
    QTest::newRow("exponent beyond the exact range")
        << "1 1e-3000000 -1" << false << exact("too many digits: 1e-3000000 (more than 100000)");
    QTest::newRow("a hundred thousand and one digits")
        << "1 1e100000 1" << false << exact("too many digits: 1e100000 (more than 100000)");
    QTest::newRow("a hundred thousand and one digits, fractions")
        << "1 1e100000 1" << true << exact("too many digits: 1e100000 (more than 100000)");
    QTest::newRow("a million digits in fractions")
        << "1e-999999 2 1e999999" << true << exact("too many digits: 1e-999999 (more than 100000)");
    // a = 0 is said one way, whichever division it would have failed.
    QTest::newRow("a = 0, decimal")
        << "0 -1 1" << false << exact("a = 0: not a quadratic equation");
    QTest::newRow("a = 0 and zero dividend, decimal")
        << "0 1 2" << false << exact("a = 0: not a quadratic equation");
    QTest::newRow("a = 0, fractions")
        << "0 1 2" << true << exact("a = 0: not a quadratic equation");
    QTest::newRow("a = 0, b beyond doubles")
        << "0 1" + zeros400 + " 1" << false << exact("a = 0: not a quadratic equation");
    // Written equations: the reader's failures.
    QTest::newRow("written power too high")
        << "x^3 = 1" << false << exact("cannot read 'x^3': the highest power is 2");
    QTest::newRow("written two variables")
        << "x^2 + y = 0" << false << exact("two variables: x and y");
    // Where x² cancels, what is left and its answer: its root, every x, or none.
    QTest::newRow("written linear")
        << "x + 1 = 0" << false << exact("a = 0: not a quadratic equation; x + 1 = 0: x = −1");
    QTest::newRow("written square cancels")
        << "x^2 + x + 1 = x^2" << false
        << exact("a = 0: not a quadratic equation; x + 1 = 0: x = −1");
    QTest::newRow("written true for every x")
        << "2x^2 = 2x^2" << false
        << exact("a = 0: not a quadratic equation; 0 = 0: true for every x");
    QTest::newRow("written true for no x")
        << "x^2 + 1 = x^2" << false
        << exact("a = 0: not a quadratic equation; 1 = 0: no x satisfies it");
    QTest::newRow("written square without its caret")
        << "x2 - 5x + 6 = 0" << false
        << exact("two variables: x2 and x (the square of x is written x^2)");
    QTest::newRow("brackets too deep")
        << QString(17, QLatin1Char('(')) + "x" + QString(17, QLatin1Char(')')) + " = 1" << false
        << exact("brackets nested more than 16 deep");
    // An inequality's.
    QTest::newRow("inequality two relations") << "1 < x^2 < 4" << false << exact("two relations");
    QTest::newRow("inequality relation and equals")
        << "x^2 =< 4" << false << exact("a relation and '='");
    QTest::newRow("inequality nothing before") << "< 4" << false << exact("nothing before '<'");
    QTest::newRow("inequality nothing after") << "x^2 ≥" << false << exact("nothing after '≥'");
    QTest::newRow("inequality linear")
        << "2x < 4" << false << exact("a cancels: not a quadratic inequality");
    QTest::newRow("inequality typed a = 0")
        << "0 1 2 <= 0" << true << exact("a = 0: not a quadratic inequality");
    // The 404-character input is quoted shortened, not in full.
    QTest::newRow("fraction D beyond the double range")
        << "1 1" + zeros400 + " 1" << true
        << "^[^\n]*too large for a double[^\n]*: 1 10{10,100}[^\n]{0,40}$";
}

// A failure greys and empties every result, says its one line in the status line, in the error
// colour, and on standard error, and the captions take the pass's variable all the same.
void WidgetTest::failure() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(QString, line);

    calculate(*window, "1 -5 6", "x", false);
    const QString errors = calculate(*window, abc, "t", fractions);

    const QString status = child<tarvexa::StatusLine>(*window, "statusLine")->text();
    QVERIFY2(QRegularExpression(line).match(status).hasMatch(), qPrintable(status));
    expect_shown(*window,
                 {"", "", "", "", "", "", "t" + sub1, "t" + sub2, Outcome::failed, status});
    QCOMPARE(errors, "tarvexa: " + status + "\n");

    // The window goes on: the next good pass shows its results.
    calculate(*window, "1 0 -100", "x", false);
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_multipliers")->toPlainText(),
             QStringLiteral("(x - 10)(x + 10)"));
    QCOMPARE(child<tarvexa::StatusLine>(*window, "statusLine")->text(),
             QStringLiteral("x₁ = 10, x₂ = −10"));
}

void WidgetTest::enter_calculates_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in the coefficients") << "lineEdit_abc" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in the coefficients") << "lineEdit_abc" << int(Qt::Key_Enter);
    QTest::newRow("Return in the variable") << "lineEdit_var" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in the variable") << "lineEdit_var" << int(Qt::Key_Enter);
}

// Enter does what a click on Calculate does: a pass with its results, and a failure with its
// line in the status line and on standard error and everything greyed and emptied.
void WidgetTest::enter_calculates() {
    QFETCH(QString, field);
    QFETCH(int, key);
    auto* target = window->findChild<QLineEdit*>(field);
    QVERIFY(target);

    retype(child<QLineEdit>(*window, "lineEdit_abc"), "1 -5 6");
    retype(child<QLineEdit>(*window, "lineEdit_var"), "t");
    target->setFocus();
    {
        StderrCapture capture;
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(capture.text(), QString());
    }
    settle(*window);
    expect_shown(*window, {"1", "> 0", "1", "3", "2", "(t - 3)(t - 2)", "t" + sub1, "t" + sub2,
                           Outcome::positive, "t₁ = 3, t₂ = 2"});
    // Nothing but the one pass: the field keeps its text and the focus.
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(child<QLineEdit>(*window, "lineEdit_abc")->text(), QStringLiteral("1 -5 6"));

    retype(child<QLineEdit>(*window, "lineEdit_abc"), "1 2");
    StderrCapture capture;
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(capture.text(), QStringLiteral("tarvexa: expected three numbers a b c: 1 2\n"));
    expect_shown(*window, {"", "", "", "", "", "", "t" + sub1, "t" + sub2, Outcome::failed,
                           "expected three numbers a b c: 1 2"});
}

void WidgetTest::unicode_blanks_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("solves"); // false: the text is one token too few, or not an integer

    // Each space separator of Unicode, between every pair and around the numbers.
    const char16_t separators[] = {0x00a0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005,
                                   0x2006, 0x2007, 0x2008, 0x2009, 0x200a, 0x202f, 0x205f, 0x3000};
    for (const char16_t u : separators) {
        const QString blank(QChar{u});
        QTest::addRow("U+%04X", unsigned(u))
            << blank + "1" + blank + "-5" + blank + "6" + blank << true;
    }
    QTest::newRow("line and paragraph separators") << QStringLiteral("1\u2028-5\u20296") << true;
    QTest::newRow("tab, vertical tab, form feed") << QStringLiteral("1\t-5\v\f6") << true;
    QTest::newRow("mixed runs") << QStringLiteral(" \u00a0 1\u2009\u00a0-5 \u3000\t6\u202f")
                                << true;
    // Zero-width characters are not white space: they stay inside the token and spoil it.
    QTest::newRow("zero-width space") << QStringLiteral("1 -5\u200b6") << false;
    QTest::newRow("zero-width no-break space") << QStringLiteral("1 -5 \ufeff6") << false;
    QTest::newRow("word joiner") << QStringLiteral("1 -5\u2060 6") << false;
}

// Text pasted from a web page or a document often has no-break or other Unicode spaces.
void WidgetTest::unicode_blanks() {
    QFETCH(QString, abc);
    QFETCH(bool, solves);
    paste(child<QLineEdit>(*window, "lineEdit_abc"), abc);
    QCOMPARE(child<QLineEdit>(*window, "lineEdit_abc")->text(), abc);
    StderrCapture capture;
    QTest::mouseClick(child<QPushButton>(*window, "pushButton_calc"), Qt::LeftButton);
    const QString errors = capture.text();
    settle(*window);
    if (solves) {
        QCOMPARE(errors, QString());
        expect_shown(*window, {"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", "x" + sub1, "x" + sub2,
                               Outcome::positive, "x₁ = 3, x₂ = 2"});
    } else {
        QVERIFY2(errors.startsWith("tarvexa: expected three numbers a b c: ") ||
                     errors.startsWith("tarvexa: not a number: "),
                 qPrintable(errors));
        expect_shown(*window, {"", "", "", "", "", "", "x" + sub1, "x" + sub2, Outcome::failed,
                               errors.mid(9).chopped(1)});
    }
}

void WidgetTest::long_paste_data() {
    QTest::addColumn<int>("length"); // how long the pasted text is
    QTest::addColumn<bool>("accepted");
    const int limit = Widget::max_abc_length;
    QTest::newRow("exactly the limit") << limit << true;
    QTest::newRow("one over the limit") << limit + 1 << false;
    QTest::newRow("half as long again") << limit + limit / 2 << false;
}

// A paste longer than the field takes is never cut silently into something else: the pass says
// it is too long, as the console does for an overlong line, and shows no result.
void WidgetTest::long_paste() {
    QFETCH(int, length);
    QFETCH(bool, accepted);

    // b = 10^39999 between blanks that pad the text to the length: D = b² - 4 needs all of
    // b's digits to be read, and its square root is beyond a double, scaled into it.
    const QString b = "1" + QString(39'999, QLatin1Char('0'));
    const QString head = "1 " + b;
    const QString tail = " 1";
    const QString pasted =
        head + QString(std::max<qsizetype>(0, length - head.size() - tail.size()), u'\u00a0') +
        tail;
    QCOMPARE(pasted.size(), qsizetype(length));

    calculate(*window, "1 -5 6", "x", false);
    auto* abc = child<QLineEdit>(*window, "lineEdit_abc");
    paste(abc, pasted);

    StderrCapture capture;
    QTest::keyClick(abc, Qt::Key_Return);
    const QString errors = capture.text();
    settle(*window);
    const QString x1 = "x" + sub1, x2 = "x" + sub2;
    if (accepted) {
        QCOMPARE(abc->text(), pasted);
        QCOMPARE(errors, QString());
        // D = 4·(25·10^79996 − 1), which has no square factor below a million (by trial
        // division in python): the roots are −10^39999/2 ± √(25·10^79996 − 1).
        expect_shown(*window,
                     {"1.000000000000000000000000000E+79998", "> 0", "1E+39999", "-1E-39999",
                      "-1.000000000000000000000000000E+39999",
                      "(x + 1E-39999)(x + 1.000000000000000000000000000E+39999)", x1, x2,
                      Outcome::positive, "x₁ ≈ −1.000000000E−39999, x₂ ≈ −1.000000000E+39999"});
        // The exact roots are in the tooltip, their numbers by their ends.
        QCOMPARE(child<QLabel>(*window, "label_status")->toolTip().remove(QChar(0x200b)),
                 "x = −5" + QString(399, '0') + QChar(0x2026) + QString(400, '0') + " ± √24" +
                     QString(398, '9') + QChar(0x2026) + QString(400, '9'));
    } else {
        QCOMPARE(errors, QStringLiteral("tarvexa: too long: more than %1 characters\n")
                             .arg(Widget::max_abc_length));
        expect_shown(
            *window,
            {"", "", "", "", "", "", x1, x2, Outcome::failed,
             QStringLiteral("too long: more than %1 characters").arg(Widget::max_abc_length)});
    }
}

void WidgetTest::accessible_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    QTest::addColumn<bool>("described");
    QTest::newRow("coefficients") << "lineEdit_abc"
                                  << "Coefficients a b c" << true;
    QTest::newRow("variable") << "lineEdit_var"
                              << "Variable" << true;
    QTest::newRow("fractions") << "checkBox_frc"
                               << "Fractions" << true;
    QTest::newRow("calculate") << "pushButton_calc"
                               << "Calculate" << true;
    QTest::newRow("D") << "textBrowser_d"
                       << "Discriminant D" << true;
    QTest::newRow("root of D") << "textBrowser_dsqrt"
                               << "Square root of D" << true;
    QTest::newRow("sign") << "label_d0"
                          << "Sign of D" << false;
    QTest::newRow("x1") << "textBrowser_x1" << QStringLiteral("Root x\u2081") << true;
    QTest::newRow("x2") << "textBrowser_x2" << QStringLiteral("Root x\u2082") << true;
    QTest::newRow("factors") << "textBrowser_multipliers"
                             << "Factored form" << true;
}

// What a screen reader is told, through the toolkit's accessibility interface.
void WidgetTest::accessible_names() {
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    QFETCH(bool, described);
    auto* w = window->findChild<QWidget*>(name);
    QVERIFY(w);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), accessible);
    QCOMPARE(face->text(QAccessible::Description).isEmpty(), !described);
    // The result boxes hand their text to the reader as they show it.
    if (auto* browser = qobject_cast<QTextBrowser*>(w)) {
        calculate(*window, "1 -5 6", "x", false);
        QAccessibleTextInterface* text = face->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), browser->toPlainText());
        QVERIFY(!browser->toPlainText().isEmpty());
    }
}

// A value read as the description too is heard twice: every box describes what it holds in words
// of its own, not in its tooltip's value.
void WidgetTest::descriptions_are_not_values() {
    calculate(*window, "1 -3 1", "x", false);
    for (const char* name : {"textBrowser_d", "textBrowser_dsqrt", "textBrowser_x1",
                             "textBrowser_x2", "textBrowser_multipliers"}) {
        auto* box = child<QTextBrowser>(*window, name);
        QVERIFY(!box->toolTip().isEmpty());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        const QString description = face->text(QAccessible::Description);
        QVERIFY2(!description.isEmpty(), name);
        QVERIFY2(!description.contains(box->toolTip()), qPrintable(name + (": " + description)));
    }
}

void WidgetTest::root_names_follow_variable_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("var");
    QTest::addColumn<QString>("shown"); // the name the captions and the boxes' names use
    QTest::newRow("t") << "1 -5 6"
                       << "t"
                       << "t";
    QTest::newRow("a name with a blank") << "1 -5 6"
                                         << "k n"
                                         << "k n";
    QTest::newRow("empty: x") << "1 -5 6"
                              << ""
                              << "x";
    QTest::newRow("t, no real roots") << "1 0 1"
                                      << "t"
                                      << "t";
    // A failure, in the solver or before it, leaves no earlier pass's name in the captions.
    QTest::newRow("t, a = 0") << "0 1 2"
                              << "t"
                              << "t";
    QTest::newRow("t, two values") << "1 2"
                                   << "t"
                                   << "t";
}

// The root boxes are named as their captions read, "Root t₁" beside "t₁ =".
void WidgetTest::root_names_follow_variable() {
    QFETCH(QString, abc);
    QFETCH(QString, var);
    QFETCH(QString, shown);
    calculate(*window, abc, var, false);
    for (const QString& n : {QStringLiteral("\u2081"), QStringLiteral("\u2082")}) {
        const QString suffix = n == QStringLiteral("\u2081") ? "1" : "2";
        auto* box = child<QTextBrowser>(*window, "textBrowser_x" + suffix);
        auto* caption = child<QLabel>(*window, "label_x" + suffix);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(face->text(QAccessible::Name), "Root " + shown + n);
        QCOMPARE(caption->text(), shown + n + " =");
    }
}

void WidgetTest::long_root_caption_data() {
    QTest::addColumn<QString>("var");
    QTest::newRow("a long name") << "velocity_of_the_second_car";
    QTest::newRow("a very long name") << QString(500, 'v') + "_end";
    QTest::newRow("beyond the Basic Multilingual Plane")
        << QString(200, QChar(0x3b1)) + "\U0001d465";
}

// A name too long for the caption even at its smallest size gives way in the middle: the
// subscript and "=" stay, and the whole caption is the tooltip and the accessible name.
void WidgetTest::long_root_caption() {
    QFETCH(QString, var);
    // Set whole: keys would split a character beyond the Basic Multilingual Plane in two.
    calculate(*window, "1 -5 6", "x", false);
    child<QLineEdit>(*window, "lineEdit_var")->setText(var);
    QTest::mouseClick(child<QPushButton>(*window, "pushButton_calc"), Qt::LeftButton);
    settle(*window);
    for (const QString& n : {QStringLiteral("\u2081"), QStringLiteral("\u2082")}) {
        auto* caption =
            child<QLabel>(*window, n == QStringLiteral("\u2081") ? "label_x1" : "label_x2");
        const QString whole = var + n + " =";
        const QString shown = caption->text();
        QVERIFY2(shown.endsWith(n + " =") && shown.contains(QChar(0x2026)), qPrintable(shown));
        QCOMPARE(shown.left(1), var.left(1));
        QCOMPARE(caption->font().pointSizeF(), tarvexa::caption_min_points);
        const int ink = caption->fontMetrics().tightBoundingRect(shown).right() + 1;
        QVERIFY2(ink <= caption->contentsRect().width(),
                 qPrintable(QString("%1 px of %2").arg(ink).arg(caption->contentsRect().width())));
        QCOMPARE(caption->toolTip(), whole);
        QCOMPARE(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name), whole);
    }
    // A short name afterwards is shown whole again, with nothing left of the long one.
    calculate(*window, "1 -5 6", "t", false);
    auto* caption = child<QLabel>(*window, "label_x1");
    QCOMPARE(caption->text(), "t" + sub1);
    QCOMPARE(caption->toolTip(), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name), "t" + sub1);
}

// A result box's context menu offers what read-only text allows, Copy and Select All; Copy
// takes the whole value when nothing is selected, the selection otherwise.
void WidgetTest::result_box_menu() {
    calculate(*window, "1 -3 1", "x", false);
    auto* box = child<QTextBrowser>(*window, "textBrowser_x1");
    const auto open_menu = [box](const std::function<void(QMenu*)>& use) {
        QTimer::singleShot(0, box, [use] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu)
                use(menu);
            if (QApplication::activePopupWidget())
                QApplication::activePopupWidget()->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                box->viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(box->viewport(), &event);
    };
    QStringList offered;
    const auto entries = [&offered](QMenu* menu) {
        offered.clear();
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                offered << a->text().remove('&').section('\t', 0, 0);
    };
    open_menu(entries);
    QTRY_COMPARE(offered, (QStringList{"Copy", "Select All"}));

    QApplication::clipboard()->clear();
    open_menu([](QMenu* menu) {
        QAction* copy = menu->actions().value(0);
        QVERIFY(copy->isEnabled());
        copy->trigger();
    });
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("2.618033988749895"));

    QTextCursor part = box->textCursor();
    part.setPosition(0);
    part.setPosition(3, QTextCursor::KeepAnchor);
    box->setTextCursor(part);
    open_menu([](QMenu* menu) { menu->actions().value(0)->trigger(); });
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("2.6"));
}

// The Fractions box says what it gives: D exact, and √D exact only where D is a square.
void WidgetTest::fractions_described() {
    const QString said =
        QAccessible::queryAccessibleInterface(child<QCheckBox>(*window, "checkBox_frc"))
            ->text(QAccessible::Description);
    QVERIFY2(said.contains("D is exact") && said.contains("square of a fraction") &&
                 said.contains("double's 16 digits"),
             qPrintable(said));
    QVERIFY2(!said.contains("exact fractions"), qPrintable(said));
}

void WidgetTest::sign_in_words_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("words");
    QTest::newRow("D > 0") << "1 -5 6"
                           << "> 0"
                           << "greater than zero";
    QTest::newRow("D = 0") << "1 2 1"
                           << "= 0"
                           << "zero";
    QTest::newRow("D < 0") << "1 0 1"
                           << "< 0"
                           << "less than zero";
    QTest::newRow("failed pass") << "1 2"
                                 << ""
                                 << "";
}

// The sign label is named and says its value in words; a failed pass empties both.
void WidgetTest::sign_in_words() {
    QFETCH(QString, abc);
    QFETCH(QString, sign);
    QFETCH(QString, words);
    calculate(*window, "1 0 1", "x", false);
    calculate(*window, abc, "x", false);
    auto* label = child<QLabel>(*window, "label_d0");
    QCOMPARE(label->text(), sign);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Sign of D"));
    QCOMPARE(face->text(QAccessible::Description), words);
}

void WidgetTest::outcome_announced_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("two roots") << "1 -5 6" << false << "x₁ = 3, x₂ = 2";
    QTest::newRow("two roots, fractions") << "2 -1 0" << true << "x₁ = 1/2, x₂ = 0";
    QTest::newRow("surds") << "1 -3 1" << false << "x = (3 ± √5)/2";
    QTest::newRow("one root") << "1 2 1" << false << "x = −1, a double root";
    QTest::newRow("no real roots") << "1 0 1" << false << "x = ±i, no real roots";
    QTest::newRow("the same again") << "1 0 -100" << false << "x₁ = 10, x₂ = −10";
    QTest::newRow("two tokens") << "1 2" << false << "expected three numbers a b c: 1 2";
    QTest::newRow("not an integer") << "1 x 2" << false << "not a number: x";
    QTest::newRow("a = 0") << "0 -1 1" << false << "a = 0: not a quadratic equation";
}

// After each pass the status line is shown anew, once, with the outcome as its name: a
// notification in a status bar, which Orca speaks wherever the focus is, without the role's
// name. It has no description to say the line twice. (The event itself reaches a screen
// reader only through a platform's bridge: screen_reader_test.py and orca_test.py hear it.)
void WidgetTest::outcome_announced() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(QString, sentence);
    calculate(*window, "1 0 -100", "x", false);
    auto* line = child<QLabel>(*window, "label_status");
    QSignalSpy announced(child<tarvexa::StatusLine>(*window, "statusLine"),
                         &tarvexa::StatusLine::settled);
    calculate(*window, abc, "x", fractions);
    QCOMPARE(announced.size(), 1);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(line);
    QCOMPARE(face->role(), QAccessible::Notification);
    QCOMPARE(face->text(QAccessible::Name), sentence);
    QCOMPARE(face->text(QAccessible::Description), QString());
    QCOMPARE(face->parent()->role(), QAccessible::StatusBar);
    QCOMPARE(face->parent()->object(), child<QWidget>(*window, "widget_status"));
    QCOMPARE(line->text(), sentence);
}

// Tab onto a result box: a screen reader is given read-only text, which it reads as the box's
// name and the line at the caret; that line is the whole value, however the box breaks it on
// screen (Qt would give a label, of which only the name is read).
void WidgetTest::results_read_as_text_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("D") << "textBrowser_d";
    QTest::newRow("root of D") << "textBrowser_dsqrt";
    QTest::newRow("x1") << "textBrowser_x1";
    QTest::newRow("x2") << "textBrowser_x2";
    QTest::newRow("factors") << "textBrowser_multipliers";
}

void WidgetTest::results_read_as_text() {
    QFETCH(QString, name);
    calculate(*window, "1 123456789012345678901234567890 1", "x", false);
    auto* box = child<QTextBrowser>(*window, qPrintable(name));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(face->role(), QAccessible::EditableText);
    QVERIFY(face->state().readOnly);
    QVERIFY(!face->state().editable);
    QVERIFY(face->state().focusable);
    QAccessibleTextInterface* text = face->textInterface();
    QVERIFY(text);
    const QString value = box->toPlainText();
    QCOMPARE(text->text(0, text->characterCount()), value);
    QCOMPARE(face->text(QAccessible::Value), value);
    box->setFocus(Qt::TabFocusReason);
    int start = -1, end = -1;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
             value);
    QCOMPARE(start, 0);
    QCOMPARE(end, value.size());
    if (name == "textBrowser_multipliers") // broken over two lines on screen
        QVERIFY(box->document()->firstBlock().layout()->lineCount() > 1);
    // The reader can select and find characters as in any text.
    text->setSelection(0, 1, 4);
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(box->textCursor().selectedText(), value.mid(1, 3));
    const QRect first = text->characterRect(0);
    QVERIFY(!first.isEmpty());
    QCOMPARE(text->offsetAtPoint(first.center()), 0);
}

// A top-level window is a frame to a screen reader, named by its title.
void WidgetTest::window_is_a_frame() {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Window);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Tarvexa"));
    QVERIFY(face->state().active || !QGuiApplication::focusWindow());
}

void WidgetTest::enter_anywhere_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* name :
         {"checkBox_frc", "pushButton_calc", "textBrowser_x1", "textBrowser_multipliers"}) {
        QTest::addRow("Return on %s", name) << name << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("keypad Enter on %s", name)
            << name << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    QTest::newRow("keypad Enter in the coefficients")
        << "lineEdit_abc" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Return or Enter calculates wherever the focus rests, once, and changes nothing else: the
// Fractions box keeps the state the user gave it.
void WidgetTest::enter_anywhere() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    calculate(*window, "1 0 -100", "x", true);
    auto* target = window->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    retype(child<QLineEdit>(*window, "lineEdit_abc"), "2 -1 0");
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    settle(*window);
    QVERIFY(child<QCheckBox>(*window, "checkBox_frc")->isChecked());
    expect_shown(*window, {"1", "> 0", "1", "1/2", "0", "2(x - 1/2)x", "x" + sub1, "x" + sub2,
                           Outcome::positive, "x₁ = 1/2, x₂ = 0"});
    // The focus stays where it was, a result box's too.
    QCOMPARE(QApplication::focusWidget(), target);

    // One pass, not through a click: a failure writes its one line once.
    retype(child<QLineEdit>(*window, "lineEdit_abc"), "1 2");
    target->setFocus();
    int clicks = 0;
    auto* button = child<QPushButton>(*window, "pushButton_calc");
    const auto counting = connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    StderrCapture capture;
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    disconnect(counting);
    QCOMPARE(capture.text(), QStringLiteral("tarvexa: expected three numbers a b c: 1 2\n"));
    // On Calculate itself the key presses it, as Space does.
    QCOMPARE(clicks, target == button ? 1 : 0);
}

void WidgetTest::enter_presses_a_focused_button_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("key");
    QTest::newRow("Return on Graph") << "pushButton_graph"
                                     << "graphWindow" << int(Qt::Key_Return);
    QTest::newRow("Enter on Working") << "pushButton_working"
                                      << "workingWindow" << int(Qt::Key_Enter);
    QTest::newRow("Space on Working") << "pushButton_working"
                                      << "workingWindow" << int(Qt::Key_Space);
}

// On a button that has the focus, Return, Enter and Space press it: they open its window, and
// calculate nothing.
void WidgetTest::enter_presses_a_focused_button() {
    QFETCH(QString, button);
    QFETCH(QString, opened);
    QFETCH(int, key);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    calculate(*window, "1 -5 6", "x", false);
    retype(child<QLineEdit>(*window, "lineEdit_abc"), "1 x 2");
    auto* target = child<QPushButton>(*window, button);
    target->setFocus();
    StderrCapture capture;
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(capture.text(), QString()); // no pass of "1 x 2"
    QTRY_VERIFY(window->findChild<QWidget*>(opened) &&
                window->findChild<QWidget*>(opened)->isVisible());
    QCOMPARE(child<tarvexa::StatusLine>(*window, "statusLine")->text(), "x₁ = 3, x₂ = 2");
}

void WidgetTest::copy_keys_copy_the_whole_value_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C);
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert);
}

// A result box with the focus and nothing selected copies its whole value, as its menu's Copy
// does; with a selection, the selection.
void WidgetTest::copy_keys_copy_the_whole_value() {
    QFETCH(int, key);
    calculate(*window, "1 -3 1", "x", false);
    auto* box = child<QTextBrowser>(*window, "textBrowser_x1");
    box->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2.618033988749895"));
    QTextCursor selected = box->textCursor();
    selected.setPosition(0);
    selected.setPosition(4, QTextCursor::KeepAnchor);
    box->setTextCursor(selected);
    QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2.61"));
}

// The tick shows the kind of the numbers on screen: a fraction typed ticks it for its pass
// alone, and the user's own tick or untick calculates again at once.
void WidgetTest::fractions_box_shows_the_kind_on_screen() {
    auto* box = child<QCheckBox>(*window, "checkBox_frc");
    calculate(*window, "1/3 -1/2 1/7", "x", false);
    QVERIFY(box->isChecked());
    calculate(*window, "2 -1 0", "x", false);
    QVERIFY(!box->isChecked());
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_x1")->toPlainText(), QString("0.5"));
    // Ticking it solves the equation on screen in fractions at once, and it stays chosen.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    settle(*window);
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_x1")->toPlainText(), QString("1/2"));
    retype(child<QLineEdit>(*window, "lineEdit_abc"), "1 -5 6");
    QTest::keyClick(child<QLineEdit>(*window, "lineEdit_abc"), Qt::Key_Return);
    settle(*window);
    QVERIFY(box->isChecked());
    // Unticking it goes back to decimals at once, with nothing of the fractions left.
    retype(child<QLineEdit>(*window, "lineEdit_abc"), "2 -1 0");
    QTest::keyClick(child<QLineEdit>(*window, "lineEdit_abc"), Qt::Key_Return);
    settle(*window);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    settle(*window);
    QVERIFY(!box->isChecked());
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_x1")->toPlainText(), QString("0.5"));
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_multipliers")->toPlainText(),
             QString("2(x - 0.5)x"));
}

// Unticking the box with fractions in the field solves them in decimals, each read to 28
// digits, and the status line says so; typing the field anew ticks it for fractions again.
void WidgetTest::unticking_fractions_reads_them_to_28_digits() {
    auto* box = child<QCheckBox>(*window, "checkBox_frc");
    calculate(*window, "1/3 -1/2 1/7", "x", false);
    QVERIFY(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    settle(*window);
    QVERIFY(!box->isChecked());
    // 1/3 and 1/7 to 28 digits, and D = b² − 4ac of those rounded once, as python's decimal
    // works it out.
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_d")->toPlainText(),
             QString("0.05952380952380952380952380949"));
    const QString line = child<tarvexa::StatusLine>(*window, "statusLine")->text();
    QVERIFY2(line.startsWith("fractions read to 28 digits, 0.3333333333333333333333333333x² "
                             "− 0.5x + 0.1428571428571428571428571429 = 0: "),
             qPrintable(line));
    retype(child<QLineEdit>(*window, "lineEdit_abc"), "1/3 -1/2 1/7");
    QTest::keyClick(child<QLineEdit>(*window, "lineEdit_abc"), Qt::Key_Return);
    settle(*window);
    QVERIFY(box->isChecked());
}

// The field's hint stays in sight while it is empty, with the keyboard focus as without it: its
// placeholder's colour is painted in the field either way, and not once the field holds text.
void WidgetTest::hint_in_sight_while_the_field_has_the_focus() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* field = child<QLineEdit>(*window, "lineEdit_abc");
    // The placeholder's colour as painted on the field's ground (Qt's is half transparent).
    const QColor hint = field->palette().color(QPalette::PlaceholderText);
    const QColor ground = field->palette().color(QPalette::Base);
    const auto mixed = [&](int h, int g) {
        return (h * hint.alpha() + g * (255 - hint.alpha())) / 255;
    };
    const QColor painted(mixed(hint.red(), ground.red()), mixed(hint.green(), ground.green()),
                         mixed(hint.blue(), ground.blue()));
    const auto hint_pixels = [field, painted] {
        const QImage image = field->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                n += std::abs(c.red() - painted.red()) < 10 &&
                     std::abs(c.green() - painted.green()) < 10 &&
                     std::abs(c.blue() - painted.blue()) < 10;
            }
        return n;
    };
    field->clear();
    field->setFocus();
    QVERIFY(field->hasFocus());
    const int focused = hint_pixels();
    child<QLineEdit>(*window, "lineEdit_var")->setFocus();
    const int unfocused = hint_pixels();
    QVERIFY2(unfocused > 50, qPrintable(QString::number(unfocused)));
    // Drawn as Qt draws it without the focus, give or take the caret's pixels.
    QVERIFY2(std::abs(focused - unfocused) < unfocused / 5,
             qPrintable(QString("%1 and %2").arg(focused).arg(unfocused)));
    field->setFocus();
    QTest::keyClicks(field, "1");
    QVERIFY(hint_pixels() < 10); // a few of the digit's edges, at most
}

void WidgetTest::focus_mark_on_read_only_boxes_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("D") << "textBrowser_d";
    QTest::newRow("root of D") << "textBrowser_dsqrt";
    QTest::newRow("x1") << "textBrowser_x1";
    QTest::newRow("x2") << "textBrowser_x2";
    QTest::newRow("factors") << "textBrowser_multipliers";
}

// Tab reaches the result boxes after a pass; the one that has the focus looks it, and gets its
// look back when the focus moves on, its geometry and text untouched.
void WidgetTest::focus_mark_on_read_only_boxes() {
    QFETCH(QString, name);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    calculate(*window, "1 -5 6", "x", false);
    auto* box = child<QTextBrowser>(*window, name);
    auto* field = child<QLineEdit>(*window, "lineEdit_abc");
    field->setFocus();
    const QRect geometry = box->geometry();
    const QImage unfocused = box->grab().toImage();
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), box);
    const QImage focused = box->grab().toImage();
    QVERIFY2(focused != unfocused, "no focus mark");
    QCOMPARE(box->geometry(), geometry);
    field->setFocus();
    QCOMPARE(box->grab().toImage(), unfocused);
    QCOMPARE(box->toPlainText(), name == "textBrowser_multipliers" ? QString("(x - 3)(x - 2)")
                                 : name == "textBrowser_d"         ? QString("1")
                                 : name == "textBrowser_dsqrt"     ? QString("1")
                                 : name == "textBrowser_x1"        ? QString("3")
                                                                   : QString("2"));
}

QTEST_MAIN(WidgetTest)
#include "widget_test.moc"
