// SPDX-License-Identifier: GPL-3.0-or-later
// The working window as a user meets it: opened with Ctrl+E or from the background's context
// menu, beside and above the main window it belongs to, following each Calculate, showing a
// failed pass's line, and copying its working as text and as LaTeX.
#include "widget.h"
#include "window_fixture.h"
#include "working_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace {

tarvexa::WorkingWindow* working_window(Widget& window) {
    return window.findChild<tarvexa::WorkingWindow*>(QStringLiteral("workingWindow"));
}

bool working_open(Widget& window) {
    QWidget* w = working_window(window);
    return w && w->isVisible();
}

QString working_text(Widget& window) {
    return child<QPlainTextEdit>(*working_window(window), "working")->toPlainText();
}

void press_ctrl_e(Widget& window) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(child<QLineEdit>(window, "lineEdit_abc"), Qt::Key_E, Qt::ControlModifier);
}

// The widgets of the form itself, leaving out any window it owns.
QStringList form_children(Widget& window) {
    QStringList names;
    for (QObject* o : window.children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow())
            names << o->objectName();
    return names;
}

// The form's texts, which the working window must leave as they are.
QStringList form_texts(Widget& window) {
    QStringList texts;
    for (QObject* o : window.children()) {
        if (auto* label = qobject_cast<QLabel*>(o))
            texts << label->text();
        else if (auto* box = qobject_cast<QTextBrowser*>(o))
            texts << box->toPlainText();
        else if (auto* field = qobject_cast<QLineEdit*>(o))
            texts << field->text() << field->placeholderText();
    }
    return texts;
}

const QString working_1_m3_1 = QStringLiteral(
    "Equation\n"
    "x² − 3x + 1 = 0\n"
    "a = 1, b = −3, c = 1\n"
    "\n"
    "Discriminant\n"
    "D = b² − 4ac = (−3)² − 4·1·1 = 9 − 4 = 5\n"
    "D > 0: two real roots\n"
    "√D = √5\n"
    "\n"
    "Roots\n"
    "x = (−b ± √D)/(2a) = (3 ± √5)/2\n"
    "x₁ = (3 + √5)/2 ≈ 2.618033988749894848204586834\n"
    "x₂ = (3 − √5)/2 ≈ 0.3819660112501051517954131656\n"
    "\n"
    "Vertex form\n"
    "x² − 3x + 1 = (x − 3/2)² − 5/4\n"
    "vertex (3/2, −5/4);  axis x = 3/2\n"
    "\n"
    "Check\n"
    "x₁ + x₂ = 3 = −b/a\n"
    "x₁·x₂ = 1 = c/a\n"
    "The main window's x₁, 2.618033988749895, is right to 16 digits: a·x² + b·x + c ≈ 3.4 × "
    "10⁻¹⁶;  relative to its largest term 4.3 × 10⁻¹⁷\n"
    "The main window's x₂, 0.381966011250105, is right to 15 digits: a·x² + b·x + c ≈ 3.4 × "
    "10⁻¹⁶;  relative to its largest term 3 × 10⁻¹⁶\n"
    "\n"
    "Factored form\n"
    "x² − 3x + 1 = (x − (3 + √5)/2)(x − (3 − √5)/2)\n"
    "The main window writes it (x - 2.618033988749895)(x - 0.381966011250105), with the roots "
    "as its boxes show them.");

const QString working_1_2_5 =
    QStringLiteral("Equation\n"
                   "x² + 2x + 5 = 0\n"
                   "a = 1, b = 2, c = 5\n"
                   "\n"
                   "Discriminant\n"
                   "D = b² − 4ac = 2² − 4·1·5 = 4 − 20 = −16\n"
                   "D < 0: no real roots; the two roots are complex\n"
                   "√D = √(−16) = 4i\n"
                   "\n"
                   "Roots\n"
                   "x = (−b ± √D)/(2a) = (−2 ± 4i)/2 = −1 ± 2i\n"
                   "x₁ = −1 + 2i\n"
                   "x₂ = −1 − 2i\n"
                   "\n"
                   "Vertex form\n"
                   "x² + 2x + 5 = (x + 1)² + 4\n"
                   "vertex (−1, 4);  axis x = −1\n"
                   "\n"
                   "Check\n"
                   "x₁ + x₂ = −2 = −b/a\n"
                   "x₁·x₂ = 5 = c/a\n"
                   "\n"
                   "Factored form\n"
                   "No real factors, as D < 0. Over the complex numbers:\n"
                   "x² + 2x + 5 = (x + 1 − 2i)(x + 1 + 2i)");

} // namespace

class WorkingWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window = open_window(); }
    void cleanup() { window.reset(); }

    void ctrl_e_opens_and_reopens();
    void button_opens();
    void as_wide_as_its_lines();
    void keys_in_the_working_data();
    void keys_in_the_working();
    void context_menu_opens();
    void working_data();
    void working();
    void follows_each_calculate();
    void failed_pass_data();
    void failed_pass();
    void fractions_boxes_are_weighed();
    void copies_text_and_latex();

private:
    std::unique_ptr<Widget> window;
};

void WorkingWindowTest::ctrl_e_opens_and_reopens() {
    const QStringList form = form_children(*window);
    calculate(*window, "1 -5 6", "x", false);
    const QStringList texts = form_texts(*window);
    QVERIFY(!working_open(*window));
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    QWidget* working = working_window(*window);
    QVERIFY(working->isWindow());
    QCOMPARE(working->parentWidget(), window.get()); // owned by the main window
    QVERIFY(working->windowHandle());
    QCOMPARE(working->windowHandle()->transientParent(), window->windowHandle());
    QVERIFY(working->minimumSize() != working->maximumSize()); // resizable
    QVERIFY(working_text(*window).contains(QStringLiteral("x₁ = 3\nx₂ = 2\n")));

    // Closing it changes nothing in the main window, and Ctrl+E brings it back.
    QVERIFY(working->close());
    QVERIFY(!working_open(*window));
    QVERIFY(window->isVisible());
    QCOMPARE(form_children(*window), form);
    QCOMPARE(form.size(), 18);
    QCOMPARE(form_texts(*window), texts);
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    QCOMPARE(working_window(*window), working);
}

// The Working button opens the working too, and its tooltip names the shortcut.
void WorkingWindowTest::button_opens() {
    calculate(*window, "1 -3 1", "x", false);
    auto* button = child<QPushButton>(*window, "pushButton_working");
    QVERIFY(button->toolTip().contains("Ctrl+E"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(working_open(*window));
    QCOMPARE(working_text(*window), working_1_m3_1);
}

// The working opens as wide as its lines, so that none breaks in the middle of an expression
// (within the screen's width); a later, longer working widens it when it opens again.
void WorkingWindowTest::as_wide_as_its_lines() {
    calculate(*window, "1 2 5", "x", false);
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    auto* view = child<QPlainTextEdit>(*working_window(*window), "working");
    const int screen = window->screen()->availableGeometry().width();
    // Every line that the screen could hold with room to spare is on one line of its own.
    const QFontMetrics metrics(view->font());
    const auto broken_line = [view, screen, &metrics] {
        for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
            if (metrics.horizontalAdvance(b.text()) + 80 < screen && b.layout()->lineCount() > 1)
                return b.text();
        return QString();
    };
    QTRY_COMPARE(broken_line(), QString());
    QVERIFY(working_window(*window)->width() <= screen);

    // A working with longer lines than the window had room for: it opens wider.
    const int narrow = working_window(*window)->width();
    QVERIFY(working_window(*window)->close());
    calculate(*window, "123 -4567 -89", "x", false);
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    int widest = 0;
    for (const QString& line : working_text(*window).split('\n'))
        if (metrics.horizontalAdvance(line) + 80 < screen)
            widest = std::max(widest, metrics.horizontalAdvance(line));
    QVERIFY2(widest > narrow - 40, "no line that the narrower window would break");
    QTRY_COMPARE(broken_line(), QString());
    QVERIFY(working_window(*window)->width() > narrow);
    QVERIFY(working_window(*window)->width() <= screen);
}

// Escape and Ctrl+W close the working; Ctrl+E brings it back from the minimised, and Ctrl+G
// opens the graph from it.
void WorkingWindowTest::keys_in_the_working_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void WorkingWindowTest::keys_in_the_working() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    QWidget* working = working_window(*window);
    auto* view = child<QPlainTextEdit>(*working, "working");
    // A transient window counts as active while its main window is: wait for its own turn.
    QTRY_COMPARE(QApplication::activeWindow(), working);
    view->setFocus();
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!working_open(*window));
    QVERIFY(window->isVisible());

    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    working->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(working->isMinimized());
    press_ctrl_e(*window);
    QTRY_VERIFY(!working->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), working);

    QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);
    QWidget* graph = nullptr;
    QTRY_VERIFY((graph = window->findChild<QWidget*>(QStringLiteral("graphWindow"))) &&
                graph->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), graph);
    QTest::keyClick(graph, Qt::Key_E, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::activeWindow(), working);
}

void WorkingWindowTest::context_menu_opens() {
    QCOMPARE(pick_from_background_menu(*window, 1),
             (QStringList{QStringLiteral("Graph"), QStringLiteral("Working")}));
    QTRY_VERIFY(working_open(*window));
    // Before anything is calculated the working says so.
    QCOMPARE(working_text(*window),
             QStringLiteral("Nothing to work out yet: type a b c and press Calculate"));
}

void WorkingWindowTest::working_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("two real roots")
        << "1 -3 1" << working_1_m3_1 << QStringLiteral("Working for x² − 3x + 1 = 0");
    QTest::newRow("complex roots")
        << "1 2 5" << working_1_2_5 << QStringLiteral("Working for x² + 2x + 5 = 0");
}

void WorkingWindowTest::working() {
    QFETCH(QString, abc);
    QFETCH(QString, text);
    QFETCH(QString, name);

    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    calculate(*window, abc, "x", false);
    QCOMPARE(working_text(*window), text);

    // What a screen reader is told: what the window is for, and the text with its symbols in
    // words.
    tarvexa::WorkingWindow* working = working_window(*window);
    auto* view = child<QPlainTextEdit>(*working, "working");
    QCOMPARE(working->accessibleName(), name);
    QCOMPARE(view->accessibleName(), name);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(view);
    QVERIFY(spoken);
    QVERIFY(spoken->textInterface());
    QCOMPARE(spoken->textInterface()->text(0, spoken->textInterface()->characterCount()), text);
    const QString description = spoken->text(QAccessible::Description);
    QVERIFY(description.contains(QStringLiteral("square root of ")));
    QVERIFY(description.contains(QStringLiteral("plus or minus")));
    QVERIFY(!description.contains(QChar(0x221a)));
}

void WorkingWindowTest::follows_each_calculate() {
    calculate(*window, "1 -3 1", "x", false);
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    QCOMPARE(working_text(*window), working_1_m3_1); // the pass made before it opened

    calculate(*window, "1 2 5", "x", false);
    QCOMPARE(working_text(*window), working_1_2_5);

    // The variable's name, and a double root.
    calculate(*window, "1 2 1", "t", false);
    const QString text = working_text(*window);
    QVERIFY2(text.startsWith(QStringLiteral("Equation\nt² + 2t + 1 = 0\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("t₁ = t₂ = −b/(2a) = −1\n")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("t² + 2t + 1 = (t + 1)²\nThe main window writes it "
                                          "(t + 1)^2, with the roots as its boxes show them.")),
             qPrintable(text));
    QCOMPARE(working_window(*window)->accessibleName(),
             QStringLiteral("Working for t² + 2t + 1 = 0"));

    // A closed window is brought up to date when it opens again.
    QVERIFY(working_window(*window)->close());
    calculate(*window, "1 -3 1", "x", false);
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    QCOMPARE(working_text(*window), working_1_m3_1);
}

void WorkingWindowTest::failed_pass_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("line"); // as a pattern
    QTest::newRow("two tokens") << "1 2"
                                << "^expected three numbers a b c: 1 2$";
    QTest::newRow("a = 0") << "0 1 2"
                           << "^a = 0: not a quadratic equation$";
    QTest::newRow("not an integer") << "1 2 x"
                                    << "^not a number: x$";
}

void WorkingWindowTest::failed_pass() {
    QFETCH(QString, abc);
    QFETCH(QString, line);

    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    calculate(*window, "1 -3 1", "x", false);
    calculate(*window, abc, "x", false);
    const QString shown = working_text(*window);
    QVERIFY2(QRegularExpression(line).match(shown).hasMatch(), qPrintable(shown));
    QCOMPARE(working_window(*window)->accessibleName(), QStringLiteral("Working, empty"));
    // Nothing is left to copy.
    QVERIFY(working_window(*window)->plain_text().isEmpty());
    QVERIFY(working_window(*window)->latex().isEmpty());

    // The next good pass shows its working again.
    calculate(*window, "1 2 5", "x", false);
    QCOMPARE(working_text(*window), working_1_2_5);
}

void WorkingWindowTest::fractions_boxes_are_weighed() {
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    calculate(*window, "1 -3 1", "x", true);
    const QString x1 = child<QTextBrowser>(*window, "textBrowser_x1")->toPlainText();
    const QString x2 = child<QTextBrowser>(*window, "textBrowser_x2")->toPlainText();
    QVERIFY(x1.contains('/'));
    const QString text = working_text(*window);
    // The exact part does not depend on the number kind the boxes were computed in.
    QVERIFY(text.startsWith(working_1_m3_1.left(working_1_m3_1.indexOf("The main window's"))));
    for (const auto& [name, box] :
         {std::pair{QStringLiteral("x₁"), x1}, std::pair{QStringLiteral("x₂"), x2}}) {
        // A double's square root leaves each fraction right to 15 or more digits.
        const QRegularExpression weighed(
            "\nThe main window's " + name + ", " + QRegularExpression::escape(box) +
            ", is right to 1[5-9] digits: a·x² \\+ b·x \\+ c ≈ −?[0-9.]+ × 10⁻[⁰¹²³⁴⁵⁶⁷⁸⁹]+;  "
            "relative to its largest term −?[0-9.]+ × 10⁻[⁰¹²³⁴⁵⁶⁷⁸⁹]+\n");
        QVERIFY2(weighed.match(text).hasMatch(), qPrintable(text));
    }
}

void WorkingWindowTest::copies_text_and_latex() {
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    calculate(*window, "1 -3 1", "x", false);
    tarvexa::WorkingWindow* working = working_window(*window);
    auto* view = child<QPlainTextEdit>(*working, "working");

    // The entries are those of the text's own context menu.
    QStringList offered;
    QTimer::singleShot(0, this, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                offered << a->text().remove('&').section('\t', 0, 0);
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                            view->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(view->viewport(), &event);
    QTRY_VERIFY(!offered.isEmpty());
    QVERIFY2(offered.mid(offered.size() - 2) ==
                 (QStringList{QStringLiteral("Copy working as text"),
                              QStringLiteral("Copy working as LaTeX")}),
             qPrintable(offered.join(", ")));

    child<QAction>(*working, "copyText")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), working_1_m3_1);
    child<QAction>(*working, "copyLatex")->trigger();
    const QString latex = QApplication::clipboard()->text();
    QVERIFY2(latex.contains(QStringLiteral("x = \\frac{-b \\pm \\sqrt{D}}{2a} = "
                                           "\\frac{3 \\pm \\sqrt{5}}{2}")),
             qPrintable(latex));
    QVERIFY2(latex.contains(QStringLiteral("x_1 = \\frac{3 + \\sqrt{5}}{2} \\approx "
                                           "2.618033988749894848204586834")),
             qPrintable(latex));
    // The main window's factored form, as its box shows it, is quoted in words.
    QVERIFY2(latex.contains(QStringLiteral("The main window writes it (x - 2.618033988749895)(x - "
                                           "0.381966011250105), with the roots")),
             qPrintable(latex));
}

QTEST_MAIN(WorkingWindowTest)
#include "working_window_test.moc"
