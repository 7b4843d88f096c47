// SPDX-License-Identifier: GPL-3.0-or-later
// The graph window as a user meets it: opened from the main window with Ctrl+G or from the
// background's context menu, redrawn by every Calculate, its points on the curve, its root
// marks at the roots with the root boxes' texts, and its picture told in words. The drawn
// series are read back from the chart and checked against the curve computed exactly here.
#include "widget.h"
#include "window_fixture.h"

#include "graph_link.h"

#include <QAbstractAxis>
#include <QAccessible>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <gmpxx.h>
#include <limits>
#include <memory>
#include <optional>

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

// The labels the window drew for the marks: each one's rectangle in the chart's coordinates,
// its text as shown and as a whole (its tooltip when the shown text is cut).
struct DrawnLabel {
    QRectF rect;
    QString shown;
    QString whole;
    QFont font;
    QString uncut; // the label's text before it was cut to fit the plot
    QString brief; // its decimal alone, which it shows where the text is too long
};

QList<DrawnLabel> mark_labels(QChart* chart) {
    QList<DrawnLabel> out;
    for (QGraphicsItem* item : chart->childItems()) {
        if (item->data(0).toString() != QStringLiteral("markLabel") || !item->isVisible())
            continue;
        auto* box = static_cast<QGraphicsRectItem*>(item);
        QString shown;
        QFont font;
        for (QGraphicsItem* child : box->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child)) {
                shown = text->text();
                font = text->font();
            }
        const QRectF rect = box->mapRectToParent(box->rect());
        out.append({rect, shown, box->toolTip().isEmpty() ? shown : box->toolTip(), font,
                    box->data(1).toString(), box->data(2).toString()});
    }
    return out;
}

// The value at a chart position along an axis: the window hands the chart (v - origin) · 2^shift.
double value_at(QAbstractAxis* axis, double at) {
    return axis->property("origin").toDouble() + std::ldexp(at, -axis->property("shift").toInt());
}

QPointF value_at(QChart* chart, QPointF at) {
    return {value_at(chart->axes(Qt::Horizontal).value(0), at.x()),
            value_at(chart->axes(Qt::Vertical).value(0), at.y())};
}

// The tick labels the chart shows along one axis, in the scene's coordinates.
struct TickLabel {
    QRectF rect;
    QString text;
};

QList<TickLabel> tick_labels(QChart* chart, Qt::Orientation orientation) {
    auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(orientation).value(0));
    const QStringList labels = axis->categoriesLabels();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QList<TickLabel> out;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || !labels.contains(text->toPlainText()))
            continue;
        const QRectF rect = text->sceneBoundingRect();
        const bool beside = orientation == Qt::Horizontal ? rect.top() >= plot.bottom() - 1
                                                          : rect.right() <= plot.left() + 1;
        if (beside)
            out.append({rect, text->toPlainText()});
    }
    return out;
}

// The value an axis's tick label stands for: its number, counted from the offset its title
// names ("x − 1E-290") when there is one.
double tick_value(QAbstractAxis* axis, const QString& label) {
    double value = label.toDouble();
    const QString title = axis->titleText();
    for (const auto& [sign, mark] :
         {std::pair{1, QStringLiteral(" \u2212 ")}, std::pair{-1, QStringLiteral(" + ")}}) {
        const qsizetype at = title.indexOf(mark);
        if (at >= 0)
            value += sign * title.mid(at + mark.size()).toDouble();
    }
    return value;
}

// WCAG's contrast ratio of two opaque colours.
double contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A translucent colour over an opaque one.
QColor over(const QColor& top, const QColor& ground) {
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + ground.redF() * (1 - a)),
                            float(top.greenF() * a + ground.greenF() * (1 - a)),
                            float(top.blueF() * a + ground.blueF() * (1 - a)));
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
double exact_y(const mpq_class& a, const mpq_class& b, const mpq_class& c, double x, int exponent) {
    const mpq_class qx(x);
    mpq_class y = a * qx * qx + b * qx + c;
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    y /= unit;
    return y.get_d();
}

// An axis as a user reads it off the screen: two of its tick labels, where they stand and the
// values they name (counted from the offset the axis title names).
struct ReadAxis {
    double p0 = 0, v0 = 0, p1 = 1, v1 = 1;
    double value_at(double position) const { return v0 + (position - p0) * (v1 - v0) / (p1 - p0); }
    double position_of(double value) const { return p0 + (value - v0) * (p1 - p0) / (v1 - v0); }
    double per_pixel() const { return std::abs((v1 - v0) / (p1 - p0)); }
};

ReadAxis read_axis(QChart* chart, Qt::Orientation orientation) {
    QList<TickLabel> ticks = tick_labels(chart, orientation);
    const auto along = [orientation](const TickLabel& t) {
        return orientation == Qt::Horizontal ? t.rect.center().x() : t.rect.center().y();
    };
    std::sort(ticks.begin(), ticks.end(),
              [&](const TickLabel& l, const TickLabel& r) { return along(l) < along(r); });
    if (ticks.size() < 2)
        qFatal("fewer than two tick labels to read the axis by");
    QAbstractAxis* axis = chart->axes(orientation).value(0);
    return {along(ticks.front()), tick_value(axis, ticks.front().text), along(ticks.back()),
            tick_value(axis, ticks.back().text)};
}

// The point of the plane a pixel of the scene shows, read off the tick labels.
QPointF value_under(QChart* chart, QPointF scene) {
    return {read_axis(chart, Qt::Horizontal).value_at(scene.x()),
            read_axis(chart, Qt::Vertical).value_at(scene.y())};
}

// Where a series' first point is drawn, in the scene.
QPointF drawn_at(QChart* chart, QXYSeries* series) {
    return chart->mapToScene(chart->mapToPosition(series->at(0), series));
}

// The tick labels of both axes, as a user sees them.
QStringList all_tick_texts(QChart* chart) {
    QStringList out;
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QList<TickLabel> ticks = tick_labels(chart, o);
        std::sort(ticks.begin(), ticks.end(), [](const TickLabel& l, const TickLabel& r) {
            return l.rect.x() + l.rect.y() < r.rect.x() + r.rect.y();
        });
        for (const TickLabel& t : ticks)
            out << t.text;
        out << chart->axes(o).value(0)->titleText();
    }
    return out;
}

// The pointer moved to a place of the view, no button held.
void move_pointer(QChartView* view, QPoint at) {
    QMouseEvent event(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

// A notch of the mouse wheel (120 eighths of a degree) at a scene position of the plot.
void wheel(QChartView* view, QPointF scene, int notches) {
    const QPointF at = view->mapFromScene(scene);
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &event);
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
    void labels_inside_and_apart_data();
    void labels_inside_and_apart();
    void one_decimal_point_in_every_locale();
    void readable_in_a_dark_palette();
    void window_is_a_frame();
    void opens_beside_data();
    void opens_beside();
    void button_opens();
    void keys_in_the_graph_data();
    void keys_in_the_graph();
    void fractions_draw_the_same_curve();
    void closing_the_main_window_ends_the_program();
    void intercept_and_axis_marked_data();
    void intercept_and_axis_marked();
    void zoom_keeps_the_point_under_the_pointer_data();
    void zoom_keeps_the_point_under_the_pointer();
    void drag_pans_with_the_pointer();
    void keys_zoom_pan_and_go_home();
    void fit_switches_between_roots_and_all();
    void trace_steps_and_jumps();
    void pointer_shows_the_point_of_the_curve();
    void zooming_stops_with_a_word_data();
    void zooming_stops_with_a_word();
    void bounds_told_on_focus_and_change();
    void context_menu_offers_the_exports();

private:
    QWidget* plot() { return child<QChartView>(*graph_window(*window), "graph"); }
    QString status() {
        return child<QLabel>(*graph_window(*window), "graphStatus")->property("whole").toString();
    }
    // Opens the graph, active, with the plot focused, and draws abc.
    void open_with(const QString& abc, bool fractions = false) {
        press_ctrl_g(*window);
        QTRY_VERIFY(graph_open(*window));
        calculate(*window, abc, "x", fractions);
        QWidget* graph = graph_window(*window);
        graph->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), graph);
        plot()->setFocus();
        QTRY_VERIFY(plot()->hasFocus());
        settle_plot();
    }
    // The chart lays out its plot, the ticks are fitted to it, and the labels follow.
    void settle_plot() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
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
    QCOMPARE(form.size(), 18);
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    QCOMPARE(graph_window(*window), graph);
}

void GraphWindowTest::context_menu_opens() {
    QCOMPARE(pick_from_background_menu(*window, 0),
             (QStringList{QStringLiteral("Graph"), QStringLiteral("Working")}));
    QTRY_VERIFY(graph_open(*window));
}

void GraphWindowTest::drawing_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<QString>("description"); // or the one line shown instead of a drawing
    QTest::addColumn<QStringList>("roots");   // the roots' labels, left to right
    QTest::addColumn<bool>("drawn");

    const QString minus = QStringLiteral("\u2212");
    QTest::newRow("two roots") << "1 -5 6" << false
                               << "Parabola opening upwards, crossing the axis at 2 and 3, minimum "
                                  "at (5/2, " +
                                      minus + "1/4), y-intercept at (0, 6)"
                               << QStringList{"x = 2", "x = 3"} << true;
    QTest::newRow("surd roots")
        << "1 -3 1" << false
        << "Parabola opening upwards, crossing the axis at (3 " + minus +
               " \u221a5)/2 \u2248 0.3820 and (3 + \u221a5)/2 \u2248 2.618, minimum at (3/2, " +
               minus + "5/4), y-intercept at (0, 1)"
        << QStringList{"x = (3 " + minus + " \u221a5)/2 \u2248 0.3820",
                       "x = (3 + \u221a5)/2 \u2248 2.618"}
        << true;
    // The boxes show 17-digit fractions that only approximate these roots.
    QTest::newRow("roots of fraction coefficients")
        << "1/3 -1/2 1/7" << true
        << "Parabola opening upwards, crossing the axis at (21 " + minus +
               " \u221a105)/28 \u2248 0.3840 and (21 + \u221a105)/28 \u2248 1.116, minimum at "
               "(3/4, " +
               minus + "5/112) \u2248 (0.75, " + minus +
               "0.04464), y-intercept at (0, 1/7) \u2248 "
               "(0, 0.1429)"
        << QStringList{"x = (21 " + minus + " \u221a105)/28 \u2248 0.3840",
                       "x = (21 + \u221a105)/28 \u2248 1.116"}
        << true;
    QTest::newRow("one root") << "1 2 1" << false
                              << "Parabola opening upwards, touching the axis at " + minus +
                                     "1, minimum at (" + minus + "1, 0), y-intercept at (0, 1)"
                              << QStringList{"x = " + minus + "1"} << true;
    QTest::newRow("no root") << "1 0 1" << false
                             << QString("Parabola opening upwards, not crossing the axis, minimum "
                                        "at (0, 1)")
                             << QStringList{} << true;
    QTest::newRow("a < 0, no root")
        << "-2 4 -5" << false
        << "Parabola opening downwards, not crossing the axis, maximum at (1, " + minus +
               "3), y-intercept at (0, " + minus + "5)"
        << QStringList{} << true;
    QTest::newRow("a < 0, root -0")
        << "-1 4 0" << false
        << QString("Parabola opening downwards, crossing the axis at 0 and 4, maximum at (2, 4)")
        << QStringList{"x = 0", "x = 4"} << true;
    QTest::newRow("root at 0, fractions")
        << "2 -1 0" << true
        << "Parabola opening upwards, crossing the axis at 0 and 1/2, minimum at (1/4, " + minus +
               "1/8)"
        << QStringList{"x = 0", "x = 1/2"} << true;
    // A number of 401 digits is named shortened, as its label shows it.
    QTest::newRow("400 digits, decimal")
        << e400 + " " + two_e400 + " " + e400 << false
        << "Parabola opening upwards, touching the axis at " + minus + "1, minimum at (" + minus +
               "1, 0), y-intercept at (0, 10000000\u202600000000) = (0, 1.000E+400)"
        << QStringList{"x = " + minus + "1"} << true;
    QTest::newRow("400 digits, fractions, no root")
        << e400 + " 0 " + e400 << true
        << QString("Parabola opening upwards, not crossing the axis, minimum at (0, "
                   "10000000\u202600000000) = (0, 1.000E+400)")
        << QStringList{} << true;
    QTest::newRow("roots of Infinity")
        << "1 1" + QString(400, QLatin1Char('0')) + " 1" << false
        << QString("cannot be drawn: a root lies beyond the range of a double") << QStringList{}
        << false;
    QTest::newRow("failed pass") << "1 2" << false << QString("expected three numbers a b c: 1 2")
                                 << QStringList{} << false;
    QTest::newRow("failed pass, fractions")
        << "0 1 2" << true << QString("a = 0: not a quadratic equation") << QStringList{} << false;
}

void GraphWindowTest::drawing() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(QString, description);
    QFETCH(QStringList, roots);
    QFETCH(bool, drawn);

    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    calculate(*window, abc, "x", fractions);
    QWidget* graph = graph_window(*window);
    auto* view = child<QChartView>(*graph, "graph");
    auto* reason = child<QLabel>(*graph, "graphReason");

    if (!drawn) {
        QCOMPARE(view->accessibleDescription(), description);
        // Empty, with the one line, in the diagnostic's words.
        QVERIFY(chart()->series().isEmpty());
        QVERIFY(chart()->axes().isEmpty());
        QVERIFY(reason->isVisible());
        QCOMPARE(reason->text(), description);
        return;
    }
    QVERIFY(!reason->isVisible());
    QVERIFY(view->accessibleName().startsWith("Graph of y = "));
    // The picture in words, then the view's bounds.
    QCOMPARE(view->accessibleDescription().section(QStringLiteral("; "), 0, 0), description);
    QVERIFY(view->accessibleDescription().section(QStringLiteral("; "), 1).startsWith("x from "));

    const QStringList parts = abc.split(' ');
    mpq_class a(parts[0].toStdString()), b(parts[1].toStdString()), c(parts[2].toStdString());
    a.canonicalize();
    b.canonicalize();
    c.canonicalize();
    QAbstractAxis* x_axis = chart()->axes(Qt::Horizontal).value(0);
    QAbstractAxis* y_axis = chart()->axes(Qt::Vertical).value(0);
    QVERIFY(x_axis && y_axis);
    QCOMPARE(x_axis->titleText(), QStringLiteral("x"));
    const double x_min = value_at(x_axis, x_axis->property("min").toDouble());
    const double x_max = value_at(x_axis, x_axis->property("max").toDouble());
    const double y_min = value_at(y_axis, y_axis->property("min").toDouble());
    const double y_max = value_at(y_axis, y_axis->property("max").toDouble());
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
    for (const QPointF& at : points) {
        const QPointF p = value_at(chart(), at);
        QVERIFY2(std::abs(p.y() - exact_y(a, b, c, p.x(), exponent)) <= tolerance,
                 qPrintable(QString("(%1, %2) is off the curve").arg(p.x()).arg(p.y())));
    }

    // The root marks sit on the axis at the roots, left to right, labelled exactly.
    QStringList labels;
    double last = -std::numeric_limits<double>::infinity();
    for (QXYSeries* mark : series_named(chart(), "root")) {
        QCOMPARE(mark->count(), 1);
        const QPointF at = value_at(chart(), mark->at(0));
        QCOMPARE(at.y(), 0.0);
        QVERIFY(std::abs(exact_y(a, b, c, at.x(), exponent)) <= tolerance);
        QVERIFY(at.x() > x_min && at.x() < x_max);
        QVERIFY(at.x() > last);
        last = at.x();
        labels << mark->pointLabelsFormat();
    }
    QCOMPARE(labels, roots);
    // The drawn labels say the same, whole where the plot has room.
    QStringList labelled;
    for (const DrawnLabel& label : mark_labels(chart()))
        if (label.shown.startsWith("x = "))
            labelled << label.shown;
    labelled.sort();
    roots.sort();
    QCOMPARE(labelled, roots);
    // The y-intercept is marked at (0, c), unless it is a root or the vertex.
    const QList<QXYSeries*> intercept = series_named(chart(), "yIntercept");
    QCOMPARE(intercept.size(), sgn(b) != 0 && sgn(c) != 0 ? 1 : 0);
    for (QXYSeries* mark : intercept)
        for (const QPointF& at : mark->points()) {
            const QPointF p = value_at(chart(), at);
            QCOMPARE(p.x(), 0.0);
            QVERIFY(std::abs(p.y() - exact_y(a, b, c, 0, exponent)) <= tolerance);
        }

    // The vertex is marked, on the curve and in range.
    const QList<QXYSeries*> vertex = series_named(chart(), "vertex");
    QCOMPARE(vertex.size(), 1);
    const QPointF v = value_at(chart(), vertex[0]->at(0));
    const double vx = mpq_class(-b / (2 * a)).get_d();
    QVERIFY(std::abs(v.x() - vx) <= (x_max - x_min) * 1e-12);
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
    QCOMPARE(child<QLabel>(*graph, "graphReason")->text(), QStringLiteral("not a number: x"));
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

void GraphWindowTest::labels_inside_and_apart_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<bool>("least"); // the window at its least size, else at its usual one

    const QString digits30 = "123456789012345678901234567890";
    const QString big = "1" + QString(36, '0') + "1";
    const auto ten_to = [](int n) { return "1" + QString(n, '0'); };
    struct Row {
        const char* name;
        QString abc;
        bool fractions;
    };
    const Row rows[] = {
        {"two roots", "1 -5 6", false},
        {"fraction roots", "1 -3 1", true},
        {"long fraction roots", "1 -" + big + " 1", true},
        {"exponent roots", "1 " + digits30 + " 1", false},
        {"roots close together", "1000000 -1 0", false},
        {"far from 0", "1 -2000000001 1000000001000000000", false},
        {"downwards, root -0", "-1 4 0", false},
        {"one root", "1 2 1", false},
        {"no root", "1 0 1", false},
        // Roots 0 and 1E-12, and 0 and 1E-14: spans Qt Charts itself takes for empty.
        {"roots 1E-12 apart", ten_to(12) + " -1 0", false},
        {"roots 1E-14 apart", ten_to(14) + " -1 0", false},
        // Ticks of seven digits, and a root of 24 characters beside one of 18.
        {"ticks of a million", "1 1000000 1000", false},
        {"roots of many digits", "1 100000000 1", false},
        // Roots 0 and 1E-300; 1E-290 and 1E-290 + 1E-300, far from 0 for their distance.
        {"roots 1E-300 apart", ten_to(300) + " -1 0", false},
        {"roots 1E-300 apart at 1E-290",
         ten_to(600) + " -2" + QString(9, '0') + ten_to(300) + " 1" + QString(9, '0') + ten_to(10),
         false},
        // Roots 0 and 1E+300; 1E+300 and 2E+300.
        {"roots 1E+300 apart", "1 -" + ten_to(300) + " 0", false},
        {"roots 1E+300 apart at 1E+300", "1 -3" + QString(300, '0') + " 2" + QString(600, '0'),
         false},
        // No roots: the vertex 1 above the axis, the curve 1E-300 wide there.
        {"no root, 1E-300 wide", ten_to(600) + " 0 1", false},
    };
    for (const bool least : {false, true})
        for (const Row& row : rows)
            QTest::newRow(qPrintable(QString(row.name) + (least ? ", least size" : "")))
                << row.abc << row.fractions << least;
}

// The picture's geometry at every scale: each mark's label lies wholly inside the plot, clear
// of the other labels, the marks and the axes' numbers, whole or cut with its whole text as its
// tooltip; both axes carry two numbers or more, none shortened, each standing where its value
// is; the marks stand at the roots and the vertex. The axes write exponents as the result
// boxes do, and count from an offset only when their range does not hold 0.
void GraphWindowTest::labels_inside_and_apart() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(bool, least);
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    QWidget* graph = graph_window(*window);
    const QSize size = least ? graph->minimumSize() : QSize(640, 480);
    QVERIFY(size.width() >= 200 && size.height() >= 150);
    graph->resize(size);
    QTRY_COMPARE(graph->size(), size);
    calculate(*window, abc, "x", fractions);
    // The chart lays out its plot, the ticks are fitted to it, and the labels follow.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(!child<QLabel>(*graph, "graphReason")->isVisible());

    const QRectF plot = chart()->mapRectToScene(chart()->plotArea());
    QList<QRectF> numbers;
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto* axis = qobject_cast<QCategoryAxis*>(chart()->axes(orientation).value(0));
        QVERIFY(axis);
        QVERIFY2(!axis->labelsTruncated(), qPrintable(axis->categoriesLabels().join(' ')));
        const double lo = value_at(axis, axis->min()), hi = value_at(axis, axis->max());
        const bool offset =
            axis->titleText().contains(" + ") || axis->titleText().contains(" \u2212 ");
        if (lo <= 0 && hi >= 0)
            QVERIFY2(!offset, qPrintable(axis->titleText()));
        const QList<TickLabel> ticks = tick_labels(chart(), orientation);
        QVERIFY2(ticks.size() >= 2,
                 qPrintable(QString("%1 numbers on the %2 axis")
                                .arg(ticks.size())
                                .arg(orientation == Qt::Horizontal ? "x" : "y")));
        for (const TickLabel& tick : ticks) {
            QVERIFY2(!tick.text.contains('e') && !tick.text.contains(','), qPrintable(tick.text));
            QVERIFY2(!tick.text.contains(QChar(0x2026)) && !tick.text.endsWith("..."),
                     qPrintable(tick.text));
            // The number reads as the value where it stands, to a thousandth of the range.
            const double at = axis->endValue(tick.text);
            QVERIFY2(std::abs(tick_value(axis, tick.text) - value_at(axis, at)) <= (hi - lo) / 1000,
                     qPrintable(tick.text + " in " + axis->titleText()));
            const QPointF where = chart()->mapToScene(chart()->mapToPosition(
                orientation == Qt::Horizontal ? QPointF(at, 0) : QPointF(0, at),
                series_named(chart(), "curve").value(0)));
            const double off = orientation == Qt::Horizontal ? tick.rect.center().x() - where.x()
                                                             : tick.rect.center().y() - where.y();
            QVERIFY2(std::abs(off) <= 2,
                     qPrintable(QString("%1 is %2 px off").arg(tick.text).arg(off)));
            for (const QRectF& other : numbers)
                QVERIFY2(!other.intersects(tick.rect), qPrintable(tick.text + " meets another"));
            numbers << tick.rect;
        }
    }

    // The marks stand at their points, inside the plot: the roots on the axis line, at the
    // values their labels give.
    QList<QRectF> marks;
    QXYSeries* axis_line = series_named(chart(), "axisLine").value(0);
    QVERIFY(axis_line);
    const double axis_y =
        chart()->mapToScene(chart()->mapToPosition(axis_line->at(0), axis_line)).y();
    const double x_lo = value_at(chart()->axes(Qt::Horizontal).value(0), axis_line->at(0).x());
    const double x_hi = value_at(chart()->axes(Qt::Horizontal).value(0), axis_line->at(1).x());
    for (const char* name : {"root", "vertex", "yIntercept"})
        for (QXYSeries* mark : series_named(chart(), name)) {
            if (mark->count() == 0) // out of view
                continue;
            const QPointF at = chart()->mapToScene(chart()->mapToPosition(mark->at(0), mark));
            QVERIFY2(plot.contains(at), name);
            marks << QRectF(at - QPointF(5, 5), QSizeF(10, 10));
            if (QByteArray(name) != "root")
                continue;
            QVERIFY(std::abs(at.y() - axis_y) <= 0.5);
            // The label's decimal, or its exact value where that is one, is where it stands.
            const QString label = mark->pointLabelsFormat();
            const QString value = label.contains(QChar(0x2248)) ? label.section(QChar(0x2248), 1)
                                                                : label.section(" = ", 1);
            bool decimal = false;
            const double root = value.trimmed().replace(QChar(0x2212), '-').toDouble(&decimal);
            if (decimal)
                QVERIFY2(std::abs(value_at(chart(), mark->at(0)).x() - root) <=
                             std::max((x_hi - x_lo) * 1e-9, std::abs(root) * 1e-3),
                         qPrintable(label));
        }
    QVERIFY(marks.size() >= series_named(chart(), "root").size() + 1);

    const QList<DrawnLabel> labels = mark_labels(chart());
    QVERIFY(labels.size() >= marks.size()); // the marks' and the axis of symmetry's
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const DrawnLabel& a = labels[i];
        const QRectF rect = chart()->mapRectToScene(a.rect);
        QVERIFY2(plot.contains(rect), qPrintable(QString("%1 at (%2, %3) %4x%5 leaves the plot")
                                                     .arg(a.shown)
                                                     .arg(rect.x())
                                                     .arg(rect.y())
                                                     .arg(rect.width())
                                                     .arg(rect.height())));
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!a.rect.intersects(labels[j].rect),
                     qPrintable(a.shown + " lies over " + labels[j].shown));
        for (const QRectF& number : numbers)
            QVERIFY2(!rect.intersects(number), qPrintable(a.shown + " lies over an axis number"));
        for (const QRectF& mark : marks)
            QVERIFY2(!rect.intersects(mark), qPrintable(a.shown + " covers a mark"));
        // A label shortened, in its digits or to fit, keeps every digit in its tooltip; one the
        // plot has room for is not cut.
        if (a.shown.contains(QChar(0x2026)))
            QVERIFY2(a.whole != a.shown, qPrintable(a.shown));
        QVERIFY2(!a.whole.contains(QChar(0x2026)), qPrintable(a.whole));
        // Too long, it gives its decimal alone, and only that is cut.
        if (a.shown != a.uncut && a.shown != a.brief)
            QVERIFY2(a.shown.contains(QChar(0x2026)), qPrintable(a.shown));
        if (QFontMetricsF(a.font).horizontalAdvance(a.uncut) + 8 <= plot.width())
            QCOMPARE(a.shown, a.uncut);
        else if (!a.brief.isEmpty() &&
                 QFontMetricsF(a.font).horizontalAdvance(a.brief) + 8 <= plot.width())
            QCOMPARE(a.shown, a.brief);
    }
}

// A program under uk_UA runs in a locale that writes a decimal comma; the graph's numbers keep
// the point that every other number in the program writes.
void GraphWindowTest::one_decimal_point_in_every_locale() {
    qputenv("LOCPATH", TEST_LOCALE_PATH);
    const QByteArray saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "uk_UA.UTF-8"))
        QSKIP("no test locale uk_UA.UTF-8 in " TEST_LOCALE_PATH);
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    calculate(*window, "1 -3 1", "x", false);
    QCoreApplication::processEvents();
    QStringList numbers;
    for (QAbstractAxis* axis : chart()->axes())
        numbers << qobject_cast<QCategoryAxis*>(axis)->categoriesLabels();
    for (const DrawnLabel& label : mark_labels(chart()))
        numbers << label.shown << label.whole;
    // The view's bounds and a trace's step, as the status line says them.
    auto* status = child<QLabel>(*graph_window(*window), "graphStatus");
    numbers << status->text();
    QWidget* graph = graph_window(*window);
    QTRY_COMPARE(QApplication::activeWindow(), graph);
    QWidget* plot = child<QChartView>(*graph, "graph");
    QTRY_VERIFY(plot->hasFocus());
    QTest::keyClick(plot, Qt::Key_Minus);
    numbers << status->text();
    QTest::keyClick(plot, Qt::Key_T);
    QTest::keyClick(plot, Qt::Key_Right);
    numbers << status->text();
    char written[16];
    std::snprintf(written, sizeof written, "%g", 2.5);
    std::setlocale(LC_ALL, saved.constData());
    QCOMPARE(written, "2,5"); // the locale was in force
    QVERIFY2(numbers.contains("0.5"), qPrintable(numbers.join(" | ")));
    QVERIFY(numbers.contains("x = (3 + \u221a5)/2 \u2248 2.618"));
    QVERIFY(numbers.contains("x = (3 + \u221a5)/2 \u2248 2.618033988749894848204586834"));
    QCOMPARE(numbers.filter(QRegularExpression("^x = [0-9.]+, y ")).size(), 1);
    static const QRegularExpression comma(QStringLiteral("\\d,\\d"));
    for (const QString& number : numbers)
        QVERIFY2(!number.contains(comma), qPrintable(number));
}

// The chart keeps its light ground in a dark desktop palette; the axis line and every label's
// text stay readable on it (WCAG AA, 4.5:1).
void GraphWindowTest::readable_in_a_dark_palette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(dark);
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    calculate(*window, "1 -3 1", "x", true);
    // The chart's ground is a gradient: every colour of it counts.
    QList<QColor> grounds;
    const QBrush brush = chart()->backgroundBrush();
    if (brush.gradient())
        for (const auto& [at, colour] : brush.gradient()->stops())
            grounds << colour;
    else
        grounds << brush.color();
    QApplication::setPalette(saved);

    const QList<QXYSeries*> axis = series_named(chart(), "axisLine");
    QCOMPARE(axis.size(), 1);
    for (const QColor& ground : grounds)
        QVERIFY(contrast(axis[0]->pen().color(), ground) >= 4.5);
    int checked = 0;
    for (QGraphicsItem* item : chart()->childItems()) {
        if (item->data(0).toString() != QStringLiteral("markLabel") || !item->isVisible())
            continue;
        auto* box = static_cast<QGraphicsRectItem*>(item);
        for (QGraphicsItem* child : box->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child)) {
                for (const QColor& ground : grounds) {
                    const double ratio =
                        contrast(text->brush().color(), over(box->brush().color(), ground));
                    QVERIFY2(ratio >= 4.5,
                             qPrintable(QString("%1: %2:1").arg(text->text()).arg(ratio)));
                }
                ++checked;
            }
    }
    QCOMPARE(checked, 5); // two roots, the vertex, the y-intercept and the axis of symmetry
}

void GraphWindowTest::window_is_a_frame() {
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(graph_window(*window));
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Window);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Tarvexa graph"));

    // A failure's line leaves no trace once a later pass draws.
    calculate(*window, "1 2", "x", false);
    auto* reason = child<QLabel>(*graph_window(*window), "graphReason");
    QCOMPARE(reason->text(), QStringLiteral("expected three numbers a b c: 1 2"));
    calculate(*window, "1 -5 6", "x", false);
    QCOMPARE(reason->text(), QString());
    QVERIFY(!reason->isVisible());
}

void GraphWindowTest::opens_beside_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QList<QRect>>("others"); // other open windows' frames
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QString>("where"); // right, left, below, above or none
    QTest::addColumn<bool>("moved");    // whether the main window had to make room
    QTest::addColumn<bool>("whole");    // whether the window gets its whole size

    // The graph and the working as the program asks for them, their frames included (a
    // window manager's frame of 2 by 27 pixels).
    const QSize graph(642, 507), least_graph(402, 327);
    const QSize working(859, 587), least_working(859, 227);
    const QSize main_size(707, 530);
    const QRect wide(0, 0, 1920, 1080), laptop(0, 0, 1366, 768);
    const QList<QRect> none;
    QTest::newRow("wide screen, window at the left")
        << QRect({0, 0}, main_size) << none << wide << graph << least_graph << "right" << false
        << true;
    QTest::newRow("wide screen, window at the right")
        << QRect({1180, 100}, main_size) << none << wide << graph << least_graph << "left" << false
        << true;
    QTest::newRow("tall screen") << QRect({0, 0}, main_size) << none << QRect(0, 0, 1080, 1920)
                                 << graph << least_graph << "below" << false << true;
    QTest::newRow("tall screen, window at the bottom")
        << QRect({100, 1300}, main_size) << none << QRect(0, 0, 1080, 1920) << graph << least_graph
        << "above" << false << true;
    // Centred on 1920×1080 the main window leaves 599 pixels on either side: the graph
    // narrows a little rather than move the main window.
    QTest::newRow("wide screen, window centred")
        << QRect({606, 275}, main_size) << none << wide << graph << least_graph << "right" << false
        << false;
    // Centred on 1366×768 it leaves 329 pixels: too little for a graph, so the main window
    // moves to a corner and the graph opens whole beside it.
    QTest::newRow("laptop, window centred") << QRect({329, 119}, main_size) << none << laptop
                                            << graph << least_graph << "right" << true << true;
    QTest::newRow("laptop, window at the top left")
        << QRect({0, 0}, main_size) << none << laptop << graph << least_graph << "right" << false
        << true;
    // The working after the graph: under both on a laptop, as wide as its lines and lower than
    // it would like, since no arrangement gives it more.
    QTest::newRow("laptop, working after the graph")
        << QRect({0, 0}, main_size) << QList<QRect>{QRect({715, 0}, graph)} << laptop << working
        << least_working << "below" << false << false;
    // On a wide screen with the main window centred and the graph right of it, the working
    // would get a strip less than half its height: the main window goes to the top left corner,
    // clear of the graph, and the working opens under it almost whole.
    QTest::newRow("wide screen, working after the graph")
        << QRect({606, 275}, main_size) << QList<QRect>{QRect({1321, 275}, QSize(599, 507))} << wide
        << working << least_working << "below" << true << false;
    QTest::newRow("wide screen, graph after the working")
        << QRect({0, 0}, main_size) << QList<QRect>{QRect({715, 0}, working)} << wide << graph
        << least_graph << "below" << false << true;
    QTest::newRow("small screen") << QRect({0, 0}, main_size) << none << QRect(0, 0, 800, 600)
                                  << graph << least_graph << "none" << false << false;
}

// The graph and the working open beside the main window, clear of it and of each other,
// wherever the screen has room; the main window moves only when that gives room at all.
void GraphWindowTest::opens_beside() {
    QFETCH(QRect, main);
    QFETCH(QList<QRect>, others);
    QFETCH(QRect, screen);
    QFETCH(QSize, size);
    QFETCH(QSize, least);
    QFETCH(QString, where);
    QFETCH(bool, moved);
    QFETCH(bool, whole);
    const std::optional<tarvexa::Placement> at =
        tarvexa::place_window(main, others, size, least, screen);
    if (where == "none") {
        QVERIFY(!at);
        return;
    }
    QVERIFY(at);
    const QRect placed = at->window;
    QCOMPARE(at->main.size(), main.size());
    QCOMPARE(at->main != main, moved);
    QVERIFY(screen.contains(at->main));
    QCOMPARE(placed.size() == size, whole);
    QVERIFY(placed.width() >= least.width() && placed.height() >= least.height());
    QVERIFY(placed.width() <= size.width() && placed.height() <= size.height());
    QVERIFY(screen.contains(placed));
    QVERIFY(!placed.intersects(at->main));
    for (const QRect& other : others) {
        QVERIFY(!placed.intersects(other));
        QVERIFY(!at->main.intersects(other));
    }
    if (where == "right")
        QVERIFY(placed.left() > at->main.right());
    else if (where == "left")
        QVERIFY(placed.right() < at->main.left());
    else if (where == "below")
        QVERIFY(placed.top() > at->main.bottom());
    else
        QVERIFY(placed.bottom() < at->main.top());
}

// The Graph button opens the graph too, and its tooltip names the shortcut.
void GraphWindowTest::button_opens() {
    auto* button = child<QPushButton>(*window, "pushButton_graph");
    QVERIFY(button->toolTip().contains("Ctrl+G"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(graph_open(*window));
}

// Escape and Ctrl+W close the graph; Ctrl+G brings it back from the minimised, from any of
// the windows, and Ctrl+E opens the working from the graph.
void GraphWindowTest::keys_in_the_graph_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void GraphWindowTest::keys_in_the_graph() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    QWidget* graph = graph_window(*window);
    // A transient window counts as active while its main window is: wait for its own turn.
    QTRY_COMPARE(QApplication::activeWindow(), graph);
    QTest::keyClick(graph, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!graph_open(*window));
    QVERIFY(window->isVisible());

    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    graph->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(graph->isMinimized());
    press_ctrl_g(*window);
    QTRY_VERIFY(!graph->isMinimized());
    QVERIFY(graph->isVisible());

    // From inside the graph window: Ctrl+E opens the working, Ctrl+G raises the graph again.
    graph->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), graph);
    QTest::keyClick(graph, Qt::Key_E, Qt::ControlModifier);
    auto* working = window->findChild<QWidget*>(QStringLiteral("workingWindow"));
    QTRY_VERIFY(working && working->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), working);
    QTest::keyClick(working, Qt::Key_G, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::activeWindow(), graph);
}

// Both kinds draw the same curve and name its points alike: from the exact coefficients, as the
// working does, not from either kind's boxes.
void GraphWindowTest::fractions_draw_the_same_curve() {
    press_ctrl_g(*window);
    QTRY_VERIFY(graph_open(*window));
    auto root_labels = [this] {
        QStringList labels;
        for (QXYSeries* mark : series_named(chart(), "root"))
            labels << mark->pointLabelsFormat();
        return labels;
    };
    calculate(*window, "2 -1 0", "x", false);
    const QList<QPointF> decimal = series_named(chart(), "curve").value(0)->points();
    QCOMPARE(root_labels(), (QStringList{"x = 0", "x = 1/2"}));
    calculate(*window, "2 -1 0", "x", true);
    QCOMPARE(series_named(chart(), "curve").value(0)->points(), decimal);
    QCOMPARE(root_labels(), (QStringList{"x = 0", "x = 1/2"}));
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

void GraphWindowTest::intercept_and_axis_marked_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<bool>("fractions");
    QTest::addColumn<QString>("intercept"); // its label, or empty where it is a root or the vertex
    QTest::addColumn<double>("c");
    QTest::addColumn<QString>("axis"); // the axis of symmetry's label
    QTest::addColumn<double>("h");
    const QString minus = QStringLiteral("\u2212");
    QTest::newRow("two roots") << "1 -5 6" << false << "y-intercept (0, 6)" << 6.0 << "axis x = 5/2"
                               << 2.5;
    QTest::newRow("surds") << "1 -3 1" << false << "y-intercept (0, 1)" << 1.0 << "axis x = 3/2"
                           << 1.5;
    QTest::newRow("downwards") << "-2 4 -5" << false << "y-intercept (0, " + minus + "5)" << -5.0
                               << "axis x = 1" << 1.0;
    QTest::newRow("fractions") << "1/3 -1/2 1/7" << true
                               << "y-intercept (0, 1/7) \u2248 (0, 0.1429)" << 1.0 / 7
                               << "axis x = 3/4" << 0.75;
    QTest::newRow("through 0") << "2 -1 0" << true << "" << 0.0 << "axis x = 1/4" << 0.25;
    QTest::newRow("symmetric about the y axis")
        << "1 0 -4" << false << "" << -4.0 << "axis x = 0" << 0.0;
    QTest::newRow("axis far off") << "1 -7 12" << false << "y-intercept (0, 12)" << 12.0
                                  << "axis x = 7/2" << 3.5;
}

// The y-intercept is marked at (0, c) and the axis of symmetry drawn dashed at x = −b/2a, both
// where the tick labels say, each with its exact label; where the automatic view leaves the
// y-intercept out (it would crush the roots together), fitting all special points brings it in.
void GraphWindowTest::intercept_and_axis_marked() {
    QFETCH(QString, abc);
    QFETCH(bool, fractions);
    QFETCH(QString, intercept);
    QFETCH(double, c);
    QFETCH(QString, axis);
    QFETCH(double, h);
    open_with(abc, fractions);
    QList<QXYSeries*> marks = series_named(chart(), "yIntercept");
    QCOMPARE(marks.size(), intercept.isEmpty() ? 0 : 1);
    if (!marks.isEmpty() && marks[0]->count() == 0) {
        QTest::keyClick(plot(), Qt::Key_F); // the automatic view fitted the roots alone
        settle_plot();
    }
    const ReadAxis x = read_axis(chart(), Qt::Horizontal), y = read_axis(chart(), Qt::Vertical);
    QStringList labels;
    for (const DrawnLabel& label : mark_labels(chart()))
        labels << label.shown;
    if (!intercept.isEmpty()) {
        QCOMPARE(marks[0]->count(), 1);
        const QPointF at = value_under(chart(), drawn_at(chart(), marks[0]));
        QVERIFY2(std::abs(at.x()) <= 2 * x.per_pixel(), qPrintable(QString::number(at.x())));
        QVERIFY2(std::abs(at.y() - c) <= 2 * y.per_pixel(), qPrintable(QString::number(at.y())));
        QVERIFY2(labels.contains(intercept), qPrintable(labels.join(" | ")));
    }
    const QList<QXYSeries*> symmetry = series_named(chart(), "symmetryLine");
    QCOMPARE(symmetry.size(), 1);
    QCOMPARE(symmetry[0]->count(), 2);
    QCOMPARE(symmetry[0]->pen().style(), Qt::DashLine);
    for (const QPointF& p : symmetry[0]->points()) {
        const double at =
            x.value_at(chart()->mapToScene(chart()->mapToPosition(p, symmetry[0])).x());
        QVERIFY2(std::abs(at - h) <= 2 * x.per_pixel(), qPrintable(QString::number(at)));
    }
    QVERIFY2(labels.contains(axis), qPrintable(labels.join(" | ")));
}

void GraphWindowTest::zoom_keeps_the_point_under_the_pointer_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QPointF>("at"); // a share of the plot's width and height from its top left
    QTest::addColumn<int>("notches");
    QTest::newRow("in, at the middle") << "1 -5 6" << QPointF(0.5, 0.5) << 1;
    QTest::newRow("in, near a corner") << "1 -5 6" << QPointF(0.1, 0.85) << 3;
    QTest::newRow("out") << "1 -5 6" << QPointF(0.7, 0.3) << -2;
    QTest::newRow("in, roots 1E-12 apart") << "1000000000000 -1 0" << QPointF(0.4, 0.6) << 4;
    QTest::newRow("in, far from 0")
        << "1 -20000000000 99999999999999999999" << QPointF(0.3, 0.7) << 2;
}

// The wheel zooms about the pointer: the point under it, read off the tick labels, stays under
// it, and the view is 1.2 times narrower a notch.
void GraphWindowTest::zoom_keeps_the_point_under_the_pointer() {
    QFETCH(QString, abc);
    QFETCH(QPointF, at);
    QFETCH(int, notches);
    open_with(abc);
    const QRectF area = chart()->mapRectToScene(chart()->plotArea());
    const QPointF pixel(area.left() + at.x() * area.width(), area.top() + at.y() * area.height());
    const QPointF before = value_under(chart(), pixel);
    const double width_before = read_axis(chart(), Qt::Horizontal).per_pixel() * area.width();
    wheel(static_cast<QChartView*>(plot()), pixel, notches);
    settle_plot();
    const ReadAxis x = read_axis(chart(), Qt::Horizontal), y = read_axis(chart(), Qt::Vertical);
    const QRectF after_area = chart()->mapRectToScene(chart()->plotArea());
    const QPointF now(x.position_of(before.x()), y.position_of(before.y()));
    // The plot may be a pixel or two narrower or wider as the vertical axis's labels change.
    QVERIFY2(QLineF(now, pixel).length() <= 3,
             qPrintable(QString("(%1, %2) moved from (%3, %4) to (%5, %6)")
                            .arg(before.x())
                            .arg(before.y())
                            .arg(pixel.x())
                            .arg(pixel.y())
                            .arg(now.x())
                            .arg(now.y())));
    const double width_after = x.per_pixel() * after_area.width();
    QVERIFY2(std::abs(width_before / width_after / std::pow(1.2, notches) - 1) < 0.02,
             qPrintable(QString("%1 to %2").arg(width_before).arg(width_after)));
    QVERIFY(status().contains(" from "));
    // The curve is drawn afresh for the view: within it, and dense across it.
    const QList<QXYSeries*> curves = series_named(chart(), "curve");
    QVERIFY(!curves.isEmpty());
    for (QXYSeries* curve : curves)
        QVERIFY(curve->count() > 20);
}

void GraphWindowTest::drag_pans_with_the_pointer() {
    open_with("1 -3 1");
    const QRectF area = chart()->mapRectToScene(chart()->plotArea());
    const QPointF from = area.center(), to = from + QPointF(-120, 40);
    const QPointF grabbed = value_under(chart(), from);
    auto* view = static_cast<QChartView*>(plot());
    const QPoint start = view->mapFromScene(from), end = view->mapFromScene(to);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(view->viewport(), start + (end - start) * i / 4);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, end);
    settle_plot();
    // The point grabbed followed the pointer.
    const ReadAxis x = read_axis(chart(), Qt::Horizontal), y = read_axis(chart(), Qt::Vertical);
    const QPointF now(x.position_of(grabbed.x()), y.position_of(grabbed.y()));
    QVERIFY2(QLineF(now, to).length() <= 3, qPrintable(QString("at (%1, %2), not (%3, %4)")
                                                           .arg(now.x())
                                                           .arg(now.y())
                                                           .arg(to.x())
                                                           .arg(to.y())));
    QVERIFY(status().contains(" from "));
}

// + and − zoom about the middle, the arrows pan a tenth of the view, Home and the button come
// back to the automatic view, its tick labels as they were.
void GraphWindowTest::keys_zoom_pan_and_go_home() {
    open_with("1 -5 6");
    const QStringList automatic = all_tick_texts(chart());
    const QRectF area = chart()->mapRectToScene(chart()->plotArea());
    const QPointF middle = value_under(chart(), area.center());
    const double width = read_axis(chart(), Qt::Horizontal).per_pixel() * area.width();
    QTest::keyClick(plot(), Qt::Key_Plus);
    settle_plot();
    QVERIFY(std::abs(read_axis(chart(), Qt::Horizontal).per_pixel() * area.width() * 1.44 / width -
                     1) < 0.03);
    const QPointF still =
        value_under(chart(), chart()->mapRectToScene(chart()->plotArea()).center());
    QVERIFY(std::abs(still.x() - middle.x()) <= 3 * read_axis(chart(), Qt::Horizontal).per_pixel());
    QVERIFY(all_tick_texts(chart()) != automatic);

    const QPointF left = value_under(chart(), area.center());
    QTest::keyClick(plot(), Qt::Key_Right);
    settle_plot();
    const QPointF right = value_under(chart(), area.center());
    const double step = read_axis(chart(), Qt::Horizontal).per_pixel() * area.width() / 10;
    QVERIFY2(std::abs(right.x() - left.x() - step) <= step / 10,
             qPrintable(QString("%1 after %2").arg(right.x()).arg(left.x())));
    QTest::keyClick(plot(), Qt::Key_Up);
    settle_plot();
    QVERIFY(value_under(chart(), area.center()).y() > right.y());

    QTest::keyClick(plot(), Qt::Key_Home);
    settle_plot();
    QCOMPARE(all_tick_texts(chart()), automatic);
    QTest::keyClick(plot(), Qt::Key_Minus);
    settle_plot();
    QVERIFY(all_tick_texts(chart()) != automatic);
    QTest::mouseClick(child<QPushButton>(*graph_window(*window), "graphAutomatic"), Qt::LeftButton);
    settle_plot();
    QCOMPARE(all_tick_texts(chart()), automatic);
}

// F and the button switch the automatic view between the roots alone and every special point;
// the button names the fit it switches to.
void GraphWindowTest::fit_switches_between_roots_and_all() {
    open_with("1 -5 6");
    auto* button = child<QPushButton>(*graph_window(*window), "graphFit");
    QCOMPARE(button->text(), QStringLiteral("fit the roots"));
    QCOMPARE(series_named(chart(), "yIntercept").value(0)->count(), 1);
    QVERIFY(read_axis(chart(), Qt::Horizontal)
                .value_at(chart()->mapRectToScene(chart()->plotArea()).left()) < 0);
    QTest::keyClick(plot(), Qt::Key_F);
    settle_plot();
    QCOMPARE(button->text(), QStringLiteral("fit all special points"));
    QCOMPARE(series_named(chart(), "yIntercept").value(0)->count(), 0);
    const QRectF area = chart()->mapRectToScene(chart()->plotArea());
    const ReadAxis x = read_axis(chart(), Qt::Horizontal);
    QVERIFY(x.value_at(area.left()) > 1.5 && x.value_at(area.right()) < 3.5);
    QTest::mouseClick(button, Qt::LeftButton);
    settle_plot();
    QCOMPARE(button->text(), QStringLiteral("fit the roots"));
    QCOMPARE(series_named(chart(), "yIntercept").value(0)->count(), 1);
    // Where the y-intercept would crush the roots, the graph opens fitting the roots.
    calculate(*window, "1 -7 12", "x", false);
    QCOMPARE(button->text(), QStringLiteral("fit all special points"));
}

// T starts the trace at the vertex; Left and Right step by the ticks' step onto points of the
// curve, at f(x) where the tick labels say; Tab and Shift+Tab jump between the special points,
// bringing one out of view into it; Escape ends the trace, and then closes the window.
void GraphWindowTest::trace_steps_and_jumps() {
    open_with("1 -5 6");
    QTest::keyClick(plot(), Qt::Key_F); // the roots' view, ticked every 0.2
    settle_plot();
    QTest::keyClick(plot(), Qt::Key_T);
    settle_plot();
    const QString minus = QStringLiteral("\u2212");
    QCOMPARE(status(), "vertex, minimum, x = 5/2, y = " + minus + "1/4");
    QXYSeries* marker = series_named(chart(), "trace").value(0);
    QVERIFY(marker);
    const auto on_curve = [&](double x, double y) {
        if (!QTest::qWaitFor([&] { return marker->count() == 1; }))
            return false;
        const QPointF at = value_under(chart(), drawn_at(chart(), marker));
        const ReadAxis rx = read_axis(chart(), Qt::Horizontal),
                       ry = read_axis(chart(), Qt::Vertical);
        return std::abs(at.x() - x) <= 2 * rx.per_pixel() &&
               std::abs(at.y() - y) <= 2 * ry.per_pixel();
    };
    QVERIFY(on_curve(2.5, -0.25));
    // The step is the tick labels' own.
    const QList<TickLabel> ticks = tick_labels(chart(), Qt::Horizontal);
    QVERIFY(ticks.size() >= 3);
    QVERIFY(std::any_of(ticks.begin(), ticks.end(),
                        [](const TickLabel& t) { return t.text == QStringLiteral("2.2"); }));
    QTest::keyClick(plot(), Qt::Key_Right);
    QCOMPARE(status(), "x = 2.6, y = " + minus + "0.24");
    QVERIFY(on_curve(2.6, -0.24));
    QTest::keyClick(plot(), Qt::Key_Left);
    QTest::keyClick(plot(), Qt::Key_Left);
    QCOMPARE(status(), "x = 2.2, y = " + minus + "0.16");
    QVERIFY(on_curve(2.2, -0.16));
    // A step that lands on a special point names it.
    QTest::keyClick(plot(), Qt::Key_Left);
    QCOMPARE(status(), QStringLiteral("root, x = 2, y = 0"));

    QTest::keyClick(plot(), Qt::Key_Tab);
    QCOMPARE(status(), "vertex, minimum, x = 5/2, y = " + minus + "1/4");
    QVERIFY(plot()->hasFocus()); // Tab stays in the trace
    QTest::keyClick(plot(), Qt::Key_Tab);
    QCOMPARE(status(), QStringLiteral("root, x = 3, y = 0"));
    QVERIFY(on_curve(3, 0));
    // Round to the first: the y-intercept, out of this view, which follows it.
    QTest::keyClick(plot(), Qt::Key_Tab);
    QCOMPARE(status(), QStringLiteral("y-intercept, x = 0, y = 6"));
    settle_plot();
    QVERIFY(on_curve(0, 6));
    QTest::keyClick(plot(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(status(), QStringLiteral("root, x = 3, y = 0"));

    QTest::keyClick(plot(), Qt::Key_Escape);
    QCOMPARE(status(), QStringLiteral("trace ended"));
    QCOMPARE(marker->count(), 0);
    QVERIFY(graph_open(*window));
    // Tab moves the focus again.
    QTest::keyClick(plot(), Qt::Key_Tab);
    QTRY_VERIFY(!plot()->hasFocus());
    QTest::keyClick(graph_window(*window), Qt::Key_Escape);
    QTRY_VERIFY(!graph_open(*window));
}

// The pointer over the curve shows its point, the curve's height at the pointer's x; near a
// special point it snaps to it; away from the curve nothing is shown.
void GraphWindowTest::pointer_shows_the_point_of_the_curve() {
    open_with("1 -5 6");
    auto* view = static_cast<QChartView*>(plot());
    QXYSeries* marker = series_named(chart(), "trace").value(0);
    const ReadAxis x = read_axis(chart(), Qt::Horizontal), y = read_axis(chart(), Qt::Vertical);
    const auto pixel_of = [&](double vx, double vy) {
        return view->mapFromScene(QPointF(x.position_of(vx), y.position_of(vy)));
    };
    // On the curve at x = 4.5, y = 3.75.
    move_pointer(view, pixel_of(4.5, 3.75));
    QTRY_COMPARE(marker->count(), 1);
    static const QRegularExpression point(
        QStringLiteral("^x = ([0-9.]+), y ([=\u2248]) ([0-9.]+)$"));
    const QRegularExpressionMatch m = point.match(status());
    QVERIFY2(m.hasMatch(), qPrintable(status()));
    const double px = m.captured(1).toDouble(), py = m.captured(3).toDouble();
    QVERIFY(std::abs(px - 4.5) <= 2 * x.per_pixel());
    QVERIFY(std::abs(py - (px * px - 5 * px + 6)) <= 1e-4 * std::abs(py));
    // Near the root at 3, the root.
    move_pointer(view, pixel_of(3, 0) + QPoint(4, -3));
    QTRY_COMPARE(status(), QStringLiteral("root, x = 3, y = 0"));
    // Far from the curve: nothing.
    move_pointer(view, pixel_of(4.5, 0.5));
    QTRY_COMPARE(marker->count(), 0);
}

void GraphWindowTest::zooming_stops_with_a_word_data() {
    QTest::addColumn<QString>("abc");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("word");
    QTest::newRow("in, at 1") << "1 -3 1" << int(Qt::Key_Plus)
                              << "cannot zoom in further: a double cannot tell apart what the "
                                 "view would show";
    QTest::newRow("in, roots 1E-300 apart")
        << "1" + QString(300, '0') + " -1 0" << int(Qt::Key_Plus)
        << "cannot zoom in further: a double cannot tell apart what the view would show";
    QTest::newRow("out") << "1 -3 1" << int(Qt::Key_Minus)
                         << "cannot zoom out further: the view would pass the range of a double";
}

// Zooming to the end of what a double holds stops there with a word, the last view still
// drawn, its curve and ticks in place; the other way is still open.
void GraphWindowTest::zooming_stops_with_a_word() {
    QFETCH(QString, abc);
    QFETCH(int, key);
    QFETCH(QString, word);
    open_with(abc);
    int presses = 0;
    while (status() != word && presses < 4000) {
        QTest::keyClick(plot(), Qt::Key(key));
        ++presses;
    }
    QCOMPARE(status(), word);
    settle_plot();
    QVERIFY(tick_labels(chart(), Qt::Horizontal).size() >= 2);
    QVERIFY(tick_labels(chart(), Qt::Vertical).size() >= 2);
    const QStringList stuck = all_tick_texts(chart());
    QTest::keyClick(plot(), Qt::Key(key));
    QCOMPARE(all_tick_texts(chart()), stuck);
    QTest::keyClick(plot(), key == Qt::Key_Plus ? Qt::Key_Minus : Qt::Key_Plus);
    QVERIFY(status().contains(" from "));
}

// The view's bounds are in the plot's description, which a screen reader reads when the plot
// gets the focus, and on the status line, which it is told of, after each change; they are the
// tick labels' ends.
void GraphWindowTest::bounds_told_on_focus_and_change() {
    open_with("1 -5 6");
    QTest::keyClick(plot(), Qt::Key_F);
    settle_plot();
    const QString bounds = status();
    QVERIFY(plot()->accessibleDescription().endsWith("; " + bounds));
    static const QRegularExpression said(
        QStringLiteral("^x from ([-\u22120-9.]+) to ([-\u22120-9.]+), y from ([-\u22120-9.]+) to "
                       "([-\u22120-9.]+)$"));
    const QRegularExpressionMatch m = said.match(bounds);
    QVERIFY2(m.hasMatch(), qPrintable(bounds));
    const auto number = [&m](int i) {
        return m.captured(i).replace(QChar(0x2212), '-').toDouble();
    };
    const QRectF area = chart()->mapRectToScene(chart()->plotArea());
    const ReadAxis x = read_axis(chart(), Qt::Horizontal), y = read_axis(chart(), Qt::Vertical);
    // Each bound is the plot's edge to the ticks' precision: within half a step and a pixel.
    const double x_step = std::abs(
        tick_value(chart()->axes(Qt::Horizontal)[0], tick_labels(chart(), Qt::Horizontal)[1].text) -
        tick_value(chart()->axes(Qt::Horizontal)[0], tick_labels(chart(), Qt::Horizontal)[0].text));
    QVERIFY(std::abs(number(1) - x.value_at(area.left())) <= x_step / 2 + x.per_pixel());
    QVERIFY(std::abs(number(2) - x.value_at(area.right())) <= x_step / 2 + x.per_pixel());
    QVERIFY(number(3) < y.value_at(area.top()) && number(3) <= 0);
    QVERIFY(number(4) > 0);
    QCOMPARE(bounds, QString("x from 1.8 to 3.2, y from " + QString(QChar(0x2212)) + "0.3 to 0.4"));
    QTest::keyClick(plot(), Qt::Key_Minus);
    QVERIFY(status() != bounds && status().startsWith("x from "));
    QVERIFY(plot()->accessibleDescription().endsWith("; " + status()));
}

void GraphWindowTest::context_menu_offers_the_exports() {
    open_with("1 -5 6");
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                offered << action->text() + '\t' + action->shortcut().toString();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(50, 50),
                            plot()->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(plot(), &event);
    graph_window(*window)->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), graph_window(*window));
    QCOMPARE(offered.mid(0, 3), (QStringList{"Save picture\u2026\tCtrl+S", "Copy picture\tCtrl+C",
                                             "Copy as pgfplots\tCtrl+Shift+C"}));
    // Copied as pgfplots: the code, its first line naming its preamble.
    QTest::keyClick(plot(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith(
        "% For a document whose preamble holds \\usepackage{pgfplots}"));
    QTest::keyClick(plot(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->mimeData()->hasImage());
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));
}

QTEST_MAIN(GraphWindowTest)
#include "graph_window_test.moc"
