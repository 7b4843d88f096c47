// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's input. Qt Charts' own rubber band and scrolling are left off: they change the
// axes' ranges behind the plan's back, which chooses every range and tick itself.
#include "plot_view.h"

#include <QChart>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace tarvexa {

namespace {

// A notch of the wheel zooms by this factor, a key press by its square.
constexpr double wheel_factor = 1.2;
constexpr double key_factor = wheel_factor * wheel_factor;
constexpr double degrees_per_notch = 15;
// An arrow key pans by this share of the view.
constexpr double key_pan_share = 0.1;

} // namespace

PlotView::PlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);
    viewport()->setMouseTracking(true); // the pointer is followed with no button held
    setDragMode(QGraphicsView::NoDrag);
}

QPointF PlotView::on_chart(QPointF at_view) const {
    return chart()->mapFromScene(mapToScene(at_view.toPoint()));
}

bool PlotView::event(QEvent* e) {
    // Tab would move the focus before keyPressEvent saw it.
    if (tracing_ && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const bool back =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            emit jump_requested(back ? -1 : 1);
            return true;
        }
    }
    return QChartView::event(e);
}

void PlotView::wheelEvent(QWheelEvent* e) {
    const double notches = e->angleDelta().y() / 8.0 / degrees_per_notch;
    if (notches != 0)
        emit zoom_requested(on_chart(e->position()), std::pow(wheel_factor, notches));
    e->accept();
}

void PlotView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        dragging_ = true;
        last_ = e->position();
        setCursor(Qt::ClosedHandCursor);
        e->accept();
        return;
    }
    QChartView::mousePressEvent(e);
}

void PlotView::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) {
        const QPointF by = e->position() - last_;
        last_ = e->position();
        if (!by.isNull())
            emit pan_requested(by);
    } else {
        emit hovered(on_chart(e->position()));
    }
    e->accept();
}

void PlotView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        unsetCursor();
        emit drag_ended();
        e->accept();
        return;
    }
    QChartView::mouseReleaseEvent(e);
}

void PlotView::leaveEvent(QEvent* e) {
    emit hover_ended();
    QChartView::leaveEvent(e);
}

void PlotView::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        emit key_zoom_requested(key_factor);
        break;
    case Qt::Key_Minus:
        emit key_zoom_requested(1 / key_factor);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int direction = e->key() == Qt::Key_Left ? -1 : 1;
        if (tracing_)
            emit step_requested(direction);
        else
            emit pan_share_requested(direction * key_pan_share, 0);
        break;
    }
    case Qt::Key_Up:
        emit pan_share_requested(0, key_pan_share);
        break;
    case Qt::Key_Down:
        emit pan_share_requested(0, -key_pan_share);
        break;
    default:
        QChartView::keyPressEvent(e);
        return;
    }
    e->accept();
}

void PlotView::focusInEvent(QFocusEvent* e) {
    QChartView::focusInEvent(e);
    emit focus_gained();
}

} // namespace tarvexa
