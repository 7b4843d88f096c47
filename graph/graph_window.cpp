// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a planned picture with Qt Charts. The ticks are placed at the plan's round values
// through a category axis, so every label is one the plan chose, never a sum of steps.
#include "graph_window.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QKeySequence>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QShortcut>
#include <QVBoxLayout>
#include <exception>

namespace tarvexa {

namespace {

constexpr int initial_width = 640;
constexpr int initial_height = 480;
// Characters kept of a variable's name under the horizontal axis.
constexpr std::size_t longest_axis_variable = 40;
constexpr qreal axis_line_width = 1;
constexpr qreal curve_width = 2.5;
constexpr QColor curve_colour(0x20, 0x4a, 0x87);
constexpr QColor root_colour(0xcc, 0x00, 0x00);
constexpr QColor vertex_colour(0x4e, 0x9a, 0x06);
constexpr qreal mark_size = 11;
// Mark labels are this much larger than the chart's own text.
constexpr qreal mark_label_scale = 1.15;
// How far under an upward parabola's vertex its label hangs, as a share of the vertical range.
constexpr double vertex_label_drop = 0.11;
// The unseen point that carries the vertex's label.
constexpr qreal label_carrier_size = 1;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QCategoryAxis* make_axis(const Axis& axis, const QString& title) {
    auto* out = new QCategoryAxis;
    out->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    out->setStartValue(axis.min);
    out->setRange(axis.min, axis.max);
    for (const Tick& tick : axis.ticks)
        out->append(text(tick.label), tick.value);
    // Labels counted from an offset name it in the title: "x − 10000000000".
    QString full = title;
    if (!axis.offset.empty())
        full += axis.offset[0] == '-' ? " + " + text(axis.offset.substr(1))
                                      : QStringLiteral(" \u2212 ") + text(axis.offset);
    out->setTitleText(full.toHtmlEscaped());
    return out;
}

// A point series marking features; its label is the literal text, which holds no '@'
// placeholder because numbers never contain one.
QScatterSeries* make_mark(const Mark& mark, const QString& name, QScatterSeries::MarkerShape shape,
                          const QColor& colour) {
    auto* series = new QScatterSeries;
    series->setObjectName(name);
    series->setName(name);
    series->setMarkerShape(shape);
    series->setMarkerSize(mark_size);
    series->setColor(colour);
    series->setBorderColor(colour.darker());
    series->append(mark.at.x, mark.at.y);
    QString label = text(mark.label);
    label.replace(QLatin1Char('@'), QStringLiteral("(at)"));
    series->setPointLabelsFormat(label);
    series->setPointLabelsVisible(true);
    series->setPointLabelsClipping(false);
    QFont font = series->pointLabelsFont();
    font.setPointSizeF(font.pointSizeF() * mark_label_scale);
    series->setPointLabelsFont(font);
    return series;
}

} // namespace

GraphWindow::GraphWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), chart_(new QChart), view_(new QChartView(chart_, this)),
      reason_(new QLabel(this)) {
    setObjectName(QStringLiteral("graphWindow"));
    setWindowTitle(tr("Tarvexa graph"));
    resize(initial_width, initial_height);

    chart_->legend()->hide();
    view_->setObjectName(QStringLiteral("graph"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFocusPolicy(Qt::StrongFocus); // so a screen reader reaches the picture by Tab
    reason_->setObjectName(QStringLiteral("graphReason"));
    reason_->setTextFormat(Qt::PlainText);
    reason_->setAlignment(Qt::AlignCenter);
    reason_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(reason_);

    auto* close_it = new QShortcut(QKeySequence::Close, this);
    connect(close_it, &QShortcut::activated, this, &QWidget::close);
}

void GraphWindow::clear() {
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    chart_->setTitle(QString());
}

void GraphWindow::show_reason(const QString& line) {
    clear();
    reason_->setText(line);
    reason_->show();
    view_->setAccessibleName(tr("Graph, empty"));
    view_->setAccessibleDescription(line);
}

void GraphWindow::show_parabola(const Parabola& parabola) {
    try {
        draw(plan_plot(parabola), text(parabola.var));
    } catch (const std::exception& e) {
        show_reason(text(e.what()));
    }
}

void GraphWindow::draw(const PlotPlan& plan, const QString& var) {
    clear();
    reason_->hide();

    auto* x_axis = make_axis(plan.x, text(elide_middle(var.toStdString(), longest_axis_variable)));
    auto* y_axis = make_axis(plan.y, text(plan.y_title));
    chart_->addAxis(x_axis, Qt::AlignBottom);
    chart_->addAxis(y_axis, Qt::AlignLeft);

    auto attach = [&](QXYSeries* series) {
        chart_->addSeries(series);
        series->attachAxis(x_axis);
        series->attachAxis(y_axis);
    };

    // The horizontal axis itself, y = 0, which the root marks sit on.
    auto* axis_line = new QLineSeries;
    axis_line->setObjectName(QStringLiteral("axisLine"));
    axis_line->append(plan.x.min, 0);
    axis_line->append(plan.x.max, 0);
    axis_line->setPen(QPen(palette().color(QPalette::WindowText), axis_line_width));
    attach(axis_line);

    auto* curve = new QLineSeries;
    curve->setObjectName(QStringLiteral("curve"));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(plan.curve.size()));
    for (const Point& p : plan.curve)
        points.append(QPointF(p.x, p.y));
    curve->replace(points);
    curve->setPen(QPen(curve_colour, curve_width));
    attach(curve);

    for (const Mark& root : plan.roots)
        attach(make_mark(root, QStringLiteral("root"), QScatterSeries::MarkerShapeCircle,
                         root_colour));
    // Qt Charts puts a point's label above it, where an upward parabola's vertex label would
    // lie on the curve: there the label hangs from an unseen point just under the vertex.
    // The plan gives the coordinates; the word before them is the window's language.
    Mark vertex_mark = plan.vertex;
    vertex_mark.label = tr("vertex %1").arg(text(plan.vertex.label)).toStdString();
    auto* vertex = make_mark(vertex_mark, QStringLiteral("vertex"),
                             QScatterSeries::MarkerShapeRectangle, vertex_colour);
    attach(vertex);
    if (plan.vertex.at.y <= plan.curve.front().y) {
        vertex->setPointLabelsVisible(false);
        Mark under = vertex_mark;
        under.at.y -= (plan.y.max - plan.y.min) * vertex_label_drop;
        auto* label = make_mark(under, QStringLiteral("vertexLabel"),
                                QScatterSeries::MarkerShapeCircle, Qt::transparent);
        label->setMarkerSize(label_carrier_size);
        label->setPointLabelsColor(palette().color(QPalette::WindowText));
        attach(label);
    }

    chart_->setTitle(text(plan.title).toHtmlEscaped());
    view_->setAccessibleName(tr("Graph of %1").arg(text(plan.title)));
    view_->setAccessibleDescription(text(plan.description));
}

} // namespace tarvexa
