// SPDX-License-Identifier: GPL-3.0-or-later
// The one interface between tarvexa and its graph module. The module links Qt Charts and is
// loaded only after the main window's first frame, so the program itself never pays for Qt
// Charts at start-up; the two sides share nothing but this class and the Parabola record.
#pragma once

#include "plot_range.h"

#include <QString>

class QWidget;

namespace tarvexa {

/// The graph window as the main window drives it.
class GraphView {
public:
    GraphView() = default;
    GraphView(const GraphView&) = delete;
    GraphView& operator=(const GraphView&) = delete;
    virtual ~GraphView() = default;

    /// The top-level window itself, to show, raise and ask whether it is open.
    virtual QWidget* window_widget() = 0;
    /// Draws y = a·x² + b·x + c, or one line saying why it cannot be drawn.
    virtual void show_parabola(const Parabola& parabola) = 0;
    /// Leaves the graph empty with one line saying why.
    virtual void show_reason(const QString& line) = 0;
};

/// The module's one entry: makes the graph window as a top-level window owned by `owner`
/// (Qt's parent ownership), hidden until shown.
inline constexpr char graph_window_entry[] = "tarvexa_graph_window";

} // namespace tarvexa

extern "C" tarvexa::GraphView* tarvexa_graph_window(QWidget* owner);
