// SPDX-License-Identifier: GPL-3.0-or-later
// The graph window: y = a·x² + b·x + c drawn with Qt Charts, its roots and vertex marked, or
// one line saying why there is nothing to draw.
#pragma once

#include "graph_view.h"

#include <QWidget>

class QChart;
class QChartView;
class QLabel;

namespace tarvexa {

class GraphWindow : public QWidget, public GraphView {
    Q_OBJECT

public:
    explicit GraphWindow(QWidget* owner);

    QWidget* window_widget() override { return this; }
    void show_parabola(const Parabola& parabola) override;
    void show_reason(const QString& line) override;

private:
    void clear();
    void draw(const PlotPlan& plan, const QString& var);

    QChart* chart_;
    QChartView* view_;
    QLabel* reason_;
};

} // namespace tarvexa
