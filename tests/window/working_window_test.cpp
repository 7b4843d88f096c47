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
#include <QTabBar>
#include <QTabWidget>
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

// The text of one method's tab.
QPlainTextEdit* method_view(tarvexa::WorkingWindow& working, tarvexa::Method method) {
    static const char* const names[] = {"working", "workingFactoring", "workingCompletingSquare"};
    return child<QPlainTextEdit>(working, names[static_cast<int>(method)]);
}

// The tab on screen, as its bar shows it.
QString current_tab(tarvexa::WorkingWindow& working) {
    auto* tabs = child<QTabWidget>(working, "workingMethods");
    return tabs->tabText(tabs->currentIndex());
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
    void methods_in_tabs();
    void inequality_in_every_tab();
    void method_kept_and_chosen_by_keys();
    void copies_the_method_on_screen();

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
    tarvexa::WorkingWindow* working = working_window(*window);
    const int screen = window->screen()->availableGeometry().width();
    const QFontMetrics metrics(child<QPlainTextEdit>(*working, "working")->font());
    // Every line of every method that the screen could hold with room to spare is on one line
    // of its own; a tab's lines are laid out once it is on screen.
    const auto broken_line = [&](tarvexa::Method method) {
        working->set_method(method);
        QPlainTextEdit* view = nullptr;
        for (QPlainTextEdit* v : working->findChildren<QPlainTextEdit*>())
            if (v->isVisible())
                view = v;
        if (!view)
            return QStringLiteral("no view on screen");
        for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
            if (metrics.horizontalAdvance(b.text()) + 80 < screen && b.layout()->lineCount() > 1)
                return b.text();
        return QString();
    };
    const auto widest_line = [&] {
        int widest = 0;
        for (const tarvexa::Method method : tarvexa::all_methods)
            for (const QString& line : working->plain_text(method).split('\n'))
                if (metrics.horizontalAdvance(line) + 80 < screen)
                    widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    };
    for (const tarvexa::Method method : tarvexa::all_methods)
        QTRY_COMPARE(broken_line(method), QString());
    QVERIFY(working->width() <= screen);
    QVERIFY(working->width() >= widest_line());

    // A working with longer lines than the window had room for: it opens wider.
    const int narrow = working->width();
    QVERIFY(working->close());
    calculate(*window, "123 -4567 -89", "x", false);
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    QVERIFY2(widest_line() > narrow - 40, "no line that the narrower window would break");
    for (const tarvexa::Method method : tarvexa::all_methods)
        QTRY_COMPARE(broken_line(method), QString());
    QVERIFY(working->width() > narrow);
    QVERIFY(working->width() <= screen);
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
    QTest::addColumn<QString>("name"); // the equation, as the names hold it
    QTest::newRow("two real roots")
        << "1 -3 1" << working_1_m3_1 << QStringLiteral("x² − 3x + 1 = 0");
    QTest::newRow("complex roots") << "1 2 5" << working_1_2_5 << QStringLiteral("x² + 2x + 5 = 0");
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
    QCOMPARE(working->accessibleName(), "Working for " + name);
    // Each method's text is named after its tab.
    QCOMPARE(view->accessibleName(), "Quadratic formula, working for " + name);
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
    tarvexa::WorkingWindow* working = working_window(*window);
    QCOMPARE(working->accessibleName(), QStringLiteral("Working, empty"));
    // Every tab says it, and no tab keeps the earlier equation's working or has it to copy.
    for (const tarvexa::Method method : tarvexa::all_methods) {
        auto* view = method_view(*working, method);
        const QString shown = view->toPlainText();
        QVERIFY2(QRegularExpression(line).match(shown).hasMatch(), qPrintable(shown));
        QCOMPARE(view->accessibleName(), QStringLiteral("Working, empty"));
        QVERIFY(working->plain_text(method).isEmpty());
        QVERIFY(working->latex(method).isEmpty());
    }

    // The next good pass shows its working again.
    calculate(*window, "1 2 5", "x", false);
    QCOMPARE(working_text(*window), working_1_2_5);
    for (const tarvexa::Method method : tarvexa::all_methods)
        QVERIFY(method_view(*working, method)
                    ->toPlainText()
                    .contains(QStringLiteral("\nx² + 2x + 5 = 0\n")));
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

// One tab a method, the formula first; each shows this equation's working and is named after
// its method for a screen reader.
void WorkingWindowTest::methods_in_tabs() {
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    calculate(*window, "2 -3 -5", "x", false);
    tarvexa::WorkingWindow* working = working_window(*window);
    auto* tabs = child<QTabWidget>(*working, "workingMethods");
    const QStringList names{"Quadratic formula", "Factoring", "Completing the square"};
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 0); // the formula, as before there were tabs
    const QStringList first_lines{"Equation\n2x² − 3x − 5 = 0\n", "Factoring\n2x² − 3x − 5 = 0\n",
                                  "Completing the square\n2x² − 3x − 5 = 0\n"};
    for (int i = 0; i < tabs->count(); ++i) {
        const auto method = tarvexa::all_methods[i];
        QCOMPARE(tabs->tabText(i), names[i]);
        // The tooltip names the key that chooses the tab.
        QVERIFY2(tabs->tabToolTip(i).endsWith(QStringLiteral("(Alt+%1)").arg(i + 1)),
                 qPrintable(tabs->tabToolTip(i)));
        QCOMPARE(tabs->widget(i), method_view(*working, method));
        const QString text = method_view(*working, method)->toPlainText();
        QVERIFY2(text.startsWith(first_lines[i]), qPrintable(text));
        // Every method comes to the same roots, the others ending with them.
        QVERIFY2(text.contains(QStringLiteral("\nx₁ = 5/2 = 2.5\nx₂ = −1")), qPrintable(text));
        if (method != tarvexa::Method::formula)
            QVERIFY2(text.endsWith(QStringLiteral("\nRoots\nx₁ = 5/2 = 2.5\nx₂ = −1")),
                     qPrintable(text));
        QCOMPARE(working->plain_text(method), text);
        QCOMPARE(method_view(*working, method)->accessibleName(),
                 names[i] + ", working for 2x² − 3x − 5 = 0");
    }
    QVERIFY(working->plain_text(tarvexa::Method::factoring)
                .contains(QStringLiteral("\n⇔ (2x − 5)(x + 1) = 0\n")));
}

// An inequality typed in the field: each tab works out its equation and goes on to the set,
// named after the inequality; the next equation leaves the set's lines out again.
void WorkingWindowTest::inequality_in_every_tab() {
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    calculate(*window, "2x² − 3x ≥ 5", "x", false);
    tarvexa::WorkingWindow* working = working_window(*window);
    const QString set = QStringLiteral(
        "\n\nInequality\n2x² − 3x − 5 ≥ 0\nThe related equation 2x² − 3x − 5 = 0 has the roots "
        "x₁ = 5/2 and x₂ = −1, found above.\n");
    const QString solution =
        QStringLiteral("\nSolution: x ≤ −1 or x ≥ 5/2, that is (−∞, −1] ∪ [5/2, +∞)");
    for (const tarvexa::Method method : tarvexa::all_methods) {
        const QString text = method_view(*working, method)->toPlainText();
        QVERIFY2(text.contains(set) && text.endsWith(solution), qPrintable(text));
        QVERIFY2(method_view(*working, method)
                     ->accessibleName()
                     .endsWith(QStringLiteral(", working for 2x² − 3x − 5 ≥ 0")),
                 qPrintable(method_view(*working, method)->accessibleName()));
    }
    QCOMPARE(working->accessibleName(), QStringLiteral("Working for 2x² − 3x − 5 ≥ 0"));
    calculate(*window, "2 -3 -5", "x", false);
    QVERIFY(!method_view(*working, tarvexa::Method::formula)->toPlainText().contains("Inequality"));
}

// Alt+1 to Alt+3 and the tab bar's own keys choose the method, which stays chosen for every
// later equation and when the window is closed and opened again.
void WorkingWindowTest::method_kept_and_chosen_by_keys() {
    calculate(*window, "1 -5 6", "x", false);
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    tarvexa::WorkingWindow* working = working_window(*window);
    QTRY_COMPARE(QApplication::activeWindow(), working);
    auto* formula = method_view(*working, tarvexa::Method::formula);
    // It opens with the focus in the text, where a screen reader reads the lines one by one.
    QTRY_COMPARE(QApplication::focusWidget(), formula);
    QTest::keyClick(formula, Qt::Key_2, Qt::AltModifier);
    QCOMPARE(current_tab(*working), QStringLiteral("Factoring"));
    QCOMPARE(working->method(), tarvexa::Method::factoring);
    auto* factoring = method_view(*working, tarvexa::Method::factoring);
    QTRY_VERIFY(factoring->isVisible());
    // The focus follows into the tab chosen, so that a reader reads its lines next.
    QTRY_VERIFY(factoring->hasFocus());

    calculate(*window, "1 2 5", "x", false);
    QCOMPARE(working->method(), tarvexa::Method::factoring);
    QVERIFY(factoring->toPlainText().startsWith(QStringLiteral("Factoring\nx² + 2x + 5 = 0\n")));

    QVERIFY(working->close());
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    QCOMPARE(working->method(), tarvexa::Method::factoring);

    QTRY_COMPARE(QApplication::activeWindow(), working);
    factoring->setFocus();
    QTest::keyClick(factoring, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(working->method(), tarvexa::Method::completing_square);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
    QCOMPARE(working->method(), tarvexa::Method::formula);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::AltModifier);
    QCOMPARE(current_tab(*working), QStringLiteral("Completing the square"));
    // Past the last tab to the first, and back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(working->method(), tarvexa::Method::formula);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(working->method(), tarvexa::Method::completing_square);
}

// The buttons and their shortcuts copy the method on screen: Ctrl+C the selection where there is
// one, else the whole method as text; Ctrl+Shift+C the method as LaTeX.
void WorkingWindowTest::copies_the_method_on_screen() {
    press_ctrl_e(*window);
    QTRY_VERIFY(working_open(*window));
    calculate(*window, "2 -3 -5", "x", false);
    tarvexa::WorkingWindow* working = working_window(*window);
    auto* text_button = child<QPushButton>(*working, "copyTextButton");
    auto* latex_button = child<QPushButton>(*working, "copyLatexButton");
    QCOMPARE(text_button->text(), QStringLiteral("Copy as text"));
    QCOMPARE(latex_button->text(), QStringLiteral("Copy as LaTeX"));
    QVERIFY2(text_button->toolTip().contains(QStringLiteral("Ctrl+C with nothing selected")),
             qPrintable(text_button->toolTip()));
    QVERIFY2(latex_button->toolTip().contains(QStringLiteral("(Ctrl+Shift+C)")),
             qPrintable(latex_button->toolTip()));

    working->set_method(tarvexa::Method::factoring);
    const QString factoring = working->plain_text(tarvexa::Method::factoring);
    QApplication::clipboard()->clear();
    QTest::mouseClick(text_button, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), factoring);
    QTest::mouseClick(latex_button, Qt::LeftButton);
    const QString latex = QApplication::clipboard()->text();
    QVERIFY2(latex.startsWith(QStringLiteral("% For a document whose preamble holds")),
             qPrintable(latex));
    QVERIFY2(latex.contains(QStringLiteral("\\subsection*{Factoring}\n")), qPrintable(latex));
    QCOMPARE(latex, working->latex(tarvexa::Method::factoring));

    QTRY_COMPARE(QApplication::activeWindow(), working);
    auto* view = method_view(*working, tarvexa::Method::factoring);
    view->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), factoring);
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), latex);

    // From the tab bar Ctrl+C copies the whole method too.
    auto* bar = child<QTabWidget>(*working, "workingMethods")->tabBar();
    bar->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(bar, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), factoring);

    // With a selection Ctrl+C copies only that.
    view->setFocus();
    QTextCursor cursor = view->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::Down);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2x² − 3x − 5 = 0"));
}

QTEST_MAIN(WorkingWindowTest)
#include "working_window_test.moc"
