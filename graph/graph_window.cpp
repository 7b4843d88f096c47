// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a planned picture with Qt Charts. The ticks are placed at the plan's round values
// through a category axis, so every label is one the plan chose, never a sum of steps. The chart's
// series and labels are made once for each parabola; a new view only replaces their points and
// the axes' ranges, so that a zoom or a pan reaches the screen within a frame.
#include "graph_window.h"

#include "export_dialog.h"
#include "graph_export.h"
#include "pgfplots.h"
#include "plot_view.h"
#include "point_words.h"
#include "view_change.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

namespace tarvexa {

namespace {

constexpr int initial_width = 640;
constexpr int initial_height = 480;
// The least size at which two ticks on each axis and the labels of the special points still
// fit the plot apart from each other.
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
constexpr QColor intercept_colour(0x75, 0x50, 0x7b);
constexpr QColor trace_colour(0xce, 0x5c, 0x00);
// The chart keeps its own light ground whatever the desktop's palette, so its lines and labels
// take fixed dark colours: the axis line and the labels' text contrast with white by more than
// 12:1, beyond the 4.5:1 that WCAG AA asks of text; the labels lie on a near-white ground of
// their own, so the curve under them does not spoil that.
constexpr QColor axis_line_colour(0x2e, 0x34, 0x36);
constexpr QColor symmetry_colour(0x55, 0x57, 0x53);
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
// The pointer snaps to a special point this near, and shows the curve's point this near the
// curve, in pixels.
constexpr qreal snap_distance = 10;
constexpr qreal hover_distance = 16;
// How much wider a label is set in the pgfplots code than on screen, at most.
constexpr double latex_widening = 1.3;
// A resampling for a new plot size waits until the size has changed by this share.
constexpr double resample_share = 0.05;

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

QColor colour_of(Mark::Kind kind) {
    switch (kind) {
    case Mark::Kind::root:
        return root_colour;
    case Mark::Kind::vertex:
        return vertex_colour;
    case Mark::Kind::y_intercept:
        return intercept_colour;
    }
    return root_colour;
}

const char* name_of(Mark::Kind kind) {
    switch (kind) {
    case Mark::Kind::root:
        return "root";
    case Mark::Kind::vertex:
        return "vertex";
    case Mark::Kind::y_intercept:
        return "yIntercept";
    }
    return "";
}

// A point series marking a feature. Its label is drawn by the window, where it fits; the
// series keeps the label's text as its label format, which holds no '@' placeholder because
// numbers never contain one, for whoever reads the series.
QScatterSeries* make_mark(const QString& name, const QString& label,
                          QScatterSeries::MarkerShape shape, const QColor& colour) {
    auto* series = new QScatterSeries;
    series->setObjectName(name);
    series->setName(name);
    series->setMarkerShape(shape);
    series->setMarkerSize(mark_size);
    series->setColor(colour);
    series->setBorderColor(colour.darker());
    QString format = label;
    format.replace(QLatin1Char('@'), QStringLiteral("(at)"));
    series->setPointLabelsFormat(format);
    series->setPointLabelsVisible(false);
    return series;
}

QLineSeries* make_line(const QString& name, const QPen& pen) {
    auto* series = new QLineSeries;
    series->setObjectName(name);
    series->setPen(pen);
    return series;
}

// The status line's ground and its line: to a screen reader a status bar holding a
// notification, which Orca speaks whenever it is shown anew, even when the focus is on the plot.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return {};
        if (t == QAccessible::Name)
            return widget()->property("whole").toString();
        return QAccessibleWidget::text(t);
    }
};

// A top-level QWidget is a client area, "filler", to a screen reader; the graph is a window.
QAccessibleInterface* graph_views(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (class_name == QLatin1String("tarvexa::GraphWindow") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (class_name == QLatin1String("QWidget") && object->objectName() == QLatin1String("graphBar"))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (class_name == QLatin1String("QLabel") &&
        object->objectName() == QLatin1String("graphStatus"))
        return new StatusAccessible(widget);
    return nullptr;
}

} // namespace

GraphWindow::GraphWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), chart_(new QChart), view_(new PlotView(chart_, this)),
      reason_(new QLabel(this)), bar_(new QWidget(this)), status_(new QLabel(bar_)),
      automatic_button_(new QPushButton(bar_)), fit_button_(new QPushButton(bar_)) {
    static const bool views = (QAccessible::installFactory(graph_views), true);
    Q_UNUSED(views);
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
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    reason_->setObjectName(QStringLiteral("graphReason"));
    reason_->setTextFormat(Qt::PlainText);
    reason_->setAlignment(Qt::AlignCenter);
    reason_->hide();

    // Under the plot: the status line, what the view shows or the trace has reached, and the
    // buttons back to the automatic view and between its two fits.
    bar_->setObjectName(QStringLiteral("graphBar"));
    status_->setObjectName(QStringLiteral("graphStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    automatic_button_->setObjectName(QStringLiteral("graphAutomatic"));
    automatic_button_->setText(tr("Automatic view"));
    automatic_button_->setToolTip(tr("Back to the automatic view (Home)"));
    fit_button_->setObjectName(QStringLiteral("graphFit"));
    for (QPushButton* button : {automatic_button_, fit_button_})
        button->setAutoDefault(false);
    auto* bar_layout = new QHBoxLayout(bar_);
    bar_layout->setContentsMargins(chart_margin, 0, chart_margin, chart_margin / 2);
    bar_layout->addWidget(status_, 1);
    bar_layout->addWidget(automatic_button_);
    bar_layout->addWidget(fit_button_);
    connect(automatic_button_, &QPushButton::clicked, this, &GraphWindow::automatic);
    connect(fit_button_, &QPushButton::clicked, this, &GraphWindow::toggle_fit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the chart keeps its own margin
    layout->setSpacing(0);
    reason_->setMargin(chart_margin);
    layout->addWidget(view_, 1);
    layout->addWidget(reason_);
    layout->addWidget(bar_);

    // Ctrl+W (the platform's Close keys, all of them) closes the window; so does Escape, unless
    // it ends a trace.
    auto* close_keys = new QShortcut(QKeySequence::Close, this);
    connect(close_keys, &QShortcut::activated, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (tracing_)
            end_trace();
        else
            close();
    });
    const auto add_action = [this](const QString& words, const QKeySequence& keys,
                                   auto slot) -> QAction* {
        auto* action = new QAction(words, this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    save_action_ = add_action(tr("Save picture\u2026"), QKeySequence::Save, &GraphWindow::save);
    copy_action_ = add_action(tr("Copy picture"), QKeySequence::Copy, &GraphWindow::copy_image);
    latex_action_ =
        add_action(tr("Copy as pgfplots"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                   &GraphWindow::copy_pgfplots);
    add_action(tr("Automatic view"), QKeySequence(Qt::Key_Home), &GraphWindow::automatic);
    fit_action_ = add_action({}, QKeySequence(Qt::Key_F), &GraphWindow::toggle_fit);
    add_action(tr("Trace"), QKeySequence(Qt::Key_T), &GraphWindow::toggle_trace);
    show_fit_button();

    connect(view_, &PlotView::zoom_requested, this, &GraphWindow::zoom_at);
    connect(view_, &PlotView::key_zoom_requested, this, &GraphWindow::zoom_from_keys);
    connect(view_, &PlotView::pan_requested, this, &GraphWindow::pan_by);
    connect(view_, &PlotView::pan_share_requested, this, &GraphWindow::pan_share);
    connect(view_, &PlotView::hovered, this, &GraphWindow::hover);
    connect(view_, &PlotView::hover_ended, this, &GraphWindow::end_hover);
    connect(view_, &PlotView::step_requested, this, &GraphWindow::step_trace);
    connect(view_, &PlotView::jump_requested, this, &GraphWindow::jump_trace);
    connect(view_, &PlotView::drag_ended, this, [this] {
        if (shape_)
            say(PointWords::bounds(plan_, var_));
    });
    connect(view_, &QWidget::customContextMenuRequested, this, &GraphWindow::context_menu);
    // Labels are placed by the plot's size, which changes with the window's; so are the ticks,
    // once the chart has finished laying itself out, and the samples where it grew or shrank.
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        place_labels();
        if (!fit_pending_) {
            fit_pending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    fit_pending_ = false;
                    keep_anchor();
                    const PlotSize now = plot_size();
                    if (shape_ && (std::fabs(now.width - sampled_for_.width) >
                                       resample_share * sampled_for_.width ||
                                   std::fabs(now.height - sampled_for_.height) >
                                       resample_share * sampled_for_.height))
                        set_view(plan_.view);
                    else
                        fit_ticks();
                },
                Qt::QueuedConnection);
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
    axis_line_ = y_axis_line_ = symmetry_line_ = nullptr;
    curves_.clear();
    marks_.clear();
    trace_mark_ = nullptr;
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    chart_->setTitle(QString());
    shape_.reset();
    trace_.reset();
    tracing_ = false;
    view_->set_tracing(false);
}

void GraphWindow::show_reason(const QString& line) {
    clear();
    reason_->setText(line);
    reason_->show();
    bar_->hide();
    view_->setAccessibleName(tr("Graph, empty"));
    view_->setAccessibleDescription(line);
}

void GraphWindow::show_parabola(const Parabola& parabola) {
    try {
        Shape shape = shape_of(parabola);
        const Fit fit = automatic_fit(shape);
        const View view = automatic_view(shape, fit);
        clear();
        shape_ = std::move(shape);
        var_ = text(parabola.var);
        fit_ = fit;
        automatic_view_ = true;
        build();
        set_view(view);
        show_fit_button();
        say(PointWords::bounds(plan_, var_), false);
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

Point GraphWindow::from_chart(QPointF at) const {
    const QPointF value = chart_->mapToValue(at, axis_line_);
    return {x_.scale.from_chart(value.x()), y_.scale.from_chart(value.y())};
}

bool GraphWindow::in_view(Point p) const {
    const View& v = plan_.view;
    return p.x >= v.x_min && p.x <= v.x_max && p.y >= v.y_min && p.y <= v.y_max;
}

PlotSize GraphWindow::plot_size() const {
    const QRectF plot = chart_->plotArea();
    if (plot.width() < 1 || plot.height() < 1)
        return {};
    return {plot.width(), plot.height()};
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

// The chart's axes, lines, curve and marks for the shape, with their labels; their places come
// with each view.
void GraphWindow::build() {
    reason_->hide();
    reason_->clear(); // a failure's line is not left behind for a screen reader to find
    bar_->show();

    const auto make_axis = [this](DrawnAxis& drawn, const QString& title, Qt::Alignment side) {
        drawn.title = title;
        drawn.shown = new QCategoryAxis;
        drawn.shown->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        chart_->addAxis(drawn.shown, side);
    };
    make_axis(x_, text(elide_middle(var_.toStdString(), longest_axis_variable)), Qt::AlignBottom);
    make_axis(y_, QStringLiteral("y"), Qt::AlignLeft);

    auto attach = [&](QXYSeries* series) {
        chart_->addSeries(series);
        series->attachAxis(x_.shown);
        series->attachAxis(y_.shown);
    };
    // The axes themselves, y = 0, which the root marks sit on, and x = 0, which the y-intercept
    // sits on; the axis of symmetry dashed.
    axis_line_ = make_line(QStringLiteral("axisLine"), QPen(axis_line_colour, axis_line_width));
    attach(axis_line_);
    y_axis_line_ = make_line(QStringLiteral("yAxisLine"), QPen(axis_line_colour, axis_line_width));
    attach(y_axis_line_);
    QPen dashed(symmetry_colour, axis_line_width, Qt::DashLine);
    symmetry_line_ = make_line(QStringLiteral("symmetryLine"), dashed);
    attach(symmetry_line_);

    const Shape& s = *shape_;
    const bool upwards = sgn(s.a) > 0;
    for (const Shape::Feature& f : s.features) {
        const Mark& m = f.mark;
        const QString label = PointWords::mark(m, var_, upwards, PointWords::Form::label);
        auto* series = make_mark(QString::fromLatin1(name_of(m.kind)), label,
                                 m.kind == Mark::Kind::root ? QScatterSeries::MarkerShapeCircle
                                                            : QScatterSeries::MarkerShapeRectangle,
                                 colour_of(m.kind));
        attach(series);
        marks_.push_back(series);
        // A label goes where the curve is not: a root's away from the opening, the vertex's
        // under an upward parabola's lowest point, over a downward one's highest.
        MarkLabel& l = add_label(series, m.kind == Mark::Kind::root ? !upwards : upwards);
        l.text = label;
        l.brief = PointWords::mark(m, var_, upwards, PointWords::Form::brief);
        l.whole = PointWords::mark(m, var_, upwards, PointWords::Form::whole);
        l.latex = PointWords::mark(m, var_, upwards, PointWords::Form::latex);
        l.brief_latex = PointWords::mark(m, var_, upwards, PointWords::Form::brief_latex);
    }
    MarkLabel& axis = add_label(symmetry_line_, true);
    axis.text = PointWords::axis(s.points.vertex_x, var_, PointWords::Form::label);
    axis.brief = PointWords::axis(s.points.vertex_x, var_, PointWords::Form::brief);
    axis.whole = PointWords::axis(s.points.vertex_x, var_, PointWords::Form::whole);
    axis.latex = PointWords::axis(s.points.vertex_x, var_, PointWords::Form::latex);
    axis.brief_latex = PointWords::axis(s.points.vertex_x, var_, PointWords::Form::brief_latex);

    trace_mark_ =
        make_mark(QStringLiteral("trace"), {}, QScatterSeries::MarkerShapeCircle, trace_colour);
    trace_mark_->setMarkerSize(mark_size - 2);
    attach(trace_mark_);
    MarkLabel& traced = add_label(trace_mark_, false);
    traced.in_view = false;
    traced.box->setZValue(traced.box->zValue() + 1); // over the other labels it may meet

    chart_->setTitle(text(s.title).toHtmlEscaped());
    view_->setAccessibleName(tr("Graph of %1").arg(text(s.title)));
}

void GraphWindow::set_view(const View& view) {
    if (!shape_)
        return;
    sampled_for_ = plot_size();
    apply(plan_view(*shape_, view, sampled_for_));
}

void GraphWindow::apply(const PlotPlan& plan) {
    plan_ = plan;
    const auto set_axis = [](DrawnAxis& drawn, const Axis& axis) {
        drawn.choices = tick_choices(axis.min, axis.max);
        drawn.scale = chart_scale(axis);
        const double lo = drawn.scale.to_chart(axis.min), hi = drawn.scale.to_chart(axis.max);
        drawn.shown->setRange(lo, hi);
        drawn.shown->setStartValue(lo);
        // For whoever reads the chart back: a value v stands at (v - origin) · 2^shift.
        drawn.shown->setProperty("origin", drawn.scale.origin);
        drawn.shown->setProperty("shift", drawn.scale.shift);
    };
    set_axis(x_, plan.x);
    y_.title = text(plan.y_title);
    set_axis(y_, plan.y);
    set_ticks(x_, 0);
    set_ticks(y_, 0);

    const View& v = plan.view;
    const auto line = [this](QLineSeries* series, bool shown, Point from, Point to) {
        if (shown)
            series->replace(QList<QPointF>{on_chart(from), on_chart(to)});
        else
            series->clear();
    };
    line(axis_line_, v.y_min <= 0 && v.y_max >= 0, {v.x_min, 0}, {v.x_max, 0});
    line(y_axis_line_, v.x_min <= 0 && v.x_max >= 0, {0, v.y_min}, {0, v.y_max});
    line(symmetry_line_, plan.axis_x >= v.x_min && plan.axis_x <= v.x_max, {plan.axis_x, v.y_min},
         {plan.axis_x, v.y_max});

    // One series a piece of the curve.
    while (curves_.size() < plan.curve.size()) {
        QLineSeries* curve = make_line(QStringLiteral("curve"), QPen(curve_colour, curve_width));
        chart_->addSeries(curve);
        curve->attachAxis(x_.shown);
        curve->attachAxis(y_.shown);
        curves_.push_back(curve);
    }
    while (curves_.size() > plan.curve.size()) {
        chart_->removeSeries(curves_.back());
        delete curves_.back();
        curves_.pop_back();
    }
    for (std::size_t i = 0; i < plan.curve.size(); ++i) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(plan.curve[i].size()));
        for (const Point& p : plan.curve[i])
            points.append(on_chart(p));
        curves_[i]->replace(points);
    }

    // Marks out of view are left out, so that no point far off reaches Qt Charts.
    for (std::size_t i = 0; i < plan.marks.size() && i < marks_.size(); ++i) {
        const Point at = plan.marks[i].at;
        MarkLabel& label = labels_[i];
        label.in_view = in_view(at);
        if (label.in_view) {
            label.at = on_chart(at);
            marks_[i]->replace(QList<QPointF>{label.at});
        } else {
            marks_[i]->clear();
        }
    }
    MarkLabel& axis = labels_[plan.marks.size()];
    axis.in_view = plan.axis_x >= v.x_min && plan.axis_x <= v.x_max;
    axis.at = on_chart({plan.axis_x, v.y_max});
    if (trace_)
        show_trace(false);

    describe();
    fit_ticks();
    place_labels();
}

void GraphWindow::describe() {
    view_->setAccessibleDescription(PointWords::picture(plan_) + "; " +
                                    PointWords::bounds(plan_, var_));
}

GraphWindow::MarkLabel& GraphWindow::add_label(QAbstractSeries* series, bool below) {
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
    labels_.push_back({{}, {}, {}, {}, {}, {}, series, below, true, box, shown});
    return labels_.back();
}

// Each label in turn goes to the first place beside its point that lies wholly inside the plot
// and clear of the marks and of the labels placed before it: under or over the point, then
// shifted left or right, then further away in steps of its own height. A text wider than the
// plot is cut in the middle, its whole kept as its tooltip. Inside the plot, no label covers an
// axis's numbers. A label whose point is out of view is hidden.
void GraphWindow::place_labels() {
    const QRectF plot = chart_->plotArea();
    if (plot.isEmpty())
        return;
    // The marks themselves stay in sight: no label covers one.
    std::vector<QRectF> taken;
    for (std::size_t i = 0; i < marks_.size() && i < labels_.size(); ++i) {
        if (!labels_[i].in_view)
            continue;
        const QPointF point = chart_->mapToPosition(labels_[i].at, labels_[i].series);
        const qreal half = mark_size / 2;
        taken.emplace_back(point - QPointF(half, half), QSizeF(2 * half, 2 * half));
    }
    for (MarkLabel& label : labels_) {
        label.box->setVisible(label.in_view);
        if (!label.in_view)
            continue;
        const QFontMetricsF metrics(label.shown->font());
        const qreal room = plot.width() - 2 * label_padding;
        // Too long for the plot, a label gives its decimal alone, rather than lose the middle
        // of a value and run the ends of two together; only that, too long, is cut.
        QString shown = label.text;
        if (shown.size() > longest_measured_label)
            shown = text(elide_middle(shown.toStdString(), longest_measured_label));
        if (metrics.horizontalAdvance(shown) > room && !label.brief.isEmpty())
            shown = label.brief;
        if (metrics.horizontalAdvance(shown) > room)
            shown = metrics.elidedText(shown, Qt::ElideMiddle, room);
        label.shown->setText(shown);
        label.box->setToolTip(shown == label.whole ? QString() : label.whole);
        // For whoever reads the label back: its text and its brief form, before either is cut.
        label.box->setData(1, label.text);
        label.box->setData(2, label.brief);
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

bool GraphWindow::change_view(const ViewChange& change, bool zooming) {
    if (change.limit != ViewLimit::none) {
        say(PointWords::limit(change.limit, zooming));
        return false;
    }
    automatic_view_ = false;
    set_view(change.view);
    return true;
}

void GraphWindow::zoom_at(QPointF at, double factor) {
    if (!shape_)
        return;
    const Point about = from_chart(at);
    if (change_view(zoomed(plan_.view, factor, about), true)) {
        anchor_ = Anchor{about, at};
        say(PointWords::bounds(plan_, var_));
    }
}

void GraphWindow::keep_anchor() {
    if (!anchor_ || !shape_)
        return;
    const Anchor anchor = *anchor_;
    anchor_.reset();
    const QPointF now = chart_->mapToPosition(on_chart(anchor.value), axis_line_);
    const QPointF off = now - anchor.at;
    if (std::fabs(off.x()) < 0.5 && std::fabs(off.y()) < 0.5)
        return;
    const QRectF plot = chart_->plotArea();
    const View& v = plan_.view;
    const ViewChange change = panned(v, off.x() * (v.x_max / 2 - v.x_min / 2) * 2 / plot.width(),
                                     -off.y() * (v.y_max / 2 - v.y_min / 2) * 2 / plot.height());
    if (change.limit == ViewLimit::none) {
        set_view(change.view);
        describe();
    }
}

void GraphWindow::zoom_from_keys(double factor) {
    if (!shape_)
        return;
    const View& v = plan_.view;
    Point about{v.x_min / 2 + v.x_max / 2, v.y_min / 2 + v.y_max / 2};
    if (trace_ && tracing_)
        about = trace_position(*shape_, *trace_, v.y_exponent);
    if (change_view(zoomed(v, factor, about), true))
        say(PointWords::bounds(plan_, var_));
}

void GraphWindow::pan_by(QPointF pixels) {
    if (!shape_)
        return;
    const QRectF plot = chart_->plotArea();
    const View& v = plan_.view;
    const double dx = -pixels.x() * (v.x_max / 2 - v.x_min / 2) * 2 / plot.width();
    const double dy = pixels.y() * (v.y_max / 2 - v.y_min / 2) * 2 / plot.height();
    // A drag is said once it ends; what the view shows meanwhile is on the status line.
    if (change_view(panned(v, dx, dy), false))
        say(PointWords::bounds(plan_, var_), false);
}

void GraphWindow::pan_share(double dx, double dy) {
    if (!shape_)
        return;
    const View& v = plan_.view;
    if (change_view(
            panned(v, dx * (v.x_max / 2 - v.x_min / 2) * 2, dy * (v.y_max / 2 - v.y_min / 2) * 2),
            false))
        say(PointWords::bounds(plan_, var_));
}

void GraphWindow::automatic() {
    if (!shape_)
        return;
    automatic_view_ = true;
    set_view(automatic_view(*shape_, fit_));
    say(PointWords::bounds(plan_, var_));
}

void GraphWindow::toggle_fit() {
    if (!shape_)
        return;
    const Fit other = fit_ == Fit::all ? Fit::roots : Fit::all;
    try {
        const View view = automatic_view(*shape_, other);
        fit_ = other;
        automatic_view_ = true;
        set_view(view);
        show_fit_button();
        say(PointWords::bounds(plan_, var_));
    } catch (const Undrawable& e) {
        say(reason_text(e));
    }
}

// The button names the fit it switches to.
void GraphWindow::show_fit_button() {
    const QString words = fit_ == Fit::all ? tr("fit the roots") : tr("fit all special points");
    fit_button_->setText(words);
    fit_button_->setToolTip(tr("%1 (F)").arg(words));
    fit_action_->setText(words);
}

void GraphWindow::toggle_trace() {
    if (!shape_)
        return;
    if (tracing_) {
        end_trace();
        return;
    }
    tracing_ = true;
    view_->set_tracing(true);
    if (!trace_)
        trace_ = trace_start(*shape_);
    show_trace(true);
}

void GraphWindow::end_trace() {
    tracing_ = false;
    view_->set_tracing(false);
    hide_trace();
    say(tr("trace ended"));
}

void GraphWindow::step_trace(int direction) {
    if (!shape_ || !trace_)
        return;
    trace_ = trace_step(*shape_, *trace_, direction, x_.choices[x_.chosen].step);
    show_trace(true);
}

void GraphWindow::jump_trace(int direction) {
    if (!shape_ || !trace_)
        return;
    trace_ = trace_jump(*shape_, *trace_, direction);
    show_trace(true);
}

// The pointer's point of the curve: the special point within snap_distance, else the point of
// the curve at the pointer's x, rounded to about a pixel, when the pointer is near the curve.
void GraphWindow::hover(QPointF at) {
    if (!shape_ || !chart_->plotArea().contains(at)) {
        end_hover();
        return;
    }
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        if (!labels_[i].in_view)
            continue;
        const QPointF mark = chart_->mapToPosition(labels_[i].at, marks_[i]);
        if (QLineF(mark, at).length() <= snap_distance) {
            trace_ =
                TracePoint{i, mpq_class(plan_.marks[i].at.x), plan_.marks[i].x, plan_.marks[i].y};
            show_trace(false);
            return;
        }
    }
    const View& v = plan_.view;
    const double pixel = (v.x_max / 2 - v.x_min / 2) * 2 / chart_->plotArea().width();
    const TracePoint p = trace_at(*shape_, from_chart(at).x, round_step_above(pixel));
    const Point on_curve = trace_position(*shape_, p, v.y_exponent);
    // Near the curve: within hover_distance of the chord through the point, across or along.
    const QPointF drawn = chart_->mapToPosition(on_chart(on_curve), axis_line_);
    const double slope_px = [&] {
        const Parabola& q = shape_->parabola;
        const double slope = mpq_class(2 * q.a * p.x + q.b).get_d() * std::pow(10.0, -v.y_exponent);
        return slope * ((v.x_max - v.x_min) / chart_->plotArea().width()) /
               ((v.y_max - v.y_min) / chart_->plotArea().height());
    }();
    const double distance = std::isfinite(slope_px) && std::isfinite(drawn.y())
                                ? std::fabs(drawn.y() - at.y()) / std::hypot(1.0, slope_px)
                                : 0;
    if (!in_view(on_curve) || distance > hover_distance) {
        end_hover();
        return;
    }
    trace_ = p;
    show_trace(false);
}

void GraphWindow::end_hover() {
    if (!tracing_)
        hide_trace();
}

void GraphWindow::show_trace(bool said) {
    if (!shape_ || !trace_)
        return;
    const int exponent = plan_.view.y_exponent;
    Point at = trace_position(*shape_, *trace_, exponent);
    if (said && !in_view(at) && std::isfinite(at.x) && std::isfinite(at.y)) {
        // The trace is followed: the view moves to put its point in the middle.
        const View& v = plan_.view;
        const ViewChange change =
            panned(v, at.x - (v.x_min / 2 + v.x_max / 2), at.y - (v.y_min / 2 + v.y_max / 2));
        if (change.limit == ViewLimit::none) {
            automatic_view_ = false;
            set_view(change.view);
            at = trace_position(*shape_, *trace_, plan_.view.y_exponent);
        }
    }
    // At a special point its own label names it; the trace's label is for the points between.
    MarkLabel& label = labels_.back();
    const bool shown = in_view(at);
    label.in_view = shown && !trace_->feature;
    const QString words = PointWords::trace(*shape_, *trace_, var_);
    if (shown) {
        label.at = on_chart(at);
        trace_mark_->replace(QList<QPointF>{label.at});
        label.text = words;
        label.brief.clear();
        label.whole = words;
    } else {
        trace_mark_->clear();
    }
    place_labels();
    say(words, said);
}

void GraphWindow::hide_trace() {
    if (labels_.empty() || !trace_mark_)
        return;
    trace_mark_->clear();
    labels_.back().in_view = false;
    labels_.back().box->hide();
    if (!tracing_)
        trace_.reset();
}

void GraphWindow::say(const QString& line, bool aloud) {
    status_text_ = line;
    status_->setProperty("whole", line);
    show_status();
    if (aloud) {
        // Shown anew, the notification is spoken wherever the focus is.
        QAccessibleEvent shown(status_, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void GraphWindow::show_status() {
    const QFontMetrics metrics(status_->font());
    const int room = std::max(status_->width(), 1);
    status_->setText(metrics.elidedText(status_text_, Qt::ElideMiddle, room));
    status_->setToolTip(status_->text() == status_text_ ? QString() : status_text_);
}

void GraphWindow::context_menu(QPoint at) {
    QMenu menu(this);
    for (QAction* action : actions())
        menu.addAction(action);
    const bool picture = has_picture();
    for (QAction* action : actions())
        action->setEnabled(picture);
    menu.insertSeparator(actions().value(3));
    menu.exec(view_->viewport()->mapToGlobal(at));
    for (QAction* action : actions())
        action->setEnabled(true);
}

QSize GraphWindow::picture_size() const {
    return view_->size();
}

QString GraphWindow::picture_title() const {
    return view_->accessibleName();
}

QString GraphWindow::picture_description() const {
    return view_->accessibleDescription();
}

void GraphWindow::render_picture(QPainter& painter, QSizeF logical, QRectF target) {
    const QSizeF on_screen = chart_->size();
    const auto lay_out = [this](QSizeF size) {
        chart_->resize(size);
        chart_->layout()->activate();
        if (shape_)
            set_view(plan_.view);
        fit_ticks();
        chart_->layout()->activate();
        place_labels();
    };
    // A view does not lay the chart out again unless it is resized itself.
    view_->setUpdatesEnabled(false);
    lay_out(logical);
    chart_->scene()->render(&painter, target, QRectF(chart_->pos(), logical));
    lay_out(on_screen);
    view_->setUpdatesEnabled(true);
}

QString GraphWindow::pgfplots() const {
    if (!shape_)
        return {};
    PgfPicture picture;
    const QRectF plot = chart_->plotArea();
    picture.aspect = plot.height() / plot.width();
    picture.preamble = tr("\\usepackage{pgfplots}\\pgfplotsset{compat=1.18}\\usepackage{amsmath}",
                          "the LaTeX packages a document needs for the graph's pgfplots code")
                           .toStdString();
    picture.comment = tr("For a document whose preamble holds %1").toStdString();
    const auto axis_of = [](const DrawnAxis& drawn, const QString& title) {
        PgfAxis out;
        const Axis& ticking = drawn.choices[drawn.chosen];
        out.min = drawn.scale.to_chart(ticking.min);
        out.max = drawn.scale.to_chart(ticking.max);
        for (const Tick& t : ticking.ticks)
            out.ticks.push_back({drawn.scale.to_chart(t.value), nelmora::latex_decimal(t.label)});
        out.label = title.toStdString();
        return out;
    };
    const auto latex_title = [](const DrawnAxis& drawn, const std::string& name) {
        const Axis& ticking = drawn.choices[drawn.chosen];
        std::string out = name;
        if (!ticking.offset.empty())
            out += ticking.offset[0] == '-'
                       ? " + " + nelmora::latex_decimal(ticking.offset.substr(1))
                       : " - " + nelmora::latex_decimal(ticking.offset);
        return "$" + out + "$";
    };
    const std::string var = nelmora::latex_variable(var_.toStdString());
    std::string y_name = "y";
    if (plan_.view.y_exponent != 0)
        y_name += " / " +
                  nelmora::latex_decimal("1E" + std::string(plan_.view.y_exponent > 0 ? "+" : "") +
                                         std::to_string(plan_.view.y_exponent));
    picture.x = axis_of(x_, QString());
    picture.x.label = latex_title(x_, var);
    picture.y = axis_of(y_, QString());
    picture.y.label = latex_title(y_, y_name);
    picture.title = "$" + shape_->title_latex + "$";
    for (const QLineSeries* curve : curves_) {
        std::vector<Point> piece;
        for (const QPointF& p : curve->points())
            piece.push_back({p.x(), p.y()});
        picture.curve.push_back(std::move(piece));
    }
    const auto line_of = [](const QLineSeries* series, bool dashed, const QColor& colour) {
        std::vector<Point> points;
        for (const QPointF& p : series->points())
            points.push_back({p.x(), p.y()});
        return PgfLine{points, dashed, {colour.red(), colour.green(), colour.blue()}};
    };
    for (const auto& [series, dashed, colour] : {std::tuple{axis_line_, false, axis_line_colour},
                                                 std::tuple{y_axis_line_, false, axis_line_colour},
                                                 std::tuple{symmetry_line_, true, symmetry_colour}})
        if (series->count() == 2)
            picture.lines.push_back(line_of(series, dashed, colour));
    picture.curve_colour = {curve_colour.red(), curve_colour.green(), curve_colour.blue()};
    for (std::size_t i = 0; i < marks_.size(); ++i)
        if (labels_[i].in_view) {
            const QColor c = colour_of(plan_.marks[i].kind);
            picture.marks.push_back({labels_[i].at.x(),
                                     labels_[i].at.y(),
                                     plan_.marks[i].kind == Mark::Kind::root,
                                     {c.red(), c.green(), c.blue()}});
        }
    // Each label where it stands on screen, as a share of the plot, held on the side nearer the
    // plot's middle so that a wider text grows inwards.
    for (const MarkLabel& label : labels_) {
        if (!label.in_view || label.latex.isEmpty() || !label.box->isVisible())
            continue;
        const QRectF r = label.box->mapRectToParent(label.box->rect());
        const bool left_half = r.center().x() < plot.center().x();
        const double u = ((left_half ? r.left() : r.right()) - plot.left()) / plot.width();
        const double v = (plot.bottom() - r.center().y()) / plot.height();
        // TeX sets the label a little wider than the screen does, and whole where the screen
        // cut it: one that would pass the plot's edge is broken over lines instead.
        const double room = left_half ? 1 - u : u;
        const bool briefly = label.shown->text() != label.text && !label.brief.isEmpty() &&
                             label.shown->text() == label.brief;
        const bool cut = label.shown->text() != (briefly ? label.brief : label.text);
        const double width =
            cut || r.width() / plot.width() * latex_widening > room ? room * 0.95 : 0;
        picture.labels.push_back(
            {u, v, !left_half, (briefly ? label.brief_latex : label.latex).toStdString(), width});
    }
    return QString::fromStdString(pgfplots_text(picture));
}

void GraphWindow::save() {
    if (!shape_)
        return;
    const std::optional<ExportChoice> choice =
        ask_export(this, picture_size(), devicePixelRatioF());
    if (!choice)
        return;
    QString error;
    if (!write_picture(*this, *choice, &error))
        QMessageBox::warning(this, tr("Save picture"),
                             tr("The picture cannot be saved: %1").arg(error));
    else
        say(tr("saved %1").arg(choice->path));
}

void GraphWindow::copy_image() {
    if (!shape_)
        return;
    QApplication::clipboard()->setMimeData(picture_mime(*this));
    say(tr("picture copied"));
}

void GraphWindow::copy_pgfplots() {
    if (!shape_)
        return;
    QApplication::clipboard()->setText(pgfplots());
    say(tr("pgfplots code copied"));
}

} // namespace tarvexa
