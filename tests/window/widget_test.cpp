// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a user meets it: the form at start, passes of Calculate with the texts and greyed
// widgets they leave, results that go stale, and failures with their one line on standard error.
// Widgets are found by object name and driven with keys and clicks, as a user's script would.
#include "widget.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <cstdio>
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

void expect_shown(Widget& window, const Shown& want) {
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
    }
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
    void tab_order();
    void pass_data();
    void pass();
    void stale_results_stay_greyed();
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
    void sign_in_words_data();
    void sign_in_words();
    void outcome_announced_data();
    void outcome_announced();
    void window_is_a_frame();
    void enter_anywhere_data();
    void enter_anywhere();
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

// The form as a user sees it: the coefficient field across the top; under it the variable's
// caption and field, Calculate and Fractions from left to right; then the rows "D =" box, sign,
// "x₁ =" box and "√D =" box, "x₂ =" box; the factored form alone at the bottom. No widget
// covers another.
void WidgetTest::form_layout() {
    const QStringList names = {"lineEdit_abc",
                               "label_d",
                               "textBrowser_d",
                               "textBrowser_x1",
                               "label_x1",
                               "label_x2",
                               "textBrowser_x2",
                               "textBrowser_dsqrt",
                               "label_dsqrt",
                               "label_d0",
                               "textBrowser_multipliers",
                               "pushButton_calc",
                               "checkBox_frc",
                               "lineEdit_var",
                               "label_var"};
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

    // Children are created in the order the focus chain and the stacking follow.
    QStringList order;
    for (QObject* o : window->children())
        if (o->isWidgetType())
            order << o->objectName();
    QCOMPARE(order, (QStringList{"lineEdit_abc", "label_d", "textBrowser_d", "textBrowser_x1",
                                 "label_x1", "label_x2", "textBrowser_x2", "textBrowser_dsqrt",
                                 "label_dsqrt", "label_d0", "textBrowser_multipliers",
                                 "pushButton_calc", "checkBox_frc", "lineEdit_var", "label_var"}));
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

    expect_shown(*window, {"", "", "", "", "", "", "x" + sub1, "x" + sub2, Outcome::start});
}

void WidgetTest::tab_order() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    child<QLineEdit>(*window, "lineEdit_abc")->setFocus();
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
             (QStringList{"pushButton_calc", "checkBox_frc", "lineEdit_var", "lineEdit_abc"}));
}

void WidgetTest::pass_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("var");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<Shown>("shown");

    const QString x1 = "x" + sub1, x2 = "x" + sub2;
    const auto pos = Outcome::positive;
    QTest::newRow("D > 0") << "1 -5 6"
                           << "x" << false
                           << Shown{"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, pos};
    QTest::newRow("roots of both signs")
        << "1 0 -100"
        << "x" << false << Shown{"400", "> 0", "20", "10", "-10", "(x - 10)(x + 10)", x1, x2, pos};
    QTest::newRow("D = 0") << "1 2 1"
                           << "x" << false
                           << Shown{"0", "= 0", "0", "-1", "", "(x + 1)^2", x1, x2, Outcome::zero};
    QTest::newRow("D = 0, a = -1, root -0")
        << "-1 0 0"
        << "x" << false << Shown{"0", "= 0", "0", "-0", "", "-x^2", x1, x2, Outcome::zero};
    QTest::newRow("D < 0") << "1 0 1"
                           << "x" << false
                           << Shown{"-4", "< 0", "", "", "", "", x1, x2, Outcome::negative};
    QTest::newRow("decimal half") << "2 -1 0"
                                  << "x" << false
                                  << Shown{"1", "> 0", "1", "0.5", "0", "2(x - 0.5)x", x1, x2, pos};
    QTest::newRow("fraction half")
        << "2 -1 0"
        << "x" << true << Shown{"1", "> 0", "1", "1/2", "0", "2(x - 1/2)x", x1, x2, pos};
    QTest::newRow("negative zero root")
        << "-1 4 0"
        << "x" << false << Shown{"16", "> 0", "4", "-0", "4", "-x(x - 4)", x1, x2, pos};

    // sqrt(8) as the shortest double text is 2.8284271247461903 (17 digits), so the box shows it
    // over 10^16; the numerator is odd and not a multiple of 5, so the fraction is reduced, and
    // the roots are it halved.
    const QString root8 = "28284271247461903/10000000000000000";
    const QString half = "28284271247461903/20000000000000000";
    QTest::newRow("fraction root of 8")
        << "1 0 -2"
        << "x" << true
        << Shown{"8", "> 0", root8, half, "-" + half, "(x - " + half + ")(x + " + half + ")",
                 x1,  x2,    pos};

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
                 pos};

    // A written equation: its own variable fills the field, whatever the field held.
    QTest::newRow("written equation")
        << "2y² − 3y = 5"
        << "x" << false
        << Shown{"49", "> 0", "7", "2.5", "-1", "2(y - 2.5)(y + 1)", "y" + sub1, "y" + sub2, pos};
    QTest::newRow("written factored, in fractions")
        << "(x - 1)(2x + 1) = 0"
        << "x" << true << Shown{"9", "> 0", "3", "1", "-1/2", "2(x - 1)(x + 1/2)", x1, x2, pos};
    // A division written reads the equation in fractions, as the console does, and ticks the box.
    QTest::newRow("written division ticks fractions")
        << "4x^2/2 - x = 0"
        << "x" << false << Shown{"1", "> 0", "1", "1/2", "0", "2(x - 1/2)x", x1, x2, pos};
    QTest::newRow("variable t") << "1 -5 6"
                                << "t" << false
                                << Shown{"1",        "> 0",      "1", "3", "2", "(t - 3)(t - 2)",
                                         "t" + sub1, "t" + sub2, pos};
    QTest::newRow("variable with a blank")
        << "1 -5 6"
        << "k n" << false
        << Shown{"1", "> 0", "1", "3", "2", "(k n - 3)(k n - 2)", "k n" + sub1, "k n" + sub2, pos};
    QTest::newRow("empty variable")
        << "1 -5 6"
        << "" << false << Shown{"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, pos};

    // −b + √D cancels to 0 here, yet f(0) = 1: x₁ comes from x₂ instead (x₁·x₂ = c/a).
    QTest::newRow("many digits: scientific D")
        << "1 100000000000000000000 1"
        << "x" << false << Shown{"1.000000000000000000000000000E+40",
                                 "> 0",
                                 "1E+20",
                                 "-1E-20",
                                 "-100000000000000000000",
                                 "(x + 1E-20)(x + 100000000000000000000)",
                                 x1,
                                 x2,
                                 pos};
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
                 pos};
    QTest::newRow("D beyond the double range, decimal")
        << "1 1" + zeros400 + " 1"
        << "x" << false
        << Shown{"1.000000000000000000000000000E+800",
                 "> 0",
                 "1E+400",
                 "-1E-400",
                 "-1.000000000000000000000000000E+400",
                 "(x + 1E-400)(x + 1.000000000000000000000000000E+400)",
                 x1,
                 x2,
                 pos};
    QTest::newRow("blanks around and between")
        << "   1    -5  6   "
        << "x" << false << Shown{"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, pos};
    QTest::newRow("plus signs: a shown as an integer")
        << "+1 -5 +6"
        << "x" << false << Shown{"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, pos};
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

void WidgetTest::stale_results_stay_greyed() {
    const QString x1 = "x" + sub1, x2 = "x" + sub2;
    calculate(*window, "1 -5 6", "x", false);
    expect_shown(*window, {"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, Outcome::positive});
    if (QTest::currentTestFailed())
        return;
    // D < 0 writes only D and its sign: the earlier root, roots and factors stay, greyed.
    calculate(*window, "1 0 1", "x", false);
    expect_shown(*window,
                 {"-4", "< 0", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, Outcome::negative});
    if (QTest::currentTestFailed())
        return;
    // D = 0 writes one root: the x2 box keeps the first pass's 2, greyed.
    calculate(*window, "1 2 1", "x", false);
    expect_shown(*window, {"0", "= 0", "0", "-1", "2", "(x + 1)^2", x1, x2, Outcome::zero});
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
    QTest::addColumn<bool>("relabelled"); // the failure came after the captions took the name
    QTest::addColumn<QString>("line");    // the line on standard error, as a pattern

    auto exact = [](const QString& text) { return "^" + QRegularExpression::escape(text) + "\n$"; };
    QTest::newRow("two tokens") << "1 2" << false << false
                                << exact("tarvexa: expected three integers a b c: 1 2");
    QTest::newRow("four tokens") << "1 2 3 4" << false << false
                                 << exact("tarvexa: expected three integers a b c: 1 2 3 4");
    QTest::newRow("only blanks") << "   " << false << false
                                 << exact("tarvexa: expected three integers a b c");
    QTest::newRow("decimal point")
        << "1.5 2 3" << false << false << exact("tarvexa: not an integer: 1.5");
    QTest::newRow("hex prefix") << "1 0x10 3" << false << false
                                << exact("tarvexa: not an integer: 0x10");
    QTest::newRow("exponent") << "1 2 1e3" << false << false
                              << exact("tarvexa: not an integer: 1e3");
    QTest::newRow("lone sign") << "1 - 2" << false << false << exact("tarvexa: not an integer: -");
    QTest::newRow("two signs") << "--1 2 3" << false << false
                               << exact("tarvexa: not an integer: --1");
    QTest::newRow("fullwidth digit")
        << "1 2 \uff13" << false << false << exact("tarvexa: not an integer: \uff13");
    // a = 0 is said one way, whichever division it would have failed.
    QTest::newRow("a = 0, decimal")
        << "0 -1 1" << false << true << exact("tarvexa: a = 0: not a quadratic equation");
    QTest::newRow("a = 0 and zero dividend, decimal")
        << "0 1 2" << false << true << exact("tarvexa: a = 0: not a quadratic equation");
    QTest::newRow("a = 0, fractions")
        << "0 1 2" << true << true << exact("tarvexa: a = 0: not a quadratic equation");
    QTest::newRow("a = 0, b beyond doubles") << "0 1" + zeros400 + " 1" << false << true
                                             << exact("tarvexa: a = 0: not a quadratic equation");
    // The 404-character input is quoted shortened, not in full.
    // Written equations: the reader's failures, and coefficients that are no integers.
    QTest::newRow("written power too high")
        << "x^3 = 1" << false << false
        << exact("tarvexa: cannot read 'x^3': the highest power is 2");
    QTest::newRow("written two variables")
        << "x^2 + y = 0" << false << false << exact("tarvexa: two variables: x and y");
    QTest::newRow("written decimal coefficient")
        << "x^2 + 0.5x = 0" << false << false << exact("tarvexa: not an integer: 0.5");
    QTest::newRow("written linear")
        << "x + 1 = 0" << false << false << exact("tarvexa: a = 0: not a quadratic equation");
    QTest::newRow("fraction D beyond the double range")
        << "1 1" + zeros400 + " 1" << true << true
        << "^tarvexa: [^\n]*too large for a double[^\n]*: 1 10{10,100}[^\n]{0,40}\n$";
}

void WidgetTest::failure() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(bool, relabelled);
    QFETCH(QString, line);

    calculate(*window, "1 -5 6", "x", false);
    const QString errors = calculate(*window, abc, "t", fractions);

    // Every result greyed, the sign label emptied, the earlier texts left as they were.
    const QString name = relabelled ? "t" : "x";
    expect_shown(*window, {"1", "", "1", "3", "2", "(x - 3)(x - 2)", name + sub1, name + sub2,
                           Outcome::failed});
    QVERIFY2(QRegularExpression(line).match(errors).hasMatch(), qPrintable(errors));

    // The window goes on: the next good pass shows its results.
    calculate(*window, "1 0 -100", "x", false);
    QCOMPARE(child<QTextBrowser>(*window, "textBrowser_multipliers")->toPlainText(),
             QStringLiteral("(x - 10)(x + 10)"));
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
// line on standard error and everything greyed.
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
    expect_shown(*window, {"1", "> 0", "1", "3", "2", "(t - 3)(t - 2)", "t" + sub1, "t" + sub2,
                           Outcome::positive});
    // Nothing but the one pass: the field keeps its text and the focus.
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(child<QLineEdit>(*window, "lineEdit_abc")->text(), QStringLiteral("1 -5 6"));

    retype(child<QLineEdit>(*window, "lineEdit_abc"), "1 2");
    StderrCapture capture;
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(capture.text(), QStringLiteral("tarvexa: expected three integers a b c: 1 2\n"));
    expect_shown(*window, {"1", "", "1", "3", "2", "(t - 3)(t - 2)", "t" + sub1, "t" + sub2,
                           Outcome::failed});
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
    if (solves) {
        QCOMPARE(errors, QString());
        expect_shown(*window, {"1", "> 0", "1", "3", "2", "(x - 3)(x - 2)", "x" + sub1, "x" + sub2,
                               Outcome::positive});
    } else {
        QVERIFY2(errors.startsWith("tarvexa: expected three integers a b c: ") ||
                     errors.startsWith("tarvexa: not an integer: "),
                 qPrintable(errors));
        expect_shown(*window, {"", "", "", "", "", "", "x" + sub1, "x" + sub2, Outcome::failed});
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
// it is too long, as the console does for an overlong line, and shows nothing.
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
    const QString x1 = "x" + sub1, x2 = "x" + sub2;
    if (accepted) {
        QCOMPARE(abc->text(), pasted);
        QCOMPARE(errors, QString());
        expect_shown(*window, {"1.000000000000000000000000000E+79998", "> 0", "1E+39999",
                               "-1E-39999", "-1.000000000000000000000000000E+39999",
                               "(x + 1E-39999)(x + 1.000000000000000000000000000E+39999)", x1, x2,
                               Outcome::positive});
    } else {
        QCOMPARE(errors, QStringLiteral("tarvexa: too long: more than %1 characters\n")
                             .arg(Widget::max_abc_length));
        expect_shown(*window, {"1", "", "1", "3", "2", "(x - 3)(x - 2)", x1, x2, Outcome::failed});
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
    // The solver fails after the captions took the name: names and captions still agree.
    QTest::newRow("t, a = 0") << "0 1 2"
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

namespace {

// What the window tells the accessibility layer, as a screen reader's bridge receives it.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QString description; // the object's accessible description when the event came
};
QList<Heard> heard;

void listen(QAccessibleEvent* event) {
    QString description;
    if (auto* w = qobject_cast<QWidget*>(event->object()))
        description = w->accessibleDescription();
    heard.append({event->type(), event->object(), description});
}

// Qt hands events to an update handler only while a screen reader's bridge has switched the
// accessibility layer on, which a platform without one (offscreen) never does.
class Listening {
public:
    Listening() {
        heard.clear();
        QAccessible::installUpdateHandler(listen);
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    ~Listening() { QAccessible::installUpdateHandler(nullptr); }
    static bool possible() { return QAccessible::isActive(); }
};

QStringList visible_widgets(QWidget& window) {
    QStringList names;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible())
            names << w->objectName() + ":" + w->metaObject()->className();
    names.sort();
    return names;
}

} // namespace

void WidgetTest::outcome_announced_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<QString>("sentence"); // as a pattern
    QTest::newRow("two roots") << "1 -5 6" << false << "^two real roots$";
    QTest::newRow("two roots, fractions") << "2 -1 0" << true << "^two real roots$";
    QTest::newRow("one root") << "1 2 1" << false << "^one root$";
    QTest::newRow("no real roots") << "1 0 1" << false << "^no real roots$";
    QTest::newRow("two tokens") << "1 2" << false << "^expected three integers a b c: 1 2$";
    QTest::newRow("not an integer") << "1 x 2" << false << "^not an integer: x$";
    QTest::newRow("a = 0") << "0 -1 1" << false << "^a = 0: not a quadratic equation$";
}

// After each pass the window's frame alerts with the outcome in one short sentence, its
// description; a failure says its one line so, and nothing new appears on screen.
void WidgetTest::outcome_announced() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(QString, sentence);
    calculate(*window, "1 0 -100", "x", false);
    const QStringList before = visible_widgets(*window);
    // A pass with another outcome first, so that each row's sentence is a change.
    calculate(*window, "1 2 1", "x", false);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("one root"));
    {
        Listening listening;
        calculate(*window, abc, "x", fractions);
        if (Listening::possible()) {
            QList<Heard> alerts;
            for (const Heard& h : heard)
                if (h.type == QAccessible::Alert)
                    alerts << h;
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(alerts[0].object, window.get());
            QCOMPARE(alerts[0].description, window->accessibleDescription());
        }
    }
    const QString said = face->text(QAccessible::Description);
    QVERIFY2(QRegularExpression(sentence).match(said).hasMatch(), qPrintable(said));
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Tarvexa"));
    QCOMPARE(visible_widgets(*window), before);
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
// Fractions box keeps its state.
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
    QVERIFY(child<QCheckBox>(*window, "checkBox_frc")->isChecked());
    expect_shown(*window, {"1", "> 0", "1", "1/2", "0", "2(x - 1/2)x", "x" + sub1, "x" + sub2,
                           Outcome::positive});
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
    QCOMPARE(capture.text(), QStringLiteral("tarvexa: expected three integers a b c: 1 2\n"));
    QCOMPARE(clicks, 0);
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
