// SPDX-License-Identifier: GPL-3.0-or-later
// The graph module's one entry, which the main window looks up by name once it has loaded the
// module.
#include "graph_view.h"
#include "graph_window.h"

extern "C" Q_DECL_EXPORT tarvexa::GraphView* tarvexa_graph_window(QWidget* owner) {
    return new tarvexa::GraphWindow(owner);
}
