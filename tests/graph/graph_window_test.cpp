// SPDX-License-Identifier: GPL-3.0-or-later
// The graph window as a user meets it: opened from the main window with Ctrl+G or from the
// background's context menu, redrawn by every Calculate, its points on the curve, its root
// marks at the roots with the root boxes' texts, and its picture told in words. The drawn
// series are read back from the chart and checked against the curve computed exactly here.
#include "widget.h"
#include "window_fixture.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QScatterSeries>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <gmpxx.h>
#include <memory>

namespace {

const QString e400 = "1" + QString(400, QLatin1Char('0'));
const QString two_e400 = "2" + QString(400, QLatin1Char('0'));

QWidget* graph_window(Widget& window) {
    return window.findChild<QWidget*>(QStringLiteral("graphWindow"));
}

bool graph_open(Widget& window) {
    QWidget* graph = graph_window(window);
    return graph && graph->isVisible();
}

void press_ctrl_g(Widget& window) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(child<QLineEdit>(window, "lineEdit_abc"), Qt::Key_G, Qt::ControlModifier);
}

QList<QXYSeries*> series_named(QChart* chart, const QString& name) {
    QList<QXYSeries*> out;
    for (QAbstractSeries* s : chart->series())
        if (s->objectName() == name)
            out << static_cast<QXYSeries*>(s);
    return out;
}

// The widgets of the form itself, leaving out any window it owns.
QStringList form_children(Widget& window) {
    QStringList names;
    for (QObject* o : window.children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow())
            names << o->objectName();
    return names;
}

// y = a·x² + b·x + c at x, exactly, divided by 10^exponent.
double exact_y(const mpz_class& a, const mpz_class& b, const mpz_class& c, double x, int exponent) {
    const mpq_class qx(x);
    mpq_class y = mpq_class(a) * qx * qx + mpq_class(b) * qx + mpq_class(c);
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    y /= unit;
    return y.get_d();
}

} // namespace

class GraphWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window = open_window(); }
    void cleanup() { window.reset(); }

    void ctrl_g_opens_and_reopens();
    void context_menu_opens();
    void drawing_data();
    void drawing();
    void follows_each_calculate();
    void fractions_draw_the_same_curve();
    void closing_the_main_window_ends_the_program();

private:
    QChart* chart() { return child<QChartView>(*graph_window(*window), "graph")->chart(); }
    std::unique_ptr<Widget> window;
};

void GraphWindowTest::ctrl_g_opens_and_reopens() {
    const QStringList form = form_children(*window);
    QVERIFY(!graph_open(*window));
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    QWidget* graph = graph_window(*window);
    QVERIFY(graph->isWindow());
    QCOMPARE(graph->parentWidget(), window.get());         // owned by the main window
    QVERIFY(graph->minimumSize() != graph->maximumSize()); // resizable, unlike the main window
    // Before anything is calculated the graph says so.
    QVERIFY(child<QLabel>(*graph, "graphReason")->isVisible());
    QVERIFY(chart()->series().isEmpty());

    // Closing it changes nothing else, and Ctrl+G brings it back.
    QVERIFY(graph->close());
    QVERIFY(!graph_open(*window));
    QVERIFY(window->isVisible());
    QCOMPARE(form_children(*window), form);
    QCOMPARE(form.size(), 15);
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    QCOMPARE(graph_window(*window), graph);
}

void GraphWindowTest::context_menu_opens() {
    QStringList offered;
    // The menu runs its own event loop: pick the entry from inside it, as a user would.
    QTimer::singleShot(0, this, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            offered << a->text();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // A right click on the window's background, where no child widget lies.
    const QPoint background(8, 480);
    QVERIFY(!window->childAt(background));
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, background);
    QCOMPARE(offered, (QStringList{QStringLiteral("Graph"), QStringLiteral("Working")}));
    QTRY_VERIFY(graph_open(*window));
}

void GraphWindowTest::drawing_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<QString>("description"); // or the one line shown instead of a drawing
    QTest::addColumn<bool>("drawn");

    QTest::newRow("two roots")
        << "1 -5 6" << false
        << QString("Parabola opening upwards, crossing the axis at 2 and 3, vertex at 2.5, "
                   "\u22120.25")
        << true;
    QTest::newRow("one root") << "1 2 1" << false
                              << QString("Parabola opening upwards, touching the axis at \u22121, "
                                         "vertex at \u22121, 0")
                              << true;
    QTest::newRow("no root") << "1 0 1" << false
                             << QString("Parabola opening upwards, not crossing the axis, vertex "
                                        "at 0, 1")
                             << true;
    QTest::newRow("a < 0, no root")
        << "-2 4 -5" << false
        << QString("Parabola opening downwards, not crossing the axis, vertex at 1, \u22123")
        << true;
    QTest::newRow("a < 0, root -0")
        << "-1 4 0" << false
        << QString("Parabola opening downwards, crossing the axis at \u22120 and 4, vertex at 2, 4")
        << true;
    QTest::newRow("root at 0, fractions")
        << "2 -1 0" << true
        << QString("Parabola opening upwards, crossing the axis at 0 and 1/2, vertex at 1/4, "
                   "\u22121/8")
        << true;
    QTest::newRow("400 digits, decimal")
        << e400 + " " + two_e400 + " " + e400 << false
        << QString("Parabola opening upwards, touching the axis at \u22121, vertex at \u22121, 0")
        << true;
    // A number of 401 digits is spoken shortened, as its label shows it.
    QTest::newRow("400 digits, fractions, no root")
        << e400 + " 0 " + e400 << true
        << QString("Parabola opening upwards, not crossing the axis, vertex at 0, "
                   "1000000000000000000\u202600000000000000000000")
        << true;
    QTest::newRow("roots of Infinity") << "1 1" + QString(400, QLatin1Char('0')) + " 1" << false
                                       << QString("cannot be drawn: a root lies beyond the range "
                                                  "of a double")
                                       << false;
    QTest::newRow("failed pass") << "1 2" << false << QString("expected three integers a b c: 1 2")
                                 << false;
    QTest::newRow("failed pass, fractions")
        << "0 1 2" << true << QString("division by zero: 0 1 2") << false;
}

void GraphWindowTest::drawing() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(QString, description);
    QFETCH(bool, drawn);

    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    calculate(*window, abc, "x", fractions);
    QWidget* graph = graph_window(*window);
    auto* view = child<QChartView>(*graph, "graph");
    auto* reason = child<QLabel>(*graph, "graphReason");
    QCOMPARE(view->accessibleDescription(), description);

    if (!drawn) {
        // Empty, with the one line, in the diagnostic's words.
        QVERIFY(chart()->series().isEmpty());
        QVERIFY(chart()->axes().isEmpty());
        QVERIFY(reason->isVisible());
        QCOMPARE(reason->text(), description);
        return;
    }
    QVERIFY(!reason->isVisible());
    QVERIFY(view->accessibleName().startsWith("Graph of y = "));

    const QStringList parts = abc.split(' ');
    const mpz_class a(parts[0].toStdString()), b(parts[1].toStdString()), c(parts[2].toStdString());
    QAbstractAxis* x_axis = chart()->axes(Qt::Horizontal).value(0);
    QAbstractAxis* y_axis = chart()->axes(Qt::Vertical).value(0);
    QVERIFY(x_axis && y_axis);
    QCOMPARE(x_axis->titleText(), QStringLiteral("x"));
    const double x_min = x_axis->property("min").toDouble();
    const double x_max = x_axis->property("max").toDouble();
    const double y_min = y_axis->property("min").toDouble();
    const double y_max = y_axis->property("max").toDouble();
    QVERIFY(y_min < 0 && y_max > 0); // the axis is in view
    int exponent = 0;
    if (y_axis->titleText() != "y") {
        QVERIFY(y_axis->titleText().startsWith("y / 1E+"));
        exponent = y_axis->titleText().mid(7).toInt();
    }
    const double tolerance = (y_max - y_min) * 1e-9;

    // The drawn points lie on the curve.
    const QList<QXYSeries*> curves = series_named(chart(), "curve");
    QCOMPARE(curves.size(), 1);
    const QList<QPointF> points = curves[0]->points();
    QVERIFY(points.size() > 100);
    for (const QPointF& p : points)
        QVERIFY2(std::abs(p.y() - exact_y(a, b, c, p.x(), exponent)) <= tolerance,
                 qPrintable(QString("(%1, %2) is off the curve").arg(p.x()).arg(p.y())));

    // The root marks sit on the axis at the roots, labelled as the root boxes are.
    QStringList boxes;
    for (const char* name : {"textBrowser_x1", "textBrowser_x2"}) {
        auto* box = child<QTextBrowser>(*window, name);
        if (box->isEnabled())
            boxes << box->toPlainText();
    }
    QStringList labels;
    for (QXYSeries* mark : series_named(chart(), "root")) {
        QCOMPARE(mark->count(), 1);
        const QPointF at = mark->at(0);
        QCOMPARE(at.y(), 0.0);
        QVERIFY(std::abs(exact_y(a, b, c, at.x(), exponent)) <= tolerance);
        QVERIFY(at.x() > x_min && at.x() < x_max);
        QVERIFY(mark->pointLabelsVisible());
        labels << mark->pointLabelsFormat();
    }
    boxes.sort();
    labels.sort();
    QCOMPARE(labels, boxes);

    // The vertex is marked, on the curve and in range.
    const QList<QXYSeries*> vertex = series_named(chart(), "vertex");
    QCOMPARE(vertex.size(), 1);
    const QPointF v = vertex[0]->at(0);
    const double vx = mpq_class(mpq_class(-b) / mpq_class(2 * a)).get_d();
    QCOMPARE(v.x(), vx);
    QVERIFY(std::abs(v.y() - exact_y(a, b, c, vx, exponent)) <= tolerance);
    QVERIFY(v.x() > x_min && v.x() < x_max && v.y() > y_min && v.y() < y_max);
}

void GraphWindowTest::follows_each_calculate() {
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    QWidget* graph = graph_window(*window);
    auto* view = child<QChartView>(*graph, "graph");

    calculate(*window, "1 -5 6", "x", false);
    QVERIFY(view->accessibleDescription().contains("crossing the axis at 2 and 3"));
    QVERIFY(!chart()->series().isEmpty());
    calculate(*window, "1 2 x", "x", false);
    QCOMPARE(child<QLabel>(*graph, "graphReason")->text(), QStringLiteral("not an integer: x"));
    QVERIFY(chart()->series().isEmpty());
    calculate(*window, "1 0 -100", "x", false);
    QVERIFY(view->accessibleDescription().contains("crossing the axis at \u221210 and 10"));
    QVERIFY(!child<QLabel>(*graph, "graphReason")->isVisible());

    // Closed, it is not drawn; reopened, it shows the last result.
    graph->close();
    calculate(*window, "1 2 1", "x", false);
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    QVERIFY(view->accessibleDescription().contains("touching the axis at \u22121"));
}

void GraphWindowTest::fractions_draw_the_same_curve() {
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    auto root_labels = [this] {
        QStringList labels;
        for (QXYSeries* mark : series_named(chart(), "root"))
            labels << mark->pointLabelsFormat();
        labels.sort();
        return labels;
    };
    calculate(*window, "2 -1 0", "x", false);
    const QList<QPointF> decimal = series_named(chart(), "curve").value(0)->points();
    QCOMPARE(root_labels(), (QStringList{"0", "0.5"}));
    calculate(*window, "2 -1 0", "x", true);
    QCOMPARE(series_named(chart(), "curve").value(0)->points(), decimal);
    QCOMPARE(root_labels(), (QStringList{"0", "1/2"}));
}

// The graph is a secondary window, transient for the main one: Qt counts only windows without
// a transient parent when it decides that the last window has closed, so closing the main
// window still ends the program with the graph open.
void GraphWindowTest::closing_the_main_window_ends_the_program() {
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    QWindow* graph = graph_window(*window)->windowHandle();
    QVERIFY(graph);
    QCOMPARE(graph->transientParent(), window->windowHandle());
}

QTEST_MAIN(GraphWindowTest)
#include "graph_window_test.moc"
