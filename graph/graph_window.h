// SPDX-License-Identifier: GPL-3.0-or-later
// The graph window: y = a·x² + b·x + c drawn with Qt Charts, its special points marked and named
// exactly, the view zoomed and panned with the pointer or the keyboard, a trace along the curve
// that a screen reader follows, and the picture saved or copied into a document; or one line
// saying why there is nothing to draw.
#pragma once

#include "graph_view.h"
#include "plot_range.h"
#include "trace.h"
#include "view_change.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QAbstractSeries;
class QAction;
class QCategoryAxis;
class QChart;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineSeries;
class QPainter;
class QPushButton;
class QScatterSeries;

namespace tarvexa {

class PlotView;

class GraphWindow : public QWidget, public GraphView {
    Q_OBJECT

public:
    explicit GraphWindow(QWidget* owner);
    ~GraphWindow() override;

    QWidget* window_widget() override { return this; }
    void show_parabola(const Parabola& parabola) override;
    void show_reason(const QString& line) override;

    /// The picture as it stands, laid out at `logical` size (its ticks, labels and samples fitted
    /// to that size) and drawn into `target` of the painter; the window itself is left as it was.
    void render_picture(QPainter& painter, QSizeF logical, QRectF target);
    /// The picture's size on screen, in device-independent pixels.
    QSize picture_size() const;
    /// The picture's name and its description in words, as a screen reader has them.
    QString picture_title() const;
    QString picture_description() const;
    /// The picture on screen as pgfplots code, with its first line naming the preamble it needs.
    QString pgfplots() const;
    /// Whether there is a picture to save or copy.
    bool has_picture() const { return shape_.has_value(); }

private:
    // A label beside a special point, the axis of symmetry or the trace's point, kept inside
    // the plot and clear of the others.
    struct MarkLabel {
        QString text;  // as shown when there is room
        QString brief; // the decimal alone, shown where the text is too long for the plot
        QString whole; // every digit, the tooltip
        QString latex; // for a LaTeX copy
        QString brief_latex;
        QPointF at; // in the chart's values
        QAbstractSeries* series;
        bool below; // tried under the point first
        bool in_view = true;
        QGraphicsRectItem* box; // the label's ground, which the text lies on
        QGraphicsSimpleTextItem* shown;
    };

    // One axis as drawn: its ways to be ticked, the one shown, and how its values reach the
    // chart.
    struct DrawnAxis {
        QCategoryAxis* shown = nullptr;
        std::vector<Axis> choices;
        std::size_t chosen = 0;
        ChartScale scale;
        QString title;
    };

    void clear();
    void build();
    void set_view(const View& view);
    void apply(const PlotPlan& plan);
    void set_ticks(DrawnAxis& axis, std::size_t choice);
    // The first way to tick each axis whose labels fit the plot as it now is.
    void fit_ticks();
    QPointF on_chart(Point p) const;
    Point from_chart(QPointF at) const;
    bool in_view(Point p) const;
    MarkLabel& add_label(QAbstractSeries* series, bool below);
    void place_labels();
    PlotSize plot_size() const;

    void zoom_at(QPointF at, double factor);
    void zoom_from_keys(double factor);
    void pan_by(QPointF pixels);
    void pan_share(double dx, double dy);
    // Takes the view to the change's, or says why it stays; whether it changed.
    bool change_view(const ViewChange& change, bool zooming);
    // Pans the view so that the anchor's point is back under its place.
    void keep_anchor();
    void automatic();
    void toggle_fit();
    void show_fit_button();

    void toggle_trace();
    void end_trace();
    void step_trace(int direction);
    void jump_trace(int direction);
    void hover(QPointF at);
    void end_hover();
    // Shows the trace's point, bringing it into view; a screen reader hears it when `said`.
    void show_trace(bool said);
    void hide_trace();

    // The status line under the plot: shown to everyone, and said to a screen reader.
    void say(const QString& line, bool aloud = true);
    void show_status();
    void describe();
    void context_menu(QPoint at);
    void save();
    void copy_image();
    void copy_pgfplots();

    // Why there is no picture, in the window's language.
    static QString reason_text(const Undrawable& e);

    QChart* chart_;
    PlotView* view_;
    QLabel* reason_;
    QWidget* bar_;
    QLabel* status_;
    QPushButton* automatic_button_;
    QPushButton* fit_button_;
    QAction* save_action_;
    QAction* copy_action_;
    QAction* latex_action_;
    QAction* fit_action_;
    QString status_text_;

    std::vector<MarkLabel> labels_; // one a special point, then the axis's, then the trace's
    DrawnAxis x_, y_;
    QLineSeries* axis_line_ = nullptr;     // y = 0
    QLineSeries* y_axis_line_ = nullptr;   // x = 0
    QLineSeries* symmetry_line_ = nullptr; // x = h
    std::vector<QLineSeries*> curves_;
    std::vector<QScatterSeries*> marks_;
    QScatterSeries* trace_mark_ = nullptr;

    std::optional<Shape> shape_;
    QString var_;
    Fit fit_ = Fit::all;
    bool automatic_view_ = true;
    PlotPlan plan_;
    PlotSize sampled_for_;
    std::optional<TracePoint> trace_;
    bool tracing_ = false; // from the keyboard, until Escape
    bool fit_pending_ = false;
    // A point of the plane held under a place of the chart while the chart lays itself out
    // after a zoom or a drag: new tick labels may widen or narrow the plot.
    struct Anchor {
        Point value;
        QPointF at;
    };
    std::optional<Anchor> anchor_;
};

} // namespace tarvexa
