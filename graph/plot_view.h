// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's view as the pointer and the keyboard drive it: the wheel zooms about the pointer,
// a drag pans, the pointer over the plot is followed, and the keys that zoom, pan and trace
// are turned into requests that the graph window carries out.
#pragma once

#include <QChartView>
#include <QPointF>

namespace tarvexa {

class PlotView : public QChartView {
    Q_OBJECT

public:
    explicit PlotView(QChart* chart, QWidget* parent);

    /// While the trace runs, Left and Right step along the curve and Tab jumps between the
    /// special points instead of moving the focus.
    void set_tracing(bool on) { tracing_ = on; }

signals:
    /// Closer (factor > 1) or further about a point of the chart, in the chart's coordinates.
    void zoom_requested(QPointF at, double factor);
    /// Closer or further from the keyboard, about the trace's point or the view's middle.
    void key_zoom_requested(double factor);
    /// The picture dragged by so many pixels.
    void pan_requested(QPointF by);
    void drag_ended();
    /// A pan of a share of the view's width and height, from the keyboard.
    void pan_share_requested(double dx, double dy);
    void hovered(QPointF at);
    void hover_ended();
    void step_requested(int direction);
    void jump_requested(int direction);
    void focus_gained();

protected:
    bool event(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    QPointF on_chart(QPointF at_view) const;

    bool tracing_ = false;
    bool dragging_ = false;
    QPointF last_;
};

} // namespace tarvexa
