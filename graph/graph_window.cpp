// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a planned picture with Qt Charts. The ticks are placed at the plan's round values
// through a category axis, so every label is one the plan chose, never a sum of steps.
#include "graph_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QKeySequence>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <optional>
#include <tuple>

namespace tarvexa {

namespace {

constexpr int initial_width = 640;
constexpr int initial_height = 480;
// The least size at which two ticks on each axis and the labels of two roots and the vertex
// still fit the plot apart from each other.
constexpr int least_width = 400;
constexpr int least_height = 300;
// Pixels between the chart's edge and its axes, in place of Qt Charts' 20.
constexpr int chart_margin = 8;
// Characters kept of a variable's name under the horizontal axis.
constexpr std::size_t longest_axis_variable = 40;
constexpr qreal axis_line_width = 1;
constexpr qreal curve_width = 2.5;
constexpr QColor curve_colour(0x20, 0x4a, 0x87);
constexpr QColor root_colour(0xcc, 0x00, 0x00);
constexpr QColor vertex_colour(0x4e, 0x9a, 0x06);
// The chart keeps its own light ground whatever the desktop's palette, so its lines and labels
// take fixed dark colours: the axis line and the labels' text contrast with white by more than
// 12:1, beyond the 4.5:1 that WCAG AA asks of text; the labels lie on a near-white ground of
// their own, so the curve under them does not spoil that.
constexpr QColor axis_line_colour(0x2e, 0x34, 0x36);
constexpr QColor label_text_colour(0x1a, 0x1a, 0x1a);
constexpr QColor label_ground_colour(0xff, 0xff, 0xff, 0xe6);
constexpr qreal mark_size = 11;
// No screen shows more characters than this in one line: a longer label is cut to it before
// it is measured, so that a root of a hundred thousand digits costs no more to place.
constexpr qsizetype longest_measured_label = 4096;
// Mark labels are this much larger than the chart's own text.
constexpr qreal mark_label_scale = 1.15;
// Room round a label's text, and between a mark and its label, in pixels.
constexpr qreal label_padding = 2;
constexpr qreal label_gap = 6;
// Further places tried for a label crowded out of those beside its point.
constexpr int label_stack_depth = 8;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// A tick label's text with the room Qt Charts keeps round it: the padding each side of the
// labels and the margin of the document each is drawn in.
constexpr qreal tick_label_padding = 2 * 4 + 2 * 0.5;
// Room left free between neighbouring tick labels, so that two numbers never read as one.
constexpr qreal tick_label_gap = 6;

QString axis_title(const QString& title, const Axis& axis) {
    // Labels counted from an offset name it in the title: "x − 10000000000".
    QString full = title;
    if (!axis.offset.empty())
        full += axis.offset[0] == '-' ? " + " + text(axis.offset.substr(1))
                                      : QStringLiteral(" \u2212 ") + text(axis.offset);
    return full.toHtmlEscaped();
}

// Whether every label of the ticking fits its share of the axis's length as Qt Charts deals it
// out, one share a tick and one more, so that none is shortened and none meets another.
bool ticks_fit(const Axis& axis, const QFont& font, qreal length, Qt::Orientation orientation) {
    const QFontMetricsF metrics(font);
    const qreal share = length / static_cast<qreal>(axis.ticks.size() + 1);
    const qreal room = share - tick_label_padding - tick_label_gap;
    if (orientation == Qt::Vertical)
        return metrics.height() <= room;
    return std::all_of(axis.ticks.begin(), axis.ticks.end(), [&](const Tick& tick) {
        return metrics.horizontalAdvance(text(tick.label)) <= room;
    });
}

// A point series marking a feature. Its label is drawn by the window, where it fits; the
// series keeps the text as its label format, which holds no '@' placeholder because numbers
// never contain one, for whoever reads the series.
QScatterSeries* make_mark(const Mark& mark, const QString& name, QScatterSeries::MarkerShape shape,
                          const QColor& colour) {
    auto* series = new QScatterSeries;
    series->setObjectName(name);
    series->setName(name);
    series->setMarkerShape(shape);
    series->setMarkerSize(mark_size);
    series->setColor(colour);
    series->setBorderColor(colour.darker());
    QString label = text(mark.label);
    label.replace(QLatin1Char('@'), QStringLiteral("(at)"));
    series->setPointLabelsFormat(label);
    series->setPointLabelsVisible(false);
    return series;
}

// A top-level QWidget is a client area, "filler", to a screen reader; the graph is a window.
QAccessibleInterface* graph_as_frame(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (class_name == QLatin1String("tarvexa::GraphWindow") && widget && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

GraphWindow::GraphWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), chart_(new QChart), view_(new QChartView(chart_, this)),
      reason_(new QLabel(this)) {
    static const bool frames = (QAccessible::installFactory(graph_as_frame), true);
    Q_UNUSED(frames);
    setObjectName(QStringLiteral("graphWindow"));
    setWindowTitle(tr("Tarvexa graph"));
    resize(initial_width, initial_height);
    setMinimumSize(least_width, least_height);

    chart_->legend()->hide();
    // Room round the chart is room the plot and its labels lack in a small window.
    chart_->setMargins(QMargins(chart_margin, chart_margin, chart_margin, chart_margin));
    chart_->setBackgroundRoundness(0);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    view_->setObjectName(QStringLiteral("graph"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFocusPolicy(Qt::StrongFocus); // so a screen reader reaches the picture by Tab
    reason_->setObjectName(QStringLiteral("graphReason"));
    reason_->setTextFormat(Qt::PlainText);
    reason_->setAlignment(Qt::AlignCenter);
    reason_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the chart keeps its own margin
    reason_->setMargin(chart_margin);
    layout->addWidget(view_, 1);
    layout->addWidget(reason_);

    // Ctrl+W (the platform's Close keys, all of them) and Escape close the window.
    auto* close_keys = new QShortcut(QKeySequence::Close, this);
    connect(close_keys, &QShortcut::activated, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Labels are placed by the plot's size, which changes with the window's; so are the ticks,
    // once the chart has finished laying itself out.
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        place_labels();
        if (!fit_pending_) {
            fit_pending_ = true;
            QMetaObject::invokeMethod(this, &GraphWindow::fit_ticks, Qt::QueuedConnection);
        }
    });
}

// The chart outlives this class's members, being a child widget's: it must not call back into
// them while it goes.
GraphWindow::~GraphWindow() {
    disconnect(chart_, nullptr, this, nullptr);
}

void GraphWindow::clear() {
    for (const MarkLabel& label : labels_)
        delete label.box;
    labels_.clear();
    x_ = {};
    y_ = {};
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
    } catch (const Undrawable& e) {
        show_reason(reason_text(e));
    }
}

QString GraphWindow::reason_text(const Undrawable& e) {
    using Feature = Undrawable::Feature;
    switch (e.reason()) {
    case Undrawable::Reason::not_quadratic:
        return tr("cannot be drawn: with a = 0 there is no parabola");
    case Undrawable::Reason::unreadable:
        return tr("cannot be drawn at a readable scale: its features lie closer together than a "
                  "double can tell apart");
    case Undrawable::Reason::beyond_double:
        break;
    }
    switch (e.feature()) {
    case Feature::root:
        return tr("cannot be drawn: a root lies beyond the range of a double");
    case Feature::vertex:
        return tr("cannot be drawn: the vertex lies beyond the range of a double");
    case Feature::range:
    case Feature::none:
        break;
    }
    return tr("cannot be drawn: the range it needs lies beyond the range of a double");
}

QPointF GraphWindow::on_chart(Point p) const {
    return {x_.scale.to_chart(p.x), y_.scale.to_chart(p.y)};
}

void GraphWindow::set_ticks(DrawnAxis& axis, std::size_t choice) {
    axis.chosen = choice;
    const Axis& ticking = axis.choices[choice];
    QCategoryAxis* shown = axis.shown;
    for (const QString& label : shown->categoriesLabels())
        shown->remove(label);
    for (const Tick& tick : ticking.ticks)
        shown->append(text(tick.label), axis.scale.to_chart(tick.value));
    shown->setTitleText(axis_title(axis.title, ticking));
}

void GraphWindow::fit_ticks() {
    fit_pending_ = false;
    const QRectF plot = chart_->plotArea();
    if (plot.isEmpty())
        return;
    for (auto [axis, length, orientation] : {std::tuple{&y_, plot.height(), Qt::Vertical},
                                             std::tuple{&x_, plot.width(), Qt::Horizontal}}) {
        if (!axis->shown)
            continue;
        const QFont font = axis->shown->labelsFont();
        std::size_t choice = 0;
        while (choice + 1 < axis->choices.size() &&
               !ticks_fit(axis->choices[choice], font, length, orientation))
            ++choice;
        if (choice != axis->chosen)
            set_ticks(*axis, choice);
    }
}

void GraphWindow::draw(const PlotPlan& plan, const QString& var) {
    clear();
    reason_->hide();
    reason_->clear(); // a failure's line is not left behind for a screen reader to find

    const auto make_axis = [this](DrawnAxis& drawn, const Axis& axis, const QString& title,
                                  Qt::Alignment side) {
        drawn.choices = tick_choices(axis.min, axis.max);
        drawn.scale = chart_scale(axis);
        drawn.title = title;
        drawn.shown = new QCategoryAxis;
        drawn.shown->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        const double lo = drawn.scale.to_chart(axis.min), hi = drawn.scale.to_chart(axis.max);
        drawn.shown->setStartValue(lo);
        drawn.shown->setRange(lo, hi);
        // For whoever reads the chart back: a value v stands at (v - origin) · 2^shift.
        drawn.shown->setProperty("origin", drawn.scale.origin);
        drawn.shown->setProperty("shift", drawn.scale.shift);
        set_ticks(drawn, 0);
        chart_->addAxis(drawn.shown, side);
    };
    make_axis(x_, plan.x, text(elide_middle(var.toStdString(), longest_axis_variable)),
              Qt::AlignBottom);
    make_axis(y_, plan.y, text(plan.y_title), Qt::AlignLeft);

    auto attach = [&](QXYSeries* series) {
        chart_->addSeries(series);
        series->attachAxis(x_.shown);
        series->attachAxis(y_.shown);
    };

    // The horizontal axis itself, y = 0, which the root marks sit on.
    auto* axis_line = new QLineSeries;
    axis_line->setObjectName(QStringLiteral("axisLine"));
    axis_line->append(on_chart({plan.x.min, 0}));
    axis_line->append(on_chart({plan.x.max, 0}));
    axis_line->setPen(QPen(axis_line_colour, axis_line_width));
    attach(axis_line);

    auto* curve = new QLineSeries;
    curve->setObjectName(QStringLiteral("curve"));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(plan.curve.size()));
    for (const Point& p : plan.curve)
        points.append(on_chart(p));
    curve->replace(points);
    curve->setPen(QPen(curve_colour, curve_width));
    attach(curve);

    const bool upward = plan.vertex.at.y <= plan.curve.front().y;
    for (const Mark& root : plan.roots) {
        auto* mark =
            make_mark(root, QStringLiteral("root"), QScatterSeries::MarkerShapeCircle, root_colour);
        mark->append(on_chart(root.at));
        attach(mark);
        add_label(text(root.label), on_chart(root.at), mark, !upward);
    }
    // The vertex's label goes where the curve is not: under an upward parabola's lowest point,
    // over a downward one's highest.
    // The plan gives the coordinates; the word before them is the window's language.
    auto* vertex = make_mark(plan.vertex, QStringLiteral("vertex"),
                             QScatterSeries::MarkerShapeRectangle, vertex_colour);
    vertex->append(on_chart(plan.vertex.at));
    attach(vertex);
    add_label(tr("vertex %1").arg(text(plan.vertex.label)), on_chart(plan.vertex.at), vertex,
              upward);

    chart_->setTitle(text(plan.title).toHtmlEscaped());
    view_->setAccessibleName(tr("Graph of %1").arg(text(plan.title)));
    view_->setAccessibleDescription(described(plan.spoken));
    fit_ticks();
    place_labels();
}

QString GraphWindow::described(const PlotPlan::Spoken& s) {
    QString crossing;
    if (s.roots.empty())
        crossing = tr("not crossing the axis");
    else if (s.roots.size() == 1)
        crossing = tr("touching the axis at %1").arg(text(s.roots[0]));
    else
        crossing = tr("crossing the axis at %1 and %2").arg(text(s.roots[0]), text(s.roots[1]));
    const QString vertex_x = text(s.vertex_x), vertex_y = text(s.vertex_y);
    return s.upwards ? tr("Parabola opening upwards, %1, vertex at %2, %3")
                           .arg(crossing, vertex_x, vertex_y)
                     : tr("Parabola opening downwards, %1, vertex at %2, %3")
                           .arg(crossing, vertex_x, vertex_y);
}

void GraphWindow::add_label(const QString& text, QPointF at, QAbstractSeries* series, bool below) {
    auto* box = new QGraphicsRectItem(chart_);
    box->setData(0, QStringLiteral("markLabel"));
    box->setPen(Qt::NoPen);
    box->setBrush(label_ground_colour);
    box->setZValue(chart_->zValue() + 10); // over the series
    auto* shown = new QGraphicsSimpleTextItem(box);
    QFont font = chart_->font();
    font.setPointSizeF(font.pointSizeF() * mark_label_scale);
    shown->setFont(font);
    shown->setBrush(label_text_colour);
    labels_.push_back({text, at, series, below, box, shown});
}

// Each label in turn goes to the first place beside its point that lies wholly inside the plot
// and clear of the marks and of the labels placed before it: under or over the point, then
// shifted left or right, then further away in steps of its own height. A text wider than the
// plot is cut in the middle, its whole kept as its tooltip. Inside the plot, no label covers an
// axis's numbers.
void GraphWindow::place_labels() {
    const QRectF plot = chart_->plotArea();
    if (plot.isEmpty())
        return;
    // The marks themselves stay in sight: no label covers one.
    std::vector<QRectF> taken;
    for (const MarkLabel& label : labels_) {
        const QPointF point = chart_->mapToPosition(label.at, label.series);
        const qreal half = mark_size / 2;
        taken.emplace_back(point - QPointF(half, half), QSizeF(2 * half, 2 * half));
    }
    for (MarkLabel& label : labels_) {
        const QFontMetricsF metrics(label.shown->font());
        const qreal room = plot.width() - 2 * label_padding;
        QString shown = label.text;
        if (shown.size() > longest_measured_label)
            shown = text(elide_middle(shown.toStdString(), longest_measured_label));
        if (metrics.horizontalAdvance(shown) > room)
            shown = metrics.elidedText(shown, Qt::ElideMiddle, room);
        label.shown->setText(shown);
        label.box->setToolTip(shown == label.text ? QString() : label.text);
        const QSizeF size(metrics.horizontalAdvance(shown) + 2 * label_padding,
                          metrics.height() + 2 * label_padding);
        const QPointF point = chart_->mapToPosition(label.at, label.series);

        auto inside = [&plot, &size](QPointF top_left) {
            top_left.setX(std::clamp(top_left.x(), plot.left(), plot.right() - size.width()));
            top_left.setY(std::clamp(top_left.y(), plot.top(), plot.bottom() - size.height()));
            return QRectF(top_left, size);
        };
        auto clear_of_others = [&taken](const QRectF& r) {
            return std::none_of(taken.begin(), taken.end(),
                                [&r](const QRectF& t) { return t.intersects(r); });
        };
        const qreal under = point.y() + label_gap;
        const qreal over = point.y() - label_gap - size.height();
        const std::array<qreal, 2> heights =
            label.below ? std::array{under, over} : std::array{over, under};
        const std::array<qreal, 3> lefts = {point.x() - size.width() / 2, point.x() + label_gap,
                                            point.x() - label_gap - size.width()};
        std::optional<QRectF> place;
        for (int step = 0; step <= label_stack_depth && !place; ++step)
            for (const qreal y : heights) {
                const qreal away = (y == under ? 1 : -1) * step * size.height();
                for (const qreal x : lefts) {
                    const QRectF r = inside({x, y + away});
                    if (clear_of_others(r)) {
                        place = r;
                        break;
                    }
                }
                if (place)
                    break;
            }
        const QRectF at = place.value_or(inside({lefts[0], heights[0]}));
        label.box->setRect(QRectF(QPointF(0, 0), size));
        label.box->setPos(at.topLeft());
        label.shown->setPos(label_padding, label_padding);
        taken.push_back(at);
    }
}

} // namespace tarvexa
