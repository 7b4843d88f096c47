// SPDX-License-Identifier: GPL-3.0-or-later
// The graph window: y = a·x² + b·x + c drawn with Qt Charts, its roots and vertex marked, or
// one line saying why there is nothing to draw.
#pragma once

#include "graph_view.h"

#include <QPointF>
#include <QString>
#include <QWidget>
#include <vector>

class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLabel;

namespace tarvexa {

class GraphWindow : public QWidget, public GraphView {
    Q_OBJECT

public:
    explicit GraphWindow(QWidget* owner);
    ~GraphWindow() override;

    QWidget* window_widget() override { return this; }
    void show_parabola(const Parabola& parabola) override;
    void show_reason(const QString& line) override;

private:
    // A root's or the vertex's label, kept inside the plot and clear of the others.
    struct MarkLabel {
        QString text;
        QPointF at; // in the chart's values
        QAbstractSeries* series;
        bool below;             // tried under the point first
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
    void draw(const PlotPlan& plan, const QString& var);
    void set_ticks(DrawnAxis& axis, std::size_t choice);
    // The first way to tick each axis whose labels fit the plot as it now is.
    void fit_ticks();
    QPointF on_chart(Point p) const;
    void add_label(const QString& text, QPointF at, QAbstractSeries* series, bool below);
    void place_labels();
    // The picture in words, in the window's language.
    static QString described(const PlotPlan::Spoken& spoken);
    // Why there is no picture, in the window's language.
    static QString reason_text(const Undrawable& e);

    QChart* chart_;
    QChartView* view_;
    QLabel* reason_;
    std::vector<MarkLabel> labels_;
    DrawnAxis x_, y_;
    bool fit_pending_ = false;
};

} // namespace tarvexa
